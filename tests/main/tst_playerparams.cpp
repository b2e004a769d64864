#include "PlayerParams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <ZMixFile.h>
#include <ZObjFile.h>
#include <ZToolsQT.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One stored value: how to read and write it through the store, its key, default and a
// value other than the default.
struct Field
{
    // Points to a literal in the table; setterRoundTrip() compares these pointers, not the text.
    const char* key;
    std::function<QVariant(const PlayerParams&)> get;
    std::function<void(PlayerParams&, const QVariant&)> set;
    QVariant defaultValue;
    // Must differ from defaultValue, or a setter that does nothing would pass the round trip.
    QVariant sample;
};

const QVector<Field>& fields()
{
    using P = PlayerParams;
    static const QVector<Field> table = {
        {"PlayerParams/WantTip", [](const P& p) { return QVariant(p.wantTips()); },
         [](P& p, const QVariant& v) { p.setWantTips(v.toBool()); }, true, false},
        {"PlayerParams/Dir/LastFile", [](const P& p) { return QVariant(p.getLastFile()); },
         [](P& p, const QVariant& v) { p.setLastFile(v.toString()); }, QString(),
         QStringLiteral("/music/Les Tambours/été, 1.zabu")},
        {"PlayerParams/Dir/AddDir", [](const P& p) { return QVariant(p.getAddDir()); },
         [](P& p, const QVariant& v) { p.setAddDir(v.toString()); }, QString(),
         QStringLiteral("/music/add")},
        {"PlayerParams/Dir/LastFileDir",
         [](const P& p) { return QVariant(p.getLastFileDirectory()); },
         [](P& p, const QVariant& v) { p.setLastFileDirectory(v.toString()); }, QString(),
         QStringLiteral("/music/files")},
        {"PlayerParams/Dir/LastZabumixDir",
         [](const P& p) { return QVariant(p.getLastZabumixDirectory()); },
         [](P& p, const QVariant& v) { p.setLastZabumixDirectory(v.toString()); }, QString(),
         QStringLiteral("/music/mixes")},
        {"PlayerParams/Dir/LastExportDir",
         [](const P& p) { return QVariant(p.getLastExportDirectory()); },
         [](P& p, const QVariant& v) { p.setLastExportDirectory(v.toString()); }, QString(),
         QStringLiteral("/music/exports")},
        {"PlayerParams/Dir/LastPLDir", [](const P& p) { return QVariant(p.getLastPLDirectory()); },
         [](P& p, const QVariant& v) { p.setLastPLDirectory(v.toString()); }, QString(),
         QStringLiteral("/music/lists")},
        {"PlayerParams/States/LastVol", [](const P& p) { return QVariant(p.getLastVolume()); },
         [](P& p, const QVariant& v) { p.setLastVolume(v.toInt()); }, 80, 0},
        {"PlayerParams/States/LastMute", [](const P& p) { return QVariant(p.getLastMute()); },
         [](P& p, const QVariant& v) { p.setLastMute(v.toBool()); }, false, true},
        {"PlayerParams/States/LastRepeat", [](const P& p) { return QVariant(p.getLastRepeat()); },
         [](P& p, const QVariant& v) { p.setLastRepeat(v.toBool()); }, false, true},
        {"PlayerParams/States/LastImprovise",
         [](const P& p) { return QVariant(p.getLastImprovise()); },
         [](P& p, const QVariant& v) { p.setLastImprovise(v.toBool()); }, false, true},
        {"PlayerParams/PlayList/PlaylistGnl",
         [](const P& p) { return QVariant(p.getPlayListGnl()); },
         [](P& p, const QVariant& v) { p.setPlayListGnl(v.toString()); }, QString(),
         QStringLiteral("general")},
        {"PlayerParams/PlayList/PlaylistName",
         [](const P& p) { return QVariant(p.getPlayListName()); },
         [](P& p, const QVariant& v) { p.setPlayListName(v.toStringList()); }, QStringList(),
         QStringList{"One, two", "\"quoted\"", ""}},
        {"PlayerParams/PlayList/PlaylistPath",
         [](const P& p) { return QVariant(p.getPlayListPath()); },
         [](P& p, const QVariant& v) { p.setPlayListPath(v.toStringList()); }, QStringList(),
         QStringList{"/music/a.mp3", "/music/b.zabu"}},
        {"PlayerParams/PlayList/PlayListIndex",
         [](const P& p) { return QVariant(p.getPlayListIndex()); },
         [](P& p, const QVariant& v) { p.setPlayListIndex(v.toInt()); }, 0, 7},
        {"PlayerParams/PlayList/PlayListIndexLast",
         [](const P& p) { return QVariant(p.getPlayListIndexLast()); },
         [](P& p, const QVariant& v) { p.setPlayListIndexLast(v.toInt()); }, 0, 3},
        {"PlayerParams/PlayList/LastRandom", [](const P& p) { return QVariant(p.getLastRandom()); },
         [](P& p, const QVariant& v) { p.setLastRandom(v.toBool()); }, false, true},
        {"PlayerParams/PlayList/LastRepeatPL",
         [](const P& p) { return QVariant(p.getLastRepeatPL()); },
         [](P& p, const QVariant& v) { p.setLastRepeatPL(v.toBool()); }, false, true},
        {"PlayerParams/States/LastCompact", [](const P& p) { return QVariant(p.getLastCompact()); },
         [](P& p, const QVariant& v) { p.setLastCompact(v.toBool()); }, false, true},
        {"PlayerParams/States/Resume", [](const P& p) { return QVariant(p.getResume()); },
         [](P& p, const QVariant& v) { p.setResume(v.toBool()); }, true, false},
        {"PlayerParams/States/ResumeFile",
         [](const P& p) { return QVariant(p.getResumePoint().path); },
         [](P& p, const QVariant& v) {
             p.setResumePoint({v.toString(), p.getResumePoint().positionMs});
         },
         QString(), QStringLiteral("/music/été.flac")},
        {"PlayerParams/States/ResumeMs",
         [](const P& p) { return QVariant(p.getResumePoint().positionMs); },
         [](P& p, const QVariant& v) {
             p.setResumePoint({p.getResumePoint().path, v.toLongLong()});
         },
         qint64(0), qint64(3 * 3600 * 1000 + 17)},
        {"PlayerParams/Preferences/Language", [](const P& p) { return QVariant(p.getLanguage()); },
         [](P& p, const QVariant& v) { p.setLanguage(v.toString()); }, QString(),
         QStringLiteral("fr")},
        {"PlayerParams/Preferences/KeepMixes",
         [](const P& p) { return QVariant(p.getKeepMixes()); },
         [](P& p, const QVariant& v) { p.setKeepMixes(v.toBool()); }, true, false},
    };
    return table;
}

