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

class TestStemFiles : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_stems;
    QString m_plain;

    ZPMainWindow* window() { return f.window(); }
    ZCheckableTreeView* tree() { return window()->findChild<ZCheckableTreeView*>(); }
    QString header() { return tree()->model()->headerData(0, Qt::Horizontal).toString(); }
    ZButton* formButton(const char* name)
    {
        for (ZButton* button : window()->findChildren<ZButton*>(name))
            if (button->window() == window())
                return button;
        return nullptr;
    }
    QStringList treeNames()
    {
        QStringList names;
        for (int row = 0; row < tree()->model()->rowCount(); ++row)
            names << tree()->model()->index(row, 0).data(ZCheckableTreeView::NameRole).toString();
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        // Named as stem files are in the wild, and an MP4 that only holds a stem box.
        m_stems = f.path("boxed.mp4");
        QVERIFY(ZTestStems::writeMp4(
            m_stems, "aac", 3.0, {"-metadata", "title=Glass", "-metadata", "artist=Five Tones"}));
        QVERIFY(ZTestStems::addStemBox(m_stems, ZTestStems::stemJson()));
        m_plain = f.path("plain.mp4");
        QVERIFY(ZTestStems::writeMp4(m_plain, "aac", 3.0));
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { f.tearDown(); }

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

        QTest::mouseClick(formButton("mixVolumeButton"), Qt::LeftButton);
        auto* top = window()->findChild<ZPWdgMix*>();
        QVERIFY(top);
        QCOMPARE(top->windowTitle(), QString(" Mix-Volume : the master plays"));
        // The listener turns the drums down: the stems sound from now on.
        ZSliderMix* drums = nullptr;
        for (ZPUiMix* strip : top->table()->findChildren<ZPUiMix*>())
            if (strip->findChild<ZTextBox*>("mixName")->text() == "Drums")
                drums = strip->findChild<ZSliderMix*>("mixSlider");
        QVERIFY(drums);
        QTest::keyClick(drums, Qt::Key_PageDown);
        QCOMPARE(top->windowTitle(), QString(" Mix-Volume : the stems play"));
        QVERIFY2(header().endsWith(" · stems"), qPrintable(header()));
        QTest::keyClick(drums, Qt::Key_PageUp);
        QCOMPARE(top->windowTitle(), QString(" Mix-Volume : the master plays"));
        QVERIFY2(header().endsWith(" · master"), qPrintable(header()));
        window()->stop();
    }

    void mp4WithoutStemsIsAnOrdinaryFile()
    {
        f.setPlaylist({m_plain});
        f.playRow(0);
        auto* media = window()->findChild<Phonon::MediaObject*>("mediaObject");
        QVERIFY(media);
        QTRY_COMPARE(media->currentSource().url().toLocalFile(), m_plain);
        QVERIFY(treeNames().isEmpty());
        window()->stop();
    }
};

QTEST_MAIN(TestStemFiles)
#include "tst_stemfiles.moc"
