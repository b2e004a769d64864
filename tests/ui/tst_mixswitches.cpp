// The mute and solo buttons of the mixing strips, clicked on a file with groups two deep while
// the track tree shows the same file: what stays heard, which buttons are lit and which boxes of
// the tree are checked agree after every click, wherever the click was made.
#include "../engine/ZTestSongs.h"
#include "../engine_player/ZPlayerTestKit.h"
#include "../engine_player/ZTreeMenu.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QtTest>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZPUiMix.h>
#include <ZPUiTableMix.h>
#include <memory>
#include <sndfile.h>

using namespace ZPlayerTestKit;

static bool loadSkin()
{
    Q_INIT_RESOURCE(resources);
    return !QPixmap(":/Design/Buttons/StripSoloOn").isNull();
}

namespace {
// G { H { A, B }, D }, C; the tracks in that order.
const QStringList Tracks = {"A", "B", "D", "C"};
const QStringList Elements = {"G", "H", "A", "B", "D", "C"};
const QHash<QString, QString> TableOf = {{"G", ""},  {"C", ""},  {"H", "G"},
                                         {"D", "G"}, {"A", "H"}, {"B", "H"}};
constexpr int EndTimeout = 15000;

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// A click step: "S:A" presses A's solo button, "M:A" its mute button.
struct Click
{
    QString button;
    QString element;
};

Click parse(const QString& step)
{
    return {step.section(':', 0, 0) == "S" ? "mixSoloButton" : "mixMuteButton",
            step.section(':', 1)};
}

// The frame after the first run of at least a twentieth of a second at value, from frame from
// on; -1 when there is none.
int afterRunOf(const QVector<float>& out, int from, float value)
{
    const int frames = out.size() / 2;
    for (int at = firstFrameNear(out, from, value); at >= 0;) {
        int end = firstFrameNot(out, at, value);
        if (end < 0)
            end = frames;
        if (end - at >= Rate / 20)
            return end;
        at = firstFrameNear(out, end, value);
    }
    return -1;
}
} // namespace

