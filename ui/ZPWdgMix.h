#ifndef ZPWDGMIX_H
#define ZPWDGMIX_H

#include <QScrollArea>

class ZPUiTableMix;

// The tool window around a mixing table: as wide as the window allows, never taller than the
// strips, scrolled sideways when there are more strips than fit. Its title names the group, or
// the file for the top level; for a stem file it tells whether the master or the stems sound.
class ZPWdgMix : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int StripRoom = 110;
    static constexpr int Height = 380;

    // Takes the table, filled already.
    ZPWdgMix(ZPUiTableMix* table, QWidget* parent);

    ZPUiTableMix* table() const { return m_table; }
    QString element() const { return m_element; }
    // The name of the file the top level belongs to, as the listener knows it.
    void setFileName(const QString& name);
    // Style of both scroll bars; not owned.
    void setScrollStyle(QStyle* style);

signals:
    // The listener closed the window (the close goes on).
    void isClose(QString str);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTitle();

    ZPUiTableMix* m_table;
    QString m_element;
    QString m_fileName;
};

#endif
