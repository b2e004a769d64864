#include <QHoverEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>
#include <ZStyleHScroll.h>
#include <ZStyleScroll.h>
#include <ZStyleVScroll.h>
#include <array>
#include <memory>

// Registers ZPMain's skin images (outside any namespace, as the resource function is).
static bool loadSkin()
{
    Q_INIT_RESOURCE(resources);
    return !QPixmap(":/Design/Sliders/ScrollTop").isNull();
}

namespace {
constexpr int Extent = 18;
constexpr int Groove = 100; // the bar's length between its two buttons
constexpr int Breadth = 7;  // of every test image; the style stretches it across the bar

// One letter a colour, so that a line of pixels reads as a string.
struct Ink
{
    char letter;
    QRgb colour;
};

const Ink inks[] = {
    {'K', qRgb(0, 0, 0)},       {'R', qRgb(255, 0, 0)},     {'G', qRgb(0, 255, 0)},
    {'B', qRgb(0, 0, 255)},     {'M', qRgb(255, 0, 255)},   {'Y', qRgb(255, 255, 0)},
    {'C', qRgb(0, 255, 255)},   {'O', qRgb(255, 128, 0)},   {'S', qRgb(128, 128, 128)},
    {'r', qRgb(128, 0, 0)},     {'g', qRgb(0, 128, 0)},     {'b', qRgb(0, 0, 128)},
    {'m', qRgb(128, 0, 128)},   {'y', qRgb(128, 128, 0)},   {'c', qRgb(0, 128, 128)},
    {'o', qRgb(128, 64, 0)},    {'s', qRgb(64, 64, 64)},    {'p', qRgb(255, 128, 128)},
    {'q', qRgb(128, 255, 128)}, {'t', qRgb(128, 128, 255)}, {'u', qRgb(255, 255, 128)},
};

QRgb colourOf(char letter)
{
    for (const Ink& ink : inks)
        if (ink.letter == letter)
            return ink.colour;
    return qRgb(255, 255, 255);
}

char letterOf(QRgb colour)
{
    for (const Ink& ink : inks)
        if (ink.colour == (colour | 0xff000000))
            return ink.letter;
    return '?';
}

// A solid image `length` long along the orientation's axis.
QPixmap piece(char letter, int length, Qt::Orientation orientation)
{
    QPixmap image(orientation == Qt::Vertical ? QSize(Breadth, length) : QSize(length, Breadth));
    image.fill(QColor(colourOf(letter)));
    return image;
}

QString repeated(char letter, int count)
{
    return QString(count, QLatin1Char(letter));
}

// A bar whose handle is `handle` pixels long and sits at the start of the groove.
struct Bar
{
    QScrollBar widget;
    Bar(Qt::Orientation orientation, QStyle* style, int handle) : widget(orientation)
    {
        widget.setStyle(style);
        const int length = Groove + 2 * Extent;
        widget.resize(orientation == Qt::Vertical ? QSize(Extent, length) : QSize(length, Extent));
        // The common style makes the handle pageStep * groove / (range + pageStep) long.
        widget.setRange(0, Groove - handle);
        widget.setPageStep(handle);
        widget.setValue(0);
    }

    // The bar's middle line, start to end, one letter a pixel.
    QString line()
    {
        const QImage image = widget.grab().toImage();
        QString letters;
        const bool vertical = widget.orientation() == Qt::Vertical;
        const int length = vertical ? image.height() : image.width();
        for (int i = 0; i < length; ++i)
            letters += QLatin1Char(
                letterOf(vertical ? image.pixel(Extent / 2, i) : image.pixel(i, Extent / 2)));
        return letters;
    }