// The store as the platform keeps it, read behind the class's back.
std::unique_ptr<QSettings> rawStore()
{
    // QSettings objects on one file share their cache within a process, so this sees values that a
    // living PlayerParams has not yet written to disk. It is held by pointer because QSettings
    // cannot be copied.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Zabu Media",
                                       "Zabu Player");
}

// Returns 0 when stat() fails, so a caller has to rule out 0 before it compares two results.
ino_t inodeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY2 returns from this helper only: a failure is recorded, but the calling test carries on.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

} // namespace

class TstPlayerParams : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshProfileDefaults_data();
    void freshProfileDefaults();
    void setterRoundTrip_data();
    void setterRoundTrip();
    void firstRunVersion_data();
    void firstRunVersion();
    void setLastUrl_data();
    void setLastUrl();
    void zabumixRegistry();
    void keptMixesSurviveARestart();
    void keptMixesAreTheLastFilesMet();
    void startUpRegistersDefaultMixes();
    void missingMixFolderRegistersNothing();
    void siteAddressesComeFromTheStore();
    void getPLWithoutFile();
    void foreignValuesAreSetAside_data();
    void foreignValuesAreSetAside();
    void setPLRoundTrip_data();
    void setPLRoundTrip();
    void setPLReplacesTheFileWhole();
    void setPLKeepsTheOldFileWhenTheFolderIsReadOnly();
    void clearRestoresDefaults();
    void windowPositions_data();
    void windowPositions();
    void baseFolder_data();
    void baseFolder();
    void notWritableProgramFolderUsesDataFolder();
    void publicConstructorUsesTheProgramFolder();

private:
    std::unique_ptr<PlayerParams> make() const
    {
        // The program folder exists and is writable here, so the store takes it as its base; the
        // data folder is only a path until something creates it. Without a parent object, the
        // unique_ptr is the sole owner.
        return std::make_unique<PlayerParams>(PlayerParams::Locations{m_program->path(), m_data},
                                              nullptr);
    }

    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QTemporaryDir> m_program;
    QString m_data;
};