class TestMixSwitches : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_nested;
    QString m_dc;
    std::unique_ptr<ZCtrlFile> m_file;
    std::unique_ptr<QWidget> m_window;
    ZCheckableTreeView* m_tree = nullptr;
    QHash<QString, ZPUiTableMix*> m_tables;

    // The tables of the top level and of the groups named, beside the tree, in one active window.
    bool show(const QString& song, const QStringList& groups)
    {
        m_file = std::make_unique<ZCtrlFile>();
        m_window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_window.get());
        m_tree = new ZCheckableTreeView(nullptr, m_window.get());
        m_tree->setZFile(m_file.get());
        layout->addWidget(m_tree);
        if (!m_file->loadZabuFile(song))
            return false;
        m_tables.clear();
        for (const QString& group : QStringList{""} + groups) {
            auto* table = new ZPUiTableMix(m_window.get());
            table->associateElement(m_file.get(), group);
            layout->addWidget(table);
            m_tables.insert(group, table);
        }
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        return QTest::qWaitForWindowActive(m_window.get());
    }

    ZButton* button(const QString& element, const char* name) const
    {
        ZPUiTableMix* table = m_tables.value(TableOf.value(element));
        ZPUiMix* strip = table ? table->strip(element) : nullptr;
        return strip ? strip->findChild<ZButton*>(name) : nullptr;
    }

    bool click(const QString& step) const
    {
        const Click c = parse(step);
        ZButton* b = button(c.element, qPrintable(c.button));
        if (!b || !b->isVisible())
            return false;
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        return true;
    }

    // The first element whose tree box, buttons or sound disagree with muted and soloed and
    // heard, with what was found; empty when all agree.
    QString disagreement(const QStringList& heard, const QStringList& muted,
                         const QStringList& soloed) const
    {
        for (const QString& name : Elements) {
            const bool boxOn = m_tree->itemOf(name)->checkState() == Qt::Checked;
            const bool muteLit = button(name, "mixMuteButton")->isChecked();
            const bool soloLit = button(name, "mixSoloButton")->isChecked();
            if (boxOn == muted.contains(name) || muteLit != muted.contains(name) ||
                soloLit != soloed.contains(name) || m_file->isElementSoloed(name) != soloLit)
                return QString("%1: box %2, mute %3, solo %4")
                    .arg(name, boxOn ? "on" : "off", muteLit ? "lit" : "dark",
                         soloLit ? "lit" : "dark");
        }
        const QVector<float> gains = m_file->playbackGainValues();
        QStringList sounding;
        for (int t = 0; t < Tracks.size(); ++t)
            if (gains.value(t) > 0.0f)
                sounding << Tracks.at(t);
        if (sorted(sounding) != sorted(heard))
            return "heard: " + sounding.join(',');
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(loadSkin());
        QVERIFY(m_dir.isValid());
        QList<ZTestSongs::Track> tracks;
        const QList<QPair<QString, QString>> layout = {
            {"A", "H"}, {"B", "H"}, {"D", "G"}, {"C", ""}};
        for (const auto& [name, group] : layout) {
            const QString wav = m_dir.filePath(name + ".wav");
            QVERIFY(ZTestSongs::writeAudio(wav, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Rate, 1, Rate / 10,
                                           [](int, int) { return 0.125f; }));
            tracks.append({name, wav, group, 0});
        }
        m_nested = m_dir.filePath("nested.zabu");
        QVERIFY(!ZTestSongs::pack(m_nested, {{"G", ""}, {"H", "G"}}, tracks).isEmpty());
        m_dc = makeDcSong(m_dir.path(), "dc", 2 * Rate);
        QVERIFY(!m_dc.isEmpty());
    }

    void cleanup()
    {
        if (m_tree)
            m_tree->setZFile(nullptr);
        m_window.reset();
        m_tree = nullptr;
        m_file.reset();
    }

    void clicksLeaveHeardWhatTheButtonsAndTheTreeShow_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QStringList>("muted");
        QTest::addColumn<QStringList>("soloed");
        QTest::newRow("nothing pressed")
            << QStringList{} << Tracks << QStringList{} << QStringList{};
        QTest::newRow("mutes") << QStringList{"M:B", "M:C"} << QStringList{"A", "D"}
                               << QStringList{"B", "C"} << QStringList{};
        QTest::newRow("a lit mute brought back")
            << QStringList{"M:B", "M:C", "M:B"} << QStringList{"A", "B", "D"} << QStringList{"C"}
            << QStringList{};
        QTest::newRow("a track alone") << QStringList{"S:A"} << QStringList{"A"}
                                       << QStringList{"B", "D", "C"} << QStringList{"A"};
        QTest::newRow("two tracks in different groups")
            << QStringList{"S:A", "S:C"} << QStringList{"A", "C"} << QStringList{"B", "D"}
            << QStringList{"A", "C"};
        QTest::newRow("a group takes all its tracks") << QStringList{"S:H"} << QStringList{"A", "B"}
                                                      << QStringList{"D", "C"} << QStringList{"H"};
        QTest::newRow("a group's solo brings its muted tracks on")
            << QStringList{"M:A", "S:H"} << QStringList{"A", "B"} << QStringList{"D", "C"}
            << QStringList{"H"};
        QTest::newRow("and its last solo out mutes them again")
            << QStringList{"M:A", "S:H", "S:H"} << QStringList{"B", "D", "C"} << QStringList{"A"}
            << QStringList{};
        QTest::newRow("a group and a track elsewhere")
            << QStringList{"S:H", "S:C"} << QStringList{"A", "B", "C"} << QStringList{"D"}
            << QStringList{"H", "C"};
        QTest::newRow("a lit solo taken out")
            << QStringList{"S:A", "S:C", "S:A"} << QStringList{"C"} << QStringList{"A", "B", "D"}
            << QStringList{"C"};
        QTest::newRow("the last solo out brings the mutes from before")
            << QStringList{"M:D", "S:A", "S:C", "S:C", "S:A"} << QStringList{"A", "B", "C"}
            << QStringList{"D"} << QStringList{};
        QTest::newRow("a solo brings a muted group above it on")
            << QStringList{"M:G", "S:A"} << QStringList{"A"} << QStringList{"B", "D", "C"}
            << QStringList{"A"};
        QTest::newRow("a mute by hand is heard during the solo")
            << QStringList{"S:C", "M:C"} << QStringList{} << QStringList{"A", "B", "D", "C"}
            << QStringList{"C"};
        QTest::newRow("a mute by hand outlasts the solo")
            << QStringList{"S:C", "M:C", "S:C"} << QStringList{"A", "B", "D"} << QStringList{"C"}
            << QStringList{};
        QTest::newRow("a new solo hears exactly the solos again")
            << QStringList{"S:A", "M:D", "S:C"} << QStringList{"A", "C"} << QStringList{"B", "D"}
            << QStringList{"A", "C"};
    }
    void clicksLeaveHeardWhatTheButtonsAndTheTreeShow()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, heard);
        QFETCH(QStringList, muted);
        QFETCH(QStringList, soloed);
        QVERIFY(show(m_nested, {"G", "H"}));
        for (const QString& step : clicks)
            QVERIFY2(click(step), qPrintable(step + ": no such button shown"));
        QCOMPARE(disagreement(heard, muted, soloed), QString());
    }

    // The other way round: the tree's boxes and its menu light the strips' buttons.
    void treeChangesShowOnTheStrips()
    {
        QVERIFY(show(m_nested, {"G", "H"}));
        m_tree->setFocus();
        m_tree->setCurrentIndex(m_tree->itemOf("D")->index());
        QTest::keyClick(m_tree, Qt::Key_Space);
        QCOMPARE(disagreement({"A", "B", "C"}, {"D"}, {}), QString());

        QCOMPARE(ZTreeMenu::chooseFromContextMenu(m_tree, "H", "Solo"),
                 (QStringList{"Solo", "Unmute all"}));
        QCOMPARE(disagreement({"A", "B"}, {"D", "C"}, {"H"}), QString());
        // A strip's solo adds to the tree's.
        QVERIFY(click("S:C"));
        QCOMPARE(disagreement({"A", "B", "C"}, {"D"}, {"H", "C"}), QString());
        // The tree's solo is the only one.
        QCOMPARE(ZTreeMenu::chooseFromContextMenu(m_tree, "B", "Solo"),
                 (QStringList{"Solo", "Unmute all"}));
        QCOMPARE(disagreement({"B"}, {"A", "D", "C"}, {"B"}), QString());

        QCOMPARE(ZTreeMenu::chooseFromContextMenu(m_tree, "", "Unmute all"),
                 QStringList{"Unmute all"});
        QCOMPARE(disagreement(Tracks, {}, {}), QString());
    }

    // Mutes and solos belong to one open: the same file opened again starts with none lit.
    void anotherOpenStartsWithNothingLit()
    {
        QVERIFY(show(m_nested, {"G", "H"}));
        QVERIFY(click("S:A"));
        QVERIFY(click("M:C"));
        QVERIFY(m_file->loadZabuFile(m_nested));
        QCOMPARE(m_file->playbackGainValues(), (QVector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
        for (const QString& name : Elements)
            QVERIFY2(!m_file->isElementSoloed(name) && !m_file->isElementMuted(name),
                     qPrintable(name));
    }

    // Heard through SDL's disk driver while the song plays: each click changes what sounds to
    // the union of the solos, and the full mix comes back when the last one goes.
    void soloedStripsAreWhatIsHeard()
    {
        // makeDcSong: A = 0.25 and B = 0.125 in group G, C = 0.0625 at the top.
        const QString raw = m_dir.filePath("out.raw");
        useDiskOutput(raw);
        m_file = std::make_unique<ZCtrlFile>();
        ZAudioFilePlayer player(nullptr, nullptr);
        player.setZFile(m_file.get());
        QVERIFY(m_file->loadZabuFile(m_dc));
        m_tables.clear();
        m_window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_window.get());
        for (const QString& group : {QString(), QString("G")}) {
            auto* table = new ZPUiTableMix(m_window.get());
            table->associateElement(m_file.get(), group);
            layout->addWidget(table);
            m_tables.insert(group, table);
        }
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto press = [&](const QString& table, const QString& element) {
            auto* b = m_tables.value(table)->strip(element)->findChild<ZButton*>("mixSoloButton");
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        };

        QSignalSpy stopped(&player, &ZAudioFilePlayer::stopped);
        player.play();
        const QList<QPair<QString, QString>> steps = {{"G", "A"}, {"", "C"}, {"G", "A"}, {"", "C"}};
        double at = 0.2;
        for (const auto& [table, element] : steps) {
            QTRY_VERIFY_WITH_TIMEOUT(player.getTime() > at, EndTimeout);
            press(table, element);
            at = player.getTime() + 0.15;
        }
        QVERIFY(stopped.wait(EndTimeout));

        const QVector<float> out = readOutput(raw);
        int from = 0;
        for (const float level : {0.4375f, 0.25f, 0.3125f, 0.0625f, 0.4375f}) {
            from = afterRunOf(out, from, level);
            QVERIFY2(from > 0,
                     qPrintable(QString("no stretch at %1 after the one before").arg(level)));
        }
    }
};

QTEST_MAIN(TestMixSwitches)
#include "tst_mixswitches.moc"
