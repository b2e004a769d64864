#include "XDisplay.h"

#include <QElapsedTimer>
#include <csignal>
#include <sys/prctl.h>

namespace {
const int toolTimeoutMs = 15000;
}

// QProcess calls this in the forked child before the program is executed. The setting survives the
// exec, but processes the child forks itself do not inherit it.
void ChildProcess::setupChildProcess()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

XDisplay::~XDisplay()
{
    stop();
}

QString XDisplay::start(const QSize& size)
{
    // -displayfd picks a free display number and writes it to the descriptor given.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(toolTimeoutMs))
        return QStringLiteral("Xvfb does not start: ") + m_server.errorString();
    QElapsedTimer clock;
    clock.start();
    QByteArray number;
    while (!number.contains('\n') && clock.elapsed() < toolTimeoutMs &&
           m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return QStringLiteral("Xvfb gave no display number: ") +
               QString::fromLocal8Bit(m_server.readAllStandardError());
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return QString();
}

void XDisplay::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool XDisplay::run(const QString& program, const QStringList& arguments, QString* output) const
{
    ChildProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    // waitForFinished() is also false when the program could not be started. output stays
    // untouched on this path, so windows() and the other queries return an empty result.
    if (!tool.waitForFinished(toolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    return true;
}

QStringList XDisplay::windows(const QString& titlePattern) const
{
    // xdotool search fails when nothing matches: that is an empty list.
    QString found;
    run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
         titlePattern},
        &found);
    return found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString XDisplay::windowName(const QString& window) const
{
    QString name;
    run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}, &name);
    return name;
}

QString XDisplay::focusedWindow() const
{
    QString window;
    run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, &window);
    return window;
}

// Move and click share one xdotool call, and --sync holds the click back until the pointer has
// moved; otherwise the press could land at the old position.
bool XDisplay::click(const QString& window, QPoint at) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
                window, QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                QStringLiteral("1")});
}

// No window is named, so the keys go to whichever one has the focus.
bool XDisplay::typeText(const QString& text) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool XDisplay::key(const QString& keyName) const
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("key"), keyName});
}

// Does not use run(), whose decoding and trimming would damage raw pixels: a last byte of 0x20
// would be cut off as a space. An empty array means failure.
QByteArray XDisplay::grab(const QString& window, const QRect& area) const
{
    ChildProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    tool.setProcessEnvironment(env);
    // QRect(284, 244, 50, 20) becomes 50x20+284+244.
    const QString crop = QStringLiteral("%1x%2+%3+%4")
                             .arg(area.width())
                             .arg(area.height())
                             .arg(area.x())
                             .arg(area.y());
    tool.start(QStringLiteral("import"), {QStringLiteral("-window"), window,
                                          QStringLiteral("-crop"), crop, QStringLiteral("rgb:-")});
    if (!tool.waitForFinished(toolTimeoutMs) || tool.exitCode() != 0)
        return QByteArray();
    return tool.readAllStandardOutput();
}

bool XDisplay::savePng(const QString& window, const QString& path) const
{
    return run(QStringLiteral("import"), {QStringLiteral("-window"), window, path});
}
