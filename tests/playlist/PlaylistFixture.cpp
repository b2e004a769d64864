#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>

namespace {
// Waits up to 60 seconds. A program that is missing, hangs, crashes or exits with a code other
// than 0 gives false alike; its error output goes straight to the test's own.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
} // namespace

bool PlaylistFixture::setUp()
{
    // The order matters: if isolation fails, the window is not asked for and cannot touch the
    // user's settings.
    return isolate() && window() != nullptr;
}

bool PlaylistFixture::isolate()
{
    if (!m_home.isValid())
        return false;
    // Real-time playback: files must not end by themselves while a test looks at them.
    qputenv("PHONON_GST_AUDIOSINK", "fake");
    // Together with the two setPath() calls, this keeps standard paths and settings away from the
    // user's. It has to happen before the playlist path is asked for below, or the file removed
    // could be the user's own list.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
    QFile::remove(PlayerParams(nullptr).getPLPath());
    ZModal::setAnswerer([this](const ZModal::Request& request) {
        // Fixed order: record the request, let inspect look at it, then answer. As inspect runs
        // before the queue is read, it can still put the reply for this very request at the front,
        // as exportThroughMenu() does.
        requests << request;
        if (inspect)
            inspect(request);
        // Queued answers are used up in order whatever the kind of request, so a test must queue
        // them in the order the requests will come. Once the queue is empty, messages are
        // confirmed, dialogs are cancelled and the rest get an invalid QVariant.
        if (!answers.isEmpty())
            return answers.takeFirst();
        switch (request.kind) {
        case ZModal::Kind::Message:
            return QVariant(int(QMessageBox::Ok));
        case ZModal::Kind::Dialog:
            return QVariant(int(QDialog::Rejected));
        default:
            return QVariant();
        }
    });
    return true;
}

void PlaylistFixture::tearDown()
{
    // The answerer captures this fixture and must not outlive it.
    ZModal::clearAnswerer();
}

QString PlaylistFixture::reset()
{
    answers.clear();
    inspect = nullptr;
    const QString left = m_reset.toStart(window());
    requests.clear();
    return left;
}

ZPMainWindow* PlaylistFixture::window() const
{
    return ZPMainWindow::getInstance();
}

ZButton* PlaylistFixture::formButton(const char* name) const
{
    for (ZButton* button : window()->findChildren<ZButton*>(name))
        if (button->window() == window())
            return button;
    return nullptr;
}

ZPlayList* PlaylistFixture::view() const
{
    return window()->findChild<ZPlayList*>();
}

PlayerParams* PlaylistFixture::params() const
{
    return window()->getParams();
}

// Has sox write a 440 Hz sine, mono at 8000 samples per second; the suffix of name selects the
// file type.
QString PlaylistFixture::makeTone(const QString& name, double seconds, const QString& title,
                                  const QString& artist)
{
    const QString file = path(name);
    QStringList arguments = {"-q", "-n"};
    // The empty --comment comes first to drop the comment sox would add by itself, so that the
    // file carries just the tags given here.
    if (!title.isEmpty() || !artist.isEmpty()) {
        arguments << "--comment"
                  << "";
        if (!title.isEmpty())
            arguments << "--add-comment"
                      << "TITLE=" + title;
        if (!artist.isEmpty())
            arguments << "--add-comment"
                      << "ARTIST=" + artist;
    }
    arguments << "-r"
              << "8000"
              << "-c"
              << "1" << file << "synth" << QString::number(seconds) << "sine"
              << "440";
    return run("sox", arguments) ? file : QString();
}

QString PlaylistFixture::makeSilentWav(const QString& name, int seconds)
{
    // 16-bit: a hole of zero bytes is silence there (8-bit samples are unsigned, and zero bytes
    // would be full-scale DC).
    const quint32 rate = 8000;
    // Two bytes per sample, one channel: 5 seconds take 2 x 8000 x 5 = 80000 bytes.
    const quint32 bytes = 2 * rate * quint32(seconds);
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    // The four-letter marks go through writeRawData(), as the stream operators would add a length.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The size field leaves out the 8 bytes before its end: the header has 44 bytes, so 36 of them
    // count plus the samples. Five seconds give 80036.
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    // In order: length of the format block, PCM, one channel, sample rate, bytes per second, bytes
    // per sample frame, bits per sample. The C++ types set the field widths, so they must not be
    // changed.
    out << quint32(16) << quint16(1) << quint16(1) << rate << 2 * rate << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    QFile file(path(name));
    // Only the header is written. Growing the file adds the samples as zero bytes, which keeps
    // long files cheap to make.
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size() ||
        !file.resize(header.size() + qint64(bytes)))
        return QString();
    return file.fileName();
}