void TstPlayerParams::initTestCase()
{
    // Keeps the data folder of the default locations out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TstPlayerParams::init()
{
    // A new settings folder per test: nothing leaks from one test, or from the user's profile.
    m_config = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid() && m_program->isValid());
    // Has to come before the first QSettings of the test, since an object keeps the path it was
    // created with.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config->path());
    m_data = m_config->filePath("data");
}

void TstPlayerParams::cleanup()
{
    m_program.reset();
    m_config.reset();
}

void TstPlayerParams::freshProfileDefaults_data()
{
    // Rows carry an index into fields(), since an int needs no meta type declaration as Field
    // would.
    QTest::addColumn<int>("field");
    for (int i = 0; i < fields().size(); ++i)
        QTest::newRow(fields()[i].key) << i;
}

void TstPlayerParams::freshProfileDefaults()
{
    QFETCH(int, field);
    const Field& f = fields()[field];
    const auto params = make();
    QCOMPARE(f.get(*params), f.defaultValue);
    // Reading a default must not store it, or a later change of the default would not reach
    // profiles already in use.
    QVERIFY(!rawStore()->contains(f.key));
}

void TstPlayerParams::setterRoundTrip_data()
{
    freshProfileDefaults_data();
}

void TstPlayerParams::setterRoundTrip()
{
    QFETCH(int, field);
    const Field& f = fields()[field];
    {
        // The block ends the life of the first store, so the restarted one below reads saved
        // values and not its members.
        const auto params = make();
        f.set(*params, f.sample);
        QCOMPARE(f.get(*params), f.sample);
    }
    QCOMPARE(rawStore()->value(f.key), f.sample);
    const auto restarted = make();
    QCOMPARE(f.get(*restarted), f.sample);
    // No other key moved.
    for (const Field& other : fields()) {
        // Comparing pointers is enough, as both keys come from the same static table.
        if (other.key != f.key)
            QCOMPARE(other.get(*restarted), other.defaultValue);
    }
}

void TstPlayerParams::firstRunVersion_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no key at all
    QTest::addColumn<bool>("written");
    // The program's version is written when the key is missing or empty; another text stays as it
    // is, so an update does not overwrite what an earlier run stored.
    QTest::newRow("fresh profile") << QVariant() << true;
    QTest::newRow("empty version") << QVariant(QString()) << true;
    QTest::newRow("older version kept") << QVariant("2 (Jan 5 2007)") << false;
}

void TstPlayerParams::firstRunVersion()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, written);
    if (stored.isValid())
        rawStore()->setValue("CurrentVersion", stored);
    const QString program = ZToolsQT::getVersion("3", "Oct 31 2008");
    const QString expected = written ? program : stored.toString();
    {
        const auto params = make();
        // getVersion() reports the running program and getCurrentVersion() the stored text; the
        // two differ in the row that keeps an older version.
        QCOMPARE(params->getVersion(), program);
        QCOMPARE(params->getCurrentVersion(), expected);
    }
    QCOMPARE(rawStore()->value("CurrentVersion").toString(), expected);
    QCOMPARE(make()->getCurrentVersion(), expected);
}

void TstPlayerParams::setLastUrl_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no key
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("expected");
    const QString a = "http://a.example/one.mp3";
    const QString b = "http://b.example/two.ogg";
    const QString c = "http://c.example/three.mp3";
    QTest::newRow("first url") << QVariant() << a << QStringList{a};
    QTest::newRow("new url goes in front")
        << QVariant(QStringList{a, b}) << c << QStringList{c, a, b};
    // The address is removed wherever it occurs and then put in front: {a, b, c} with b gives {b,
    // a, c}, and {b, a, b} with b gives {b, a}.
    QTest::newRow("known url moves to front")
        << QVariant(QStringList{a, b, c}) << b << QStringList{b, a, c};
    QTest::newRow("already in front") << QVariant(QStringList{a, b}) << a << QStringList{a, b};
    QTest::newRow("every copy removed") << QVariant(QStringList{b, a, b}) << b << QStringList{b, a};
    // Addresses are compared as plain text, so the upper-case form is a new entry even though case
    // does not matter in a host name.
    QTest::newRow("case matters") << QVariant(QStringList{a}) << a.toUpper()
                                  << QStringList{a.toUpper(), a};
}

