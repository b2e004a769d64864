#ifndef DLGABOUT_H
#define DLGABOUT_H

#include <QColor>
#include <QDialog>

// The about box. Pictures are given as resource or file paths; a missing picture is left out.
class DlgAbout : public QDialog
{
    Q_OBJECT

public:
    // Runs the box modally (through ZModal) and returns when it is closed. version is the
    // running program's; currentVersion the one recorded at install, shown when it differs.
    // textColour, when valid, is the colour of the texts, chosen to be read on the background.
    static void open(QWidget* parent, const QString& background, const QString& title,
                     const QString& currentVersion, const QString& version, const QString& logo,
                     const QString& language, const QString& icon,
                     const QColor& textColour = QColor());

private:
    DlgAbout(QWidget* parent, const QString& background, const QString& title,
             const QString& currentVersion, const QString& version, const QString& logo,
             const QString& language, const QString& icon, const QColor& textColour);
};

#endif