    void hover(int along)
    {
        const QPoint at = widget.orientation() == Qt::Vertical ? QPoint(Extent / 2, along)
                                                               : QPoint(along, Extent / 2);
        QHoverEvent move(QEvent::HoverMove, at, QPoint(-1, -1));
        QApplication::sendEvent(&widget, &move);
    }
};

// Handle pieces of the normal look: begin R, filler before G, centre B, filler after M, end Y;
// buttons C (backwards) and O (forwards). The active look uses the dark letters, the pressed
// one the pale ones.
void feed(ZStyleScroll& style, Qt::Orientation orientation, int begin, int center, int end)
{
    const auto parts = [&](const char* letters) {
        return std::array<QPixmap, 5>{
            piece(letters[0], begin, orientation), piece(letters[1], 1, orientation),
            piece(letters[2], center, orientation), piece(letters[3], 1, orientation),
            piece(letters[4], end, orientation)};
    };
    const auto normal = parts("RGBMY");
    const auto over = parts("rgbmy");
    const auto press = parts("pqtpu");
    style.setHandlePixmaps(orientation, normal[0], normal[1], normal[2], normal[3], normal[4]);
    style.setHandleOverPixmaps(orientation, over[0], over[1], over[2], over[3], over[4]);
    style.setHandlePressPixmaps(orientation, press[0], press[1], press[2], press[3], press[4]);
    style.setLessButtonPixmaps(orientation, piece('C', 5, orientation), piece('p', 5, orientation),
                               piece('c', 5, orientation));
    style.setMoreButtonPixmaps(orientation, piece('O', 5, orientation), piece('p', 5, orientation),
                               piece('o', 5, orientation));
}

Qt::Orientation other(Qt::Orientation orientation)
{
    return orientation == Qt::Vertical ? Qt::Horizontal : Qt::Vertical;
}
} // namespace

