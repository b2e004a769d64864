// The mix menu of the open multitrack file, its mix windows and the improvise button.
#include "IZPAction.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPMixWindowPlacement.h"

#include <QAction>
#include <QMenu>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZLevelMeterFeed.h>
#include <ZModal.h>
#include <ZPUiMix.h>
#include <ZPUiTableMix.h>
#include <ZPWdgMix.h>
#include <memory>

void ZPMainWindow::mix()
{
    if (!m_zOFile)
        return;
    const QStringList names = m_zOFile->getMixNames();
    qDeleteAll(m_mixActions);
    m_mixActions.clear();
    for (const QString& name : names) {
        auto* action = new QAction(name, this);
        action->setCheckable(true);
        connect(action, SIGNAL(triggered()), this, SLOT(setMixFile()));
        m_mixActions << action;
    }
    if (m_mixActions.isEmpty())
        return;
    // The check mark names what the engine plays; a mix it does not list leaves the first one
    // checked.
    const int current = names.indexOf(m_zOFile->currentMix());
    m_mixActions.at(current > 0 ? current : 0)->setChecked(true);

    const std::unique_ptr<QMenu> menu(new QMenu);
    menu->addAction(m_mixActions.first());
    menu->addSeparator();
    for (int i = 1; i < m_mixActions.size(); ++i)
        menu->addAction(m_mixActions.at(i));
    menu->addSeparator();
    menu->addAction(m_action->getAction(IZPAction::LoadMix));
    menu->addAction(m_action->getAction(IZPAction::SaveMix));
    menu->addAction(m_action->getAction(IZPAction::ExportMix));
    ui->mixButton->setMenu(menu.get());
    ui->mixButton->showMenu();
    ui->mixButton->setMenu(nullptr);
}

void ZPMainWindow::setMixFile()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action || !m_zOFile)
        return;
    m_zOFile->setCurrentMix(action->text());
    showCurrentMix();
}

void ZPMainWindow::showCurrentMix()
{
    const QString playing = m_zOFile ? m_zOFile->currentMix() : QString();
    m_skinOptions.mixName = playing.isEmpty() ? tr("Default Mix") : playing;
    m_trackTree->setSkinOptions(m_skinOptions);
}

void ZPMainWindow::improvise()
{
    // The button may be pressed before any multitrack file was opened.
    if (ui->improviseButton->isChecked() && m_zOFile)
        m_zOFile->improvize();
}

void ZPMainWindow::mixVolume(const QString& eltName)
{
    if (!m_zOFile)
        return;
    if (!m_zOFile->canMixTracks()) {
        showMixVolumeOff(); // the click that brought us here checked it
        ZModal::warning(this, tr("Track Mixing"), tr("This action is blocked by artist."),
                        QMessageBox::Ok);
        return;
    }
    ZPWdgMix* window = m_mixWindows.value(eltName);
    if (!window) {
        auto* table = new ZPUiTableMix(this, Qt::Tool);
        table->associateElement(m_zOFile, eltName);
        connect(table, SIGNAL(newTableMix(QString)), this, SLOT(mixVolume(QString)));
        window = new ZPWdgMix(table, this);
        window->setObjectName(QStringLiteral("mixFrame"));
        connect(window, SIGNAL(isClose(QString)), table, SIGNAL(newTableMix(QString)));
        window->setScrollStyle(getScrollStyle());
        window->setFileName(songName());
        // Parented to the window: it polls the player only while the window is shown.
        auto* meters = new ZLevelMeterFeed(m_audioFilePlayer, window);
        for (const QString& element : table->elements())
            meters->addMeter(element, table->strip(element)->meter());
        m_action->addShortcuts(window, IZPAction::InMixWindows);
        // The practice tools are a right click away from the faders.
        window->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(window, &QWidget::customContextMenuRequested, window, [this, window](QPoint at) {
            QMenu menu;
            menu.addAction(m_action->getAction(IZPAction::PracticePanel));
            menu.exec(window->mapToGlobal(at));
        });
        window->show();
        auto* opener = qobject_cast<QWidget*>(sender());
        ZPMixWindowPlacement::place(window, opener ? opener->window() : this, this);
        // Ready for the keys: the strips' own, and the mix window's shortcuts.
        window->activateWindow();
        table->focusStrip(0);
        m_mixWindows.insert(eltName, window);
        showGroupWindow(eltName, true);
        return;
    }
    showMixVolumeOff();
    m_mixWindows.remove(eltName);
    showGroupWindow(eltName, false);
    const QStringList children =
        eltName.isEmpty() ? m_zOFile->getTopElement() : m_zOFile->getSubElt(eltName);
    for (const QString& child : children) {
        if (m_mixWindows.contains(child))
            mixVolume(child);
    }
    const bool hadFocus = window->isActiveWindow();
    window->hide();
    // Maybe called from the window's own close event.
    window->deleteLater();
    // The keys go back to the window the mixing began from.
    if (hadFocus && isVisible())
        activateWindow();
}

void ZPMainWindow::switchMixWindow()
{
    ui->mixVolumeButton->click();
}

void ZPMainWindow::changeFocusedStrip(StripChange change)
{
    if (!m_zOFile)
        return;
    for (ZPWdgMix* window : qAsConst(m_mixWindows)) {
        if (!window->isActiveWindow())
            continue;
        const QString element = window->table()->focusedElement();
        if (element.isEmpty())
            return;
        // The keys do what the strip's buttons do.
        if (change == StripChange::Mute)
            window->table()->switchMute(element);
        else
            window->table()->switchSolo(element);
        return;
    }
}

void ZPMainWindow::showMixVolumeOff()
{
    ui->mixVolumeButton->setIcon(QIcon(QStringLiteral(":/Design/Buttons/MxVolOff")));
    ui->mixVolumeButton->setChecked(false);
}

void ZPMainWindow::showGroupWindow(const QString& eltName, bool shown)
{
    for (ZPWdgMix* window : qAsConst(m_mixWindows))
        window->table()->setGroupShown(eltName, shown);
}

void ZPMainWindow::closeMixWindows()
{
    const QList<ZPWdgMix*> windows = m_mixWindows.values();
    m_mixWindows.clear();
    qDeleteAll(windows);
    if (!windows.isEmpty())
        showMixVolumeOff();
}
