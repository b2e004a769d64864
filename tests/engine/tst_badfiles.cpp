// Damaged and hostile multitrack files: each is refused with a reason, without a crash and
// without leaving the file object half open. Files of a newer minor version still open.
#include "ZCtrlFile.h"
#include "ZTestSongs.h"
#include "ZZipArchive.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sndfile.h>

using namespace ZTestSongs;
// The entries column of refused_data() and its QFETCH carry a QList<Entry>, which Qt can do only
// once Entry is a metatype. The macro specialises a Qt template, so it stands outside every
// namespace.
Q_DECLARE_METATYPE(ZTestSongs::Entry)

namespace {
// A well-formed UUID, so that a manifest with the default id passes the id check and a row is
// refused for its own fault alone.
const char Id[] = "3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b";

// The arguments are pasted in without escaping, which lets a row put broken or hostile markup
// anywhere. The defaults are valid, so a row overrides just the part it tests.
QByteArray manifest(const QByteArray& tree, const QByteArray& version = "1.0",
                    const QByteArray& id = Id)
{
    return "<?xml version=\"1.0\"?>\n<zabu version=\"" + version + "\" id=\"" + id + "\">\n<tree>" +
           tree + "</tree>\n</zabu>\n";
}
// Nothing is escaped here either: the UTF-16 row passes "&a;" as the name and needs it to stay an
// entity reference.
QByteArray track(const QByteArray& name, const QByteArray& entry)
{
    return "<track name=\"" + name + "\" entry=\"" + entry + "\"/>";
}
} // namespace

