#ifndef ZTEXTBOX_H
#define ZTEXTBOX_H

#include <QLabel>
#include <QTimer>

// A one-line label of a given width. Text wider than the box scrolls to and fro (pausing at each
// end) while the box is visible; text that fits stands still and no timer runs.
class ZTextBox : public QLabel
{
    Q_OBJECT

public:
    ZTextBox(int width, const QString& text, QWidget* parent = nullptr);

    bool isScrolling() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Hides QLabel::setText so that a change is announced; the same text again is no change.
    void setText(const QString& text);

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void step();

private:
    int overflow() const;
    void updateScrolling();

    int m_width;
    QTimer m_timer;
    int m_offset = 0;
    int m_direction = 1;
    int m_pause = 0;
};

#endif
