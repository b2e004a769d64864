// Finding the stem box of an MP4 file by its box headers, on files laid out as encoders write
// them (the media data before or after the movie box, 32- and 64-bit sizes) and damaged ones.
#include "ZStemProbe.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {
// Assembles small MP4 files in memory from nested boxes, each a big-endian size, a four-letter
// type and a payload, and checks what ZStemProbe reports for them. The two box builders feed the
// constants below, which the data rows join in various orders, cut short or mix with hand-written
// headers. One test reads the bytes through a QBuffer and compares result, JSON and reason; the
// others use a temporary directory because they pass paths.
QByteArray box(const QByteArray& type, const QByteArray& payload)
{
    QByteArray size(4, '\0');
    // The size counts the 8 header bytes too: a payload of 84 bytes gives 92.
    qToBigEndian<quint32>(static_cast<quint32>(8 + payload.size()), size.data());
    return size + type + payload;
}

// The same box with a 64-bit size after the type.
QByteArray largeBox(const QByteArray& type, const QByteArray& payload)
{
    QByteArray size(4, '\0'), large(8, '\0');
    // A size of 1 announces that the real one follows the type in 8 bytes. The header is then 16
    // bytes long, so a payload of 300 gives 316.
    qToBigEndian<quint32>(1, size.data());
    qToBigEndian<quint64>(static_cast<quint64>(16 + payload.size()), large.data());
    return size + type + large + payload;
}

const QByteArray Json = R"({"stems":[{"name":"Drums","color":"#FF0000"}]})";
// The length is given because the literal contains zero bytes; without it the array would end at
// the first of them.
const QByteArray Ftyp = box("ftyp", QByteArray("M4A \0\0\0\0isom", 12));
const QByteArray Mdat = box("mdat", QByteArray(5000, '\x55'));
const QByteArray Trak = box("trak", box("tkhd", QByteArray(84, '\0')));
// The stem box comes last inside the user data, which itself comes last in the movie box, so the
// search has to step over siblings at both levels. Trak must be defined above, since these
// constants are initialised in order.
const QByteArray Moov =
    box("moov", box("mvhd", QByteArray(100, '\0')) + Trak +
                    box("udta", box("meta", QByteArray(20, '\0')) + box("stem", Json)));
} // namespace

// Lets the enum be stored in a QVariant, which the data table and QFETCH need.
Q_DECLARE_METATYPE(ZStemProbe::Result)

