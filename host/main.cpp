// The zabu-player program: starts the application and hands the command line to the window.
#include <PlayerParams.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <ZPCommandLine.h>
#include <ZPLanguage.h>
#include <ZPMainWindow.h>
#include <ZPMiniWindow.h>
#include <ZPMpris.h>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

// A logout or `kill` closes the window like the quit button does, so the playlist and the
// states are saved.
void closeOnTermination(QWidget* window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        window->close();
        QApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}
} // namespace

int main(int argc, char* argv[])
{
    // On a 2x screen the windows scale as a whole and draw the skin's "@2x" images.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zabu Media"));
    QApplication::setApplicationName(QStringLiteral("Zabu Player"));
    // Before any window is built, so every text is made in the chosen language.
    ZPLanguage::install(PlayerParams(nullptr).getLanguage());
    // The program name is not a file to open.
    const QStringList paths = ZPCommandLine::paths(QApplication::arguments().mid(1));

    QString reason;
    const ZPMpris::Claim claim = ZPMpris::claimName(&reason);
    if (claim == ZPMpris::Claim::Running) {
        // One player per session: the running one takes the files and comes to the front.
        if (ZPMpris::handOver(paths, &reason))
            return 0;
        std::fprintf(stderr, "zabu-player: the running player did not take the files: %s\n",
                     qPrintable(reason));
        return 1;
    }
    if (claim == ZPMpris::Claim::NoBus)
        std::fprintf(stderr,
                     "zabu-player: no session bus, so no media keys or remote control: %s\n",
                     qPrintable(reason));

    ZPMainWindow* window = ZPMainWindow::getInstance();
    if (!window)
        return 1;
    closeOnTermination(window);
    if (claim == ZPMpris::Claim::Owned) {
        auto* mpris = new ZPMpris(window);
        if (!mpris->publish(&reason))
            std::fprintf(stderr, "zabu-player: no remote control: %s\n", qPrintable(reason));
    }
    // The last run's playlist comes back first; files named on the command line replace it.
    window->getInitPL();
    // The windows come back where they were, the compact one first if it showed at the last
    // quit; otherwise it is hidden until the main window's miniButton asks for it.
    auto* compact = new ZPMiniWindow;
    compact->showLastWindows();
    if (window->getParams()->tipsAtStart())
        window->showTips();
    // From inside the event loop: a message about the command line then runs a nested loop
    // that a termination signal can end, and quit() reaches the main loop.
    QTimer::singleShot(0, window, [window, paths] {
        if (!paths.isEmpty())
            window->openPaths(paths);
    });
    const int status = QApplication::exec();
    delete compact;
    delete window;
    return status;
}
