// The skin's resources: every image the windows load exists under its resource name,
// in its file kind, at the size its widget gives it; the design description carries the
// shipped values.
#include <QBitmap>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QRegion>
#include <QtTest>

namespace {

// One expected image. image() checks each row: the resource must load, be stored in the given
// format and, when the size is valid, measure exactly that many pixels.
struct ImageRow
{
    // Owns its bytes because most names are put together at run time. The name also becomes the
    // row's tag, from which image() reads the path back.
    QByteArray name;
    // Not owned: it points at one of the string literals "bmp", "png" or "ico", which outlive
    // every row.
    const char* format;
    QSize size; // invalid: no widget fixes the size
};

// Images shown by buttons, labels and widgets that fix their size (icon size = button size).
QVector<ImageRow> sizedImages()
{
    const char* bmp = "bmp";
    const char* png = "png";
    QVector<ImageRow> rows;
    // Appends one row per suffix, all with the same format and size. Folder ":/Design/Buttons/",
    // base "Play" and suffixes Off, Over and On give ":/Design/Buttons/PlayOff", "PlayOver" and
    // "PlayOn" in that folder, each 35 x 48. An image set with mixed formats needs one call per
    // format.
    auto states = [&rows](const char* folder, const char* base, const QStringList& suffixes,
                          const char* format, QSize size) {
        for (const QString& suffix : suffixes)
            rows.append({QByteArray(folder) + base + suffix.toLatin1(), format, size});
    };
    const QStringList offOverOn = {"Off", "Over", "On"};
    const char* buttons = ":/Design/Buttons/";
    const char* pane = ":/Design/PlayList/";
    states(buttons, "Play", offOverOn, bmp, {35, 48});
    for (const char* base :
         {"Pause", "Stop", "Load", "Mute", "Repeat", "Improvise", "MxVol", "Help", "ConfigLast"})
        states(buttons, base, offOverOn, bmp, {34, 34});
    // Kept out of the loop above because this button is listed without an Over image; a row for it
    // would demand that one exist.
    states(buttons, "ConfigNext", {"Off", "On"}, bmp, {34, 34});
    states(buttons, "RW", offOverOn, bmp, {37, 40});
    states(buttons, "FW", offOverOn, bmp, {37, 40});
    states(buttons, "Mx", offOverOn, png, {53, 36});
    // Two calls for one button: its Off and Over images are PNG while On is BMP, and a call gives
    // all its rows a single format.
    states(buttons, "Option", {"Off", "Over"}, png, {95, 36});
    states(buttons, "Option", {"On"}, bmp, {95, 36});
    states(buttons, "Back", {"Off", "On"}, png, {13, 138});
    states(buttons, "Next", {"Off", "On"}, png, {13, 138});
    states(buttons, "Quit", {"Off", "On"}, png, {15, 31});
    states(buttons, "Reduce", {"Off", "On"}, png, {15, 32});
    states(buttons, "QuitFlat", {"Off", "On"}, png, {31, 15});
    states(buttons, "ReduceFlat", {"Off", "On"}, png, {32, 15});
    states(buttons, "Compact", {"Off", "Over"}, png, {36, 36});
    states(buttons, "Complete", {"Off", "Over"}, png, {36, 36});
    // The default QSize() is invalid (-1 x -1), so these images are checked for presence and
    // format only.
    states(buttons, "CloseTips", {"Off", "Over"}, png, QSize());
    // The empty suffix stands for the bare name, so this call expects "PlayList", "PlayListOff"
    // and "PlayListOn".
    states(pane, "PlayList", {"", "Off", "On"}, png, {85, 36});
    states(pane, "Zabu", {"", "Off", "On"}, png, {85, 36});
    states(pane, "Plus", {"", "Off"}, png, {53, 36});
    states(pane, "Moins", {"", "Off"}, png, {53, 36});
    states(pane, "Manage", {"", "Off"}, png, {85, 36});
    states(pane, "Random", {"", "Off", "On"}, png, {36, 36});
    states(pane, "RepeatPL", {"", "Off", "On"}, bmp, {34, 34});
    states(pane, "Opt", {"", "Off"}, bmp, QSize());
    return rows;
}

// Images that do not follow the Off/Over/On naming, listed by hand, followed by the scroll bar
// images, whose names are generated. Many rows leave the size open; a size given here is compared
// exactly, like those of sizedImages().
QVector<ImageRow> otherImages()
{
    const char* bmp = "bmp";
    const char* png = "png";
    QVector<ImageRow> rows = {
        {":/Icon", "ico", QSize()},
        {":/Logo", png, QSize()},
        {":/DefaultViewer", png, {259, 137}},
        {":/Design/TreeView/Track", bmp, QSize()},
        {":/Design/TreeView/TrackOver", bmp, QSize()},
        {":/Design/TreeView/TrackZabu", bmp, QSize()},
        {":/Design/TreeView/TrackOverZabu", bmp, QSize()},
        {":/Design/TreeView/Open", bmp, QSize()},
        {":/Design/TreeView/Close", bmp, QSize()},
        {":/Design/TreeView/Zabu", png, QSize()},
        {":/Design/Sliders/TimeGroove", bmp, QSize()},
        {":/Design/Sliders/TimeGrooveOver", bmp, QSize()},
        {":/Design/Sliders/TimeHandle", bmp, QSize()},
        // The mixing slider is 22 x 208; its style draws a 22 x 26 handle.
        {":/Design/Sliders/MixGroove", png, {22, 208}},
        {":/Design/Sliders/MixHandle", png, {22, 26}},
        {":/Design/Sliders/MixHandleOver", png, {22, 26}},
        {":/Design/Sliders/MixBG", bmp, {88, 285}},
        {":/Design/Sliders/ScrollH", bmp, QSize()},
        {":/Design/Sliders/ScrollV", bmp, QSize()},
        {":/Design/Windows/Background", png, {773, 471}},
        {":/Design/Windows/miniBackground", png, {306, 114}},
        {":/Design/Windows/tipsBackground", png, {406, 306}},
        {":/Design/Windows/About", png, QSize()},
        {":/Design/Windows/TopLine", png, {283, 1}},
        {":/Design/Windows/BottomLine", png, {283, 1}},
        {":/Design/Windows/MuteIcon", png, {17, 17}},
        {":/Design/Windows/RepeatIcon", png, {17, 17}},
        {":/Design/Windows/Warning", png, QSize()},
    };
    // Four ends times three variants give 12 names, from ":/Design/Sliders/ScrollLeft" to
    // "ScrollBottomPress". The empty variant yields the name without a suffix.
    for (const char* end : {"Left", "Right", "Top", "Bottom"}) {
        for (const char* variant : {"", "Over", "Press"}) {
            rows.append({QByteArray(":/Design/Sliders/Scroll") + end + variant, png, QSize()});
        }
    }
    // Each orientation is paired with its format, as the horizontal pieces are BMP and the
    // vertical ones PNG. 2 x 4 x 3 gives 24 names, such as
    // ":/Design/Sliders/Scrollbar/HorHandleBeginOver". Their size stays open here because
    // scrollHandlePiecesFit() checks how they must fit together.
    for (const auto& orientation : {std::make_pair("Hor", bmp), std::make_pair("Ver", png)}) {
        for (const char* piece : {"HandleBegin", "HandlePart", "HandleCenter", "HandleEnd"}) {
            for (const char* variant : {"", "Over", "Press"}) {
                rows.append({QByteArray(":/Design/Sliders/Scrollbar/") + orientation.first + piece +
                                 variant,
                             orientation.second, QSize()});
            }
        }
    }
    return rows;
}

// The attribute named by a key such as "Design/MediaInfo/Chrono/x", found by walking from the
// root through the first child of each name. A null string when the path or attribute is absent.
QString attributeAt(const QDomDocument& doc, const QString& key)
{
    // "Design/MediaInfo/Chrono/x" splits into four parts. takeLast() removes "x" as the attribute,
    // and the root test below removes "Design", which leaves "MediaInfo" and "Chrono" for the
    // loop.
    QStringList parts = key.split('/');
    const QString attribute = parts.takeLast();
    QDomElement element = doc.documentElement();
    // The empty test has to come first, because takeFirst() needs a non-empty list; a key without
    // a slash, such as "x", ends here. The call also consumes the root's name, so that the loop
    // starts with the root's children.
    if (parts.isEmpty() || element.tagName() != parts.takeFirst())
        return QString();
    for (const QString& tag : parts) {
        // Looks at direct children only. That keeps equal tags under different parents apart:
        // ColorTextOn below TreeView is never taken for the one below ListView.
        element = element.firstChildElement(tag);
        if (element.isNull())
            return QString();
    }
    // The null default marks a missing attribute. designValue() and designLayout() depend on
    // telling it from an attribute that is present but empty.
    return element.attribute(attribute, QString());
}

} // namespace

