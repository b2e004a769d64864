// Every file the user owns, killed at many moments of its saving: what is on disk afterwards is
// the whole old version or the whole new one, and the next save leaves nothing else behind.
#include "ZPTestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <functional>
#include <set>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// A save is cut at each of this many of its steps at most, spread evenly; the last steps (the
// rename and what follows) always.
constexpr int MaxKillPoints = 32;
constexpr int LastSteps = 8;

// The child's command line for one version of the file.
using Command = std::function<QStringList(int version)>;

// A system call that changes what is on disk (or may: an open for writing).
bool changesDisk(const user_regs_struct& regs)
{
    switch (regs.orig_rax) {
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_ftruncate:
    case SYS_fallocate:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_link:
    case SYS_linkat:
    case SYS_unlink:
    case SYS_unlinkat:
    case SYS_mkdir:
    case SYS_mkdirat:
    case SYS_rmdir:
    case SYS_fchmod:
        return true;
    case SYS_open:
        return (regs.rsi & (O_ACCMODE | O_CREAT | O_TRUNC)) != O_RDONLY;
    case SYS_openat:
        return (regs.rdx & (O_ACCMODE | O_CREAT | O_TRUNC)) != O_RDONLY;
    default:
        return false;
    }
}

// Runs args under ptrace, every thread, and kills it with SIGKILL on entry to its disk-changing
// system call number killAt (counting from 0), or lets it finish when killAt < 0. The number
// of such calls made, or -1 when the child could not run or failed on its own.
int runAndKill(const QStringList& args, int killAt)
{
    std::vector<QByteArray> owned;
    for (const QString& a : args)
        owned.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
    ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    std::set<pid_t> inCall; // threads stopped at a call's entry, not yet at its exit
    int calls = 0;
    bool killed = false;
    for (;;) {
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0)
            return -1;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid != child)
                continue;
            if (killed)
                return calls;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? calls : -1;
        }
        int deliver = 0;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            if (inCall.erase(tid) == 0) {
                inCall.insert(tid);
                user_regs_struct regs;
                ::ptrace(PTRACE_GETREGS, tid, nullptr, &regs);
                if (changesDisk(regs) && calls++ == killAt) {
                    ::kill(child, SIGKILL);
                    killed = true;
                }
            }
        } else if (WSTOPSIG(status) != SIGTRAP && WSTOPSIG(status) != SIGSTOP) {
            deliver = WSTOPSIG(status);
        }
        ::ptrace(PTRACE_SYSCALL, tid, nullptr, reinterpret_cast<void*>(intptr_t(deliver)));
    }
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Which version a file holds. A packed file gets a new id each time: it is told by its tracks,
// once every one of them has decoded to its end.
QByteArray versionOf(const QString& path, bool packed)
{
    if (!packed)
        return contents(path);
    QProcess info;
    info.start(ZABU_TOOL, {"info", "--check", path});
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return "<damaged> " + info.readAllStandardError();
    QByteArray held;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("Id:"))
            held += line + '\n';
    }
    return held;
}

// Every file and folder under dir but those named.
QStringList others(const QString& dir, const QStringList& expected)
{
    QStringList found;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!expected.contains(QDir(dir).relativeFilePath(path)))
            found << QDir(dir).relativeFilePath(path);
    }
    return found;
}
} // namespace

class TestKilledWhileSaving : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void oldOrNewNeverCut_data();
    void oldOrNewNeverCut();

private:
    QTemporaryDir m_dir;
    QString m_songA, m_songB, m_tones[3];
};

void TestKilledWhileSaving::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (int i = 0; i < 3; ++i) {
        m_tones[i] = m_dir.filePath(QStringLiteral("tone%1.wav").arg(i));
        QVERIFY(ZPTestFiles::tone(m_tones[i], 4.0 + i));
    }
    m_songA = m_dir.filePath("a.zabu");
    m_songB = m_dir.filePath("b.zabu");
    QVERIFY(QProcess::execute(ZABU_TOOL, {"pack", "-o", m_songA, "--track", "x=" + m_tones[0]}) ==
            0);
    QVERIFY(QProcess::execute(ZABU_TOOL, {"pack", "-o", m_songB, "--track", "x=" + m_tones[1],
                                          "--track", "y=" + m_tones[2]}) == 0);
}

