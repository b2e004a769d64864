/*
 * Runs message boxes, file dialogs and custom dialogs, either with their own event loop or by
 * passing a request to one answerer shared by the whole process. With an answerer set, the dialog
 * is still built and configured, and its pointer goes into the request so that the answerer can
 * inspect it. The returned QVariant is then converted to what the caller would have got from a
 * user: a button for messages, a result code for dialogs, paths for file choices.
 */
#include "ZModal.h"

#include <QDialog>
#include <QFileDialog>

namespace {
// A function-local static is constructed on first use, so an answerer can be set even during
// static initialisation elsewhere.
ZModal::Answerer& answerer()
{
    static ZModal::Answerer instance;
    return instance;
}

// An invalid QVariant stands for no answer, and callers choose their own default: Ok for messages,
// Rejected for dialogs, an empty result for file choices.
QVariant ask(const ZModal::Request& request)
{
    return answerer() ? answerer()(request) : QVariant();
}

// Style sheets cascade to every descendant, windows included: a dialog owned by a skinned
// view would take the view's rules. The top-level window carries none.
QWidget* owner(QWidget* parent)
{
    return parent ? parent->window() : nullptr;
}

QMessageBox::StandardButton runMessage(QMessageBox::Icon icon, QWidget* parent,
                                       const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, owner(parent));
    if (answerer()) {
        // The box is a local, so the pointer in the request is valid only during this call.
        const QVariant answer = ask({ZModal::Kind::Message, parent, title, text, QString(), &box});
        return answer.isValid() ? QMessageBox::StandardButton(answer.toInt()) : QMessageBox::Ok;
    }
    // A result of -1 names no button, so it counts as Cancel even when buttons does not offer one.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

struct FileDialogRequest
{
    ZModal::Kind kind;
    QWidget* parent;
    QString caption;
    QString folder;
    QString filter;
    // Kept apart from kind, because OpenFiles serves both the single and the multiple choice.
    QFileDialog::FileMode mode;
};

// The chosen paths, or the answerer's answer; empty when cancelled.
QVariant runFileDialog(const FileDialogRequest& request, QString* selectedFilter = nullptr)
{
    QFileDialog dialog(owner(request.parent), request.caption, request.folder, request.filter);
    dialog.setFileMode(request.mode);
    if (request.mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (request.kind == ZModal::Kind::SaveFile)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    // This path returns without touching selectedFilter; getSaveFileName fills it from the answer
    // instead.
    if (answerer())
        return ask({request.kind, request.parent, request.caption, request.folder, request.filter,
                    &dialog});
    if (dialog.exec() != QDialog::Accepted)
        return QVariant();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles();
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

QMessageBox::StandardButton ZModal::warning(QWidget* parent, const QString& title,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons)
{
    return runMessage(QMessageBox::Warning, parent, title, text, buttons);
}

QMessageBox::StandardButton ZModal::question(QWidget* parent, const QString& title,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons)
{
    return runMessage(QMessageBox::Question, parent, title, text, buttons);
}

int ZModal::exec(QDialog* dialog)
{
    QWidget* parent = dialog->parentWidget();
    // Passing the flags again keeps the dialog a window, since setParent without them would make
    // it an embedded child. The request below still carries the original parent.
    if (parent && !parent->isWindow())
        dialog->setParent(parent->window(), dialog->windowFlags());
    // The qualified call lets a dialog override exec() to route itself through here.
    if (!answerer())
        return dialog->QDialog::exec();
    const QVariant answer =
        ask({Kind::Dialog, parent, dialog->windowTitle(), QString(), QString(), dialog});
    const int code = answer.isValid() ? answer.toInt() : int(QDialog::Rejected);
    dialog->setResult(code);
    // Ending through accept or reject runs the dialog's overrides and emits its signals, as a
    // user's choice would.
    if (code == QDialog::Accepted)
        dialog->accept();
    else
        dialog->reject();
    return code;
}

QStringList ZModal::getOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                     const QString& filter)
{
    // An invalid variant converts to an empty list, so cancelling needs no separate test.
    return runFileDialog(
               {Kind::OpenFiles, parent, caption, folder, filter, QFileDialog::ExistingFiles})
        .toStringList();
}

QString ZModal::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter)
{
    const QStringList names =
        runFileDialog({Kind::OpenFiles, parent, caption, folder, filter, QFileDialog::ExistingFile})
            .toStringList();
    return names.isEmpty() ? QString() : names.first();
}

QString ZModal::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder)
{
    const QVariant answer = runFileDialog(
        {Kind::OpenDirectory, parent, caption, folder, QString(), QFileDialog::Directory});
    // The answerer gives a QString, the dialog its one selection.
    return answer.type() == QVariant::StringList ? answer.toStringList().value(0)
                                                 : answer.toString();
}

QString ZModal::getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter, QString* selectedFilter)
{
    // Tells whose answer comes back: the real dialog writes selectedFilter itself, while an
    // answerer gives the filter as the second item.
    const bool answered = bool(answerer());
    const QStringList answer =
        runFileDialog({Kind::SaveFile, parent, caption, folder, filter, QFileDialog::AnyFile},
                      selectedFilter)
            .toStringList();
    // An answer of "a.txt", "Text (*.txt)" yields the path and the filter; with one item the
    // filter becomes empty.
    if (answered && selectedFilter)
        *selectedFilter = answer.value(1);
    return answer.value(0);
}