void TstPlayerParams::setLastUrl()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, url);
    QFETCH(QStringList, expected);
    if (stored.isValid())
        rawStore()->setValue("PlayerParams/LastUrls", stored);
    {
        const auto params = make();
        params->setLastUrl(url);
        QCOMPARE(params->getLastUrls(), expected);
    }
    QCOMPARE(make()->getLastUrls(), expected);
}

void TstPlayerParams::zabumixRegistry()
{
    const auto params = make();
    const QString one = "/mix/one.zmx";
    const QString two = "/mix/two.zabumix";
    QCOMPARE(params->getZabumix("fileA"), QStringList());

    params->setZabumix(one, "fileA");
    // Registering the same mix twice leaves one entry, and the order of registration is kept.
    params->setZabumix(one, "fileA");
    QCOMPARE(params->getZabumix("fileA"), QStringList{one});
    params->setZabumix(two, "fileA");
    params->setZabumix(two, "fileB");
    QCOMPARE(params->getZabumix("fileA"), (QStringList{one, two}));
    QCOMPARE(rawStore()->value("PlayerParams/Id/fileA").toStringList(), (QStringList{one, two}));

    params->removeZabumix("/mix/other.zmx", "fileA");
    QCOMPARE(params->getZabumix("fileA"), (QStringList{one, two}));
    params->removeZabumix(one, "fileA");
    QCOMPARE(params->getZabumix("fileA"), QStringList{two});
    params->removeZabumix(two, "fileA");
    QCOMPARE(params->getZabumix("fileA"), QStringList());
    // Removing the last mix leaves an empty list under the key instead of deleting the key;
    // getZabumix() reports that just like an id it does not know.
    QVERIFY(rawStore()->contains("PlayerParams/Id/fileA"));
    QCOMPARE(params->getZabumix("fileB"), QStringList{two});
}

// Names and ids as files give them: an id with a slash, an element with '=' in its name.
void TstPlayerParams::keptMixesSurviveARestart()
{
    const ZMixState left{"Guitare douce", {{"Vox", -120}, {"a=b", 0}, {"Band", -240}}, {"a=b"}};
    const ZMixState other{"Default", {{"Vox", 30}}, {}};
    {
        const auto params = make();
        QVERIFY(!params->getKeptMix("song/1"));
        params->setKeptMix("song/1", left);
        params->setKeptMix("song", other);
    }
    const auto restarted = make();
    QCOMPARE(restarted->getKeptMix("song/1"), std::optional<ZMixState>(left));
    QCOMPARE(restarted->getKeptMix("song"), std::optional<ZMixState>(other));
    QVERIFY(!restarted->getKeptMix("song/2"));
}

// Storing a file's mix again makes it the newest; the oldest beyond the limit go, keys and all.
void TstPlayerParams::keptMixesAreTheLastFilesMet()
{
    const auto params = make();
    const auto id = [](int n) { return QString("file %1").arg(n); };
    const auto state = [](int n) { return ZMixState{"Mix", {{"Vox", -n}}, {}}; };
    for (int n = 0; n <= PlayerParams::KeptMixLimit; ++n)
        params->setKeptMix(id(n), state(n));
    QVERIFY(!params->getKeptMix(id(0)));
    params->setKeptMix(id(1), state(1));
    params->setKeptMix(id(PlayerParams::KeptMixLimit + 1), state(0));
    QCOMPARE(params->getKeptMix(id(1)), std::optional<ZMixState>(state(1)));
    QVERIFY(!params->getKeptMix(id(2)));
    QCOMPARE(params->getKeptMix(id(3)), std::optional<ZMixState>(state(3)));
    const auto store = rawStore();
    store->beginGroup("PlayerParams/KeptMix");
    QCOMPARE(store->childGroups().size(), PlayerParams::KeptMixLimit);
}

