#ifndef ZVIEWER_H
#define ZVIEWER_H

#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QUrl>

class QPixmap;
class QScrollArea;

// A stack of pages, each a picture or a web address, shown one at a time inside a scroll area.
// A web page is shown as its address on a button that opens it in the desktop's browser.
class ZViewer : public QStackedWidget
{
    Q_OBJECT

public:
    explicit ZViewer(QWidget* parent = nullptr);

    // index -1 (or past the end) appends a page; otherwise the page at index is replaced in place.
    // Both return the index of the page.
    int setImage(const QPixmap& pixmap, int index = -1);
    // size: the least size of the page, so a larger page scrolls; an invalid size fits the viewer.
    int setUrl(const QUrl& url, int index = -1, const QSize& size = QSize());
    using QStackedWidget::removeWidget;
    // Removes and deletes the page at index; nothing happens for an index out of range.
    void removeWidget(int index);
    // Style of the scroll bars of every page, present and future; not owned.
    void setScrollStyle(QStyle* style);

public slots:
    // Next and previous page, wrapping around at the ends.
    void nextView();
    void lastView();

private:
    int placePage(QWidget* content, int index);
    QScrollArea* newPage() const;
    void applyScrollStyle(QScrollArea* area) const;

    QPointer<QStyle> m_scrollStyle;
};

#endif