QString PlaylistFixture::makeMultitrack(const QString& name, double seconds, const QString& title,
                                        const QString& author)
{
    // The single stem is a generated tone that stays next to the packed file, as
    // "<name>.stem.flac".
    const QString stem = makeTone(name + ".stem.flac", seconds);
    return stem.isEmpty() ? QString() : makeMultitrackOf(name, stem, title, author);
}

QString PlaylistFixture::makeMultitrackOf(const QString& name, const QString& stem,
                                          const QString& title, const QString& author)
{
    const QString file = path(name);
    return run(ZABU_TOOL, {"pack", "-o", file, "--title", title, "--author", author, "--track",
                           "Tone=" + stem})
               ? file
               : QString();
}

QString PlaylistFixture::pack(const QString& name, const QStringList& arguments)
{
    const QString file = path(name);
    return run(ZABU_TOOL, QStringList{"pack", "-o", file} + arguments) ? file : QString();
}

QString PlaylistFixture::makeBroken(const QString& name)
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("this is no audio file at all\n");
    return file.fileName();
}

// Puts the list into the view and into the parameters, without opening any file. The length "0:05"
// is a fixed text, not measured, and current must be a row of paths.
void PlaylistFixture::setPlaylist(const QStringList& paths, int current)
{
    QList<QStringList> table{{}, {}, {}, {}};
    for (const QString& p : paths) {
        table[0] << QFileInfo(p).baseName();
        table[1] << "0:05";
        table[2] << QString();
        table[3] << p;
    }
    window()->getListTag(table);
    view()->setColumns(table);
    // Set directly, without playing the row, and before the refresh, so that the view is rebuilt
    // with the right row as current.
    view()->m_current = current;
    view()->refreshList(QStringList());
    view()->showCurrentRow(current);
    params()->setPlayListPath(table[3]);
    params()->setPlayListName(table[0]);
    params()->setPlayListIndex(current);
}

// Sends the full sequence of a double click: press, release, double click, release. The row should
// be scrolled into view, since the position is its centre within the viewport.
void PlaylistFixture::playRow(int row)
{
    QWidget* viewport = view()->viewport();
    const QPoint at = view()->visualRect(view()->model()->index(row, 0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &second);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

QStringList PlaylistFixture::column(int c) const
{
    return view()->table().value(c);
}

QStringList PlaylistFixture::messages() const
{
    QStringList texts;
    for (const ZModal::Request& request : requests)
        if (request.kind == ZModal::Kind::Message)
            texts << request.text;
    return texts;
}

QStringList PlaylistFixture::errorsShown() const
{
    QStringList shown;
    for (const ZModal::Request& request : requests)
        if (request.kind == ZModal::Kind::Message && request.title == "Error")
            shown << request.text;
    return shown;
}

void PlaylistFixture::selectRows(const QList<int>& rows)
{
    // The rows replace the former selection. Each is then added with Select, extended from its
    // first column to the whole row by the Rows flag.
    view()->clearSelection();
    for (int row : rows)
        view()->selectionModel()->select(view()->model()->index(row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Describes a menu as one line of text: entries joined by "|", a separator as "-", a submenu in
// brackets after its title. An example is "Open|-|More[One|Two]".
QString menuShape(const QMenu* menu)
{
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            items << "-";
        else if (action->menu())
            items << action->text() + "[" + menuShape(action->menu()) + "]";
        else
            items << action->text();
    }
    return items.join("|");
}

// Searches this level only, and returns the first entry with exactly this text, or null.
QAction* menuEntry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->text() == text)
            return action;
    return nullptr;
}

void closePopups()
{
    // Closing a submenu leaves its parent as the active popup, so this repeats until none is left.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Clicks through the menu one step per entry of path: {"More", "One"} opens More and then clicks
// One. Returns an empty string on success, otherwise what went wrong, with the shape of the menu
// searched.
QString choose(QMenu* menu, const QStringList& path)
{
    for (const QString& step : path) {
        QAction* action = menuEntry(menu, step);
        if (!action)
            return "no entry \"" + step + "\" in " + menuShape(menu);
        const QPoint at = menu->actionGeometry(action).center();
        QTest::mouseMove(menu, at);
        QTest::mousePress(menu, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(menu, Qt::LeftButton, Qt::NoModifier, at);
        if (QMenu* sub = action->menu()) {
            // The next step needs the submenu's entries on screen, since its click position comes
            // from their geometry.
            if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000))
                return "submenu \"" + step + "\" did not open";
            menu = sub;
        }
    }
    return QString();
}

namespace {
// Clicks the button and hands the menu it opens to use, then closes every menu; false when the
// button cannot be clicked or no menu came up.
bool withMenuOf(QWidget* button, const std::function<void(QMenu*)>& use)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    bool opened = false;
    // Owned here, so that it cannot fire after this call when no menu came up.
    QTimer menuWatch;
    menuWatch.setSingleShot(true);
    QObject::connect(&menuWatch, &QTimer::timeout, [&opened, &use] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        use(menu);
        // Closes whatever use left open, so that a click still waiting for its menu can return.
        closePopups();
    });
    // Started before the click: the result is read as soon as mouseClick() returns, so the timer
    // has to fire while the click is still being handled, inside the menu's own event loop.
    menuWatch.start(0);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    return opened;
}
} // namespace

