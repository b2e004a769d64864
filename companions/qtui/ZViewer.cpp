#include "ZViewer.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {
QWidget* imageContent(const QPixmap& pixmap)
{
    auto* label = new QLabel;
    label->setObjectName("imageContent");
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(pixmap);
    label->setAccessibleName(ZViewer::tr("Picture"));
    return label;
}

QWidget* urlContent(const QUrl& url, const QSize& size)
{
    auto* card = new QWidget;
    card->setObjectName("urlContent");
    card->setAccessibleName(ZViewer::tr("Web page"));
    if (size.isValid())
        card->setMinimumSize(size);
    auto* column = new QVBoxLayout(card);
    column->addStretch();
    // Addresses are long: show them whole in the tool tip, elided on the card.
    auto* address = new QLabel(card);
    address->setObjectName("urlAddress");
    address->setAlignment(Qt::AlignCenter);
    address->setToolTip(url.toDisplayString());
    address->setText(
        address->fontMetrics().elidedText(url.toDisplayString(), Qt::ElideMiddle, 220));
    column->addWidget(address);
    auto* open = new QPushButton(ZViewer::tr("Open in the web browser"), card);
    open->setObjectName("openUrlButton");
    open->setToolTip(url.toDisplayString());
    open->setCursor(Qt::PointingHandCursor);
    QObject::connect(open, &QPushButton::clicked, card, [url] { QDesktopServices::openUrl(url); });
    column->addWidget(open, 0, Qt::AlignHCenter);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("QWidget#urlContent { background: #000000; }"
                       "QLabel#urlAddress { color: #CCCCCC; }"
                       "QPushButton#openUrlButton { color: #99FF00; background: #282828; border: "
                       "1px solid #3c5a14;"
                       " border-radius: 4px; padding: 4px 10px; }"
                       "QPushButton#openUrlButton:hover, QPushButton#openUrlButton:focus { "
                       "border-color: #99FF00; }"));
    column->addStretch();
    return card;
}
} // namespace

ZViewer::ZViewer(QWidget* parent) : QStackedWidget(parent) {}

int ZViewer::setImage(const QPixmap& pixmap, int index)
{
    return placePage(imageContent(pixmap), index);
}

int ZViewer::setUrl(const QUrl& url, int index, const QSize& size)
{
    return placePage(urlContent(url, size), index);
}

int ZViewer::placePage(QWidget* content, int index)
{
    if (index < 0 || index >= count()) {
        QScrollArea* area = newPage();
        area->setWidget(content);
        area->setAccessibleName(content->accessibleName());
        return addWidget(area);
    }
    auto* area = qobject_cast<QScrollArea*>(widget(index));
    if (!area) {
        // A page added through QStackedWidget's own API: swap it for one of ours.
        const bool wasCurrent = index == currentIndex();
        removeWidget(index);
        area = newPage();
        insertWidget(index, area);
        if (wasCurrent)
            setCurrentIndex(index);
    }
    // Replacing only the content keeps the page, so the current index and signals stay still.
    area->setWidget(content);
    area->setAccessibleName(content->accessibleName());
    return index;
}

QScrollArea* ZViewer::newPage() const
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignCenter);
    // A page is read, not operated: Tab goes to what it holds (a web page's button), and a
    // screen reader meets no nameless stop.
    area->setFocusPolicy(Qt::NoFocus);
    applyScrollStyle(area);
    return area;
}

// The base class only takes the page out of the stack, so it is deleted here, at once and with its
// content.
void ZViewer::removeWidget(int index)
{
    QWidget* page = widget(index);
    if (!page)
        return;
    QStackedWidget::removeWidget(page);
    delete page;
}

void ZViewer::setScrollStyle(QStyle* style)
{
    // Held in a QPointer: once the style is destroyed this reads null, and new pages fall back to
    // the application's style.
    m_scrollStyle = style;
    for (int i = 0; i < count(); ++i) {
        if (auto* area = qobject_cast<QScrollArea*>(widget(i)))
            applyScrollStyle(area);
    }
}

void ZViewer::applyScrollStyle(QScrollArea* area) const
{
    area->horizontalScrollBar()->setStyle(m_scrollStyle);
    area->verticalScrollBar()->setStyle(m_scrollStyle);
}

void ZViewer::nextView()
{
    // An empty stack would mean a division by zero. With three pages, index 2 leads to (2 + 1) % 3
    // = 0.
    if (count() > 0)
        setCurrentIndex((currentIndex() + 1) % count());
}

void ZViewer::lastView()
{
    // Adding count() keeps the left side from going negative: from index 0 of three pages, (0 - 1
    // + 3) % 3 = 2, where -1 % 3 would give -1.
    if (count() > 0)
        setCurrentIndex((currentIndex() - 1 + count()) % count());
}
