// The picture pane shows the cover of the file that plays, wherever the file keeps it, and the
// desktop's remote control offers the same picture; a cover too large is refused with a reason.
#include "../engine/ZTestStems.h"
#include "PlaylistFixture.h"

#include <QDBusObjectPath>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QtEndian>
#include <QtTest>
#include <ZPMainWindow.h>
#include <ZPMpris.h>
#include <ZSkinPixmap.h>
#include <ZViewer.h>

namespace {
bool ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    qWarning("ffmpeg: %s", process.readAll().constData());
    return false;
}

// Four squares of these colours: a picture whose place in the pane can be checked by pixels.
bool writePicture(const QString& path, const QList<QColor>& colors)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRect((i % 2) * 80, (i / 2) * 60, 80, 60), colors.at(i));
    painter.end();
    QImageWriter writer(path);
    writer.setQuality(95);
    return writer.write(picture);
}

// A tone of a second with picture attached as the format's own cover (ID3v2 APIC, FLAC
// PICTURE, MP4 covr), as ffmpeg writes it.
bool toneWithPicture(const QString& path, const QString& picture, const QStringList& codec)
{
    return ffmpeg(QStringList{"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-i", picture,
                              "-map", "0", "-map", "1", "-c:v", "copy", "-disposition:v",
                              "attached_pic"} +
                  codec + QStringList{path});
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// A PNG whose header claims 30,000 x 30,000 pixels: what a reader that decodes before it looks
// would try to hold (900 million pixels). It holds its first row alone, so that it costs
// nothing here.
QByteArray hugePngHeader()
{
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
    };
    const QByteArray header =
        bigEndian(30000) + bigEndian(30000) + QByteArray("\x01\x00\x00\x00\x00", 5);
    // A filter byte and 30,000 one-bit pixels, deflated (qCompress puts the length first).
    const QByteArray row = qCompress(QByteArray(1 + 30000 / 8, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", row) +
           chunk("IEND", {});
}

// METADATA_BLOCK_PICTURE: a FLAC picture block, front cover, in base64.
QByteArray oggPictureComment(const QByteArray& jpeg, const QSize& size)
{
    const QByteArray mime = "image/jpeg";
    const QByteArray block = bigEndian(3) + bigEndian(quint32(mime.size())) + mime + bigEndian(0) +
                             bigEndian(quint32(size.width())) + bigEndian(quint32(size.height())) +
                             bigEndian(24) + bigEndian(0) + bigEndian(quint32(jpeg.size())) + jpeg;
    return block.toBase64();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Mean difference of the colour channels, 0 to 255; 255 when the sizes differ.
double difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}
} // namespace

class TestCovers : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    ZPMpris* m_mpris = nullptr;
    QString m_primer;        // an mp3 with a cover of its own, played before each row's file
    QString m_primerPicture; // that cover

    ZPMainWindow* window() { return f.window(); }
    ZViewer* viewer() { return window()->findChild<ZViewer*>(); }
    QPixmap pane()
    {
        const auto* label = viewer()->widget(0)->findChild<QLabel*>("imageContent");
        return label ? label->pixmap(Qt::ReturnByValue) : QPixmap();
    }
    QString artUrl()
    {
        return m_mpris->playerState().value("Metadata").toMap().value("mpris:artUrl").toString();
    }
    // A folder of its own for each file, so that no row sees another's folder image.
    QString folder(const QString& name)
    {
        const QString path = f.path(name);
        return QDir().mkpath(path) ? path : QString();
    }
    static QList<QColor> colors(int seed)
    {
        return {QColor::fromHsv(seed * 37 % 360, 255, 255),
                QColor::fromHsv((seed * 37 + 90) % 360, 255, 200), Qt::white, Qt::black};
    }
    // The pane shows picture (the default picture when it is empty), fitted to the pane, and
    // the remote control offers the same picture.
    void checkShows(const QString& picture)
    {
        const QPixmap shown = pane();
        QVERIFY(!shown.isNull());
        if (picture.isEmpty()) {
            QCOMPARE(shown.toImage(), ZSkinPixmap::load(":/DefaultViewer").toImage());
            QCOMPARE(artUrl(), QString());
            return;
        }
        const QImage source(picture);
        QVERIFY(!source.isNull());
        QCOMPARE(shown.size(), source.size().scaled(viewer()->size(), Qt::KeepAspectRatio));
        const double off =
            difference(shown.toImage(), source.scaled(shown.size(), Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation));
        QVERIFY2(off < 6, qPrintable(QString("the pane is %1 off the picture").arg(off)));
        const QUrl art(artUrl());
        QVERIFY2(art.isLocalFile(), qPrintable(art.toString()));
        QCOMPARE(QImage(art.toLocalFile()).convertToFormat(QImage::Format_RGB32),
                 source.convertToFormat(QImage::Format_RGB32));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        m_mpris = new ZPMpris(window());
        const QString primer = folder("primer");
        m_primerPicture = primer + "/picture.png";
        QVERIFY(writePicture(m_primerPicture, {Qt::magenta, Qt::cyan, Qt::yellow, Qt::gray}));
        m_primer = primer + "/primer.mp3";
        QVERIFY(toneWithPicture(m_primer, m_primerPicture,
                                {"-c:a", "libmp3lame", "-id3v2_version", "3"}));
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { f.tearDown(); }

    void init() { QCOMPARE(f.reset(), QString()); }

    void paneShowsTheCoverOfTheFilePlaying_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("picture"); // what the pane shows; empty: the default picture
        QTest::addColumn<QString>("refusal"); // in the pane's tool tip; empty: none

        const auto embedded = [this](const char* row, const QString& name, const QStringList& codec,
                                     int seed) {
            const QString dir = folder(row);
            const QString picture = dir + "/picture.jpg";
            const QString file = dir + "/" + name;
            if (!writePicture(picture, colors(seed)) || !toneWithPicture(file, picture, codec))
                return false;
            QTest::newRow(row) << file << picture << QString();
            return true;
        };
        QVERIFY(
            embedded("mp3, ID3v2 APIC", "a.mp3", {"-c:a", "libmp3lame", "-id3v2_version", "3"}, 1));
        QVERIFY(embedded("flac, PICTURE block", "a.flac", {"-c:a", "flac"}, 2));
        QVERIFY(embedded("m4a, covr", "a.m4a", {"-c:a", "aac"}, 3));

        {
            const QString dir = folder("ogg");
            const QString picture = dir + "/picture.jpg";
            const QString file = dir + "/a.ogg";
            QVERIFY(writePicture(picture, colors(4)));
            const QByteArray comment = oggPictureComment(readAll(picture), QSize(160, 120));
            QVERIFY(ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a",
                            "libvorbis", "-metadata",
                            "METADATA_BLOCK_PICTURE=" + QString::fromLatin1(comment), file}));
            QTest::newRow("ogg, METADATA_BLOCK_PICTURE") << file << picture << QString();
        }
        {
            const QString dir = folder("folder image");
            const QString picture = dir + "/Cover.JPG";
            QVERIFY(writePicture(picture, colors(5)));
            QVERIFY(writePicture(dir + "/album.png", colors(6)));
            const QString file = f.makeTone("folder image/a.wav", 1);
            QTest::newRow("Cover.JPG in the folder, before album.png")
                << file << picture << QString();
        }
        {
            const QString dir = folder("both");
            const QString picture = dir + "/picture.png";
            const QString file = dir + "/a.flac";
            QVERIFY(writePicture(picture, colors(7)));
            QVERIFY(writePicture(dir + "/folder.jpg", colors(8)));
            QVERIFY(toneWithPicture(file, picture, {"-c:a", "flac"}));
            QTest::newRow("the file's own picture before the folder's")
                << file << picture << QString();
        }
        {
            QVERIFY(!folder("multitrack").isEmpty());
            const QString picture = f.path("multitrack cover.png");
            QVERIFY(writePicture(picture, colors(9)));
            const QString track = f.makeTone("multitrack track.flac", 1);
            const QString file =
                f.pack("multitrack/song.zabu",
                       {"--title", "Song", "--track", "Tone=" + track, "--cover", picture});
            QVERIFY(!file.isEmpty());
            QTest::newRow("multitrack file, cover entry") << file << picture << QString();
        }
        {
            const QString dir = folder("stems");
            const QString picture = dir + "/picture.png";
            const QString file = dir + "/a.mp4";
            QVERIFY(writePicture(picture, colors(10)));
            QVERIFY(ZTestStems::writeMp4(file, "aac", 1.0, {}, picture));
            QVERIFY(ZTestStems::addStemBox(file, ZTestStems::stemJson()));
            QTest::newRow("stem file, covr") << file << picture << QString();
        }
        QVERIFY(!folder("none").isEmpty());
        QTest::newRow("no cover anywhere") << f.makeTone("none/a.ogg", 1) << QString() << QString();
        {
            const QString dir = folder("huge");
            QFile png(dir + "/cover.png");
            const QByteArray bytes = hugePngHeader();
            QVERIFY(png.open(QIODevice::WriteOnly) && png.write(bytes) == bytes.size());
            png.close();
            QTest::newRow("30000 x 30000 PNG") << f.makeTone("huge/a.ogg", 1) << QString()
                                               << "cover.png: the picture is 30000 x 30000 pixels";
        }
        {
            const QString dir = folder("heavy");
            QFile jpeg(dir + "/cover.jpg");
            // A sparse file: its 20 MB cost nothing on disk.
            QVERIFY(jpeg.open(QIODevice::WriteOnly) && jpeg.resize(20 << 20));
            jpeg.close();
            QTest::newRow("20 MB cover.jpg") << f.makeTone("heavy/a.ogg", 1) << QString()
                                             << "cover.jpg: the picture takes more than 16 MB";
        }
    }

    void paneShowsTheCoverOfTheFilePlaying()
    {
        QFETCH(QString, file);
        QFETCH(QString, picture);
        QFETCH(QString, refusal);
        QVERIFY(!file.isEmpty());
        f.setPlaylist({m_primer, file});
        f.playRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(window()->nowPlaying().path, m_primer, 10000);
        checkShows(m_primerPicture);
        if (QTest::currentTestFailed())
            return;
        // The next file's cover takes the place of the last one's.
        f.playRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(window()->nowPlaying().path, file, 10000);
        checkShows(picture);
        if (QTest::currentTestFailed())
            return;
        const QString tip = viewer()->widget(0)->toolTip();
        if (refusal.isEmpty())
            QCOMPARE(tip, QString());
        else
            QVERIFY2(tip.contains(refusal), qPrintable(tip));
        window()->stop();
    }
};

QTEST_MAIN(TestCovers)
#include "tst_covers.moc"