class TestStemProbe : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ZStemProbe::Result>("result");
        QTest::addColumn<QString>("reasonHas");
        using R = ZStemProbe::Result;
        QTest::newRow("movie box after the media data") << Ftyp + Mdat + Moov << R::Found << "";
        QTest::newRow("movie box first") << Ftyp + Moov + Mdat << R::Found << "";
        QTest::newRow("media data with a 64-bit size")
            << Ftyp + largeBox("mdat", QByteArray(300, '\0')) + Moov << R::Found << "";
        QTest::newRow("last box sized 0: to the end of the file")
            << Ftyp + Moov + QByteArray::fromHex("000000006d646174") + QByteArray(64, '\0')
            << R::Found << "";
        QTest::newRow("no user data")
            << Ftyp + Mdat + box("moov", box("mvhd", QByteArray(100, '\0')) + Trak) << R::NoStemBox
            << "";
        // The first user data box has no stem box, so a search that stopped there would miss the
        // one in the second.
        QTest::newRow("stem box in a second user data box")
            << Ftyp + Mdat +
                   box("moov", box("mvhd", QByteArray(100, '\0')) +
                                   box("udta", box("meta", QByteArray(20, '\0'))) + Trak +
                                   box("udta", box("stem", Json)))
            << R::Found << "";
        QTest::newRow("user data without a stem box")
            << Ftyp + box("moov", box("udta", box("meta", QByteArray(20, '\0')))) << R::NoStemBox
            << "";
        QTest::newRow("no movie box") << Ftyp + Mdat << R::NoStemBox << "";
        QTest::newRow("not an MP4 file")
            << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + Mdat << R::NotMp4 << "ftyp";
        QTest::newRow("empty") << QByteArray() << R::NotMp4 << "ftyp";
        // The header claims 2,147,483,647 bytes, far more than the file has. The intact movie box
        // behind it must not turn the result into Found.
        QTest::newRow("media data claiming more than the file")
            << Ftyp + QByteArray::fromHex("7fffffff6d646174") + Moov << R::Damaged << "claims";
        // The movie box keeps its full size in the header while only 60 of its bytes are left.
        QTest::newRow("file cut inside the movie box")
            << Ftyp + Mdat + Moov.left(60) << R::Damaged << "claims";
        // A box cannot be shorter than its 8-byte header; stepping on by 4 would land inside that
        // same header.
        QTest::newRow("a size smaller than its header")
            << Ftyp + QByteArray::fromHex("000000046d646174") + Moov << R::Damaged << "claims";
        // The size of 1 calls for 8 more bytes after the type, but only 2 are there.
        QTest::newRow("64-bit size cut short")
            << Ftyp + QByteArray::fromHex("000000016d6461740000") << R::Damaged << "cut short";
        // One byte above the limit, so the test fails if the comparison is off by one.
        QTest::newRow("stem box larger than a stem list")
            << Ftyp +
                   box("moov",
                       box("udta", box("stem", QByteArray(ZStemProbe::MaxStemBoxBytes + 1, ' '))))
            << R::Damaged << "more than";
    }
    void layouts()
    {
        QFETCH(QByteArray, file);
        QFETCH(ZStemProbe::Result, result);
        QFETCH(QString, reasonHas);
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QByteArray json;
        QString reason;
        QCOMPARE(ZStemProbe::readStemBox(&buffer, &json, &reason), result);
        // The JSON is compared only when a box was found, and the reason only when the row names a
        // text to look for.
        if (result == ZStemProbe::Result::Found)
            QCOMPARE(json, Json);
        if (!reasonHas.isEmpty())
            QVERIFY2(reason.contains(reasonHas), qPrintable(reason));
    }

    void stemFilesByNameOrBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("stem");
        const QByteArray plain = Ftyp + Mdat + box("moov", Trak);
        // This content has no stem box, so in the first two rows the name alone decides, in either
        // case of letters.
        QTest::newRow("stem.mp4 by its name") << "a.stem.mp4" << plain << true;
        QTest::newRow("STEM.M4A by its name") << "b.STEM.M4A" << plain << true;
        QTest::newRow("mp4 holding a stem box") << "c.mp4" << Ftyp + Mdat + Moov << true;
        QTest::newRow("m4a holding a stem box") << "d.m4a" << Ftyp + Moov << true;
        QTest::newRow("an ordinary mp4") << "e.mp4" << plain << false;
        // The content would pass as an mp4 or m4a; the extension keeps it from counting.
        QTest::newRow("a stem box in another kind of file") << "f.mov" << Ftyp + Moov << false;
        // Damage is not reported here: the file just counts as no stem file.
        QTest::newRow("a damaged mp4") << "g.mp4" << Ftyp + Moov.left(40) << false;
    }
    void stemFilesByNameOrBox()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, stem);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        // Closing flushes the buffered bytes, so the probe, which opens the file by its path, sees
        // all of them.
        file.close();
        QCOMPARE(ZStemProbe::isStemFile(file.fileName()), stem);
    }

    void pathsThatAreNotFiles()
    {
        QTemporaryDir dir;
        QByteArray json;
        QString reason;
        // A missing file and a directory both give NotMp4, not Damaged, together with a reason to
        // show.
        QCOMPARE(ZStemProbe::readStemBox(dir.filePath("missing.mp4"), &json, &reason),
                 ZStemProbe::Result::NotMp4);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(ZStemProbe::readStemBox(dir.path(), &json, &reason), ZStemProbe::Result::NotMp4);
        QVERIFY(!reason.isEmpty());
        QVERIFY(!ZStemProbe::isStemFile(dir.filePath("missing.mp4")));
    }
};

QTEST_GUILESS_MAIN(TestStemProbe)
#include "tst_stemprobe.moc"