void TstPlayerParams::startUpRegistersDefaultMixes()
{
    // The folder is filled before the first make(), because the constructor is what scans it. Each
    // mix file carries the id of its multitrack file, which decides the key it is registered
    // under.
    const QString mixDir = m_program->filePath("Mix");
    QVERIFY(QDir().mkpath(mixDir));
    const QString songA = "song-A";
    const QString songB = "song-B";
    const QList<QPair<QString, QString>> mixes = {{mixDir + "/a-live.zmx", songA},
                                                  {mixDir + "/a-soft.zabumix", songA},
                                                  {mixDir + "/b-loud.zmx", songB}};
    for (const auto& mix : mixes) {
        const ZMixFile file{mix.second, "mix", {{"drums", -60}}};
        QString error;
        QVERIFY2(file.write(mix.first, &error), qPrintable(error));
        QCOMPARE(ZObjFile::getZabumixFileId(mix.first), mix.second);
    }
    // Neither of these may be registered: the text file has another extension, and folder.zmx has
    // the right one but is a directory.
    touch(mixDir + "/notes.txt");
    QVERIFY(QDir().mkpath(mixDir + "/folder.zmx"));
    // An entry made earlier for the same multitrack file stays first.
    const QString earlier = "/elsewhere/a-earlier.zmx";
    rawStore()->setValue("PlayerParams/Id/" + songA, QStringList{earlier});

    // A restart finds the same files and adds nothing.
    for (int run = 0; run < 2; ++run) {
        const auto params = make();
        QCOMPARE(params->getDefaultZabumixDirectory(), QDir::toNativeSeparators(mixDir));
        // The earlier entry keeps its place and the found mixes follow: {earlier, a-live, a-soft}.
        // The second run must give the same three, not five.
        QCOMPARE(params->getZabumix(songA), (QStringList{earlier, mixes[0].first, mixes[1].first}));
        QCOMPARE(params->getZabumix(songB), QStringList{mixes[2].first});
    }
    QCOMPARE(rawStore()->allKeys().filter("PlayerParams/Id"),
             (QStringList{"PlayerParams/Id/" + songA, "PlayerParams/Id/" + songB}));
}

void TstPlayerParams::missingMixFolderRegistersNothing()
{
    const auto params = make();
    QVERIFY(!QFileInfo::exists(params->getDefaultZabumixDirectory()));
    // A writable program folder gets no Mix folder made for it, and the version is the one key a
    // first start writes.
    QCOMPARE(rawStore()->allKeys(), QStringList{"CurrentVersion"});
}

void TstPlayerParams::siteAddressesComeFromTheStore()
{
    {
        const auto params = make();
        for (const QString& site :
             {params->getMakerSite(), params->getForumSite(), params->getMusicSite()}) {
            const QUrl url(site);
            QVERIFY2(url.isValid() && url.scheme() == "http" && !url.host().isEmpty(),
                     qPrintable(site));
            // Built-in addresses have no trailing slash because callers append a path such as
            // "/music" to them.
            QVERIFY2(!site.endsWith('/'), qPrintable(site));
        }
    }
    // The overrides are stored while no PlayerParams exists, and the next one picks them up.
    rawStore()->setValue("PlayerParams/Sites/Music", "http://music.test");
    rawStore()->setValue("PlayerParams/Sites/Maker", "http://maker.test");
    rawStore()->setValue("PlayerParams/Sites/Forum", "http://forum.test");
    const auto params = make();
    QCOMPARE(params->getMusicSite(), QStringLiteral("http://music.test"));
    QCOMPARE(params->getMakerSite(), QStringLiteral("http://maker.test"));
    QCOMPARE(params->getForumSite(), QStringLiteral("http://forum.test"));
}

void TstPlayerParams::getPLWithoutFile()
{
    const auto params = make();
    QVERIFY(!QFileInfo::exists(params->getPLPath()));
    // A missing file gives an empty outer list, unlike a stored playlist without rows, which comes
    // back as four empty lists.
    QCOMPARE(params->getPL().size(), 0);
}

void TstPlayerParams::setPLRoundTrip_data()
{
    QTest::addColumn<QList<QStringList>>("playlist");
    QTest::newRow("four empty lists") << QList<QStringList>{{}, {}, {}, {}};
    QTest::newRow("one row with empty cells")
        << QList<QStringList>{{"Intro"}, {""}, {""}, {"/music/intro.mp3"}};
    // A list holding one empty string must not collapse into an empty list, or the four columns
    // would lose a row.
    QTest::newRow("one row, all cells empty") << QList<QStringList>{{""}, {""}, {""}, {""}};
    // Five rows with separators, quotes, outer spaces and non-ASCII letters. "@Invalid()" is how
    // QSettings itself writes an invalid value, so this title has to be escaped to return as text.
    QTest::newRow("awkward text") << QList<QStringList>{
        {"One, two", "\"Quoted\" title", " spaced ", "Été à Noël ♪", "@Invalid()"},
        {"3:05", "0:00", "", "12:00", "1:00"},
        {"Band; Other", "=", "a\\b", "Ünïcödé", "x"},
        {"/m/a, b.mp3", "/m/\"q\".ogg", "/m/s.wav", "/m/é.zabu", "/m/i.zbx"}};
}