QString PlaylistFixture::setPreference(const char* checkBox, bool checked)
{
    QString problem = QStringLiteral("no preferences window");
    inspect = [&](const ZModal::Request& request) {
        if (request.kind != ZModal::Kind::Dialog || request.title != QLatin1String("Preferences"))
            return;
        auto* box = request.dialog->findChild<QCheckBox*>(checkBox);
        auto* buttons = request.dialog->findChild<QDialogButtonBox*>("buttonBox");
        if (!box || !buttons) {
            problem = QStringLiteral("no check box ") + checkBox;
            return;
        }
        request.dialog->show();
        // On its box, at the left end.
        if (box->isChecked() != checked)
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        problem =
            request.dialog->isVisible() ? QStringLiteral("the window stayed open") : QString();
        answers.prepend(request.dialog->result());
    };
    const QString chosen = chooseFromButton(formButton("optionButton"), {"Preferences…"});
    inspect = nullptr;
    return chosen.isEmpty() ? problem : chosen;
}

QString PlaylistFixture::toggleInTree(const QString& element)
{
    formButton("zabuButton")->click();
    auto* tree = window()->findChild<ZCheckableTreeView*>();
    QStandardItem* item = tree ? tree->itemOf(element) : nullptr;
    if (!item)
        return QStringLiteral("no check box for ") + element;
    tree->setFocus();
    tree->setCurrentIndex(item->index());
    QTest::keyClick(tree, Qt::Key_Space);
    return QString();
}

QString chooseFromButton(QWidget* button, const QStringList& path)
{
    QString problem;
    if (!withMenuOf(button, [&](QMenu* menu) { problem = choose(menu, path); }))
        return "no menu opened";
    return problem;
}

QString menuShapeOfButton(QWidget* button)
{
    QString shape = "no menu";
    withMenuOf(button, [&shape](QMenu* menu) { shape = menuShape(menu); });
    return shape;
}

QStringList checkedEntriesOfButton(QWidget* button)
{
    QStringList checked;
    const bool opened = withMenuOf(button, [&checked](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (action->isChecked())
                checked << action->text();
    });
    return opened ? checked : QStringList{"no menu"};
}

QString PlaylistFixture::exportThroughMenu(const QString& target, const QString& filter,
                                           const std::function<void(QProgressDialog*)>& act)
{
    // Answers the file chooser, which comes before the progress dialog. That first request holds
    // no QProgressDialog, so inspect leaves it alone.
    answers << QStringList{target, filter};
    inspect = [this, act](const ZModal::Request& request) {
        auto* progress = qobject_cast<QProgressDialog*>(request.dialog);
        if (!progress)
            return;
        // Created before act runs, because act may end the dialog at once, for example by
        // cancelling it. In that case the count is already 1 and the wait below is skipped;
        // otherwise the export gets up to 60 seconds.
        QSignalSpy finished(progress, &QDialog::finished);
        if (act)
            act(progress);
        if (finished.count() == 0)
            finished.wait(60000);
        // Put at the front so that the answerer, which reads the queue right after inspect,
        // returns the dialog's real result.
        answers.prepend(progress->result());
    };
    const QString problem = chooseFromButton(window()->findChild<ZButton*>("mixButton"),
                                             {QStringLiteral("Export this mix…")});
    // Removed because it holds act, which must not run for later requests.
    inspect = nullptr;
    return problem;
}

// Lists the keys that are new or have another value in after: going from a=1, b=2 to a=1, b=3, c=4
// gives "b=3; c=4". Keys that exist only in before are not listed, and a new key with an empty
// value counts as unchanged.
QString changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList changed;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key() + "=" + it.value();
    return changed.join("; ");
}
