/*
 * Paints with ZStyleTree and reads the pixels back, so a look is judged by where a colour appears
 * and how large its box is. Small solid images, saved as PNG in a temporary directory and handed
 * to the style, act as the checked, unchecked, open and closed marks. They are looked for in a
 * shown tree and then in single primitives drawn on a blank canvas; later tests cover the skin's
 * own images and the header. The skin resources and the directory have to be ready first, so
 * initTestCase checks both.
 */
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <ZStyleTree.h>

// Registers ZPMain's skin images (outside any namespace, as the resource function is).
static bool loadSkin()
{
    Q_INIT_RESOURCE(resources);
    // A pixmap is null when its path cannot be loaded, so one image answers for the whole
    // collection. QPixmap needs a running GUI application, so this must be called from a test, not
    // during static initialisation.
    return !QPixmap(":/Design/TreeView/TrackOver").isNull();
}

namespace {
// Compared for exact equality with QImage::pixel(): qRgb sets alpha to 255, which is also what an
// RGB32 image reports.
const QRgb white = qRgb(255, 255, 255);
const QRgb green = qRgb(0, 255, 0);    // checked
const QRgb red = qRgb(255, 0, 0);      // unchecked
const QRgb blue = qRgb(0, 0, 255);     // open
const QRgb yellow = qRgb(255, 255, 0); // closed
const QRgb magenta = qRgb(255, 0, 255);
const QRgb cyan = qRgb(0, 255, 255);
const QSize checkSize(12, 12);
const QSize branchSize(9, 9);

// The smallest rectangle holding every pixel of colour inside area.
QRect boxOf(const QImage& image, QRgb colour, const QRect& area)
{
    // A null rectangle united with another gives the other, so the first hit becomes the box. Hits
    // at (4, 3) and (15, 14) give a 12 x 12 box at (4, 3), whatever lies between them; no hit
    // leaves a null rectangle of size 0 x 0.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Draws one primitive without a view: the style gets a plain QStyleOption with a rectangle and a
// state, and no widget, so its choice of mark must follow from those alone.
QImage drawn(const QStyle& style, QStyle::PrimitiveElement element, QStyle::State state,
             const QRect& rect)
{
    QImage image(60, 40, QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the fill, boxOf could find colours that were
    // never painted.
    image.fill(white);
    QPainter painter(&image);
    QStyleOption option;
    option.rect = rect;
    option.state = state;
    style.drawPrimitive(element, &option, &painter);
    return image;
}
} // namespace

// m_images deletes its directory when the test object is destroyed, so paths from image() stay
// usable across the test functions.
class TestStyleTree : public QObject
{
    Q_OBJECT
    QTemporaryDir m_images;

    // PNG is lossless, so the colour read back is exactly the one written. The result is empty
    // when saving fails, and a repeated name overwrites the earlier file.
    QString image(const char* name, QRgb colour, QSize size)
    {
        QImage solid(size, QImage::Format_RGB32);
        solid.fill(colour);
        const QString path = m_images.filePath(QString::fromLatin1(name) + ".png");
        return solid.save(path) ? path : QString();
    }

    // The test's own images: checked green, unchecked red, open blue, closed yellow.
    void setTestImages(ZStyleTree& style)
    {
        style.setPixmaps(image("checked", green, checkSize), image("unchecked", red, checkSize),
                         image("open", blue, branchSize), image("closed", yellow, branchSize));
    }

private slots:
    // Qt Test runs this first and skips the test functions if it fails.
    void initTestCase()
    {
        QVERIFY(loadSkin());
        QVERIFY(m_images.isValid());
    }

    // Marks at their own size where the view puts them, one look for each state.
    void marksInATree_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QRgb>("check"); // white: none
        QTest::addColumn<QRgb>("branch");
        // Groups have no check because their items are not made checkable; tracks have no branch
        // mark because they have no children.
        QTest::newRow("expanded group") << "Strings" << white << blue;
        QTest::newRow("collapsed group") << "Drums" << white << yellow;
        QTest::newRow("track on") << "Violin" << green << white;
        QTest::newRow("track off") << "Cello" << red << white;
    }

    void marksInATree()
    {
        QFETCH(QString, row);
        QFETCH(QRgb, check);
        QFETCH(QRgb, branch);
        QStandardItemModel model;
        auto* strings = new QStandardItem("Strings");
        auto* drums = new QStandardItem("Drums");
        for (const auto& [name, on] : {std::pair{"Violin", true}, std::pair{"Cello", false}}) {
            auto* track = new QStandardItem(QString::fromLatin1(name));
            track->setCheckable(true);
            track->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            strings->appendRow(track);
        }
        // Without a child, Drums would be a leaf with no closed mark to look for.
        drums->appendRow(new QStandardItem("Snare"));
        // The model owns the groups from here on, and each group owns its children, so nothing is
        // deleted by hand.
        model.appendRow(strings);
        model.appendRow(drums);
        // Neither setStyle nor setModel takes ownership. Declared in this order, the tree is
        // destroyed first, while its style and model still exist.
        ZStyleTree style;
        setTestImages(style);
        QTreeView tree;
        tree.setStyle(&style);
        tree.setModel(&model);
        // An item has a valid index only once it is in the model, and the view must already show
        // that model. Drums is left collapsed, the default.
        tree.expand(strings->index());
        tree.resize(300, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));

        // The recursive flag is needed to reach the tracks below the groups. The row must name an
        // existing item, since value(0) is a null pointer when nothing matches.
        const QModelIndex index = model.findItems(row, Qt::MatchRecursive).value(0)->index();
        const QRect item = tree.visualRect(index);
        QVERIFY(item.isValid());
        const QImage image =
            tree.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The item's rectangle starts after the indentation, so the stripe spans the full viewport
        // width to take in the branch marks too, but no other row.
        const QRect stripe(0, item.top(), image.width(), item.height());
        // Both colours are looked for in each row, so a mark of the wrong state fails as well:
        // "track on" needs a 12 x 12 green box and no red at all.
        for (QRgb colour : {green, red}) {
            const QRect box = boxOf(image, colour, stripe);
            QCOMPARE(box.size(), colour == check ? checkSize : QSize(0, 0));
            if (colour == check)
                QVERIFY(item.contains(box));
        }
        for (QRgb colour : {blue, yellow}) {
            const QRect box = boxOf(image, colour, stripe);
            QCOMPARE(box.size(), colour == branch ? branchSize : QSize(0, 0));
            // The mark lies in the indentation, left of the item.
            if (colour == branch)
                QVERIFY(box.right() < item.left());
        }
    }