void TstPlayerParams::setPLRoundTrip()
{
    QFETCH(QList<QStringList>, playlist);
    // The temporary store is gone at the end of the statement, so the next line reads through a
    // new one.
    make()->setPL(playlist[0], playlist[1], playlist[2], playlist[3]);
    QCOMPARE(make()->getPL(), playlist);
}

void TstPlayerParams::setPLReplacesTheFileWhole()
{
    const auto params = make();
    params->setPL({"a", "b"}, {"1:00", "2:00"}, {"x", "y"}, {"/a.mp3", "/b.mp3"});
    const ino_t before = inodeOf(params->getPLPath());
    QVERIFY(before != 0);
    params->setPL({"c"}, {"3:00"}, {"z"}, {"/c.mp3"});
    // A new file renamed over the old one, not the old one rewritten in place.
    QVERIFY(inodeOf(params->getPLPath()) != before);
    QCOMPARE(params->getPL(), (QList<QStringList>{{"c"}, {"3:00"}, {"z"}, {"/c.mp3"}}));
    // One file in the folder also means that no temporary file was left behind by the two writes.
    QCOMPARE(QDir(m_program->path()).entryList(QDir::Files), QStringList{"playlist.ini"});
}

void TstPlayerParams::setPLKeepsTheOldFileWhenTheFolderIsReadOnly()
{
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    const auto params = make();
    const QList<QStringList> old = {{"a"}, {"1:00"}, {"x"}, {"/a.mp3"}};
    params->setPL(old[0], old[1], old[2], old[3]);
    QFile dir(m_program->path());
    const QFileDevice::Permissions permissions = dir.permissions();
    const QByteArray before = readAll(params->getPLPath());
    // Replacing a file by renaming needs write permission on its folder, not on the file, so
    // taking that away makes the save fail.
    QVERIFY(dir.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    params->setPL({"b"}, {"2:00"}, {"y"}, {"/b.mp3"});
    // Permission is restored before the comparison, since a mismatch would leave the function with
    // a folder whose contents cannot be deleted.
    QVERIFY(dir.setPermissions(permissions));
    // On disk, not through QSettings: its process-wide cache still holds the unsaved values.
    QCOMPARE(readAll(params->getPLPath()), before);
    // Rules out that both reads failed, which would compare as equal empty arrays.
    QVERIFY(before.contains("/a.mp3"));
}

void TstPlayerParams::foreignValuesAreSetAside_data()
{
    QTest::addColumn<bool>("playlist"); // the playlist file, else the settings file
    QTest::newRow("settings file") << false;
    QTest::newRow("playlist file") << true;
}

// A value whose list claims about 2^32 entries: Qt's reader would die allocating it.
void TstPlayerParams::foreignValuesAreSetAside()
{
    QFETCH(bool, playlist);
    const QByteArray bomb("[PlayerParams]\nLastUrls=@Variant(\\0\\0\\0\\v\\Pla0\\0\\0\\x2\\0"
                          "\\0\\0\\x2\\0\\x61\\0\\0\\0\\x2\\0\\x62)\n"
                          "TITLE=@Variant(\\0\\0\\0\\v\\Pla0\\0\\0\\x2\\0\\0\\0\\x2\\0"
                          "\\x61\\0\\0\\0\\x2\\0\\x62)\n");
    const QString path = playlist ? make()->getPLPath() : rawStore()->fileName();
    // On a fresh profile the settings folder may not exist yet, and opening the file for writing
    // does not create it.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bomb);
    }
    const auto params = make();
    QCOMPARE(params->getLastUrls(), QStringList());
    QCOMPARE(params->getPL(), QList<QStringList>());
    // The file is set aside byte for byte, so its content can still be recovered.
    QCOMPARE(readAll(path + ".unreadable"), bomb);
    // The settings file may exist again by now, because the constructor stores the version; it
    // just must not hold the old value.
    QVERIFY(!QFileInfo(path).exists() || !readAll(path).contains("@Variant("));
}

