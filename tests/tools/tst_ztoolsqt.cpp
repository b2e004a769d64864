#include "FakeOpener.h"
#include "UrlCatcher.h"
#include "ZToolsQT.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class TstZToolsQT : public QObject
{
    Q_OBJECT
private slots:
    void getBaseName_data();
    void getBaseName();
    void searchFileInList_data();
    void searchFileInList();
    void searchFileInListSkipsFoldersWithAudioNames();
    void getVersionNamesThisBuild();
    void openDoc_data();
    void openDoc();
    void openPdf_data();
    void openPdf();
    void cleanup();

private:
    // Has to outlive its registration as URL handler, hence a member; cleanup() unregisters it and
    // empties its list.
    UrlCatcher m_catcher;
};

// An expected empty name means that the link is refused. The first rows vary the spelling of a
// link that is accepted, the later ones break one condition each.
void TstZToolsQT::getBaseName_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("name");
    const QString host = QStringLiteral("zabumusic.example");
    QTest::newRow("www prefix") << "http://www.zabumusic.example/thebandname" << host
                                << "thebandname";
    QTest::newRow("bare host, trailing slash")
        << "http://zabumusic.example/thebandname/" << host << "thebandname";
    QTest::newRow("host given with www") << "http://zabumusic.example/band"
                                         << "www." + host << "band";
    QTest::newRow("host given as address") << "http://www.zabumusic.example/band"
                                           << "http://www.zabumusic.example"
                                           << "band";
    // Case is ignored for scheme and host but kept in the name.
    QTest::newRow("host case") << "HTTP://WWW.ZabuMusic.Example/TheBand" << host << "TheBand";
    QTest::newRow("https") << "https://www.zabumusic.example/band" << host << "band";
    QTest::newRow("no scheme") << "www.zabumusic.example/band" << host << "band";
    QTest::newRow("query and fragment ignored")
        << "http://www.zabumusic.example/band?x=1#top" << host << "band";
    // The name comes back percent-decoded, "%20" as a blank.
    QTest::newRow("encoded blank")
        << "http://www.zabumusic.example/the%20band" << host << "the band";
    QTest::newRow("surrounding blanks") << "  http://www.zabumusic.example/band \n"
                                        << host << "band";
    QTest::newRow("other host") << "http://www.othermusic.example/band" << host << "";
    // A mere test for how the host ends would accept this one.
    QTest::newRow("host as suffix of another") << "http://notzabumusic.example/band" << host << "";
    QTest::newRow("subdomain") << "http://shop.zabumusic.example/band" << host << "";
    QTest::newRow("no name") << "http://www.zabumusic.example/" << host << "";
    QTest::newRow("no path") << "http://www.zabumusic.example" << host << "";
    // The path must consist of a single part, so "band/album" yields nothing rather than its first
    // or last part.
    QTest::newRow("deeper path") << "http://www.zabumusic.example/band/album" << host << "";
    QTest::newRow("empty link") << "" << host << "";
    QTest::newRow("empty host") << "http://www.zabumusic.example/band"
                                << ""
                                << "";
    QTest::newRow("ftp") << "ftp://www.zabumusic.example/band" << host << "";
    // The leading slash makes this a path, unlike the row without a scheme, where the host comes
    // first.
    QTest::newRow("local path") << "/zabumusic.example/band" << host << "";
}

void TstZToolsQT::getBaseName()
{
    QFETCH(QString, link);
    QFETCH(QString, host);
    QFETCH(QString, name);
    QCOMPARE(ZToolsQT::getBaseName(link, host), name);
}

