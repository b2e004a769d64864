#ifndef SAVEMIXNAME_H
#define SAVEMIXNAME_H

#include <QDialog>
#include <QString>

class QLineEdit;

// Asks for the name of the mix to save and the folder of its file. The location field shows the
// whole target path and may be edited by hand; its text is then taken as it stands.
class SaveMixName : public QDialog
{
    Q_OBJECT
public:
    explicit SaveMixName(QWidget* parent = nullptr);

    // baseName: the open file's base name; the mix name follows it after "_".
    void setLocation(const QString& dir, const QString& baseName);
    QString mixName() const;
    // The file chosen on Ok; empty before.
    QString mixPath() const { return m_path; }

private slots:
    void changeDir();
    void changeText(const QString& text);
    void accept_slot();

private:
    QLineEdit* m_lineEdit = nullptr;
    QLineEdit* m_dirLocation = nullptr;
    QString m_dir;
    QString m_base;
    QString m_path;
};

#endif