void TstPlayerParams::windowPositions_data()
{
    QTest::addColumn<QVariant>("x"); // as stored; invalid: no key
    QTest::addColumn<QVariant>("y");
    QTest::addColumn<bool>("known");
    QTest::newRow("none saved") << QVariant() << QVariant() << false;
    QTest::newRow("a screen left of the primary") << QVariant(-1200) << QVariant(35) << true;
    QTest::newRow("half of it") << QVariant(10) << QVariant() << false;
    QTest::newRow("a word") << QVariant("left") << QVariant(20) << false;
}

// Each window's own two numbers; a position half saved or not a number is none.
void TstPlayerParams::windowPositions()
{
    QFETCH(QVariant, x);
    QFETCH(QVariant, y);
    QFETCH(bool, known);
    for (const auto& [window, prefix] :
         {std::make_pair(PlayerParams::Window::Main, "PlayerParams/States/Window"),
          std::make_pair(PlayerParams::Window::Compact, "PlayerParams/States/Compact")}) {
        const QString name = prefix;
        if (x.isValid())
            rawStore()->setValue(name + "X", x);
        if (y.isValid())
            rawStore()->setValue(name + "Y", y);
        const auto params = make();
        const std::optional<QPoint> at = params->getWindowPosition(window);
        QCOMPARE(at.has_value(), known);
        if (known)
            QCOMPARE(*at, QPoint(x.toInt(), y.toInt()));

        params->setWindowPosition(window, QPoint(-7, 1500));
        QCOMPARE(make()->getWindowPosition(window), std::optional<QPoint>(QPoint(-7, 1500)));
    }
    // Each kept apart from the other.
    const auto params = make();
    params->setWindowPosition(PlayerParams::Window::Compact, QPoint(3, 4));
    QCOMPARE(params->getWindowPosition(PlayerParams::Window::Main),
             std::optional<QPoint>(QPoint(-7, 1500)));
    params->clear();
    QVERIFY(!params->getWindowPosition(PlayerParams::Window::Main));
    QVERIFY(!params->getWindowPosition(PlayerParams::Window::Compact));
}

void TstPlayerParams::clearRestoresDefaults()
{
    rawStore()->setValue("CurrentVersion", "2 (Jan 5 2007)");
    const auto params = make();
    for (const Field& f : fields())
        f.set(*params, f.sample);
    params->setLastUrl("http://a.example/x.mp3");
    params->setZabumix("/mix/one.zmx", "fileA");
    params->setKeptMix("fileA", {"Mix", {{"Vox", -60}}, {"Vox"}});
    const QList<QStringList> playlist = {{"a"}, {"1:00"}, {"x"}, {"/a.mp3"}};
    params->setPL(playlist[0], playlist[1], playlist[2], playlist[3]);

    params->clear();
    for (const Field& f : fields())
        QCOMPARE(f.get(*params), f.defaultValue);
    QCOMPARE(params->getLastUrls(), QStringList());
    QCOMPARE(params->getZabumix("fileA"), QStringList());
    QVERIFY(!params->getKeptMix("fileA"));
    QCOMPARE(params->getCurrentVersion(), params->getVersion());
    QCOMPARE(rawStore()->allKeys(), QStringList());
    QCOMPARE(params->getPL(), playlist);

    // The next start is a first run again.
    make();
    QCOMPARE(rawStore()->value("CurrentVersion").toString(), params->getVersion());
}

void TstPlayerParams::baseFolder_data()
{
    QTest::addColumn<QString>("program"); // relative to a temporary folder
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("expected");
    // "prefix/bin" is installed (its prefix holds the desktop entry), "prefix/bin" of
    // "marked" also carries the portable marker.
    QTest::newRow("writable program folder") << "bin"
                                             << "data"
                                             << "bin";
    QTest::newRow("missing program folder") << "missing"
                                            << "data"
                                            << "data";
    QTest::newRow("program folder is a file") << "file"
                                              << "data"
                                              << "data";
    // Without a data folder the program folder is returned although it does not exist, so the
    // caller still gets a path.
    QTest::newRow("no data folder known") << "missing"
                                          << ""
                                          << "missing";
    QTest::newRow("read-only program folder") << "readonly"
                                              << "data"
                                              << "data";
    // A desktop entry in ../share/applications marks an installed program: the data folder is used
    // even if the program folder is writable, as it is for root.
    QTest::newRow("installed, writable (as root)") << "prefix/bin"
                                                   << "data"
                                                   << "data";
    // A file named portable beside the program outweighs the desktop entry.
    QTest::newRow("installed, marked portable") << "marked/bin"
                                                << "data"
                                                << "marked/bin";
    QTest::newRow("installed, no data folder known") << "prefix/bin"
                                                     << ""
                                                     << "prefix/bin";
    // The entry is recognised by its file name, so another program's entry does not count as an
    // installation.
    QTest::newRow("share folder without the desktop entry") << "other/bin"
                                                            << "data"
                                                            << "other/bin";
}