    // Each primitive on its own: marks at (max(x, 0), y), nothing for anything else.
    void primitives_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("state");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRect>("box"); // empty: nothing drawn
        const int children = QStyle::State_Children;
        // Larger than either mark, so stretching or centring would show: a 12 pixel check centred
        // in 20 would start at x = 8, not 4.
        const QRect at(4, 3, 20, 20);
        // Drawn at x = -5, a 9 pixel mark would keep just columns 0 to 3; moved to x = 0 it is
        // seen whole.
        const QRect leftOfView(-5, 3, 20, 20);
        QTest::newRow("open branch")
            << int(QStyle::PE_IndicatorBranch) << (children | QStyle::State_Open) << at << blue
            << QRect(QPoint(4, 3), branchSize);
        QTest::newRow("closed branch") << int(QStyle::PE_IndicatorBranch) << children << at
                                       << yellow << QRect(QPoint(4, 3), branchSize);
        QTest::newRow("branch left of the view")
            << int(QStyle::PE_IndicatorBranch) << (children | QStyle::State_Open) << leftOfView
            << blue << QRect(QPoint(0, 3), branchSize);
        // State_Open without State_Children: the open flag alone must not bring up a mark.
        QTest::newRow("leaf") << int(QStyle::PE_IndicatorBranch) << int(QStyle::State_Open) << at
                              << blue << QRect();
        QTest::newRow("item check on")
            << int(QStyle::PE_IndicatorItemViewItemCheck) << int(QStyle::State_On) << at << green
            << QRect(QPoint(4, 3), checkSize);
        QTest::newRow("item check off")
            << int(QStyle::PE_IndicatorItemViewItemCheck) << int(QStyle::State_Off) << at << red
            << QRect(QPoint(4, 3), checkSize);
        // A plain check box takes the same two images as the check of a view item.
        QTest::newRow("check box on") << int(QStyle::PE_IndicatorCheckBox) << int(QStyle::State_On)
                                      << at << green << QRect(QPoint(4, 3), checkSize);
        QTest::newRow("check box off")
            << int(QStyle::PE_IndicatorCheckBox) << int(QStyle::State_Off) << at << red
            << QRect(QPoint(4, 3), checkSize);
        // No platform look inside the skin: focus frames and panels draw nothing.
        QTest::newRow("focus frame") << int(QStyle::PE_FrameFocusRect)
                                     << int(QStyle::State_HasFocus) << at << blue << QRect();
        QTest::newRow("item panel") << int(QStyle::PE_PanelItemViewItem)
                                    << int(QStyle::State_Selected) << at << blue << QRect();
    }

    void primitives()
    {
        QFETCH(int, element);
        QFETCH(int, state);
        QFETCH(QRect, rect);
        QFETCH(QRgb, colour);
        QFETCH(QRect, box);
        ZStyleTree style;
        setTestImages(style);
        const QImage image =
            drawn(style, QStyle::PrimitiveElement(element), QStyle::State(state), rect);
        // Works for empty expectations too: QRect() equals the null rectangle boxOf returns when
        // the colour is absent.
        QCOMPARE(boxOf(image, colour, image.rect()), box);
        // Nothing else is drawn around the mark.
        QImage withoutMark = image;
        QPainter(&withoutMark).fillRect(box, white);
        QCOMPARE(boxOf(withoutMark, white, image.rect()), image.rect());
    }

    // The skin's own images by default; a missing path keeps that slot's image.
    void images()
    {
        ZStyleTree style;
        const QRect corner(0, 0, 20, 20);
        // Crops the drawing to the skin image's size and converts that image to RGB32, because
        // QImages of different formats do not compare as equal pixel for pixel.
        const auto mark = [&](QStyle::PrimitiveElement element, QStyle::State state,
                              const QString& skin) {
            const QImage expected(skin);
            return drawn(style, element, state, corner)
                       .copy(QRect(QPoint(0, 0), expected.size())) ==
                   expected.convertToFormat(QImage::Format_RGB32);
        };
        QVERIFY(mark(QStyle::PE_IndicatorItemViewItemCheck, QStyle::State_On,
                     ":/Design/TreeView/TrackOver"));
        QVERIFY(mark(QStyle::PE_IndicatorItemViewItemCheck, QStyle::State_Off,
                     ":/Design/TreeView/Track"));
        QVERIFY(mark(QStyle::PE_IndicatorBranch, QStyle::State_Children | QStyle::State_Open,
                     ":/Design/TreeView/Open"));
        QVERIFY(
            mark(QStyle::PE_IndicatorBranch, QStyle::State_Children, ":/Design/TreeView/Close"));

        setTestImages(style);
        const QString missing = m_images.filePath("missing.png");
        // The slots are checked, unchecked, open, closed. The middle two paths were never written,
        // so red and blue must survive from setTestImages while magenta and cyan replace green and
        // yellow.
        style.setPixmaps(image("checked2", magenta, checkSize), missing, missing,
                         image("closed2", cyan, branchSize));
        const auto colourOf = [&](QStyle::PrimitiveElement element, QStyle::State state) {
            // With the rectangle at the origin, (2, 2) lies inside both the 12 x 12 and the 9 x 9
            // mark.
            return drawn(style, element, state, corner).pixel(2, 2);
        };
        QCOMPARE(colourOf(QStyle::PE_IndicatorItemViewItemCheck, QStyle::State_On), magenta);
        QCOMPARE(colourOf(QStyle::PE_IndicatorItemViewItemCheck, QStyle::State_Off), red);
        QCOMPARE(colourOf(QStyle::PE_IndicatorBranch, QStyle::State_Children | QStyle::State_Open),
                 blue);
        QCOMPARE(colourOf(QStyle::PE_IndicatorBranch, QStyle::State_Children), cyan);
    }

    // The header is its text, 20 pixels in, in the window-text colour on the base colour.
    void header()
    {
        // Blending from base to text lowers blue from 200 to 0 and raises red from 10 to 250.
        // Halfway is about (130, 135, 100), which passes the test below; white fails it with blue
        // 255, black with red 0.
        const QRgb base = qRgb(10, 20, 200);
        const QRgb text = qRgb(250, 250, 0);
        QStandardItemModel model;
        model.setHorizontalHeaderLabels({"Tracks", "Level"});
        ZStyleTree style;
        QTreeView tree;
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(base));
        palette.setColor(QPalette::WindowText, QColor(text));
        tree.setPalette(palette);
        tree.setModel(&model);
        tree.setStyle(&style);
        // A style set on a widget does not reach its children, so the header needs its own call;
        // the palette does propagate.
        tree.header()->setStyle(&style);
        tree.resize(300, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));

        const QImage image = tree.header()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int second = tree.header()->sectionPosition(1);
        // The text inset is measured from each section's own left edge, so the second section
        // shows that it is not counted from the header's.
        for (int section : {0, second}) {
            const QRect area(section, 0, tree.header()->sectionSize(0), image.height());
            QRect ink;
            bool full = false;
            for (int y = 0; y < image.height(); ++y)
                for (int x = area.left(); x < qMin(area.right(), image.width()); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    if (pixel == base)
                        continue;
                    ink |= QRect(x, y, 1, 1);
                    // Text antialiased against the base: never a bevel's grey or white.
                    QVERIFY2(qBlue(pixel) <= qBlue(base) && qRed(pixel) >= qRed(base),
                             qPrintable(QColor(pixel).name()));
                    full = full || pixel == text;
                }
            // At least one pixel has the pure text colour, so ink is not empty when its edges are
            // read below. The centring check compares doubled centres: a difference of 4 means two
            // pixels.
            QVERIFY(full);
            // Antialiasing may reach one pixel left of where the text starts.
            QVERIFY2(ink.left() >= section + 19 && ink.left() <= section + 23,
                     qPrintable(QString::number(ink.left() - section)));
            // Vertically centred within a pixel or two.
            QVERIFY(qAbs((ink.top() + ink.bottom()) - (image.height() - 1)) <= 4);
        }
    }
};

// Supplies a main() with a QApplication, which the widgets and pixmaps need.
QTEST_MAIN(TestStyleTree)
#include "tst_styletree.moc"