// Qt Test runs initTestCase() first, then the other slots in the order declared here, and calls a
// slot ending in _data to fill the table of the test it is named after. The tests share no
// members: each one loads what it needs, so a failure in one leaves the others unaffected.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void image_data();
    void image();
    void sharpTwin_data();
    void sharpTwin();
    void absentHandles_data();
    void absentHandles();
    void timeGroovesOverlay();
    void scrollHandlePiecesFit_data();
    void scrollHandlePiecesFit();
    void windowShapeKeepsItsWidgets_data();
    void windowShapeKeepsItsWidgets();
    void designValue_data();
    void designValue();
    void designLayout();
};

void TestResources::initTestCase()
{
    // Resources in a library register only once their init function is linked in.
    Q_INIT_RESOURCE(resources);
}

void TestResources::image_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("size");
    // The path itself is the tag, so a failure report names the image, and no separate column is
    // needed for it.
    for (const ImageRow& row : sizedImages() + otherImages())
        QTest::newRow(row.name.constData()) << QString(row.format) << row.size;
}

void TestResources::image()
{
    QFETCH(QString, format);
    QFETCH(QSize, size);
    // The tags are plain ASCII, so the trip through Latin-1 returns exactly the resource path.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QPixmap pixmap(name);
    QVERIFY2(!pixmap.isNull(), qPrintable(name + " does not load"));
    // The resource names carry no file suffix, so the reader has to recognise the format from the
    // image data. A PNG stored under a name listed as BMP fails here although it loads.
    QCOMPARE(QString(QImageReader(name).format()), format);
    if (size.isValid())
        QCOMPARE(pixmap.size(), size);
}