void TstPlayerParams::baseFolder()
{
    QFETCH(QString, program);
    QFETCH(QString, data);
    QFETCH(QString, expected);
    if (program == "readonly" && ::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir top(root.path());
    for (const char* folder :
         {"bin", "readonly", "prefix/bin", "prefix/share/applications", "marked/bin",
          "marked/share/applications", "other/bin", "other/share/applications"})
        QVERIFY(top.mkpath(folder));
    touch(root.filePath("prefix/share/applications/zabu-player.desktop"));
    touch(root.filePath("marked/share/applications/zabu-player.desktop"));
    touch(root.filePath("marked/bin/portable"));
    touch(root.filePath("other/share/applications/another-player.desktop"));
    QVERIFY(QFile(root.filePath("readonly"))
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    touch(root.filePath("file"));
    // An empty name stays empty, as filePath("") would name the root folder instead of an unknown
    // location.
    const auto path = [&](const QString& name) {
        return name.isEmpty() ? QString() : root.filePath(name);
    };
    const QString base = PlayerParams::baseFolder({path(program), path(data)});
    // The result is already held in base, so permissions can be given back before QCOMPARE, which
    // leaves the function on a mismatch.
    QFile(root.filePath("readonly"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(base, path(expected));
}

void TstPlayerParams::notWritableProgramFolderUsesDataFolder()
{
    // The folder is not created, so it cannot be written to and the store falls back to m_data,
    // itself still missing at this point.
    const QString program = m_program->filePath("installed");
    const auto params =
        std::make_unique<PlayerParams>(PlayerParams::Locations{program, m_data}, nullptr);
    QCOMPARE(params->getPLPath(), QDir::toNativeSeparators(m_data + "/playlist.ini"));
    QCOMPARE(params->getDefaultZabumixDirectory(), QDir::toNativeSeparators(m_data + "/Mix"));
    QCOMPARE(params->getDefaultPLDirectory(), QDir::toNativeSeparators(m_data + "/PlayList"));
    // The user can save mixes and playlists there from the first run on.
    QVERIFY(QFileInfo(params->getDefaultZabumixDirectory()).isDir());
    QVERIFY(QFileInfo(params->getDefaultPLDirectory()).isDir());
    params->setPL({"a"}, {"1:00"}, {"x"}, {"/a.mp3"});
    QVERIFY(QFileInfo::exists(m_data + "/playlist.ini"));
    QVERIFY(!QFileInfo::exists(program));
}

void TstPlayerParams::publicConstructorUsesTheProgramFolder()
{
    const PlayerParams::Locations locations = PlayerParams::defaultLocations();
    QCOMPARE(locations.programDir, QCoreApplication::applicationDirPath());
    QCOMPARE(locations.dataDir, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // A build folder is writable: the portable layout (unless run as a user who may not
    // write there).
    const bool portable = QFileInfo(locations.programDir).isWritable();
    // This constructor takes its folders from defaultLocations(); only the settings go to the
    // temporary folder, so the base is the real program or data folder.
    PlayerParams params(nullptr);
    const QString dir = portable ? locations.programDir : locations.dataDir;
    QCOMPARE(params.getPLPath(), QDir::toNativeSeparators(dir + "/playlist.ini"));
    QCOMPARE(params.getDefaultZabumixDirectory(), QDir::toNativeSeparators(dir + "/Mix"));
    QCOMPARE(params.getDefaultPLDirectory(), QDir::toNativeSeparators(dir + "/PlayList"));
    // Settings do not depend on the chosen folder: the version is in the redirected store in both
    // layouts.
    QCOMPARE(rawStore()->value("CurrentVersion").toString(), params.getVersion());
}

QTEST_MAIN(TstPlayerParams)
#include "tst_playerparams.moc"
