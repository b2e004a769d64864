// The mixing strips and their table on a real multitrack file with groups three deep, driven
// with the mouse and the keyboard as a listener drives them.
#include "../engine/ZTestSongs.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZPUiMix.h>
#include <ZPUiTableMix.h>
#include <ZPWdgMix.h>
#include <ZSliderMix.h>
#include <ZTextBox.h>
#include <memory>
#include <sndfile.h>

// Registers ZPMain's skin images (outside any namespace, as the resource function is).
static bool loadSkin()
{
    // One image stands for the whole skin: if the resources did not register, its pixmap is null
    // and initTestCase stops the run before a test compares images.
    Q_INIT_RESOURCE(resources);
    return !QPixmap(":/Design/Sliders/MixBG").isNull();
}

namespace {
// The text box is found by its object name and used unchecked, so the strip must have a child
// called "mixName". Its text is the element's name in the engine too, which lets the tests pass it
// on to getElementLevel.
QString nameOf(const ZPUiMix* strip)
{
    return strip->findChild<ZTextBox*>("mixName")->text();
}

// The strips in the order the listener sees them, left to right.
QList<ZPUiMix*> strips(const ZPUiTableMix& table)
{
    // findChildren gives the order of the object tree, not of the screen, hence the sort by x. The
    // positions mean something only once the table has been laid out, so show it first.
    QList<ZPUiMix*> found = table.findChildren<ZPUiMix*>();
    std::sort(found.begin(), found.end(),
              [](const ZPUiMix* a, const ZPUiMix* b) { return a->x() < b->x(); });
    return found;
}

// The match is exact, and a name the table does not show gives nullptr. Most callers use the
// result at once, so ask only for elements of the level on show.
ZPUiMix* strip(const ZPUiTableMix& table, const QString& name)
{
    for (ZPUiMix* s : strips(table))
        if (nameOf(s) == name)
            return s;
    return nullptr;
}

ZSliderMix* slider(const ZPUiMix* strip)
{
    return strip->findChild<ZSliderMix*>("mixSlider");
}

// The label shows the slider's value divided by ten: the level -35 reads "-3.5".
QLabel* valueLabel(const ZPUiMix* strip)
{
    return strip->findChild<QLabel*>("mixValue");
}

// Mouse input through the window, as the platform delivers it (focus and grabs included).
void mouse(QWidget* widget, QEvent::Type type, const QPoint& pos)
{
    // A widget has a window handle only once its native window exists, so the table must be shown
    // before this is called. The position is given in the widget's coordinates but the event goes
    // to the window, hence the mapping.
    QWindow* window = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), pos);
    // Any type other than a press or a move counts as a release.
    if (type == QEvent::MouseButtonPress)
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    else if (type == QEvent::MouseMove)
        QTest::mouseMove(window, at);
    else
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
}
} // namespace

