#ifndef ZPUITABLEMIX_H
#define ZPUITABLEMIX_H

#include <QHash>
#include <QStringList>
#include <QWidget>

class ZCtrlFile;
class ZPUiMix;

// A row of mixing strips, one per element of one level of a multitrack file's tree: the top
// level, or the elements of one group. Moving a strip sets the element's level in the file at
// once; levels the file changes by itself come back to the strips, and so do mutes and solos,
// wherever they were changed (a strip, the keys, the track tree). GUI thread only.
class ZPUiTableMix : public QWidget
{
    Q_OBJECT

public:
    explicit ZPUiTableMix(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

    // Builds the strips of element's elements (the top level for an empty name). Once only: a
    // table that has a file keeps it. The file is not owned and must outlive the table.
    void associateElement(ZCtrlFile* file, const QString& element);
    QString getElt() const { return m_element; }
    ZCtrlFile* file() const { return m_file; }
    int getEltNb() const { return m_elements.size(); }
    // Whether group's own table is open, shown on its strip's button; other names are ignored.
    void setGroupShown(const QString& group, bool shown);
    // The strip of element, null for a name the table does not show.
    ZPUiMix* strip(const QString& element) const { return m_strips.value(element); }
    QStringList elements() const { return m_elements; }
    // The element whose strip holds the keyboard focus; empty when none does.
    QString focusedElement() const;
    // Gives the focus to the index-th strip, kept within the row.
    void focusStrip(int index);
    // What the strip's mute and solo buttons do; the keys come here too.
    void switchMute(const QString& element);
    void switchSolo(const QString& element);

signals:
    // A group's strip asks for the group's own table.
    void newTableMix(QString label);

public slots:
    void updateLevel(const QStringList& elements);
    void updateSwitches(const QStringList& elements);

private slots:
    void sliderMoved_slot(int value, const QString& element);

private:
    ZCtrlFile* m_file = nullptr;
    QStringList m_elements;
    QHash<QString, ZPUiMix*> m_strips;
    QString m_element;
};

#endif
