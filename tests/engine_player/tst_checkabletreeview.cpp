// The track tree: its items follow the file, its check boxes mute elements in the mix.
#include "../engine/ZTestSongs.h"
#include "ZAudioFilePlayer.h"
#include "ZCheckableTreeView.h"
#include "ZCtrlFile.h"
#include "ZPacker.h"
#include "ZPlayerTestKit.h"
#include "ZTreeMenu.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <sndfile.h>

using namespace ZPlayerTestKit;
using ZTreeMenu::chooseFromContextMenu;

namespace {
// Tracks A = 0.25 and B = 0.125 in group G, C = 0.0625 at the top (or the tracks named, the
// first two in G); a second mix "Quiet".
QString packSong(const QString& dir, const QString& name, bool mixable,
                 const QStringList& names = {"A", "B", "C"})
{
    // Returns the path of the packed song, or an empty string as soon as one audio file or the
    // package itself cannot be written.
    ZManifest m;
    m.title = name;
    m.canMixTracks = mixable;
    ZElement group;
    group.name = "G";
    group.group = true;
    group.color = "#112233";
    m.addElement(group, -1);
    // The null second entry gives B no colour, which the decoration check relies on; value(i) also
    // yields an empty string past the end of the list.
    const QStringList colors = {"#FF0000", QString(), "#00FF00"};
    for (int i = 0; i < names.size(); ++i) {
        ZElement track;
        track.name = names.at(i);
        track.color = colors.value(i);
        // The song's name is part of the file name because all songs share one directory: "song"
        // and "other" both have a track B.
        track.entry = QDir(dir).filePath(name + names.at(i) + ".wav");
        // Halves per track: 0.25, 0.125, 0.0625. Powers of two and their sums are exact in float,
        // so a mix such as 0.4375 can be compared for equality.
        const float value = 0.25f / static_cast<float>(1 << i);
        if (!ZTestSongs::writeAudio(track.entry, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Rate, 1, 2 * Rate,
                                    [value](int, int) { return value; }))
            return QString();
        // Parent 0 is the index of G, the first element added, so G has to go in before its
        // tracks; -1 means the top level.
        m.addElement(track, i < 2 ? 0 : -1);
    }
    // The list names B, so a song packed with other track names still needs a B for "Quiet" to
    // change anything.
    m.mixes = {{"Default", {}}, {"Quiet", {{"B", -60}}}};
    ZPacker packer;
    const QString path = QDir(dir).filePath(name + ".zabu");
    return packer.pack(m, path) ? path : QString();
}

// G { H { A, B }, D }, C: a track in a nested group, a group in a group.
QString packNestedSong(const QString& dir)
{
    QList<ZTestSongs::Track> tracks;
    // The order here becomes the song's track order A, B, D, C, and the gains read in the solo
    // test are indexed by it.
    const QList<QPair<QString, QString>> layout = {{"A", "H"}, {"B", "H"}, {"D", "G"}, {"C", ""}};
    for (const auto& [name, group] : layout) {
        const QString wav = QDir(dir).filePath("nested-" + name + ".wav");
        if (!ZTestSongs::writeAudio(wav, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Rate, 1, Rate / 10,
                                    [](int, int) { return 0.125f; }))
            return QString();
        tracks.append({name, wav, group, 0});
    }
    const QString path = QDir(dir).filePath("nested.zabu");
    // Here an empty result from the packing stands for failure, and it is passed on as an empty
    // path.
    return ZTestSongs::pack(path, {{"G", ""}, {"H", "G"}}, tracks).isEmpty() ? QString() : path;
}

} // namespace

// Qt Test runs initTestCase once and init and cleanup around each test function and each data row.
// Every row therefore starts with a new file object and tree, while the packed songs are shared
// and must not be altered.
class TestCheckableTreeView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fillsAfterTheOpenAndEmptiesOnNull();
    void checkBoxesMuteWithoutTouchingLevels();
    void spaceTogglesTheFocusedElement();
    void muteOutlastsAMixChange();
    void skinRecordRepaints();
    void blockedMixingKeepsEveryElementOn();
    void muteByTheTreeSilencesExactlyThatTrack();
    void contextMenuSolosAndUnmutesAll_data();
    void contextMenuSolosAndUnmutesAll();
    void contextMenuOnlyWhereMixingIsAllowed();
    void nextSongShowsItsOwnTreeAndMutes_data();
    void nextSongShowsItsOwnTreeAndMutes();

