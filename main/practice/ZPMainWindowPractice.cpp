// The practice side of the main window: the panel, the keys' commands, the loop on the time
// slider and the tempo the remote control sets.
#include "IZPAction.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPMixWindowPlacement.h"
#include "ZPPracticeEdit.h"
#include "ZPPracticePanel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <ZCtrlFile.h>
#include <ZSliderTime.h>
#include <ZSong.h>
#include <cmath>

namespace {
constexpr double TempoStep = 0.01;
constexpr int SemitoneCents = 100;
} // namespace

double ZPMainWindow::lengthSeconds() const
{
    const ZSong* song = m_zOFile ? m_zOFile->song() : nullptr;
    return song && song->rate() > 0 ? double(song->frames()) / song->rate() : 0.0;
}

bool ZPMainWindow::changePractice(const std::function<void(ZPractice&)>& edit)
{
    if (!m_zOFile || !m_zOFile->song())
        return false;
    ZPractice practice = m_zOFile->practice();
    edit(practice);
    m_zOFile->setPractice(practice);
    return true;
}

void ZPMainWindow::practise(Practice change)
{
    namespace E = ZPPracticeEdit;
    const double here = positionMs() / 1000.0;
    const double length = lengthSeconds();
    // Taps are counted while the panel shows "no beat" too: that is how a beat comes in.
    const double tapped = change == Practice::Tap ? m_tapTempo.tap() : 0.0;
    changePractice([&](ZPractice& p) {
        switch (change) {
        case Practice::SetA:
            p = E::withA(p, here, length);
            break;
        case Practice::SetB:
            p = E::withB(p, here, length);
            break;
        case Practice::ClearLoop:
            p = E::withoutLoop(p);
            break;
        case Practice::AEarlier:
            p = E::nudgedA(p, -E::NudgeSeconds, length);
            break;
        case Practice::ALater:
            p = E::nudgedA(p, E::NudgeSeconds, length);
            break;
        case Practice::BEarlier:
            p = E::nudgedB(p, -E::NudgeSeconds, length);
            break;
        case Practice::BLater:
            p = E::nudgedB(p, E::NudgeSeconds, length);
            break;
        case Practice::Slower:
            p = E::withTempoPercent(p, E::tempoPercent(p) - 1);
            break;
        case Practice::Faster:
            p = E::withTempoPercent(p, E::tempoPercent(p) + 1);
            break;
        case Practice::PlainTempo:
            p = E::withTempoPercent(p, 100);
            break;
        case Practice::PitchDown:
            p = E::withPitchCents(p, E::pitchCents(p) - SemitoneCents);
            break;
        case Practice::PitchUp:
            p = E::withPitchCents(p, E::pitchCents(p) + SemitoneCents);
            break;
        case Practice::Click:
            p.click = !p.click;
            break;
        case Practice::CountIn:
            p.countIn = !p.countIn;
            break;
        case Practice::Tap:
            if (tapped >= ZPractice::MinBpm && tapped <= ZPractice::MaxBpm)
                p.bpm = std::round(tapped * 10.0) / 10.0;
            break;
        }
    });
}

void ZPMainWindow::switchPracticePanel()
{
    if (m_practicePanel && m_practicePanel->isVisible()) {
        m_practicePanel->hide();
        return;
    }
    if (!m_practicePanel) {
        m_practicePanel = new ZPPracticePanel(m_action, this);
        m_action->addShortcuts(m_practicePanel, IZPAction::InMixWindows);
    }
    m_practicePanel->setFile(m_zOFile);
    m_practicePanel->setSongName(m_zOFile ? songName() : QString());
    m_practicePanel->adjustSize();
    // Wholly on the screen, below the main window or beside the mix window it was asked from.
    QWidget* opener = QApplication::activeWindow();
    m_practicePanel->show();
    ZPMixWindowPlacement::place(m_practicePanel, opener ? opener : this, this);
    m_practicePanel->raise();
    m_practicePanel->activateWindow();
}

ZPMainWindow::TempoRange ZPMainWindow::tempoRange() const
{
    if (!m_zOFile || !m_zOFile->song())
        return {};
    return {ZPractice::MinTempo, ZPractice::MaxTempo};
}

double ZPMainWindow::tempo() const
{
    return m_zOFile ? m_zOFile->practice().tempo : 1.0;
}

void ZPMainWindow::setTempo(double tempo)
{
    const TempoRange range = tempoRange();
    if (!(tempo >= range.minimum && tempo <= range.maximum))
        return;
    // In the panel's steps, so that it shows what was asked.
    const int percent = int(std::lround(tempo * 100.0));
    changePractice([percent](ZPractice& p) { p = ZPPracticeEdit::withTempoPercent(p, percent); });
}

void ZPMainWindow::showLoopMarks()
{
    const double length = lengthSeconds();
    const ZPractice practice = m_zOFile ? m_zOFile->practice() : ZPractice();
    const auto fraction = [length](double seconds) {
        return seconds >= 0.0 && length > 0.0 ? seconds / length : -1.0;
    };
    ui->timeSlider->setMarks(fraction(practice.loopFrom), fraction(practice.loopTo));
}

void ZPMainWindow::loopMenu(double fraction, const QPoint& global)
{
    const double length = lengthSeconds();
    if (length <= 0.0)
        return;
    const double at = fraction * length;
    QMenu menu;
    menu.addAction(tr("Loop from here (A)"), this, [this, at, length] {
        changePractice([&](ZPractice& p) { p = ZPPracticeEdit::withA(p, at, length); });
    });
    menu.addAction(tr("Loop to here (B)"), this, [this, at, length] {
        changePractice([&](ZPractice& p) { p = ZPPracticeEdit::withB(p, at, length); });
    });
    menu.addAction(m_action->getAction(IZPAction::LoopClear));
    menu.addSeparator();
    menu.addAction(m_action->getAction(IZPAction::PracticePanel));
    menu.exec(global);
}
