#ifndef ZTAGEDITOR_H
#define ZTAGEDITOR_H

#include <QDialog>

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;

// Shows the tags of one file. Each field is read-only unless its setter is told otherwise.
class ZTagEditor : public QDialog
{
    Q_OBJECT

public:
    explicit ZTagEditor(QWidget* parent = nullptr);

    void setFile(const QString& text, bool editable = false);
    void setTitle(const QString& text, bool editable = false);
    void setArtist(const QString& text, bool editable = false);
    void setAlbum(const QString& text, bool editable = false);
    void setYear(const QString& text, bool editable = false);
    void setGenre(const QString& text, bool editable = false);
    void setTrackNumber(const QString& text, bool editable = false);
    void setCopyright(const QString& text, bool editable = false);
    // Further tags, one "Key: value" line each.
    void setExtendedTags(const QStringList& lines);

public slots:
    // Runs modally through ZModal, so that tests can answer it.
    int exec() override;

private:
    QLineEdit* addField(const QString& label, const QString& name);

    QFormLayout* m_form;
    QLineEdit* m_file;
    QLineEdit* m_title;
    QLineEdit* m_artist;
    QLineEdit* m_album;
    QLineEdit* m_year;
    QLineEdit* m_genre;
    QLineEdit* m_trackNumber;
    QLineEdit* m_copyright;
    QPlainTextEdit* m_extended;
};

#endif