void TestResources::sharpTwin_data()
{
    // Every image of the skin, not only the ones listed above.
    QTest::addColumn<QString>("name");
    // These three lie outside ":/Design", so the directory walk below would miss them.
    for (const char* name : {":/Icon", ":/Logo", ":/DefaultViewer"})
        QTest::newRow(name) << QString(name);
    QDirIterator images(":/Design", QDirIterator::Subdirectories);
    while (images.hasNext()) {
        const QString name = images.next();
        // Leaves out what needs no twin: the folders the iterator also returns, the design
        // description, which is XML, and the twins themselves. Without the last test a twin would
        // be asked for a twin of its own, named "...@2x@2x". A new image added under ":/Design" is
        // picked up without touching this code.
        if (images.fileInfo().isFile() && name != ":/Design/Defines" && !name.endsWith("@2x"))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestResources::sharpTwin()
{
    // The twin Qt picks on a 2x screen: twice the size, and read as a ratio-2 image, so that
    // it is drawn at the image's own logical size.
    QFETCH(QString, name);
    const QImage normal(name);
    QVERIFY2(!normal.isNull(), qPrintable(name + " does not load"));
    const QImage twin(name + "@2x");
    QVERIFY2(!twin.isNull(), qPrintable(name + " has no @2x twin"));
    // size() counts real pixels, not logical ones. The 35 x 48 PlayOff therefore needs a 70 x 96
    // twin, which at ratio 2 is drawn at 35 x 48 again.
    QCOMPARE(twin.size(), normal.size() * 2);
    // Qt takes the ratio from the "@2x" ending of the name. With a ratio of 1 the twin would be
    // drawn at double size.
    QCOMPARE(twin.devicePixelRatio(), 2.0);
}

void TestResources::absentHandles_data()
{
    QTest::addColumn<QString>("name");
    // The short name is the tag and the full path goes into the column: six names, two directions
    // in three variants.
    for (const char* name : {"ScrollHHandle", "ScrollHHandleOver", "ScrollHHandlePress",
                             "ScrollVHandle", "ScrollVHandleOver", "ScrollVHandlePress"})
        QTest::newRow(name) << QStringLiteral(":/Design/Sliders/") + name;
}

void TestResources::absentHandles()
{
    // The scroll styles fall back to the five-piece handles only while these stay absent.
    QFETCH(QString, name);
    QVERIFY(!QFile::exists(name));
    // More than a repeat of the line above: for a name without a suffix the image reader also
    // tries the known image suffixes, so a "ScrollHHandle.png" would still load under this name.
    QVERIFY(QPixmap(name).isNull());
}

void TestResources::timeGroovesOverlay()
{
    // The played groove is drawn over the groove at the same place and its own height, and the
    // groove at its own size across the 258-pixel time slider.
    const QPixmap groove(":/Design/Sliders/TimeGroove");
    // Only the height of the played groove is compared with the groove; its width is left open.
    const QPixmap played(":/Design/Sliders/TimeGrooveOver");
    const QPixmap handle(":/Design/Sliders/TimeHandle");
    // Both 258 here and 12 below are the width and height that designValue_data() expects for
    // Design/Sliders/Time, so the three places change together.
    QCOMPARE(groove.width(), 258);
    QCOMPARE(played.height(), groove.height());
    // Drawn two rows down in a 12-pixel slider, the groove must fit below the top.
    QVERIFY(groove.height() + 2 <= 12);
    // The handle may fill the slider's whole height, whereas the groove, which starts two rows
    // down, can be at most 10 pixels high.
    QVERIFY(handle.height() <= 12);
}

void TestResources::scrollHandlePiecesFit_data()
{
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("variant");
    for (const char* orientation : {"Hor", "Ver"}) {
        // The tag joins both values, as in "HorOver". The empty variant gives plain "Hor" or
        // "Ver", so the six tags stay distinct.
        for (const char* variant : {"", "Over", "Press"})
            QTest::addRow("%s%s", orientation, variant) << orientation << variant;
    }
}

void TestResources::scrollHandlePiecesFit()
{
    // The pieces are stacked along the handle: they must all be as thick as the 18-pixel
    // scroll bar, and begin + centre + end must fit the 18-pixel shortest handle.
    QFETCH(QString, orientation);
    QFETCH(QString, variant);
    // Decides which side is which: a vertical bar's thickness is the image width and its length
    // the height; for a horizontal bar it is the reverse.
    const bool vertical = orientation == "Ver";
    // Sum of the lengths of begin, centre and end. Pieces of 5, 8 and 5 pixels would just pass at
    // 18; one more pixel on any of them would fail.
    int fixedLength = 0;
    // The loop variable is a QString by value, because each literal is converted for the path and
    // for the comparison with "HandlePart" below.
    for (const QString piece : {"HandleBegin", "HandlePart", "HandleCenter", "HandleEnd"}) {
        const QPixmap pixmap(":/Design/Sliders/Scrollbar/" + orientation + piece + variant);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(vertical ? pixmap.width() : pixmap.height(), 18);
        // HandlePart must be as thick as the others, but its length does not count towards the
        // shortest handle.
        if (piece != "HandlePart")
            fixedLength += vertical ? pixmap.height() : pixmap.width();
    }
    QVERIFY(fixedLength <= 18);
}

void TestResources::windowShapeKeepsItsWidgets_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QRect>("widget");
    const QString main = QStringLiteral(":/Design/Windows/Background");
    const QString mini = QStringLiteral(":/Design/Windows/miniBackground");
    // Rectangles in the coordinates of the window's background, whose top left corner is 0, 0.
    // They are written out here and not read from the windows, so a widget that moves needs its
    // row changed too.
    const struct
    {
        const char* name;
        // Chooses the background the rectangle is tested against: miniBackground when true,
        // Background when false.
        bool compact;
        QRect rect;
    } rows[] = {
        {"reduceButton", false, {757, 52, 15, 32}},
        {"quitButton", false, {757, 84, 15, 31}},
        {"musicLabel", false, {360, 20, 50, 45}},
        {"indexLabel", false, {110, 48, 100, 20}},
        {"backButton", false, {59, 76, 13, 138}},
        {"nextButton", false, {333, 76, 13, 138}},
        {"viewer", false, {73, 75, 259, 137}},
        {"playListButton", false, {432, 57, 85, 36}},
        {"zabuButton", false, {518, 57, 85, 36}},
        {"trackTree", false, {430, 95, 285, 275}},
        {"optionButton", false, {71, 374, 95, 36}},
        {"improviseButton", false, {651, 376, 34, 34}},
        {"repeatPLButton", false, {672, 374, 34, 34}},
        {"volumeSlider", false, {285, 290, 45, 78}},
        {"mini playButton", true, {61, 53, 35, 48}},
        {"mini pauseButton", true, {170, 60, 34, 34}},
        {"mini stopButton", true, {210, 60, 34, 34}},
        {"mini FWButton", true, {98, 58, 37, 40}},
        {"mini RWButton", true, {20, 58, 37, 40}},
        {"mini switchButton", true, {249, 59, 36, 36}},
        {"mini title", true, {50, 9, 142, 24}},
        {"mini timeSlider", true, {20, 40, 262, 16}},
        {"mini reduceButton", true, {223, 5, 32, 15}},
        {"mini quitButton", true, {255, 5, 31, 15}},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << (row.compact ? mini : main) << row.rect;
}

void TestResources::windowShapeKeepsItsWidgets()
{
    // The compact window takes its background's outline as its mask, and the main window may:
    // no widget may be cut by it.
    QFETCH(QString, background);
    QFETCH(QRect, widget);
    // The mask comes from the image's alpha channel, and the region holds the pixels it keeps. A
    // background that fails to load or has no alpha channel gives an empty region, so each of its
    // rows fails instead of passing by accident.
    const QRegion shape(QPixmap(background).mask());
    // What remains after the subtraction are the widget's pixels outside the shape. For quitButton
    // the columns 757 to 771 and the rows 84 to 114 must all lie inside; a single pixel left over
    // fails the test.
    QVERIFY(QRegion(widget).subtracted(shape).isEmpty());
}

void TestResources::designValue_data()
{
    QTest::addColumn<QString>("value");
    const struct
    {
        // The path that attributeAt() walks, with the attribute as its last part. It is also the
        // row's tag, from which designValue() takes it back.
        const char* key;
        // Compared as text, not as a number: "8.5" must be written exactly so in the description,
        // and "8.50" would fail. An empty string expects an attribute that is there without a
        // value.
        const char* value;
    } rows[] = {
        {"Design/TreeView/x", ""},
        {"Design/TreeView/h", ""},
        {"Design/TreeView/ColorTextOn/hexa", "#99FF00"},
        {"Design/TreeView/ColorTextOff/hexa", "#CCCCCC"},
        {"Design/TreeView/ColorHeaderText/hexa", "#FFFFFF"},
        {"Design/TreeView/ColorItemBG/hexa", "#282828"},
        {"Design/TreeView/ColorTVBG/hexa", "#000000"},
        {"Design/TreeView/GradientStep/hexa", "#0F0F0F"},
        {"Design/TreeView/WinFont/name", "Tahoma"},
        {"Design/TreeView/WinFont/bold", "true"},
        {"Design/TreeView/WinFont/pixelSize", "11"},
        {"Design/TreeView/MacFont/name", "Monaco"},
        {"Design/TreeView/MacFont/bold", "false"},
        {"Design/MediaInfo/x", "70"},
        {"Design/MediaInfo/y", "244"},
        {"Design/MediaInfo/w", "170"},
        {"Design/MediaInfo/h", "20"},
        {"Design/MediaInfo/WinFont/name", "MS Shell Dlg 2"},
        {"Design/MediaInfo/WinFont/bold", "false"},
        {"Design/MediaInfo/WinFont/pixelSize", "8.5"},
        {"Design/MediaInfo/MacFont/pixelSize", "10"},
        {"Design/MediaInfo/Chrono/x", "284"},
        {"Design/MediaInfo/Chrono/w", "50"},
        {"Design/MediaInfo/Mute/x", "263"},
        {"Design/MediaInfo/Mute/y", "246"},
        {"Design/MediaInfo/Repeat/x", "282"},
        {"Design/MediaInfo/Repeat/h", "17"},
        {"Design/Viewer/x", "73"},
        {"Design/Viewer/h", "137"},
        {"Design/Viewer/ButtonBack/x", "59"},
        {"Design/Viewer/ButtonBack/h", "138"},
        {"Design/Viewer/ButtonNext/x", "333"},
        {"Design/Viewer/ButtonNext/y", "76"},
        {"Design/MiniPlayer/w", ""},
        {"Design/MiniPlayer/ButtonRW/x", "20"},
        {"Design/MiniPlayer/ButtonPlay/y", "53"},
        {"Design/MiniPlayer/ButtonPlay/h", "48"},
        {"Design/MiniPlayer/ButtonFW/x", "98"},
        {"Design/MiniPlayer/ButtonPause/x", "170"},
        {"Design/MiniPlayer/ButtonStop/x", "210"},
        {"Design/MiniPlayer/ButtonSwitch/w", "36"},
        {"Design/MiniPlayer/ButtonReduce/x", "223"},
        {"Design/MiniPlayer/ButtonReduce/w", "32"},
        {"Design/MiniPlayer/ButtonQuit/x", "255"},
        {"Design/MiniPlayer/ButtonQuit/w", "31"},
        {"Design/MiniPlayer/TextTitle/w", "142"},
        {"Design/MiniPlayer/SlideTime/w", "262"},
        {"Design/MiniPlayer/SlideTime/h", "16"},
        {"Design/Sliders/Time/x", "73"},
        {"Design/Sliders/Time/y", "224"},
        {"Design/Sliders/Time/w", "258"},
        {"Design/Sliders/Time/h", "12"},
        {"Design/ListView/y", ""},
        {"Design/ListView/ColorTextOn/hexa", "#99FF00"},
        {"Design/ListView/ColorTextOff/hexa", "#CCCCCC"},
        {"Design/ListView/ColorItem/hexa", "#000000"},
        {"Design/ListView/WinFont/name", "MS Shell Dlg 2"},
        {"Design/ListView/WinFont/bold", "false"},
        {"Design/ListView/WinFont/pixelSize", "11"},
        {"Design/ListView/MacFont/pixelSize", "10"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.key) << QString::fromLatin1(row.value);
}

void TestResources::designValue()
{
    QFETCH(QString, value);
    QFile file(":/Design/Defines");
    // Parsed anew for every row, so no row depends on what another one did to the document.
    QDomDocument doc;
    QVERIFY(doc.setContent(&file));
    const QString read = attributeAt(doc, QString::fromLatin1(QTest::currentDataTag()));
    // An empty attribute must be present (empty, not null).
    QVERIFY(!read.isNull());
    QCOMPARE(read, value);
}

void TestResources::designLayout()
{
    QFile file(":/Design/Defines");
    QDomDocument doc;
    QVERIFY(doc.setContent(&file));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Design"));
    // Containers carry no values; absent attributes read null, unlike the empty ones.
    QVERIFY(!doc.documentElement().hasAttributes());
    QVERIFY(!doc.documentElement().firstChildElement("Sliders").hasAttributes());
    // Chrono itself exists, as designValue_data() reads its x and w; only the attribute is
    // missing, so this null comes from the last step of attributeAt().
    QVERIFY(attributeAt(doc, "Design/MediaInfo/Chrono/hexa").isNull());
    // Tags shared by several parents stay apart.
    QCOMPARE(doc.elementsByTagName("ColorTextOn").size(), 2);
    // elementsByTagName() searches the whole document at any depth. The three fonts are those of
    // TreeView, MediaInfo and ListView, and a fourth one anywhere would change the count.
    QCOMPARE(doc.elementsByTagName("WinFont").size(), 3);
    QCOMPARE(doc.elementsByTagName("MacFont").size(), 3);
    // The ten are eight buttons, TextTitle and SlideTime. childNodes() also counts nodes that are
    // not elements, so an XML comment inside MiniPlayer would break this check as well.
    QCOMPARE(doc.documentElement().firstChildElement("MiniPlayer").childNodes().size(), 10);
}

// Supplies a main() with an application object, which QPixmap needs. The moc file is included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