void TstZToolsQT::searchFileInList_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected"); // a name in the fixture folder, or empty

    const QString program = QStringLiteral("/usr/bin/zabu-player");
    QTest::newRow("no arguments") << QStringList() << "";
    QTest::newRow("program only") << QStringList{program} << "";
    QTest::newRow("mp3") << QStringList{program, "song.mp3"} << "song.mp3";
    QTest::newRow("upper-case suffix") << QStringList{program, "SONG.MP3"} << "SONG.MP3";
    QTest::newRow("multitrack") << QStringList{program, "piece.zabu"} << "piece.zabu";
    QTest::newRow("zbx") << QStringList{program, "piece.zbx"} << "piece.zbx";
    QTest::newRow("flac") << QStringList{program, "a.flac"} << "a.flac";
    QTest::newRow("aif") << QStringList{program, "a.aif"} << "a.aif";
    // The text file exists but has no accepted suffix, and song.mp3 comes too late, so a.ogg is
    // the result.
    QTest::newRow("first openable wins")
        << QStringList{program, "notes.txt", "a.ogg", "song.mp3"} << "a.ogg";
    QTest::newRow("missing file skipped")
        << QStringList{program, "missing.mp3", "a.wav"} << "a.wav";
    QTest::newRow("unknown suffix") << QStringList{program, "notes.txt"} << "";
    // A file called "mp3" does exist in the fixture folder; the name alone does not count as a
    // suffix.
    QTest::newRow("no suffix") << QStringList{program, "mp3"} << "";
    QTest::newRow("mix file is not played") << QStringList{program, "mix.zmx"} << "";
    // The value "fusion" is not marked as an option, but it has no accepted suffix and so is
    // passed over as well.
    QTest::newRow("options skipped")
        << QStringList{program, "-style", "fusion", "--verbose", "a.wma"} << "a.wma";
    // The fixture folder does hold a file of this name, so it is the leading dash that rules it
    // out. The next row shows that "--" lifts this.
    QTest::newRow("option named like a file") << QStringList{program, "-a.mp3"} << "";
    QTest::newRow("after -- everything is a file")
        << QStringList{program, "--", "-a.mp3"} << "-a.mp3";
    // The first argument is examined like the others; a program name is passed over merely because
    // it does not qualify.
    QTest::newRow("program name not needed") << QStringList{"a.aiff"} << "a.aiff";
}

void TstZToolsQT::searchFileInList()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The files are created empty, so the choice can rest on name and existence but not on audio
    // content.
    const QStringList files = {"song.mp3",  "SONG.MP3", "piece.zabu", "piece.zbx", "a.flac",
                               "a.aif",     "a.ogg",    "a.wav",      "a.wma",     "a.aiff",
                               "notes.txt", "mp3",      "mix.zmx",    "-a.mp3"};
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Relative names resolve against the current folder, as from a shell.
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back before the comparison,
    // because a failing QCOMPARE leaves the function at once and would let later tests run in a
    // deleted folder.
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString found = ZToolsQT::searchFileInList(args);
    QVERIFY(QDir::setCurrent(previous));
    // A relative argument comes back as a full path. The empty case is handled apart because
    // filePath() of an empty name gives the folder itself.
    QCOMPARE(found, expected.isEmpty() ? QString() : dir.filePath(expected));
}

