#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// A child process that dies with the test, so a crashed or timed-out run leaves nothing behind.
class ChildProcess : public QProcess
{
protected:
    void setupChildProcess() override;
};

// A private Xvfb server and the X tools a test drives it with, as a user's mouse and keyboard.
// GUI thread only.
class XDisplay
{
public:
    ~XDisplay();

    // Starts Xvfb with one screen of size on a free display number; empty on success, else why
    // it failed.
    QString start(const QSize& size = QSize(1024, 640));
    void stop();
    QString name() const { return m_name; }

    // Runs an X tool on this display; false when it fails. Its standard output, trimmed, goes
    // to output.
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;

    // The ids of the visible top-level windows whose title matches the regular expression.
    QStringList windows(const QString& titlePattern) const;
    QString windowName(const QString& window) const;
    QString focusedWindow() const;
    bool click(const QString& window, QPoint at) const;
    bool typeText(const QString& text) const;
    bool key(const QString& keyName) const;
    // The pixels of a rectangle of the window, raw RGB.
    QByteArray grab(const QString& window, const QRect& area) const;
    bool savePng(const QString& window, const QString& path) const;

private:
    ChildProcess m_server;
    QString m_name;
};