// initTestCase() makes the audio and one good song, and the rows of refused_data() build bad
// containers from those bytes. refused() loads each one after the good song in the same object, so
// that leftovers of the earlier load would show. The two last tests hold the other side of the
// limits: files that look unusual but must open.
class TestBadFiles : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Filled once in initTestCase(), which QTest runs before any data function, so the rows can
    // copy from them.
    QByteArray m_wav44, m_wav48, m_goodSong, m_vorbis;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(
            writeSine(path("44.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0.5, 440, 0.3));
        QVERIFY(
            writeSine(path("48.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2, 0.5, 440, 0.3));
        m_wav44 = readFile(path("44.wav"));
        m_wav48 = readFile(path("48.wav"));
        QVERIFY(!pack(path("good.zabu"), {}, {{"A", path("44.wav"), ""}}).isEmpty());
        m_goodSong = readFile(path("good.zabu"));
        QVERIFY(
            writeSine(path("v.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.5, 440, 0.3));
        m_vorbis = readFile(path("v.ogg"));
    }

    // A manifest of one track and audio entry, then count tiny unused entries.
    QList<Entry> withUnusedEntries(int count) const
    {
        QList<Entry> entries{{"manifest.xml", manifest(track("A", "a.wav"))}, {"a.wav", m_wav44}};
        for (int i = 0; i < count; ++i)
            entries.append({QString("unused/%1").arg(i), QByteArray()});
        // The list has count + 2 entries, the manifest and the audio included; callers aiming at a
        // limit must subtract those two. The numbered names keep the entries distinct, so that
        // only their number matters.
        return entries;
    }

    // The reason is a part of the expected error text. It ties each row to one check: a file
    // refused for some other fault fails the test, so everything else in a row has to be valid.
    void refused_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QByteArray>("raw"); // used instead of entries when not empty
        QTest::addColumn<QString>("reason");
        const QByteArray one = manifest(track("A", "a.wav"));
        const Entry audio{"a.wav", m_wav44};
        // A ZIP keeps its central directory at the end, so the first half of a good song has lost
        // it.
        QTest::newRow("truncated ZIP")
            << QList<Entry>() << m_goodSong.left(m_goodSong.size() / 2) << "ZIP";
        QTest::newRow("not a ZIP") << QList<Entry>() << QByteArray("just some text\n") << "ZIP";
        QTest::newRow("no manifest") << QList<Entry>{audio} << QByteArray() << "manifest.xml";
        QTest::newRow("missing track entry")
            << QList<Entry>{{"manifest.xml", one}} << QByteArray() << "missing";
        // The audio is present under its plain name, so the path written in the manifest is the
        // only fault.
        QTest::newRow("'..' in a track entry")
            << QList<Entry>{{"manifest.xml", manifest(track("A", "../a.wav"))}, audio}
            << QByteArray() << "unsafe";
        QTest::newRow("absolute track entry")
            << QList<Entry>{{"manifest.xml", manifest(track("A", "/tmp/a.wav"))}, audio}
            << QByteArray() << "unsafe";
        // The manifest never mentions the extra entry. The names of all entries must be checked,
        // not just those that tracks refer to.
        QTest::newRow("'..' entry in the container")
            << QList<Entry>{{"manifest.xml", one}, audio, {"../../evil.sh", "x"}} << QByteArray()
            << "unsafe";
        QTest::newRow("absolute entry in the container")
            << QList<Entry>{{"manifest.xml", one}, audio, {"/etc/evil", "x"}} << QByteArray()
            << "unsafe";
        QTest::newRow("manifest not XML")
            << QList<Entry>{{"manifest.xml", "<zabu version=\"1.0\"><tree>"}, audio} << QByteArray()
            << "not XML";
        QTest::newRow("entity declarations")
            << QList<Entry>{{"manifest.xml", "<!DOCTYPE zabu [<!ENTITY a \"aaaa\">]>" + one}, audio}
            << QByteArray() << "document type";
        QTest::newRow("newer major version")
            << QList<Entry>{{"manifest.xml", manifest(track("A", "a.wav"), "2.0")}, audio}
            << QByteArray() << "newer";
        // The attribute is present but empty, as manifest() writes it whatever it is given.
        QTest::newRow("no version")
            << QList<Entry>{{"manifest.xml", manifest(track("A", "a.wav"), "")}, audio}
            << QByteArray() << "version";
        QTest::newRow("id not a UUID")
            << QList<Entry>{{"manifest.xml", manifest(track("A", "a.wav"), "1.0", "a/b")}, audio}
            << QByteArray() << "UUID";
        // The first track sets 44100 Hz and the second has 48000 Hz; the message has to name the
        // rate that differs.
        QTest::newRow("tracks of different rates")
            << QList<Entry>{{"manifest.xml", manifest(track("A", "a.wav") + track("B", "b.wav"))},
                            audio,
                            {"b.wav", m_wav48}}
            << QByteArray() << "48000 Hz";
        QTest::newRow("undecodable audio")
            << QList<Entry>{{"manifest.xml", one}, {"a.wav", QByteArray(4000, '\x5a')}}
            << QByteArray() << "decoded";
        // The first page (the Vorbis identification header) is whole; the rest is cut off.
        QTest::newRow("damaged Ogg Vorbis entry")
            << QList<Entry>{{"manifest.xml", one}, {"a.wav", m_vorbis.left(100)}} << QByteArray()
            << "damaged Ogg Vorbis";
        QByteArray oggFlac = m_vorbis.left(100);
        // An Ogg page header takes 27 bytes and a segment table, here of one byte, so the first
        // packet starts at offset 28, and its first seven bytes mark it as Vorbis. Putting the
        // FLAC marker there leaves a readable page of a codec that is not accepted. The literal is
        // split because the F would otherwise be read as one more hex digit of \x7f.
        oggFlac.replace(28, 7,
                        "\x7f"
                        "FLAC\x01\x00");
        QTest::newRow("Ogg entry of another codec")
            << QList<Entry>{{"manifest.xml", one}, {"a.wav", oggFlac}} << QByteArray()
            << "neither Vorbis nor Opus";
        // One entry over the limit: 65535 - 1 unused entries and the two real ones make 65536.
        QTest::newRow("too many entries") << withUnusedEntries(int(ZZipArchive::MaxEntries) - 1)
                                          << QByteArray() << "65535 allowed";
        QTest::newRow("compressed audio entry")
            << QList<Entry>{{"manifest.xml", one}, {"a.wav", m_wav44, false}} << QByteArray()
            << "compressed";
        QTest::newRow("empty tree")
            << QList<Entry>{{"manifest.xml", manifest("")}} << QByteArray() << "no track";
        QTest::newRow("only empty groups")
            << QList<Entry>{{"manifest.xml", manifest("<group name=\"G\"/>")}} << QByteArray()
            << "no track";
        // Tracks and groups share one set of names, so a group may not be called like a track.
        QTest::newRow("duplicate names")
            << QList<Entry>{{"manifest.xml", manifest(track("A", "a.wav") + "<group name=\"A\"/>")},
                            audio}
            << QByteArray() << "twice";
        // Levels count tenths of a decibel, so 61 is +6.1 dB, one step above the +6.0 dB that the
        // mixing test still sets.
        QTest::newRow("level out of range")
            << QList<Entry>{{"manifest.xml",
                             manifest("<track name=\"A\" entry=\"a.wav\" level=\"61\"/>")},
                            audio}
            << QByteArray() << "range";
        QByteArray deep;
        // Each group has its own name and the innermost holds a real track, so neither the
        // duplicate check nor the one for an empty tree can refuse the file before its depth does.
        for (int i = 0; i < 100; ++i)
            deep += "<group name=\"g" + QByteArray::number(i) + "\">";
        deep += track("A", "a.wav");
        for (int i = 0; i < 100; ++i)
            deep += "</group>";
        QTest::newRow("tree nested too deeply")
            << QList<Entry>{{"manifest.xml", manifest(deep)}, audio} << QByteArray() << "deeply";
        // Far under the size limit, deep enough to exhaust the stack of a recursive parser.
        QTest::newRow("25,000 nested elements")
            << QList<Entry>{{"manifest.xml",
                             manifest(track("A", "a.wav") + QByteArray("<x>").repeated(25000) +
                                      QByteArray("</x>").repeated(25000))},
                            audio}
            << QByteArray() << "deeply";
        // The elements are siblings, so the depth stays small, and at four bytes each they come to
        // about 280 kB, well under the oversized manifest below. Only their number is left to
        // refuse.
        QTest::newRow("70,000 elements")
            << QList<Entry>{{"manifest.xml",
                             manifest(track("A", "a.wav") + QByteArray("<x/>").repeated(70000))},
                            audio}
            << QByteArray() << "too many";
        // No "<!DOCTYPE" byte sequence: only an XML reader sees the declaration.
        const QString utf16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                              "<!DOCTYPE zabu [<!ENTITY a \"aaaa\">]><zabu version=\"1.0\" id=\"" +
                              QString(Id) + "\"><tree>" + QString(track("&a;", "a.wav")) +
                              "</tree></zabu>";
        // The two leading bytes announce little-endian UTF-16, while utf16() gives the units in
        // the host's own order, so the row relies on a little-endian host. The size is doubled
        // because the byte array counts bytes and the string counts 16-bit units.
        QTest::newRow("entity declarations in UTF-16")
            << QList<Entry>{{"manifest.xml",
                             QByteArray("\xff\xfe") +
                                 QByteArray(reinterpret_cast<const char*>(utf16.utf16()),
                                            utf16.size() * 2)},
                            audio}
            << QByteArray() << "document type";
        // The padding is 1,048,576 spaces inside a comment, so the XML itself is valid. The entry
        // is compressed and thus small in the archive: the size that counts is the unpacked one.
        QTest::newRow("oversized manifest")
            << QList<Entry>{{"manifest.xml",
                             manifest(track("A", "a.wav") + "<!--" + QByteArray(1 << 20, ' ') +
                                      "-->"),
                             false},
                            audio}
            << QByteArray() << "larger";
    }
    void refused()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(QByteArray, raw);
        QFETCH(QString, reason);
        const QString file = path("bad.zabu");
        if (raw.isEmpty()) {
            QVERIFY(writeZip(file, entries));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(raw);
        }
        ZCtrlFile zfile;
        // The good song comes first, so that the object has an id, a tree and a path which the
        // failing load must clear.
        QVERIFY(zfile.loadZabuFile(path("good.zabu")));
        QVERIFY(!zfile.loadZabuFile(file));
        QVERIFY2(zfile.errorString().contains(reason), qPrintable(zfile.errorString()));
        // Nothing of the good file, nor of the bad one, is left.
        QCOMPARE(zfile.getId(), QString());
        QCOMPARE(zfile.getTopElement(), QStringList());
        QCOMPARE(zfile.getMixNames(), QStringList());
        QCOMPARE(zfile.getZFile(), nullptr);
        QCOMPARE(zfile.getPath(), QString());
        // The same bytes from memory give the same verdict.
        ZCtrlFile fromMemory;
        QVERIFY(!fromMemory.loadZabuBuffer(readFile(file)));
        // Equal texts also mean that the message cannot depend on where the bytes came from, such
        // as the path of the file.
        QCOMPARE(fromMemory.errorString(), zfile.errorString());
    }

    void mostEntriesAllowedOpen()
    {
        // The counterpart of "too many entries": with the manifest and the audio this makes
        // exactly MaxEntries, which must still open.
        QVERIFY(writeZip(path("many.zabu"), withUnusedEntries(int(ZZipArchive::MaxEntries) - 2)));
        ZCtrlFile file;
        QVERIFY2(file.loadZabuFile(path("many.zabu")), qPrintable(file.errorString()));
        QCOMPARE(file.getTopElement(), QStringList({"A"}));
    }

    void newerMinorVersionOpens()
    {
        // Unknown attributes and elements stand at several levels, and the mix sets a level for an
        // element that does not exist. All of it must be skipped while the known parts around it
        // are read.
        const QByteArray xml =
            "<zabu version=\"1.9\" id=\"" + QByteArray(Id) +
            "\" futureFlag=\"yes\">"
            "<future><thing/></future><tags><title>T</title><mood>calm</mood></tags>"
            "<tree><track name=\"A\" entry=\"a.wav\" shimmer=\"3\"/><hologram name=\"H\"/></tree>"
            "<mix name=\"M\"><level element=\"A\" value=\"-50\"/>"
            "<level element=\"Later\" value=\"3\"/></mix></zabu>";
        QVERIFY(writeZip(path("minor.zabu"), {{"manifest.xml", xml}, {"a.wav", m_wav44}}));
        ZCtrlFile file;
        QVERIFY2(file.loadZabuFile(path("minor.zabu")), qPrintable(file.errorString()));
        QCOMPARE(file.getTopElement(), QStringList({"A"}));
        QCOMPARE(file.getTitle(), QString("T"));
        QCOMPARE(file.getMixNames(), QStringList({"M"}));
        // The track has no level of its own, so the -50 can only come from mix M, which is
        // therefore applied on loading.
        QCOMPARE(file.getElementLevel("A"), -50);
    }
};

QTEST_GUILESS_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
