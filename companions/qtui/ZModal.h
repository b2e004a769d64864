#ifndef ZMODAL_H
#define ZMODAL_H

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QDialog;
class QWidget;

// Every modal dialog and message box of the player goes through here, so that a test can
// answer it instead of a user. Without an answerer the real dialog runs. Dialogs belong to the
// top-level window of the parent given, never to a skinned widget inside it, so they keep the
// desktop's look rather than inherit the skin's style sheets. GUI thread only.
class ZModal
{
public:
    enum class Kind
    {
        Message,
        Dialog,
        OpenFiles,
        OpenDirectory,
        SaveFile
    };

    struct Request
    {
        Kind kind;
        QWidget* parent;
        QString title;   // message title or dialog caption
        QString text;    // message text; start folder for file dialogs
        QString filter;  // file dialogs only
        QDialog* dialog; // the dialog, message box or file dialog about to be run
    };

    // The answer a test gives: a QMessageBox::StandardButton for messages, a QDialog::DialogCode
    // for dialogs, a QStringList or QString for the file dialogs; for a save dialog a QString,
    // or the QStringList {path, filter chosen}.
    using Answerer = std::function<QVariant(const Request&)>;

    static void setAnswerer(Answerer answerer);
    static void clearAnswerer();

    static QMessageBox::StandardButton
    warning(QWidget* parent, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton question(QWidget* parent, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons);
    // Runs the dialog's own QDialog::exec() loop and returns its result; a dialog may therefore
    // override exec() with a call to this.
    static int exec(QDialog* dialog);
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption,
                                        const QString& folder, const QString& filter);
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter);
    static QString getExistingDirectory(QWidget* parent, const QString& caption,
                                        const QString& folder);
    // selectedFilter, when given, receives the filter the user chose.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, QString* selectedFilter = nullptr);
};

#endif
