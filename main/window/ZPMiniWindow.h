#ifndef ZPMINIWINDOW_H
#define ZPMINIWINDOW_H

#include "ZPWindowDrag.h"

#include <QMainWindow>
#include <QPoint>
#include <optional>

class IZPAction;
class PlayerParams;
class ZTextBox;

namespace Ui {
class ZPMiniWindowClass;
}

// The player's compact mode: a small shaped window with the transport buttons, the time
// slider and the title. It holds no player state: each button does what its twin in the main
// window does (ZPMainWindow::perform), and it mirrors the main window's button states, time
// and title. It and the main window take turns: the main window's miniButton shows this one,
// its switchButton shows the main window again.
// Created by the host, hidden; the main window is created first if need be. GUI thread only.
class ZPMiniWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZPMiniWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~ZPMiniWindow() override;

    // At start: both windows where they stood at the last quit, and the one that showed then
    // shown.
    void showLastWindows();
    // To this window from the main one, or back.
    void switchWindows();
    // At quit: which window shows and where each stands.
    void saveWindows(PlayerParams* params) const;
    // Whether this window shows in the main window's place.
    bool isStandingIn() const { return m_compactMode; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void switchToMiniPL();
    void switchToMainPL();
    void setTitle(const QString& title);

private:
    void setButtonImages();
    void setSizesAndPositions();
    void connectToMainWindow();

    Ui::ZPMiniWindowClass* ui = nullptr;
    ZTextBox* m_titleBox = nullptr;
    IZPAction* m_action = nullptr;
    ZPWindowDrag m_drag{this};
    // Where each window stood when it was last hidden for the other: some window managers
    // place a window shown again anew, so each goes back there itself.
    std::optional<QPoint> m_mainAt;
    std::optional<QPoint> m_compactAt;
    // The user's last switch was to this window; a quit that closes it first keeps that.
    bool m_compactMode = false;
};

#endif
