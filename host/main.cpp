// The zabu-player program: starts the application and hands the command line to the window.
#include <QApplication>
#include <ZPMainWindow.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zabu Media"));
    QApplication::setApplicationName(QStringLiteral("Zabu Player"));

    ZPMainWindow* window = ZPMainWindow::getInstance();
    if (!window)
        return 1;
    // The program name is not a file to open.
    window->setArguments(QApplication::arguments().mid(1));
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}
