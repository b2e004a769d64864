#include "ZModal.h"

#include <QDialog>
#include <QFileDialog>

namespace {
ZModal::Answerer& answerer()
{
    static ZModal::Answerer instance;
    return instance;
}

QVariant ask(const ZModal::Request& request)
{
    return answerer() ? answerer()(request) : QVariant();
}
} // namespace

void ZModal::setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

void ZModal::clearAnswerer()
{
    answerer() = nullptr;
}

static QMessageBox::StandardButton messageAnswer(const ZModal::Request& request)
{
    const QVariant answer = ask(request);
    return answer.isValid() ? QMessageBox::StandardButton(answer.toInt()) : QMessageBox::Ok;
}

QMessageBox::StandardButton ZModal::warning(QWidget* parent, const QString& title,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons)
{
    if (answerer())
        return messageAnswer({Kind::Message, parent, title, text, QString(), nullptr});
    return QMessageBox::warning(parent, title, text, buttons);
}

QMessageBox::StandardButton ZModal::question(QWidget* parent, const QString& title,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons)
{
    if (answerer())
        return messageAnswer({Kind::Message, parent, title, text, QString(), nullptr});
    return QMessageBox::question(parent, title, text, buttons);
}

int ZModal::exec(QDialog* dialog)
{
    // The qualified call lets a dialog override exec() to route itself through here.
    if (!answerer())
        return dialog->QDialog::exec();
    const QVariant answer = ask({Kind::Dialog, dialog->parentWidget(), dialog->windowTitle(),
                                 QString(), QString(), dialog});
    const int code = answer.isValid() ? answer.toInt() : int(QDialog::Rejected);
    dialog->setResult(code);
    if (code == QDialog::Accepted)
        dialog->accept();
    else
        dialog->reject();
    return code;
}

QStringList ZModal::getOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                     const QString& filter)
{
    if (answerer())
        return ask({Kind::OpenFiles, parent, caption, folder, filter, nullptr}).toStringList();
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

QString ZModal::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter)
{
    if (answerer()) {
        const QStringList names =
            ask({Kind::OpenFiles, parent, caption, folder, filter, nullptr}).toStringList();
        return names.isEmpty() ? QString() : names.first();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString ZModal::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder)
{
    if (answerer())
        return ask({Kind::OpenDirectory, parent, caption, folder, QString(), nullptr}).toString();
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

QString ZModal::getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter, QString* selectedFilter)
{
    if (!answerer())
        return QFileDialog::getSaveFileName(parent, caption, folder, filter, selectedFilter);
    const QStringList answer =
        ask({Kind::SaveFile, parent, caption, folder, filter, nullptr}).toStringList();
    if (selectedFilter)
        *selectedFilter = answer.value(1);
    return answer.value(0);
}
