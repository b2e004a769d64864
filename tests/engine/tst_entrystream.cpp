// The buffered entry stream against the bytes it must return: random reads and seeks across
// buffer boundaries, seeks refused outside the entry, and a damaged entry reported at its end.
#include "ZEntryStream.h"
#include "ZTestSongs.h"
#include "ZZipArchive.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

using namespace ZTestSongs;

// initTestCase() writes one archive with known bytes. The first test runs a long mix of seeks and
// reads and checks each result against m_data, which serves as the model; the second changes one
// byte of the archive and checks when the stream notices.
class TestEntryStream : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QByteArray m_data; // a few buffers long, not a multiple of one
    QString m_zip;

    // The archive must be open before its entry can be looked up. A failure in either step gives
    // false, and the error text is dropped.
    bool openStream(const QString& zipPath, ZZipArchive* zip, ZEntryStream* stream)
    {
        if (!zip->openFile(zipPath))
            return false;
        QString error;
        return zip->openStream(zip->indexOf("data.bin"), stream, &error);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The i / 251 term shifts the pattern a little every 251 bytes, so it does not simply
        // repeat every 256 and data read from a wrong offset shows up.
        for (int i = 0; i < 3 * ZEntryStream::BufferBytes + 1234; ++i)
            m_data.append(static_cast<char>((i * 7 + i / 251) & 0xff));
        m_zip = m_dir.filePath("stream.zip");
        QVERIFY(writeZip(m_zip, {{"data.bin", m_data}}));
    }

    void randomReadsAndSeeks()
    {
        ZZipArchive zip;
        ZEntryStream stream;
        QVERIFY(openStream(m_zip, &zip, &stream));
        QCOMPARE(stream.size(), int64_t(m_data.size()));
        // A fixed seed gives the same operations on every run, so a failure can be repeated.
        QRandomGenerator random(42);
        const int size = m_data.size();
        QByteArray got(size + 1, 0);
        for (int op = 0; op < 3000; ++op) {
            const int64_t at = stream.tell();
            switch (random.bounded(4)) {
            case 0: {
                const int whence = random.bounded(3);
                const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? at : size;
                // The base is taken off again, so the target has the same spread for every whence:
                // from a quarter of the size before the start to a quarter past the end. About a
                // third of the seeks must be refused.
                const int64_t offset = random.bounded(-size / 4, size + size / 4) - base;
                const int64_t target = base + offset;
                const bool inside = target >= 0 && target <= size;
                // A refused seek returns -1 and must leave the position where it was; the end
                // itself is a valid target.
                QCOMPARE(stream.seek(offset, whence), inside ? target : -1);
                QCOMPARE(stream.tell(), inside ? target : at);
                break;
            }
            default: {
                // Mostly reads of a few KiB, as the decoders ask, sometimes larger than a buffer.
                const int want =
                    random.bounded(8) == 0 ? random.bounded(size + 1) : random.bounded(9000);
                // A read is cut short only by the end of the entry, never by the end of a buffer.
                const int64_t expect = std::min<int64_t>(want, size - at);
                QCOMPARE(stream.read(got.data(), want), expect);
                QVERIFY(got.left(int(expect)) == m_data.mid(int(at), int(expect)));
                QCOMPARE(stream.tell(), at + expect);
            }
            }
        }
        QCOMPARE(stream.seek(0, SEEK_END), int64_t(size));
        QCOMPARE(stream.read(got.data(), 10), int64_t(0));
    }

    void damagedEntryFailsAtItsEnd()
    {
        QByteArray bytes = readFile(m_zip);
        // Finding the plain bytes in the archive works because the entry is stored uncompressed.
        const int at = bytes.indexOf(m_data.mid(1000, 64));
        QVERIFY(at > 0);
        bytes[at + 10] = static_cast<char>(bytes[at + 10] ^ 0x20);
        const QString damaged = m_dir.filePath("damaged.zip");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        ZZipArchive zip;
        ZEntryStream stream;
        QVERIFY(openStream(damaged, &zip, &stream));
        QByteArray got(m_data.size(), 0);
        // All bytes arrive, the wrong one included, because the checksum can be judged only after
        // the last of them. The next read then gives -1, where a whole entry gives 0.
        QCOMPARE(stream.read(got.data(), got.size()), int64_t(m_data.size()));
        QVERIFY(got != m_data);
        QCOMPARE(stream.read(got.data(), 1), int64_t(-1)); // the checksum does not match
    }
};

QTEST_GUILESS_MAIN(TestEntryStream)
#include "tst_entrystream.moc"