void TstZToolsQT::searchFileInListSkipsFoldersWithAudioNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder passes both the suffix and the existence check, so it takes a further check to get
    // to b.ogg.
    QVERIFY(QDir(dir.path()).mkdir("album.mp3"));
    QFile file(dir.filePath("b.ogg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList args = {"zabu-player", dir.filePath("album.mp3"), dir.filePath("b.ogg")};
    QCOMPARE(ZToolsQT::searchFileInList(args), dir.filePath("b.ogg"));
}

void TstZToolsQT::getVersionNamesThisBuild()
{
    const QString version = ZToolsQT::getVersion("3", "Oct 31 2008");
    // Accepts for example "3 (Oct 31 2008)": the major version, then month, day without padding
    // and year in brackets. The four groups are used below.
    const QRegularExpression form(
        QStringLiteral("^(\\d+) \\((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                       "([1-9]|[12]\\d|3[01]) (\\d{4})\\)$"));
    const QRegularExpressionMatch match = form.match(version);
    QVERIFY2(match.hasMatch(), qPrintable(version));
    QCOMPARE(match.captured(1), QStringLiteral(ZABU_TEST_VERSION_MAJOR));
    // The C locale is used because the month names are English whatever the user's language is.
    const QDate built =
        QLocale::c().toDate(match.captured(2) + ' ' + match.captured(3) + ' ' + match.captured(4),
                            QStringLiteral("MMM d yyyy"));
    QVERIFY2(built.isValid(), qPrintable(version));
    // The build day is not known to the test, so it can only be bounded by today.
    QVERIFY(built <= QDate::currentDate());
    // Different arguments must give the same text, which shows that neither of them reaches the
    // result.
    QCOMPARE(ZToolsQT::getVersion("1", "Jan 1 2000"), version);
}

void TstZToolsQT::openDoc_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("localFile");
    QTest::addColumn<QUrl>("opened"); // empty: nothing handed to the desktop

    QTest::newRow("web page") << "http://www.zabu.example/music" << false
                              << QUrl("http://www.zabu.example/music");
    QTest::newRow("query kept")
        << "http://www.zabu.example/bug_report.php?software=ZabuPlayer_Win.3" << false
        << QUrl("http://www.zabu.example/bug_report.php?software=ZabuPlayer_Win.3");
    // An absolute path becomes a file URL even without the local flag.
    QTest::newRow("absolute path as url")
        << "/opt/zabu/doc.htm" << false << QUrl::fromLocalFile("/opt/zabu/doc.htm");
    // As a local file the "#" belongs to the name and must not start a fragment.
    QTest::newRow("local file with #")
        << "/opt/zabu/a#b.htm" << true << QUrl::fromLocalFile("/opt/zabu/a#b.htm");
    // The expected URL is fixed while the rows are built, so the current folder must be the same
    // when the row runs.
    QTest::newRow("relative local file")
        << "doc.htm" << true << QUrl::fromLocalFile(QDir::current().absoluteFilePath("doc.htm"));
    QTest::newRow("empty") << "" << false << QUrl();
    QTest::newRow("blank") << "  " << true << QUrl();
}

void TstZToolsQT::openDoc()
{
    QFETCH(QString, text);
    QFETCH(bool, localFile);
    QFETCH(QUrl, opened);
    // Both schemes are caught, so a row that is opened under the wrong one is still recorded and
    // fails the comparison.
    QDesktopServices::setUrlHandler("http", &m_catcher, "open");
    QDesktopServices::setUrlHandler("file", &m_catcher, "open");
    // An empty expected URL stands for two things at once: the call returns false and the list
    // stays empty.
    QCOMPARE(ZToolsQT::openDoc(text, localFile), !opened.isEmpty());
    QCOMPARE(m_catcher.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{opened});
}

void TstZToolsQT::openPdf_data()
{
    QTest::addColumn<int>("status"); // of xdg-open; -1: there is none
    QTest::addColumn<QString>("reason");
    QTest::newRow("opened") << 0 << QString();
    QTest::newRow("no viewer") << 3 << "no application opens PDF documents";
    QTest::newRow("viewer failed") << 4 << "the application for PDF documents failed";
    QTest::newRow("no opener") << -1
                               << "the desktop has no program that opens documents (xdg-open)";
}

void TstZToolsQT::openPdf()
{
    QFETCH(int, status);
    QFETCH(QString, reason);
    const FakeOpener opener =
        status < 0 ? FakeOpener(FakeOpener::Missing::Opener) : FakeOpener(status);
    QVERIFY(opener.isValid());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath("player doc.pdf");
    QObject context;
    QStringList reasons;
    const auto failed = [&reasons](const QString& why) { reasons << why; };
    QVERIFY(!ZToolsQT::openPdf(pdf, &context, failed));

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(ZToolsQT::openPdf(pdf, &context, failed));
    // Done once the opener is gone.
    QTRY_VERIFY_WITH_TIMEOUT(context.findChildren<QProcess*>().isEmpty(), 10000);
    QCOMPARE(reasons, reason.isEmpty() ? QStringList() : QStringList{reason});
    const QString uri = QUrl::fromLocalFile(pdf).toString(QUrl::FullyEncoded);
    QCOMPARE(opener.opened(), status < 0 ? QStringList() : QStringList{uri});
}

// Runs after every test function and every data row, also after a failed one, so no URL of one row
// is counted in the next.
void TstZToolsQT::cleanup()
{
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("file");
    m_catcher.urls.clear();
}

QTEST_MAIN(TstZToolsQT)
#include "tst_ztoolsqt.moc"