class TestStyleScroll : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(loadSkin()); }

    // The five pieces along the handle for the three kinds of length, in both orientations.
    void handlePieces_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QList<int>>("pieces"); // begin, centre and end lengths
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("handle");
        const QList<int> usual = {8, 6, 5};
        for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            const char* name = orientation == Qt::Vertical ? "vertical" : "horizontal";
            // Five spare pixels: two before the centre, the odd one after it.
            QTest::addRow("%s, five longer than the pieces", name)
                << orientation << usual << 24
                << repeated('R', 8) + "GG" + repeated('B', 6) + "MMM" + repeated('Y', 5);
            QTest::addRow("%s, as long as the pieces", name)
                << orientation << usual << 19
                << repeated('R', 8) + repeated('B', 6) + repeated('Y', 5);
            // The begin piece gives way to half the length, the end keeps its own; no centre.
            QTest::addRow("%s, shorter than the pieces", name)
                << orientation << QList<int>{12, 4, 4} << 18
                << repeated('R', 9) + repeated('K', 5) + repeated('Y', 4);
        }
        // Fillers are stretched, not tiled: one filler image covers all its pixels.
        QTest::addRow("long handle") << Qt::Vertical << usual << 60
                                     << repeated('R', 8) + repeated('G', 20) + repeated('B', 6) +
                                            repeated('M', 21) + repeated('Y', 5);
    }

    void handlePieces()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QList<int>, pieces);
        QFETCH(int, length);
        QFETCH(QString, handle);
        ZStyleScroll style;
        feed(style, orientation, pieces[0], pieces[1], pieces[2]);
        // The other orientation's images must not leak into this bar.
        const Qt::Orientation across = other(orientation);
        style.setHandlePixmaps(across, piece('S', 3, across), piece('S', 3, across),
                               piece('S', 3, across), piece('S', 3, across), piece('S', 3, across));
        Bar bar(orientation, &style, length);
        // No groove image: the black fill shows past the handle.
        QCOMPARE(bar.line(), repeated('C', Extent) + handle + repeated('K', Groove - length) +
                                 repeated('O', Extent));
    }

    // Without a complete five-piece set the single image covers the handle, and without that
    // only the black fill shows; a groove image lies under the handle either way.
    void singleImageFallback_data()
    {
        QTest::addColumn<int>("missingPiece"); // -1: all five given
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("groove");
        QTest::addColumn<QString>("handle");
        QTest::newRow("five pieces win over the single image")
            << -1 << true << false << repeated('R', 12) + "GG" + repeated('B', 4) + "MMM" + "YYYY";
        for (int missing = 0; missing < 5; ++missing)
            QTest::addRow("piece %d missing", missing)
                << missing << true << false << repeated('S', 25);
        QTest::newRow("piece and single missing") << 2 << false << false << repeated('K', 25);
        QTest::newRow("groove under nothing") << 2 << false << true << repeated('s', 25);
    }

    void singleImageFallback()
    {
        QFETCH(int, missingPiece);
        QFETCH(bool, single);
        QFETCH(bool, groove);
        QFETCH(QString, handle);
        const Qt::Orientation vertical = Qt::Vertical;
        ZStyleScroll style;
        feed(style, vertical, 12, 4, 4);
        QPixmap parts[5] = {piece('R', 12, vertical), piece('G', 1, vertical),
                            piece('B', 4, vertical), piece('M', 1, vertical),
                            piece('Y', 4, vertical)};
        if (missingPiece >= 0)
            parts[missingPiece] = QPixmap();
        style.setHandlePixmaps(vertical, parts[0], parts[1], parts[2], parts[3], parts[4]);
        style.setHandlePixmaps(vertical, single ? piece('S', 3, vertical) : QPixmap(),
                               piece('p', 3, vertical), piece('m', 3, vertical));
        if (groove)
            style.setGroovePixmap(vertical, piece('s', 2, vertical));
        Bar bar(vertical, &style, 25);
        const char rest = groove ? 's' : 'K';
        QCOMPARE(bar.line(), repeated('C', Extent) + handle + repeated(rest, Groove - 25) +
                                 repeated('O', Extent));
    }

    // What the mouse is over is drawn from the active images; the pressed ones never show.
    void activeLook_data()
    {
        QTest::addColumn<int>("hoverAt"); // along the bar; -1: not hovered
        QTest::addColumn<int>("pressAt"); // -1: not pressed
        QTest::addColumn<QString>("line");
        const QString normalHandle = repeated('R', 12) + "GG" + repeated('B', 4) + "MMMYYYY";
        const QString overHandle = repeated('r', 12) + "gg" + repeated('b', 4) + "mmmyyyy";
        const QString groove = repeated('K', Groove - 25);
        QTest::newRow("nothing hovered")
            << -1 << -1 << repeated('C', Extent) + normalHandle + groove + repeated('O', Extent);
        QTest::newRow("handle hovered")
            << Extent + 10 << -1
            << repeated('C', Extent) + overHandle + groove + repeated('O', Extent);
        QTest::newRow("backward button hovered")
            << 5 << -1 << repeated('c', Extent) + normalHandle + groove + repeated('O', Extent);
        QTest::newRow("forward button hovered")
            << Groove + Extent + 5 << -1
            << repeated('C', Extent) + normalHandle + groove + repeated('o', Extent);
        QTest::newRow("handle pressed")
            << -1 << Extent + 10
            << repeated('C', Extent) + overHandle + groove + repeated('O', Extent);
    }

    void activeLook()
    {
        QFETCH(int, hoverAt);
        QFETCH(int, pressAt);
        QFETCH(QString, line);
        ZStyleScroll style;
        feed(style, Qt::Vertical, 12, 4, 4);
        Bar bar(Qt::Vertical, &style, 25);
        bar.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar.widget));
        if (hoverAt >= 0)
            bar.hover(hoverAt);
        if (pressAt >= 0)
            QTest::mousePress(&bar.widget, Qt::LeftButton, Qt::NoModifier,
                              QPoint(Extent / 2, pressAt));
        QCOMPARE(bar.line(), line);
        if (pressAt >= 0)
            QTest::mouseRelease(&bar.widget, Qt::LeftButton, Qt::NoModifier,
                                QPoint(Extent / 2, pressAt));
    }

    // Bars are 18 thick and their handle never shorter than 18, however long the range.
    void extent()
    {
        ZStyleScroll style;
        feed(style, Qt::Vertical, 2, 2, 2);
        for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            QScrollBar bar(orientation);
            bar.setStyle(&style);
            const QSize hint = bar.sizeHint();
            QCOMPARE(orientation == Qt::Vertical ? hint.width() : hint.height(), Extent);
        }
        Bar longRange(Qt::Vertical, &style, 1);
        longRange.widget.setRange(0, 1000000);
        const QString line = longRange.line();
        QCOMPARE(line.mid(Extent, 19), "RR" + repeated('G', 6) + "BB" + repeated('M', 6) + "YYK");
    }

    // The fixed-image bars draw their arrows at the images' own size over the active ones,
    // which show through only while active; the shipped skin has no handle images for them.
    void fixedImageBars_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("hovered");
        QTest::newRow("vertical") << true << false;
        QTest::newRow("vertical, buttons hovered") << true << true;
        QTest::newRow("horizontal") << false << false;
        QTest::newRow("horizontal, buttons hovered") << false << true;
    }

    void fixedImageBars()
    {
        QFETCH(bool, vertical);
        QFETCH(bool, hovered);
        const Qt::Orientation orientation = vertical ? Qt::Vertical : Qt::Horizontal;
        std::unique_ptr<QStyle> style;
        if (vertical)
            style = std::make_unique<ZStyleVScroll>();
        else
            style = std::make_unique<ZStyleHScroll>();
        const QString prefix = ":/Design/Sliders/Scroll";
        QVERIFY(QPixmap(prefix + (vertical ? "VHandle" : "HHandle")).isNull());
        const int length = Groove + 2 * Extent;
        // These styles keep the common style's button size; the groove hides the rest.
        const int shown = style->pixelMetric(QStyle::PM_ScrollBarExtent);
        struct Button
        {
            QString name;
            int along; // where the bar shows it
        };
        const Button buttons[] = {{vertical ? "Top" : "Left", 0},
                                  {vertical ? "Bottom" : "Right", length - shown}};
        for (const Button& button : buttons) {
            const QImage normal =
                QImage(prefix + button.name).convertToFormat(QImage::Format_ARGB32);
            const QImage over =
                QImage(prefix + button.name + "Over").convertToFormat(QImage::Format_ARGB32);
            QVERIFY(!normal.isNull() && normal.size() == over.size());
            // A pixel where both looks are opaque and differ tells them apart.
            QPoint telling(-1, -1);
            const QSize visible = vertical ? QSize(Extent, shown) : QSize(shown, Extent);
            for (int y = 0; y < visible.height() && telling.x() < 0; ++y)
                for (int x = 0; x < visible.width() && telling.x() < 0; ++x)
                    if (qAlpha(normal.pixel(x, y)) == 255 && qAlpha(over.pixel(x, y)) == 255 &&
                        normal.pixel(x, y) != over.pixel(x, y))
                        telling = QPoint(x, y);
            QVERIFY2(telling.x() >= 0, qPrintable(button.name));

            Bar bar(orientation, style.get(), 25);
            bar.widget.show();
            QVERIFY(QTest::qWaitForWindowExposed(&bar.widget));
            const QPoint corner = vertical ? QPoint(0, button.along) : QPoint(button.along, 0);
            if (hovered)
                bar.hover(button.along + shown / 2);
            const QImage image = bar.widget.grab().toImage();
            QCOMPARE(QColor(image.pixel(corner + telling)),
                     QColor((hovered ? over : normal).pixel(telling)));
        }
    }
};

QTEST_MAIN(TestStyleScroll)
#include "tst_stylescroll.moc"