// The song is packed once and loaded afresh for each test. Its tree is Band (Rhythm (Drums (Kick),
// Bass), Keys) beside Vocal, and the expected names, counts and levels below follow from it.
// Levels are in tenths of a decibel.
class TestMixTable : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set by initTestCase and read by open(), so nothing can be loaded before the song is packed.
    QString m_song;
    // Replaced by init() before each test and each data row, so levels or mixes changed in one row
    // do not reach the next.
    std::unique_ptr<ZCtrlFile> m_file;

    // Each call gives a separate engine object with its own levels, or nullptr when the song does
    // not load. Tests use a second one to compare against m_file.
    std::unique_ptr<ZCtrlFile> open()
    {
        auto file = std::make_unique<ZCtrlFile>();
        return file->loadZabuFile(m_song) ? std::move(file) : nullptr;
    }
    // A table of element's level, shown and active, so that it takes input.
    bool show(ZPUiTableMix& table, const QString& element)
    {
        // An empty element means the top level. The strips are made before the window appears, and
        // the window must be active or setFocus would not give a slider the keyboard. The result
        // is false when activation times out, so callers check it.
        table.associateElement(m_file.get(), element);
        table.show();
        QApplication::setActiveWindow(&table);
        return QTest::qWaitForWindowActive(&table);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(loadSkin());
        QVERIFY(m_dir.isValid());
        QList<ZTestSongs::Track> tracks;
        // Each pair is a track and the group that holds it; an empty group puts the track at the
        // top.
        const QList<QPair<QString, QString>> names = {
            {"Kick", "Drums"}, {"Bass", "Rhythm"}, {"Keys", "Band"}, {"Vocal", ""}};
        // Matched to the names by index: Bass starts at -30 and Vocal at -60, the other two at 0.
        const int levels[] = {0, -30, 0, -60};
        for (int i = 0; i < names.size(); ++i) {
            const QString file = m_dir.filePath(names.at(i).first + ".flac");
            QVERIFY(ZTestSongs::writeSine(file, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1, 0.2,
                                          220.0 * (i + 1), 0.2));
            tracks.append({names.at(i).first, file, names.at(i).second, levels[i]});
        }
        m_song = m_dir.filePath("nested.zabu");
        // An empty result means that packing failed. Each group names its parent, which makes the
        // three levels. "Full" lists no levels, so under it Vocal keeps the track's own -60, while
        // "Quiet" puts Vocal at -120 and Band at -40.
        QVERIFY(!ZTestSongs::pack(m_song, {{"Band", ""}, {"Rhythm", "Band"}, {"Drums", "Rhythm"}},
                                  tracks,
                                  {{"Full", {}}, {"Quiet", {{"Vocal", -120}, {"Band", -40}}}})
                     .isEmpty());
    }

    void init()
    {
        m_file = open();
        QVERIFY(m_file);
    }

    void eachLevelShowsItsElementsAndOnlyGroupsHaveAButton_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("groups");
        // The names are in screen order, with a level's group to the left of its track. Drums
        // holds just a track, so no button may show there.
        QTest::newRow("top") << "" << QStringList{"Band", "Vocal"} << QStringList{"Band"};
        QTest::newRow("group") << "Band" << QStringList{"Rhythm", "Keys"} << QStringList{"Rhythm"};
        QTest::newRow("inner group")
            << "Rhythm" << QStringList{"Drums", "Bass"} << QStringList{"Drums"};
        QTest::newRow("innermost") << "Drums" << QStringList{"Kick"} << QStringList{};
    }
    void eachLevelShowsItsElementsAndOnlyGroupsHaveAButton()
    {
        QFETCH(QString, element);
        QFETCH(QStringList, names);
        QFETCH(QStringList, groups);
        ZPUiTableMix table;
        QVERIFY(show(table, element));
        QStringList shown;
        for (ZPUiMix* s : strips(table)) {
            shown << nameOf(s);
            auto* button = s->findChild<ZButton*>();
            // Track strips have a button too, but a hidden one, so the test asks for visibility
            // and not for existence. isVisible() is true only inside a shown window.
            QCOMPARE(button->isVisible(), groups.contains(nameOf(s)));
            // The strip starts at the engine's level.
            QCOMPARE(slider(s)->value(), m_file->getElementLevel(nameOf(s)));
        }
        QCOMPARE(shown, names);
        QCOMPARE(table.getElt(), element);
        QCOMPARE(table.getEltNb(), names.size());
    }

    void handleLightsWhileThePointerIsOverIt()
    {
        ZPUiTableMix table;
        QVERIFY(show(table, "Drums"));
        ZSliderMix* s = slider(strip(table, "Kick"));
        QCOMPARE(s->value(), 0);
        // The handle image's centre, where the two handles differ.
        const int top =
            QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), 0, s->height() - 26, true);
        const QPoint centre(11, top + 12);
        const QRgb plain = QImage(":/Design/Sliders/MixHandle").pixel(11, 12);
        const QRgb lit = QImage(":/Design/Sliders/MixHandleOver").pixel(11, 12);
        // Each call grabs the slider again, so QTRY_COMPARE can poll it. Alpha is forced to opaque
        // on both sides so that only the colours are compared.
        auto shown = [&] { return s->grab().toImage().pixel(centre) | 0xff000000; };
        QCOMPARE(shown(), plain | 0xff000000);

        // The pointer comes in from the strip, as it does on screen.
        mouse(strip(table, "Kick"), QEvent::MouseMove, QPoint(3, 340));
        mouse(s, QEvent::MouseMove, QPoint(11, 150));
        QTRY_COMPARE(shown(), lit | 0xff000000);
        mouse(strip(table, "Kick"), QEvent::MouseMove, QPoint(3, 340));
        QTRY_COMPARE(shown(), plain | 0xff000000);
        QCOMPARE(s->value(), 0); // hovering moves nothing
    }

    void groupButtonAsksForTheGroupsTable()
    {
        ZPUiTableMix table;
        QVERIFY(show(table, "Band"));
        // The spy has to exist before the click, since it records only what is emitted after it is
        // made.
        QSignalSpy asked(&table, &ZPUiTableMix::newTableMix);
        auto* button = strip(table, "Rhythm")->findChild<ZButton*>();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QCOMPARE(asked.count(), 1);
        // The signal carries the name of the strip's group, not "Band", the level on show.
        QCOMPARE(asked.at(0).at(0).toString(), QString("Rhythm"));
    }

    void secondAssociationChangesNothing()
    {
        ZPUiTableMix table;
        QVERIFY(show(table, ""));
        // A second load of the same song, so that its levels can change without moving those of
        // m_file.
        const std::unique_ptr<ZCtrlFile> other = open();
        // The two repeated calls differ: one brings another file and another element, the other
        // the same file with another element. Neither may add strips, so the count stays at Band
        // and Vocal.
        table.associateElement(other.get(), "Band");
        table.associateElement(m_file.get(), "Rhythm");
        QCOMPARE(table.getElt(), QString());
        QCOMPARE(table.getEltNb(), 2);
        QCOMPARE(strips(table).size(), 2);
        // Still bound to the first file only.
        other->setElementLevel("Vocal", 40, 1);
        // -60 is the level packed with the song, so the 40 set in the other file has not arrived
        // here.
        QCOMPARE(slider(strip(table, "Vocal"))->value(), -60);
        m_file->setElementLevel("Vocal", 30, 1);
        QCOMPARE(slider(strip(table, "Vocal"))->value(), 30);
    }

    // A level-0 strip starts where the slider starts, so the engine's first level changes
    // nothing on it: the listener's first move must still reach the engine.
    void draggingAStripSetsTheEngineLevelOnce()
    {
        ZPUiTableMix table;
        QVERIFY(show(table, "Band"));
        ZPUiMix* keys = strip(table, "Keys");
        ZSliderMix* s = slider(keys);
        QCOMPARE(s->value(), 0);
        // Both spies start after the table is open, so the levels handed over on opening are not
        // counted.
        QSignalSpy engine(m_file.get(), &ZObjFile::levelChanged);
        QSignalSpy sent(keys, &ZPUiMix::sliderMoved);

        // The press alone moves the handle towards the pointer; no drag is needed for the level to
        // change.
        mouse(s, QEvent::MouseButtonPress, QPoint(11, 150));
        QVERIFY(s->value() < 0);
        QCOMPARE(m_file->getElementLevel("Keys"), s->value());
        // The engine answers a new level with levelChanged, which comes back to the strip. A count
        // of one on each side shows that the strip does not send that answer on again.
        QCOMPARE(engine.count(), 1);
        QCOMPARE(sent.count(), 1);
        const int pressed = s->value();

        // A smaller y is higher on the slider and therefore louder.
        mouse(s, QEvent::MouseMove, QPoint(11, 40));
        QVERIFY(s->value() > pressed);
        QCOMPARE(m_file->getElementLevel("Keys"), s->value());
        QCOMPARE(engine.count(), 2);
        // The signal lists the names whose level changed. Keys is inside Band, yet Band is not
        // listed.
        QCOMPARE(engine.last().at(0).toStringList(), QStringList{"Keys"});
        QCOMPARE(sent.count(), 2);
        QCOMPARE(valueLabel(keys)->text(), QString::number(s->value() / 10.0));

        // The release is at the place of the last move, so there is no new value and nothing is
        // sent.
        mouse(s, QEvent::MouseButtonRelease, QPoint(11, 40));
        QCOMPARE(engine.count(), 2);
        // The other strip stayed where it was.
        QCOMPARE(slider(strip(table, "Rhythm"))->value(), 0);
    }

    void engineLevelsMoveTheStripsWithoutCallingBack()
    {
        ZPUiTableMix table;
        QVERIFY(show(table, ""));
        QSignalSpy sentBand(strip(table, "Band"), &ZPUiMix::sliderMoved);
        QSignalSpy sentVocal(strip(table, "Vocal"), &ZPUiMix::sliderMoved);
        QSignalSpy engine(m_file.get(), &ZObjFile::levelChanged);

        // The mix changes two levels, Band and Vocal, but the engine reports them in one signal.
        m_file->setCurrentMix("Quiet");
        QCOMPARE(engine.count(), 1);
        QCOMPARE(slider(strip(table, "Band"))->value(), -40);
        // QString::number drops a zero fraction, so -40 reads "-4" and not "-4.0".
        QCOMPARE(valueLabel(strip(table, "Band"))->text(), QString("-4"));
        QCOMPARE(slider(strip(table, "Vocal"))->value(), -120);
        QCOMPARE(valueLabel(strip(table, "Vocal"))->text(), QString("-12"));
        QCOMPARE(sentBand.count() + sentVocal.count(), 0);

        // A level sent back would take the element out of an improvised glide: with a table
        // open the glide must end where the same glide ends without one.
        const std::unique_ptr<ZCtrlFile> alone = open();
        for (ZCtrlFile* file : {m_file.get(), alone.get()}) {
            // The same seed and duration make the two glides comparable. They run one after the
            // other, and the only difference is that a table is bound to m_file.
            file->setRandomSeed(7);
            file->setImprovizeDuration(200);
            QSignalSpy finished(file, &ZObjFile::improvizeFinished);
            file->improvize();
            QVERIFY(finished.wait(5000));
        }
        // Elements on deeper levels, which this table does not show, are compared as well.
        for (const char* name : {"Band", "Vocal", "Rhythm", "Keys", "Drums", "Kick", "Bass"})
            QCOMPARE(m_file->getElementLevel(name), alone->getElementLevel(name));
        for (ZPUiMix* s : strips(table))
            QCOMPARE(slider(s)->value(), m_file->getElementLevel(nameOf(s)));
        QCOMPARE(sentBand.count() + sentVocal.count(), 0);

        // Names the table does not show, and no names, leave it as it is.
        const int vocal = slider(strip(table, "Vocal"))->value();
        table.updateLevel({"Kick", "Nobody"});
        table.updateLevel({});
        QCOMPARE(slider(strip(table, "Vocal"))->value(), vocal);
    }

    void valueLabelShowsDecibelsThatFit_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        // The rows take in both ends of the range, -240 and 60. -235 gives "-23.5", whose five
        // characters are the longest text in that range.
        QTest::newRow("silent") << -240 << "-24";
        QTest::newRow("half a dB") << 5 << "0.5";
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("loudest") << 60 << "6";
        QTest::newRow("widest") << -235 << "-23.5";
    }
    void valueLabelShowsDecibelsThatFit()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        ZPUiTableMix table;
        QVERIFY(show(table, ""));
        ZPUiMix* vocal = strip(table, "Vocal");
        // A different level goes first so that the second call is a real change and the label has
        // to be written again. For the row "zero" that is 10, then 0; for the others 0, then the
        // level.
        m_file->setElementLevel("Vocal", level == 0 ? 10 : 0, 1);
        m_file->setElementLevel("Vocal", level, 1);
        QLabel* label = valueLabel(vocal);
        QCOMPARE(label->text(), text);
        const QFontMetrics metrics(label->font());
        // The text is measured in the label's own font, so a larger font or a narrower label in
        // the skin fails here.
        QVERIFY2(metrics.horizontalAdvance(text) <= label->width(),
                 qPrintable(QString("%1 pixels wide").arg(metrics.horizontalAdvance(text))));
        QVERIFY(metrics.height() <= label->height());
        auto* name = vocal->findChild<ZTextBox*>("mixName");
        QVERIFY(QFontMetrics(name->font()).height() <= name->height());
    }

    void keysStepTheFocusedStrip_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("level");
        // An arrow moves by 1, a tenth of a decibel, and a page key by 10. Steps past an end stop
        // there: 55 + 10 gives 60, and -235 - 10 gives -240.
        QTest::newRow("up") << 0 << int(Qt::Key_Up) << 1;
        QTest::newRow("down") << 0 << int(Qt::Key_Down) << -1;
        QTest::newRow("page up, one dB") << 0 << int(Qt::Key_PageUp) << 10;
        QTest::newRow("page down, one dB") << 0 << int(Qt::Key_PageDown) << -10;
        QTest::newRow("page up at the top") << 55 << int(Qt::Key_PageUp) << 60;
        QTest::newRow("page down to silence") << -235 << int(Qt::Key_PageDown) << -240;
    }
    void keysStepTheFocusedStrip()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, level);
        // The level is set before the table opens, so the strip starts at it and the spy below
        // counts just the key press.
        m_file->setElementLevel("Keys", start, 1);
        ZPUiTableMix table;
        QVERIFY(show(table, "Band"));
        ZSliderMix* s = slider(strip(table, "Keys"));
        s->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s));
        QSignalSpy engine(m_file.get(), &ZObjFile::levelChanged);
        // The key goes to whatever has the focus rather than straight to the slider, as it would
        // from a real keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(s->value(), level);
        QCOMPARE(m_file->getElementLevel("Keys"), level);
        QCOMPARE(engine.count(), 1);
    }

    void doubleClickOnTheLevelReturnsToTheMix_data()
    {
        QTest::addColumn<QString>("mix");
        QTest::addColumn<bool>("saved"); // the listener saved the mix at the level -50
        QTest::addColumn<int>("level");
        // The click has to return to the current mix's level: the track's own -60 under "Full",
        // -120 under "Quiet", and -50 once that level has been saved as "Mine".
        QTest::newRow("the default mix") << "Full" << false << -60;
        QTest::newRow("another mix") << "Quiet" << false << -120;
        QTest::newRow("a mix just saved") << "Quiet" << true << -50;
    }
    void doubleClickOnTheLevelReturnsToTheMix()
    {
        QFETCH(QString, mix);
        QFETCH(bool, saved);
        QFETCH(int, level);
        // The mix is chosen, and where wanted saved, before the table opens, so the strip starts
        // at the level it should come back to.
        m_file->setCurrentMix(mix);
        if (saved) {
            m_file->setElementLevel("Vocal", -50, 1);
            QVERIFY(m_file->saveCurrentMix("Mine"));
        }
        ZPUiTableMix table;
        QVERIFY(show(table, ""));
        ZPUiMix* vocal = strip(table, "Vocal");
        // A press near the top gives a level above 0. The three expected levels are negative, so
        // the double click has something to undo in each row.
        mouse(slider(vocal), QEvent::MouseButtonPress, QPoint(11, 20));
        mouse(slider(vocal), QEvent::MouseButtonRelease, QPoint(11, 20));
        QVERIFY(m_file->getElementLevel("Vocal") > 0);
        QLabel* label = valueLabel(vocal);
        QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        QCOMPARE(m_file->getElementLevel("Vocal"), level);
        QCOMPARE(slider(vocal)->value(), level);
        QCOMPARE(label->text(), QString::number(level / 10.0));
    }

    void windowKeepsItsHeightAndFitsItsStrips_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("count");
        QTest::newRow("two strips") << "" << 2;
        QTest::newRow("one strip") << "Drums" << 1;
    }
    void windowKeepsItsHeightAndFitsItsStrips()
    {
        QFETCH(QString, element);
        QFETCH(int, count);
        auto* table = new ZPUiTableMix;
        // The strips are made before the window receives the table, because the window's greatest
        // width depends on how many there are.
        table->associateElement(m_file.get(), element);
        ZPWdgMix window(table, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.element(), element);
        QCOMPARE(window.height(), 380);
        window.resize(2000, 900);
        // The widest size is 110 pixels a strip, so two strips stop at 220 and one at 110. The
        // narrowest is 100 whatever the count, and the height stays at 380.
        QCOMPARE(window.size(), QSize(count * 110, 380));
        window.resize(10, 10);
        QCOMPARE(window.size(), QSize(100, 380));
        // At its widest the window shows every strip whole.
        window.resize(2000, 380);
        // The scroll bar follows from the layout after the resize, which may need the event loop,
        // hence the polling.
        QTRY_VERIFY(!window.horizontalScrollBar()->isVisible());
        QVERIFY(!window.verticalScrollBar()->isVisible());
        QVERIFY(table->width() <= window.viewport()->width());

        QSignalSpy closed(&window, &ZPWdgMix::isClose);
        window.close();
        QCOMPARE(closed.count(), 1);
        // The signal names the element, so a receiver can tell which level's window has closed.
        QCOMPARE(closed.at(0).at(0).toString(), element);
        QVERIFY(!window.isVisible());
    }
};

// The macro makes the QApplication that the widgets need. The moc file is included below because a
// Q_OBJECT class defined in a .cpp file has its meta-object code compiled with it.
QTEST_MAIN(TestMixTable)
#include "tst_mixtable.moc"
