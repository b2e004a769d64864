// The zabu-player program: starts the application and hands the command line to the window.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <ZPMainWindow.h>
#include <ZPMiniWindow.h>
#include <csignal>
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
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zabu Media"));
    QApplication::setApplicationName(QStringLiteral("Zabu Player"));

    ZPMainWindow* window = ZPMainWindow::getInstance();
    if (!window)
        return 1;
    closeOnTermination(window);
    // The last run's playlist comes back first; a file named on the command line replaces it.
    window->getInitPL();
    window->show();
    // Hidden until the main window's miniButton asks for it.
    auto* compact = new ZPMiniWindow;
    // From inside the event loop: a message about the command line then runs a nested loop
    // that a termination signal can end, and quit() reaches the main loop.
    QTimer::singleShot(0, window, [window] {
        // The program name is not a file to open.
        window->setArguments(QApplication::arguments().mid(1));
    });
    const int status = QApplication::exec();
    delete compact;
    delete window;
    return status;
}
