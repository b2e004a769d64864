#ifndef ZPMINIWINDOW_H
#define ZPMINIWINDOW_H

#include "ZPWindowDrag.h"

#include <QMainWindow>

class IZPAction;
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

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

protected:
    void closeEvent(QCloseEvent* event) override;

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
    bool m_placed = false;
};

#endif