private:
    QTemporaryDir m_dir;
    QString m_song, m_blocked, m_other, m_nested;
    // Owned by the test. A test may swap in another object, as the next-song test does, and
    // cleanup deletes whichever one is held then.
    ZCtrlFile* m_file = nullptr;
    ZCheckableTreeView* m_tree = nullptr;
    // Checks the model's consistency whenever it signals a change, and reports a violation as a
    // failure of the running test.
    QAbstractItemModelTester* m_tester = nullptr;
};

// A failure here keeps Qt Test from running the test functions, so they can use the song paths
// without checking them again.
void TestCheckableTreeView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_song = packSong(m_dir.path(), "song", true);
    m_blocked = packSong(m_dir.path(), "blocked", false);
    // Shares B with the first song but lacks A and C, so a mute or row carried over from one song
    // to the next shows up. Two names both land in G, leaving one top-level row.
    m_other = packSong(m_dir.path(), "other", true, {"B", "D"});
    m_nested = packNestedSong(m_dir.path());
    QVERIFY(!m_song.isEmpty() && !m_blocked.isEmpty() && !m_other.isEmpty());
    QVERIFY(!m_nested.isEmpty());
}

void TestCheckableTreeView::init()
{
    m_file = new ZCtrlFile;
    m_tree = new ZCheckableTreeView(nullptr, nullptr);
    m_tester = new QAbstractItemModelTester(m_tree->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The main window's order: the new object is announced before it is opened.
    m_tree->setZFile(m_file);
    QCOMPARE(m_tree->model()->rowCount(), 0);
}

// The tree lets go of the file before it is deleted, and the tester goes before the tree whose
// model it watches.
void TestCheckableTreeView::cleanup()
{
    m_tree->setZFile(nullptr);
    delete m_file;
    delete m_tester;
    delete m_tree;
}

void TestCheckableTreeView::fillsAfterTheOpenAndEmptiesOnNull()
{
    // The tree was given the file in init, before anything was open, so it has to fill itself when
    // the load happens.
    QVERIFY(m_file->loadZabuFile(m_song));
    QAbstractItemModel* model = m_tree->model();
    QCOMPARE(model->rowCount(), 2);
    const QModelIndex g = model->index(0, 0);
    QCOMPARE(g.data().toString(), QString("G"));
    QCOMPARE(model->rowCount(g), 2);
    QCOMPARE(model->index(1, 0, g).data().toString(), QString("B"));
    QCOMPARE(model->index(1, 0).data().toString(), QString("C"));
    QVERIFY(m_tree->isExpanded(g));
    for (const char* name : {"G", "A", "B", "C"})
        QCOMPARE(m_tree->itemOf(name)->checkState(), Qt::Checked);
    // Colours from the manifest; none where the manifest gives none.
    QCOMPARE(
        m_tree->itemOf("A")->data(Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(2, 2),
        QColor("#FF0000"));
    QVERIFY(m_tree->itemOf("B")->data(Qt::DecorationRole).isNull());
    // The file still has its song open; letting go of it is enough to empty the tree.
    m_tree->setZFile(nullptr);
    QCOMPARE(model->rowCount(), 0);
}

void TestCheckableTreeView::checkBoxesMuteWithoutTouchingLevels()
{
    QVERIFY(m_file->loadZabuFile(m_song));
    // The gains are in track order A, B, C, so index 1 is B throughout this test.
    const QVector<float> before = m_file->playbackGainValues();
    const int level = m_file->getElementLevel("B");
    QSignalSpy mutes(m_file, &ZCtrlFile::muteChanged);
    m_tree->itemOf("B")->setCheckState(Qt::Unchecked);
    QVERIFY(m_file->isElementMuted("B"));
    QCOMPARE(m_file->getElementLevel("B"), level);
    QCOMPARE(m_file->playbackGainValues(), (QVector<float>{before[0], 0.0f, before[2]}));
    // Exactly one signal: the tree's own reaction to the mute must not set off a second one.
    QCOMPARE(mutes.count(), 1);
    // A group silences everything under it; its tracks keep their own boxes.
    m_tree->itemOf("G")->setCheckState(Qt::Unchecked);
    QCOMPARE(m_file->playbackGainValues(), (QVector<float>{0.0f, 0.0f, before[2]}));
    QCOMPARE(m_tree->itemOf("A")->checkState(), Qt::Checked);
    m_tree->itemOf("G")->setCheckState(Qt::Checked);
    m_tree->itemOf("B")->setCheckState(Qt::Checked);
    // Equality with the first reading shows that the mutes left the levels as they were.
    QCOMPARE(m_file->playbackGainValues(), before);
    // A mute made elsewhere shows in the tree.
    m_file->setElementMuted("C", true);
    QCOMPARE(m_tree->itemOf("C")->checkState(), Qt::Unchecked);
}

void TestCheckableTreeView::spaceTogglesTheFocusedElement()
{
    QVERIFY(m_file->loadZabuFile(m_song));
    m_tree->show();
    m_tree->setFocus();
    // Space acts on the current item, so C has to be made current before the key is sent.
    m_tree->setCurrentIndex(m_tree->itemOf("C")->index());
    QTest::keyClick(m_tree, Qt::Key_Space);
    QVERIFY(m_file->isElementMuted("C"));
    QTest::keyClick(m_tree, Qt::Key_Space);
    QVERIFY(!m_file->isElementMuted("C"));
}

void TestCheckableTreeView::muteOutlastsAMixChange()
{
    QVERIFY(m_file->loadZabuFile(m_song));
    m_tree->itemOf("B")->setCheckState(Qt::Unchecked);
    // Kept to show that the tooltip is rebuilt by the mix change and does not merely happen to
    // hold the new text.
    const QString before = m_tree->itemOf("B")->toolTip();
    m_file->setCurrentMix("Quiet");
    // Levels are in tenths of a decibel: -60 here is the "-6.0" expected in the tooltip.
    QCOMPARE(m_file->getElementLevel("B"), -60);
    QVERIFY(m_file->isElementMuted("B"));
    QCOMPARE(m_tree->itemOf("B")->checkState(), Qt::Unchecked);
    QVERIFY(m_tree->itemOf("B")->toolTip() != before);
    QVERIFY(m_tree->itemOf("B")->toolTip().contains("-6.0"));
    // The new mix gives B a level well above silence, yet its gain stays 0 because the mute
    // overrides the level.
    QCOMPARE(m_file->playbackGainValues().at(1), 0.0f);
}

void TestCheckableTreeView::skinRecordRepaints()
{
    QVERIFY(m_file->loadZabuFile(m_song));
    // One element off lets both text colours be checked with a single skin.
    m_tree->itemOf("B")->setCheckState(Qt::Unchecked);
    SItemSkinOptions skin;
    skin.colorTextOn = QColor("#FFFFFF");
    skin.colorTextOff = QColor("#808080");
    skin.colorItemBG = QColor("#202020");
    skin.colorTVBG = QColor("#101010");
    skin.colorHeaderText = QColor("#FFFF00");
    skin.colorBase = QColor("#000000");
    skin.colorGradientStep = QColor("#101010");
    skin.font.setPixelSize(13);
    skin.mixName = "Quiet";
    m_tree->setSkinOptions(skin);
    QCOMPARE(m_tree->model()->headerData(0, Qt::Horizontal).toString(), QString("Quiet"));
    QCOMPARE(m_tree->itemOf("A")->foreground().color(), skin.colorTextOn);
    QCOMPARE(m_tree->itemOf("B")->foreground().color(), skin.colorTextOff);
    QCOMPARE(m_tree->itemOf("C")->background().color(), skin.colorItemBG);
    // Each level down adds the gradient step to the item background: #202020 + #101010 = #303030
    // for A inside G, while C at the top keeps the plain colour.
    QCOMPARE(m_tree->itemOf("A")->background().color(), QColor("#303030")); // one level down
    QCOMPARE(m_tree->itemOf("A")->font().pixelSize(), 13);
    QCOMPARE(m_tree->palette().color(QPalette::Base), skin.colorTVBG);
    QCOMPARE(m_tree->header()->palette().color(QPalette::WindowText), skin.colorHeaderText);
    QCOMPARE(m_tree->header()->palette().color(QPalette::Base), skin.colorBase);
    // The record survives the next file.
    m_tree->setZFile(nullptr);
    QCOMPARE(m_tree->model()->headerData(0, Qt::Horizontal).toString(), QString("Quiet"));
}

void TestCheckableTreeView::blockedMixingKeepsEveryElementOn()
{
    QVERIFY(m_file->loadZabuFile(m_blocked));
    QStandardItem* b = m_tree->itemOf("B");
    QVERIFY(!(b->flags() & Qt::ItemIsUserCheckable));
    // The missing flag only stops the user; code can still change the box. The tree has to put the
    // check mark back itself and leave the file unmuted.
    b->setCheckState(Qt::Unchecked);
    QVERIFY(!m_file->isElementMuted("B"));
    QCOMPARE(b->checkState(), Qt::Checked);
}

void TestCheckableTreeView::muteByTheTreeSilencesExactlyThatTrack()
{
    // What is played lands in this raw file, read back once the player has stopped.
    useDiskOutput(m_dir.filePath("tree.raw"));
    QVERIFY(m_file->loadZabuFile(m_song));
    ZAudioFilePlayer player(m_file, nullptr);
    QSignalSpy stopped(&player, &ZAudioFilePlayer::stopped);
    player.play();
    // The margin in frames between a change and the frame checked for it, so that the gain ramp is
    // over by then.
    const int buffer = 4096;
    auto outputAt = [&] { return static_cast<int>(player.playbackStats().outputFrames); };
    // A tenth of a second in, the fade-in at the start is over and the full sum of the tracks
    // plays.
    QTRY_VERIFY_WITH_TIMEOUT(player.getTime() > 0.1, 10000);
    // The callback counts a block before mixing it, so only the frames a whole device buffer
    // behind the count read before the change were surely mixed with the old gains.
    const int before = outputAt() - static_cast<int>(player.playbackStats().bufferFrames);
    m_tree->itemOf("B")->setCheckState(Qt::Unchecked); // 0.4375 -> 0.3125
    const int b = outputAt();
    // Holds back the next change until the frame compared below, b + 4096, has been counted.
    QTRY_VERIFY_WITH_TIMEOUT(outputAt() > b + buffer, 10000);
    m_tree->itemOf("G")->setCheckState(Qt::Unchecked); // -> 0.0625
    const int g = outputAt();
    QTRY_VERIFY_WITH_TIMEOUT(outputAt() > g + buffer, 10000);
    m_tree->itemOf("G")->setCheckState(Qt::Checked);
    m_tree->itemOf("B")->setCheckState(Qt::Checked); // -> 0.4375
    // Read after both boxes are on again, so the margin covers the later of the two changes.
    const int back = outputAt();
    QVERIFY(stopped.wait(10000));
    const QVector<float> out = readOutput(m_dir.filePath("tree.raw"));
    // The output is interleaved stereo: half its size is the frame count, and frame f lies at 2 *
    // f and 2 * f + 1. This check and the next keep the indexes below in range.
    QVERIFY(out.size() / 2 > back + buffer);
    QVERIFY(before > 0);
    QCOMPARE(out.at(2 * (before - 1)), 0.4375f);
    QCOMPARE(out.at(2 * (b + buffer)), 0.3125f);
    QCOMPARE(out.at(2 * (b + buffer) + 1), 0.3125f);
    QCOMPARE(out.at(2 * (g + buffer)), 0.0625f);
    QCOMPARE(out.at(2 * (back + buffer)), 0.4375f);
}

// The second column lists every box expected off after the solo. Soloing A leaves its groups G and
// H on, since muting either would silence A as well; soloing H leaves A and B on beneath it.
void TestCheckableTreeView::contextMenuSolosAndUnmutesAll_data()
{
    QTest::addColumn<QString>("solo");
    QTest::addColumn<QStringList>("muted");
    QTest::newRow("track in a nested group") << "A" << QStringList{"B", "D", "C"};
    QTest::newRow("nested group") << "H" << QStringList{"D", "C"};
    QTest::newRow("top group") << "G" << QStringList{"C"};
    // A group elsewhere keeps its box: its tracks are silent either way.
    QTest::newRow("top track") << "C" << QStringList{"H", "A", "B", "D"};
}

void TestCheckableTreeView::contextMenuSolosAndUnmutesAll()
{
    QFETCH(QString, solo);
    QFETCH(QStringList, muted);
    QVERIFY(m_file->loadZabuFile(m_nested));
    m_tree->show();
    // Muted before: the soloed element's path and the element itself come back on.
    for (const char* name : {"H", "C", "A"})
        m_file->setElementMuted(name, true);
    const QStringList all = {"G", "H", "A", "B", "D", "C"};
    // Returns the name of the first element whose box or mute differs from what is expected, or an
    // empty string when all agree, so a failed comparison prints the culprit.
    auto check = [&](const QStringList& off) {
        for (const QString& name : all) {
            const bool on = !off.contains(name);
            if ((m_tree->itemOf(name)->checkState() == Qt::Checked) != on ||
                m_file->isElementMuted(name) == on)
                return name;
        }
        return QString();
    };

    QCOMPARE(chooseFromContextMenu(m_tree, solo, "Solo"), (QStringList{"Solo", "Unmute all"}));
    QCOMPARE(check(muted), QString());
    const QStringList tracks = {"A", "B", "D", "C"}; // the song's track order
    const QVector<float> gains = m_file->playbackGainValues();
    // The boxes alone do not prove what is heard: a track may be silent through its group, so the
    // gain of each track is checked too.
    for (int t = 0; t < tracks.size(); ++t)
        QCOMPARE(gains.at(t) > 0.0f, !muted.contains(tracks.at(t)));

    // Below the rows there is no element to solo, so the menu holds only the one entry.
    QCOMPARE(chooseFromContextMenu(m_tree, "", "Unmute all"), QStringList{"Unmute all"});
    QCOMPARE(check({}), QString());
    QCOMPARE(m_file->playbackGainValues(), (QVector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

void TestCheckableTreeView::contextMenuOnlyWhereMixingIsAllowed()
{
    m_tree->show();
    // No file is open yet, so there is nothing to mix and no menu may appear.
    QCOMPARE(chooseFromContextMenu(m_tree, "", "Unmute all"), QStringList());
    QVERIFY(m_file->loadZabuFile(m_blocked));
    QCOMPARE(chooseFromContextMenu(m_tree, "B", "Solo"), QStringList());
    // Soloing B would have muted A, so this catches a solo that took effect without a menu.
    QVERIFY(!m_file->isElementMuted("A"));
}

void TestCheckableTreeView::nextSongShowsItsOwnTreeAndMutes_data()
{
    ZPlayerTestKit::addNextSongRows();
}

// The next song usually lands at the address of the one freed just before it.
void TestCheckableTreeView::nextSongShowsItsOwnTreeAndMutes()
{
    // The row decides whether the second song is opened by a new file object or by the one that
    // already holds the first song.
    QFETCH(ZPlayerTestKit::NextSong, next);
    QVERIFY(m_file->loadZabuFile(m_song));
    // B is the name both songs share, so a mute remembered by name would wrongly carry over.
    m_tree->itemOf("B")->setCheckState(Qt::Unchecked);
    QVERIFY(m_file->isElementMuted("B"));

    if (next == ZPlayerTestKit::NextSong::NewObject) {
        // The tree must drop the old object before it is deleted, and is given the new one before
        // that opens its song, as in init.
        m_tree->setZFile(nullptr);
        delete m_file;
        m_file = new ZCtrlFile;
        m_tree->setZFile(m_file);
    }
    QVERIFY(m_file->loadZabuFile(m_other));
    QAbstractItemModel* model = m_tree->model();
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex g = model->index(0, 0);
    QCOMPARE(g.data().toString(), QString("G"));
    QCOMPARE(model->rowCount(g), 2);
    QCOMPARE(model->index(0, 0, g).data().toString(), QString("B"));
    QCOMPARE(model->index(1, 0, g).data().toString(), QString("D"));
    // A name that is not in the tree gives a null item.
    QVERIFY(!m_tree->itemOf("A") && !m_tree->itemOf("C"));
    // B of the new song starts on, in the file and in the tree.
    QVERIFY(!m_file->isElementMuted("B"));
    QCOMPARE(m_tree->itemOf("B")->checkState(), Qt::Checked);
    QCOMPARE(m_file->playbackGainValues(), (QVector<float>{1.0f, 1.0f}));
    // The boxes drive the new song.
    m_tree->itemOf("D")->setCheckState(Qt::Unchecked);
    // The new song has just two tracks, so index 1 is now D.
    QCOMPARE(m_file->playbackGainValues(), (QVector<float>{1.0f, 0.0f}));

    // A failed open leaves an empty tree.
    QVERIFY(!m_file->loadZabuFile(m_dir.filePath("missing.zabu")));
    QCOMPARE(model->rowCount(), 0);
}

// Creates the QApplication that the widgets need. The moc include after it is required because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestCheckableTreeView)
#include "tst_checkabletreeview.moc"