void TestKilledWhileSaving::oldOrNewNeverCut_data()
{
    QTest::addColumn<QString>("target");   // relative to the row's folder
    QTest::addColumn<QStringList>("kept"); // what else a clean save may leave there
    QTest::addColumn<QString>("kind");     // of the test's save program; empty: the zabu command
    QTest::newRow("settings") << "config/Zabu Media/Zabu Player.conf"
                              << QStringList{"config", "config/Zabu Media"} << "settings";
    QTest::newRow("playlist file")
        << "playlist.ini"
        << QStringList{"config", "config/Zabu Media", "config/Zabu Media/Zabu Player.conf"}
        << "playlist";
    // Brackets, which a wildcard would read as a pattern.
    QTest::newRow("m3u playlist") << "list [1].m3u" << QStringList() << "m3u";
    QTest::newRow("mix file") << "mix.zabumix" << QStringList() << "mix";
    QTest::newRow("render") << "out.wav" << QStringList() << "render";
    QTest::newRow("pack") << "out.zabu" << QStringList() << "pack";
}

void TestKilledWhileSaving::oldOrNewNeverCut()
{
    QFETCH(QString, target);
    QFETCH(QStringList, kept);
    QFETCH(QString, kind);
    const QString folder = m_dir.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(target);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(folder).filePath("config")));
    const Command command = [&](int version) -> QStringList {
        if (kind == "render")
            return {ZABU_TOOL, "render", version == 1 ? m_songA : m_songB, "-o", path};
        if (kind == "pack") {
            QStringList args{ZABU_TOOL, "pack", "-o", path};
            for (int i = 0; i < version + 1; ++i)
                args << "--track" << QStringLiteral("t%1=%2").arg(i).arg(m_tones[i]);
            return args;
        }
        return {ZABU_SAVE_WRITER, kind, path, QString::number(version)};
    };
    // The two versions, each saved whole; the old one is on disk when a kill comes.
    const bool packed = kind == "pack";
    QVERIFY(runAndKill(command(2), -1) >= 0);
    const QByteArray newer = versionOf(path, packed);
    QVERIFY(runAndKill(command(1), -1) >= 0);
    const QByteArray older = versionOf(path, packed);
    QVERIFY(older != newer);
    kept << target;
    const int steps = runAndKill(command(2), -1);
    QVERIFY(steps > 0);
    QVERIFY(runAndKill(command(1), -1) >= 0);

    std::set<int> points;
    for (int i = 0; i < MaxKillPoints - LastSteps; ++i)
        points.insert(static_cast<int>(int64_t(steps) * i / (MaxKillPoints - LastSteps)));
    for (int i = std::max(0, steps - LastSteps); i < steps; ++i)
        points.insert(i);
    int keptOld = 0, madeNew = 0;
    for (int point : points) {
        QVERIFY(runAndKill(command(2), point) >= 0);
        const QByteArray found = versionOf(path, packed);
        QVERIFY2(found == older || found == newer,
                 qPrintable(QString("killed at step %1 of %2: %3 bytes on disk")
                                .arg(point)
                                .arg(steps)
                                .arg(QFileInfo(path).size())));
        (found == older ? keptOld : madeNew)++;
        // The next save cleans up after the killed one.
        QVERIFY(runAndKill(command(1), -1) >= 0);
        QCOMPARE(versionOf(path, packed), older);
        const QStringList left = others(folder, kept);
        QVERIFY2(left.isEmpty(),
                 qPrintable(
                     QString("after a kill at step %1: %2 left").arg(point).arg(left.join(", "))));
    }
    // Kills came before the new version took the old one's place.
    QVERIFY2(keptOld > 0, qPrintable(QString("all %1 kills came after the save").arg(madeNew)));
}

QTEST_GUILESS_MAIN(TestKilledWhileSaving)
#include "tst_killedwhilesaving.moc"
