// Stem files in the window: added like any file, played by the engine with a strip and a check
// box per stem, the track tree and the mix window telling whether the master or the stems
// sound; an MP4 without stems stays an ordinary file.
#include "../engine/ZTestStems.h"
#include "PlaylistFixture.h"

#include <QtTest>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZPMainWindow.h>
#include <ZPUiMix.h>
#include <ZPUiTableMix.h>
#include <ZPWdgMix.h>
#include <ZSliderMix.h>
#include <ZTextBox.h>
#include <phonon/MediaObject>
#include <sndfile.h>
#include <vector>

class TestStemFiles : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_stems;
    QString m_plain;

    ZPMainWindow* window() { return f.window(); }
    ZCheckableTreeView* tree() { return window()->findChild<ZCheckableTreeView*>(); }
    QString header() { return tree()->model()->headerData(0, Qt::Horizontal).toString(); }
    QStringList treeNames()
    {
        QStringList names;
        for (int row = 0; row < tree()->model()->rowCount(); ++row)
            names << tree()->model()->index(row, 0).data(ZCheckableTreeView::NameRole).toString();
        return names;
    }

    // Returns the samples interleaved, left then right, or an empty vector when the file cannot be
    // opened or is not stereo. The caller checks for empty before measuring.
    static std::vector<float> stereoOf(const QString& path)
    {
        SF_INFO info{};
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!file || info.channels != 2)
            return {};
        std::vector<float> stereo(size_t(2 * info.frames));
        // Cuts the buffer to the frames really read: with 1000 frames announced and 990 read, 1980
        // of the 2000 floats remain, so no trailing zeros lower the measured amplitude.
        stereo.resize(size_t(2 * sf_readf_float(file, stereo.data(), info.frames)));
        sf_close(file);
        return stereo;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        // Named as stem files are in the wild, and an MP4 that only holds a stem box.
        m_stems = f.path("boxed.mp4");
        QVERIFY(ZTestStems::writeMp4(
            m_stems, "aac", 3.0, {"-metadata", "title=Glass", "-metadata", "artist=Five Tones"}));
        // The box is added to an MP4 that already exists, so the write above has to succeed first.
        QVERIFY(ZTestStems::addStemBox(m_stems, ZTestStems::stemJson()));
        m_plain = f.path("plain.mp4");
        // Made by the same writer with the same codec and length, so the stem box is what sets the
        // two files apart for the player.
        QVERIFY(ZTestStems::writeMp4(m_plain, "aac", 3.0));
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { f.tearDown(); }

    void init() { QCOMPARE(f.reset(), QString()); }

    void stemFilePlaysThroughTheEngine()
    {
        f.answers << QStringList{m_stems};
        window()->addFilesFolder(true);
        QCOMPARE(f.column(0).size(), 1);
        f.playRow(0);
        QTRY_VERIFY(window()->isPlaying());
        QTRY_COMPARE(treeNames(), (QStringList{"Drums", "Bass", "Other", "Vocals"}));
        QVERIFY2(header().endsWith(" · master"), qPrintable(header()));
        // Its tags name it; it gives no year, and none is shown.
        QCOMPARE(window()->windowTitle(), QString("Five Tones - Glass"));

        QTest::mouseClick(f.formButton("mixVolumeButton"), Qt::LeftButton);
        auto* top = window()->findChild<ZPWdgMix*>();
        QVERIFY(top);
        QCOMPARE(top->windowTitle(), QString(" Mix-Volume : Glass · the master plays"));
        // The listener turns the drums down: the stems sound from now on.
        ZSliderMix* drums = nullptr;
        for (ZPUiMix* strip : top->table()->findChildren<ZPUiMix*>())
            if (strip->findChild<ZTextBox*>("mixName")->text() == "Drums")
                drums = strip->findChild<ZSliderMix*>("mixSlider");
        QVERIFY(drums);
        QTest::keyClick(drums, Qt::Key_PageDown);
        QCOMPARE(top->windowTitle(), QString(" Mix-Volume : Glass · the stems play"));
        QVERIFY2(header().endsWith(" · stems"), qPrintable(header()));
        QTest::keyClick(drums, Qt::Key_PageUp);
        QCOMPARE(top->windowTitle(), QString(" Mix-Volume : Glass · the master plays"));
        QVERIFY2(header().endsWith(" · master"), qPrintable(header()));
        window()->stop();
    }

    // "Export this mix…" writes what is heard: the master at the stems' default levels, the
    // stems once one is changed.
    void exportIsWhatSounds()
    {
        f.setPlaylist({m_stems});
        f.playRow(0);
        QTRY_COMPARE(treeNames().size(), 4);
        window()->stop();
        const QString master = f.path("master.wav");
        QCOMPARE(f.exportThroughMenu(master, "WAV float (*.wav)"), QString());

        QTest::mouseClick(f.formButton("mixVolumeButton"), Qt::LeftButton);
        auto* top = window()->findChild<ZPWdgMix*>();
        QVERIFY(top);
        for (ZPUiMix* strip : top->table()->findChildren<ZPUiMix*>())
            if (strip->findChild<ZTextBox*>("mixName")->text() == "Drums")
                QTest::keyClick(strip->findChild<ZSliderMix*>("mixSlider"), Qt::Key_PageDown);
        QCOMPARE(top->windowTitle(), QString(" Mix-Volume : Glass · the stems play"));
        const QString stems = f.path("stems.wav");
        QCOMPARE(f.exportThroughMenu(stems, "WAV float (*.wav)"), QString());

        const double masterTone = ZTestStems::frequency(0), drumsTone = ZTestStems::frequency(1);
        const std::vector<float> heardMaster = stereoOf(master);
        const std::vector<float> heardStems = stereoOf(stems);
        QVERIFY(!heardMaster.empty() && !heardStems.empty());
        const auto amplitude = [](const std::vector<float>& stereo, double frequency) {
            return ZTestStems::tone(stereo.data(), int(stereo.size() / 2), frequency).amplitude;
        };
        QVERIFY(amplitude(heardMaster, masterTone) > 0.05);
        QVERIFY(amplitude(heardMaster, drumsTone) < 0.005);
        QVERIFY(amplitude(heardStems, masterTone) < 0.005);
        QVERIFY(amplitude(heardStems, drumsTone) > 0.05);
    }

    void mp4WithoutStemsIsAnOrdinaryFile()
    {
        f.setPlaylist({m_plain});
        f.playRow(0);
        auto* media = window()->findChild<Phonon::MediaObject*>("mediaObject");
        QVERIFY(media);
        // The source is set on the Phonon object, which shows that this file takes the ordinary
        // path and not the engine's.
        QTRY_COMPARE(media->currentSource().url().toLocalFile(), m_plain);
        // Also shows that the four stem names of the file played before have not stayed in the
        // tree.
        QVERIFY(treeNames().isEmpty());
        window()->stop();
    }
};

QTEST_MAIN(TestStemFiles)
#include "tst_stemfiles.moc"
