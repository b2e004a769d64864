// The song's beat in the manifest: read when it is there and sound, written back as it was read,
// and a file without one, or with one this reader cannot take, opens as before.
#include "ZManifest.h"

#include <QtTest>

namespace {
QByteArray manifestWith(const QByteArray& beat)
{
    return "<?xml version=\"1.0\"?>\n<zabu version=\"1.0\" "
           "id=\"3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b\">\n" +
           beat + "<tree><track name=\"A\" entry=\"a.wav\"/></tree>\n</zabu>\n";
}
} // namespace

class TestManifestBeat : public QObject
{
    Q_OBJECT
private slots:
    void readsTheBeat_data()
    {
        QTest::addColumn<QByteArray>("beat");
        QTest::addColumn<bool>("sound"); // a source manifest packs; else it is refused
        QTest::addColumn<double>("bpm"); // 0: the file opens without a beat
        QTest::addColumn<int>("perBar");
        QTest::addColumn<int>("unit");
        QTest::newRow("no beat") << QByteArray() << true << 0.0 << 4 << 4;
        QTest::newRow("96, 4/4") << QByteArray("<beat tempo=\"96\" metre=\"4/4\"/>") << true << 96.0
                                 << 4 << 4;
        QTest::newRow("92.5, 6/8")
            << QByteArray("<beat tempo=\"92.5\" metre=\"6/8\"/>") << true << 92.5 << 6 << 8;
        QTest::newRow("tempo alone: 4/4")
            << QByteArray("<beat tempo=\"120\"/>") << true << 120.0 << 4 << 4;
        QTest::newRow("slowest and 1/1")
            << QByteArray("<beat tempo=\"20\" metre=\"1/1\"/>") << true << 20.0 << 1 << 1;
        QTest::newRow("fastest and 32/32")
            << QByteArray("<beat tempo=\"400\" metre=\"32/32\"/>") << true << 400.0 << 32 << 32;
        const QList<QByteArray> bad = {
            "<beat metre=\"4/4\"/>",
            "<beat tempo=\"fast\" metre=\"4/4\"/>",
            "<beat tempo=\"19.9\"/>",
            "<beat tempo=\"400.5\"/>",
            "<beat tempo=\"-96\"/>",
            "<beat tempo=\"96 bpm\"/>",
            "<beat tempo=\"1e2\"/>",
            "<beat tempo=\"96\" metre=\"4/5\"/>",
            "<beat tempo=\"96\" metre=\"0/4\"/>",
            "<beat tempo=\"96\" metre=\"33/4\"/>",
            "<beat tempo=\"96\" metre=\"4/64\"/>",
            "<beat tempo=\"96\" metre=\"4\"/>",
            "<beat tempo=\"96\" metre=\"3+2/8\"/>",
            "<beat tempo=\"96\" metre=\"\"/>",
        };
        for (const QByteArray& b : bad)
            QTest::newRow(b.constData()) << b << false << 0.0 << 4 << 4;
    }
    void readsTheBeat()
    {
        QFETCH(QByteArray, beat);
        QFETCH(bool, sound);
        QFETCH(double, bpm);
        QFETCH(int, perBar);
        QFETCH(int, unit);
        const QByteArray xml = manifestWith(beat);
        ZManifest m;
        QString error;
        QVERIFY2(m.parse(xml, &error), qPrintable(error));
        QCOMPARE(m.beat.bpm, bpm);
        QCOMPARE(m.beat.isKnown(), bpm > 0.0);
        QCOMPARE(m.beat.beatsPerBar, perBar);
        QCOMPARE(m.beat.beatUnit, unit);

        // Written back and read again: the same beat, and none where there was none.
        ZManifest again;
        QVERIFY2(again.parse(m.toXml(), &error), qPrintable(error));
        QCOMPARE(again.beat.bpm, bpm);
        QCOMPARE(again.beat.beatsPerBar, perBar);
        QCOMPARE(again.beat.beatUnit, unit);
        QCOMPARE(m.toXml().contains("<beat"), bpm > 0.0);

        ZManifest source;
        QCOMPARE(source.parse(xml, &error, ZManifest::Kind::Source), sound);
        if (!sound)
            QVERIFY2(error.contains("beat"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestManifestBeat)
#include "tst_manifestbeat.moc"
