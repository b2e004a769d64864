// Fails a test on Qt's warning that a connection was not made: a misspelt SIGNAL()/SLOT()
// string connects nothing and says so only on stderr. Linked into every test program.
//
// QtTest lays its own message handler over any other when qExec() starts and hands nothing on,
// so the programs are linked with --wrap of QTest::qExec (to lay this handler over QtTest's) and
// of QTest::ignoreMessage (to keep a test's expected warnings, which go on to QtTest to drop).

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cstdio>
#include <cstdlib>

extern "C" {
void __real__ZN5QTest13ignoreMessageE9QtMsgTypePKc(QtMsgType type, const char* message);
void __real__ZN5QTest13ignoreMessageE9QtMsgTypeRK18QRegularExpression(
    QtMsgType type, const QRegularExpression& pattern);
}

namespace {

// Plain literals and leaked objects only: messages still come while statics are destroyed.
bool isConnectionWarning(const QString& message)
{
    static const char* const starts[] = {
        "QObject::connect",
        "QObject::disconnect",
        "QMetaObject::connectSlotsByName: ",
        "QMetaObject::invokeMethod: No such method",
        "QSignalSpy: Cannot spy on a null object",
        "QSignalSpy: Null signal name",
        "QSignalSpy: Not a valid signal",
        "QSignalSpy: No such signal",
        "QSignalSpy: Not a signal",
    };
    for (const char* start : starts)
        if (message.startsWith(QLatin1String(start)))
            return true;
    return false;
}

// What the running test function (and data row) told QtTest to expect, in QtTest's order: a
// message takes the first entry it matches, as in QtTest.
struct Expected
{
    QtMsgType type;
    QRegularExpression pattern;
    QByteArray function;
    QByteArray tag;
};
QBasicMutex expectedLock;
QList<Expected>& expected()
{
    static auto* list = new QList<Expected>;
    return *list;
}

QByteArray currentFunction()
{
    return QByteArray(QTest::currentTestFunction());
}

QByteArray currentTag()
{
    return QByteArray(QTest::currentDataTag());
}

void expect(QtMsgType type, const QRegularExpression& pattern)
{
    const QMutexLocker locker(&expectedLock);
    expected().append({type, pattern, currentFunction(), currentTag()});
}

bool takeExpected(QtMsgType type, const QString& message)
{
    const QMutexLocker locker(&expectedLock);
    const QByteArray function = currentFunction();
    const QByteArray tag = currentTag();
    // QtTest forgets what was expected once a function's row ends.
    QList<Expected>& list = expected();
    for (int i = list.size() - 1; i >= 0; --i)
        if (list.at(i).function != function || list.at(i).tag != tag)
            list.removeAt(i);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).type == type && list.at(i).pattern.match(message).hasMatch()) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

void fail(const QMessageLogContext& context, const QString& message)
{
    const QByteArray text = "connection not made: " + message.toLocal8Bit();
    const QCoreApplication* app = QCoreApplication::instance();
    if (QTest::currentTestFunction() && app && QThread::currentThread() == app->thread()) {
        // As QFAIL does, but the test function goes on to its end: the code that warned is
        // still on the stack.
        QTest::qFail(text.constData(), context.file, context.line);
        return;
    }
    // Outside any test function (or on another thread) there is no test to fail.
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
    std::abort();
}

// Two handlers, so that QtTest's (which hands on to the outer one when it has stopped logging)
// never leads back into itself.
std::atomic<QtMessageHandler> outerNext{nullptr};
std::atomic<QtMessageHandler> innerNext{nullptr};

void check(QtMessageHandler next, QtMsgType type, const QMessageLogContext& context,
           const QString& message)
{
    const bool wasExpected = takeExpected(type, message);
    next(type, context, message);
    if (type == QtWarningMsg && !wasExpected && isConnectionWarning(message))
        fail(context, message);
}

void outerHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    check(outerNext.load(), type, context, message);
}

void innerHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    check(innerNext.load(), type, context, message);
}

// Before main(): also catches what static objects and the application's set-up say.
const bool installed = [] {
    outerNext = qInstallMessageHandler(outerHandler);
    return true;
}();

} // namespace

extern "C" {

int __wrap__ZN5QTest5qExecEP7QObjectiPPc(QObject* testObject, int argc, char** argv)
{
    QTest::qInit(testObject, argc, argv);
    innerNext = qInstallMessageHandler(innerHandler);
    const int failures = QTest::qRun();
    qInstallMessageHandler(innerNext.load());
    QTest::qCleanup();
    return failures;
}

void __wrap__ZN5QTest13ignoreMessageE9QtMsgTypePKc(QtMsgType type, const char* message)
{
    expect(type, QRegularExpression(
                     QRegularExpression::anchoredPattern(QRegularExpression::escape(message))));
    __real__ZN5QTest13ignoreMessageE9QtMsgTypePKc(type, message);
}

void __wrap__ZN5QTest13ignoreMessageE9QtMsgTypeRK18QRegularExpression(
    QtMsgType type, const QRegularExpression& pattern)
{
    expect(type, pattern);
    __real__ZN5QTest13ignoreMessageE9QtMsgTypeRK18QRegularExpression(type, pattern);
}
}
