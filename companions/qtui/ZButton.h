#ifndef ZBUTTON_H
#define ZBUTTON_H

#include <QIcon>
#include <QPointer>
#include <QPushButton>

class QAction;

// A flat button that draws nothing but its image (the window's ZFocusRing marks its focus). It can
// carry three images (normal, mouse over, checked) and an activity test: while the test says no, a
// click neither toggles the button nor reaches isClicked() or the bound action.
class ZButton : public QPushButton
{
    Q_OBJECT

public:
    using ActiveFunc = bool (*)();
    static constexpr double DisabledOpacity = 0.3;

    explicit ZButton(QWidget* parent = nullptr);

    // Any of the three may be empty: that state then keeps the image set with setIcon.
    void setIcons(const QIcon& normal, const QIcon& mouseOver, const QIcon& checked);
    // Null means always active.
    void setActiveFunc(ActiveFunc func);
    // A click of an active button triggers action; null unbinds.
    void setAction(QAction* action);
    QAction* boundAction() const;
    bool isActive() const;

public slots:
    // Mirrors the checked state of another button (connect its stateChanged(bool) here).
    void setState(bool checked);

signals:
    void isClicked();
    void stateChanged(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override;

private slots:
    void clicked_slot();
    void toggled_slot(bool checked);

private:
    QIcon shownIcon() const;

    QIcon m_normal;
    QIcon m_mouseOver;
    QIcon m_checked;
    ActiveFunc m_activeFunc = nullptr;
    QPointer<QAction> m_action;
    bool m_hovered = false;
};

#endif
