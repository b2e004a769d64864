/*
 * Compares ZPItemDeleg with a plain QItemDelegate by painting both into images and looking at the
 * pixels. The model is rebuilt before each test with a text row and a checkable row. paintWith()
 * renders one index under fixed conditions, and inkBox() reduces an image to the area that was
 * drawn on.
 */
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>
#include <ZPItemDeleg.h>

namespace {
// Covers x 30 to 129 and y 20 to 43. The white margin around it inside the image lets the tests
// see paint that leaves the item.
const QRect itemRect(30, 20, 100, 24);

QImage paintWith(const QAbstractItemDelegate& delegate, const QModelIndex& index)
{
    QImage image(200, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = itemRect;
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Text, Qt::black);
    delegate.paint(&painter, option, index);
    return image;
}

// The smallest rectangle around every pixel that is not white.
QRect inkBox(const QImage& image)
{
    // Starts null; uniting a null rectangle with a pixel gives that pixel, so an untouched image
    // yields an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

class TestItemDeleg : public QObject
{
    Q_OBJECT
    QStandardItemModel m_model;

private slots:
    void init()
    {
        m_model.clear();
        m_model.appendRow(new QStandardItem("text"));
        // Has no text, so the check box is what gets drawn in this row.
        auto* checkable = new QStandardItem();
        checkable->setCheckable(true);
        checkable->setCheckState(Qt::Checked);
        m_model.appendRow(checkable);
    }

    void fixedHeight()
    {
        ZPItemDeleg delegate;
        QItemDelegate plain;
        QStyleOptionViewItem option;
        const QModelIndex text = m_model.index(0, 0);
        // The width follows the base class, while the height is 20 whatever the base suggests.
        QCOMPARE(delegate.sizeHint(option, text), QSize(plain.sizeHint(option, text).width(), 20));
    }

    void withoutLineColourPaintsLikeTheBase()
    {
        ZPItemDeleg delegate;
        QItemDelegate plain;
        // With no line colour set, the images must agree pixel by pixel.
        QCOMPARE(paintWith(delegate, m_model.index(0, 0)), paintWith(plain, m_model.index(0, 0)));
    }

    void lineUnderTheItem()
    {
        ZPItemDeleg delegate;
        delegate.setLineColor(Qt::red);
        const QImage image = paintWith(delegate, m_model.index(0, 0));
        // This is 20 + 24 - 1 = 43. The red line runs from x 30 to 130, one more than the item's
        // last column 129; x 131 and the row y 44 must stay white.
        const int bottom = itemRect.bottom();
        // One pixel past the right edge, none below.
        for (int x = itemRect.left(); x <= itemRect.left() + itemRect.width(); ++x)
            QCOMPARE(image.pixel(x, bottom), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(itemRect.left() + itemRect.width() + 1, bottom), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(itemRect.left() + 5, bottom + 1), qRgb(255, 255, 255));
    }

    void checkBoxMovedUpAndLeft()
    {
        ZPItemDeleg delegate;
        QItemDelegate plain;
        const QModelIndex checkable = m_model.index(1, 0);
        const QRect moved = inkBox(paintWith(delegate, checkable));
        const QRect base = inkBox(paintWith(plain, checkable));
        // An empty box would make the comparisons below meaningless.
        QVERIFY(!base.isEmpty());
        // The item clips the box on its left edge; its other edges show the move.
        QCOMPARE(moved.bottomRight(), base.bottomRight() - QPoint(6, 4));
        QCOMPARE(moved.top(), base.top() - 4);
        QCOMPARE(moved.left(), itemRect.left());
    }
};

QTEST_MAIN(TestItemDeleg)
#include "tst_itemdeleg.moc"
