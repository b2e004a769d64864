#include "ZPPracticePanel.h"

#include "IZPAction.h"
#include "ZPPracticeEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <ZCtrlFile.h>
#include <ZDecibelText.h>
#include <ZFocusRing.h>
#include <ZSliderTime.h>
#include <ZStyleTime.h>
#include <cmath>

namespace {
// The skin's greys, its lit green for values and what is on, on the mix windows' black.
const char* const SkinSheet = R"(
ZPPracticePanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3A3D43,
                                              stop:1 #17181B); }
QWidget#practiceControls, QLabel#practiceNone { background: #16171A; border: 1px solid #070708;
                                                 border-radius: 6px; }
QLabel { color: #D0D4DA; background: transparent; border: none; }
QLabel[caption="true"] { font-size: 9px; font-weight: bold; }
QLabel[value="true"] { color: #99FF00; background: #0A1006; border: 1px solid #070708;
                       border-radius: 2px; padding: 1px 4px; }
QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #34373D,
                                          stop:1 #1D1E22);
              color: #B4B9C1; border: 1px solid #070708; border-radius: 4px; padding: 2px 7px; }
QToolButton:hover { color: #FFFFFF; }
QToolButton:pressed { background: #3C6600; color: #99FF00; }
QCheckBox { color: #D0D4DA; }
QCheckBox::indicator { width: 10px; height: 10px; border: 1px solid #B4B9C1; border-radius: 2px;
                       background: #070708; }
QCheckBox::indicator:checked { background: #99FF00; border-color: #99FF00; }
QSpinBox { background: #0A1006; color: #99FF00; border: 1px solid #070708; padding: 1px 2px; }
)";

constexpr int SliderWidth = 258; // the skin's groove
constexpr int SliderHeight = 12;

QString secondsText(double seconds)
{
    if (seconds < 0.0)
        return QStringLiteral("–");
    const qint64 hundredths = std::llround(seconds * 100.0);
    return QStringLiteral("%1:%2.%3")
        .arg(hundredths / 6000)
        .arg((hundredths / 100) % 60, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// Semitones and cents, each with its sign: "+2 st", "−1 st −50 ct".
QString pitchText(int cents)
{
    const auto signedNumber = [](int n) {
        return (n > 0   ? QStringLiteral("+")
                : n < 0 ? QStringLiteral("−")
                        : QString()) +
               QString::number(std::abs(n));
    };
    const int semitones = cents / 100;
    const int rest = cents % 100;
    QString text = ZPPracticePanel::tr("%1 st").arg(signedNumber(semitones));
    if (rest != 0)
        text += QLatin1Char(' ') + ZPPracticePanel::tr("%1 ct").arg(signedNumber(rest));
    return text;
}
} // namespace

ZPPracticePanel::ZPPracticePanel(IZPAction* actions, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_actions(actions)
{
    setObjectName(QStringLiteral("practicePanel"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QLatin1String(SkinSheet));
    QFont small(font());
    small.setPixelSize(11);
    setFont(small);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 10);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("practiceTitle"));
    m_title->setProperty("caption", true);
    outer->addWidget(m_title);
    m_none = new QLabel(tr("The practice tools work on multitrack and stem files, and on a file "
                           "chosen with \"Practise this file\"."));
    m_none->setObjectName(QStringLiteral("practiceNone"));
    m_none->setWordWrap(true);
    outer->addWidget(m_none);
    m_controls = new QWidget;
    m_controls->setObjectName(QStringLiteral("practiceControls"));
    m_controls->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_controls);
    auto* grid = new QGridLayout(m_controls);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    int row = 0;

    m_tempo =
        slider("tempoSlider", ZPPracticeEdit::MinTempoPercent, ZPPracticeEdit::MaxTempoPercent, 1);
    m_tempo->setAccessibleName(tr("Tempo"));
    m_tempoText = valueLabel("tempoText");
    auto* tempoRow = new QHBoxLayout;
    tempoRow->addWidget(actionButton(QStringLiteral("−"), IZPAction::Slower, "slowerButton"));
    tempoRow->addWidget(m_tempo);
    tempoRow->addWidget(actionButton(QStringLiteral("+"), IZPAction::Faster, "fasterButton"));
    tempoRow->addWidget(actionButton(tr("100 %"), IZPAction::PlainTempo, "plainTempoButton"));
    grid->addWidget(caption(tr("Tempo")), row, 0);
    grid->addLayout(tempoRow, row, 1);
    grid->addWidget(m_tempoText, row++, 2);

    m_semitones = slider("pitchSlider", -ZPPracticeEdit::MaxPitchCents / 100,
                         ZPPracticeEdit::MaxPitchCents / 100, 1);
    m_semitones->setAccessibleName(tr("Pitch in semitones"));
    m_cents = new QSpinBox;
    m_cents->setObjectName(QStringLiteral("centsBox"));
    m_cents->setAccessibleName(tr("Pitch in cents"));
    m_cents->setRange(-99, 99);
    m_cents->setSuffix(tr(" ct"));
    m_pitchText = valueLabel("pitchText");
    auto* pitchRow = new QHBoxLayout;
    pitchRow->addWidget(actionButton(QStringLiteral("−"), IZPAction::PitchDown, "pitchDownButton"));
    pitchRow->addWidget(m_semitones);
    pitchRow->addWidget(actionButton(QStringLiteral("+"), IZPAction::PitchUp, "pitchUpButton"));
    pitchRow->addWidget(m_cents);
    grid->addWidget(caption(tr("Pitch")), row, 0);
    grid->addLayout(pitchRow, row, 1);
    grid->addWidget(m_pitchText, row++, 2);

    m_aText = valueLabel("loopAText");
    m_bText = valueLabel("loopBText");
    auto* loopRow = new QHBoxLayout;
    loopRow->addWidget(actionButton(tr("Set A"), IZPAction::LoopSetA, "setAButton"));
    loopRow->addWidget(
        actionButton(QStringLiteral("◂"), IZPAction::LoopAEarlier, "aEarlierButton"));
    loopRow->addWidget(m_aText);
    loopRow->addWidget(actionButton(QStringLiteral("▸"), IZPAction::LoopALater, "aLaterButton"));
    loopRow->addSpacing(10);
    loopRow->addWidget(actionButton(tr("Set B"), IZPAction::LoopSetB, "setBButton"));
    loopRow->addWidget(
        actionButton(QStringLiteral("◂"), IZPAction::LoopBEarlier, "bEarlierButton"));
    loopRow->addWidget(m_bText);
    loopRow->addWidget(actionButton(QStringLiteral("▸"), IZPAction::LoopBLater, "bLaterButton"));
    loopRow->addStretch();
    grid->addWidget(caption(tr("Loop")), row, 0);
    grid->addLayout(loopRow, row, 1);
    grid->addWidget(actionButton(tr("Clear"), IZPAction::LoopClear, "clearLoopButton"), row++, 2);

    m_beatText = valueLabel("beatText");
    m_beatsPerBar = new QSpinBox;
    m_beatsPerBar->setObjectName(QStringLiteral("beatsPerBarBox"));
    m_beatsPerBar->setAccessibleName(tr("Beats per bar"));
    m_beatsPerBar->setRange(1, 16);
    m_beatsPerBar->setSuffix(tr(" per bar"));
    m_countIn = new QCheckBox(tr("Count-in"));
    m_countIn->setObjectName(QStringLiteral("countInBox"));
    auto* beatRow = new QHBoxLayout;
    beatRow->addWidget(actionButton(tr("Tap"), IZPAction::TapTempo, "tapButton"));
    beatRow->addWidget(m_beatText);
    beatRow->addWidget(m_beatsPerBar);
    beatRow->addStretch();
    beatRow->addWidget(m_countIn);
    grid->addWidget(caption(tr("Beat")), row, 0);
    grid->addLayout(beatRow, row++, 1);

    m_click = new QCheckBox(tr("Click"));
    m_click->setObjectName(QStringLiteral("clickBox"));
    // The level as the strips have it: tenths of a dB, the arrows by 1 dB.
    m_clickLevel = slider("clickLevelSlider", -240, 60, 10);
    m_clickLevel->setAccessibleName(tr("Click level"));
    m_clickLevelText = valueLabel("clickLevelText");
    auto* clickRow = new QHBoxLayout;
    clickRow->addWidget(m_click);
    clickRow->addWidget(m_clickLevel);
    clickRow->addStretch();
    grid->addWidget(caption(tr("Click")), row, 0);
    grid->addLayout(clickRow, row, 1);
    grid->addWidget(m_clickLevelText, row++, 2);

    connect(m_tempo, &ZSliderTime::sliderMoved, this, [this] {
        const int percent = m_tempo->sliderPosition();
        change([percent](ZPractice& p) { p = ZPPracticeEdit::withTempoPercent(p, percent); });
    });
    const auto pitchEdited = [this] {
        const int cents = m_semitones->sliderPosition() * 100 + m_cents->value();
        change([cents](ZPractice& p) { p = ZPPracticeEdit::withPitchCents(p, cents); });
    };
    connect(m_semitones, &ZSliderTime::sliderMoved, this, pitchEdited);
    connect(m_cents, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, pitchEdited] {
        if (!m_showing)
            pitchEdited();
    });
    connect(m_beatsPerBar, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int beats) {
        if (!m_showing)
            change([beats](ZPractice& p) { p.beatsPerBar = beats; });
    });
    connect(m_click, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing)
            change([on](ZPractice& p) { p.click = on; });
    });
    connect(m_countIn, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing)
            change([on](ZPractice& p) { p.countIn = on; });
    });
    connect(m_clickLevel, &ZSliderTime::sliderMoved, this, [this] {
        const int level = m_clickLevel->sliderPosition();
        change([level](ZPractice& p) { p.clickLevel = level; });
    });

    new ZFocusRing(this);
    setSongName(QString());
    setFile(nullptr);
}

QToolButton* ZPPracticePanel::actionButton(const QString& text, int actionId, const char* name)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    QAction* action = m_actions->getAction(actionId);
    // The action's text names what a short label or a sign only hints at, with its key.
    QString tip = action->text();
    if (!action->shortcut().isEmpty())
        tip += QStringLiteral(" (%1)").arg(action->shortcut().toString(QKeySequence::NativeText));
    button->setToolTip(tip);
    button->setAccessibleName(action->text());
    connect(button, &QToolButton::clicked, action, [action] { action->trigger(); });
    return button;
}

ZSliderTime* ZPPracticePanel::slider(const char* name, int minimum, int maximum, int singleStep)
{
    auto* slider = new ZSliderTime;
    slider->setObjectName(QLatin1String(name));
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(singleStep);
    slider->setPageStep(singleStep * 10);
    slider->setFixedSize(SliderWidth, SliderHeight);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setCursor(Qt::PointingHandCursor);
    slider->installEventFilter(this);
    auto* style = new ZStyleTime;
    style->setParent(slider); // a widget does not own the style it is given
    slider->setStyle(style);
    return slider;
}

bool ZPPracticePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The arrows are a focused slider's own, before the main window's seek keys, which reach
    // its tool windows too.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<ZSliderTime*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                           key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (arrow && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QLabel* ZPPracticePanel::valueLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setProperty("value", true);
    // Room for the longest text it shows, "B 59:59.99", so that a value never jumps or clips.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("B 59:59.99")) +
                           14);
    return label;
}

QLabel* ZPPracticePanel::caption(const QString& text)
{
    // Engraved as the main window's panels name theirs.
    auto* label = new QLabel(text.toUpper());
    label->setProperty("caption", true);
    return label;
}

void ZPPracticePanel::setSongName(const QString& name)
{
    m_songName = name;
    setWindowTitle(name.isEmpty() ? tr("Practice") : tr("Practice · %1").arg(name));
    m_title->setText(windowTitle().toUpper());
}

void ZPPracticePanel::setFile(ZCtrlFile* file)
{
    if (m_file)
        disconnect(m_file, nullptr, this, nullptr);
    m_file = file;
    if (m_file) {
        connect(m_file, &ZCtrlFile::practiceChanged, this, &ZPPracticePanel::showFile);
        connect(m_file, &ZObjFile::opened, this, &ZPPracticePanel::showFile);
        connect(m_file, &ZObjFile::closed, this, &ZPPracticePanel::showFile);
    }
    showFile();
}

void ZPPracticePanel::showFile()
{
    const bool practised = m_file && m_file->song();
    m_none->setVisible(!practised);
    m_controls->setEnabled(practised);
    showPractice(practised ? m_file->practice() : ZPractice());
}

void ZPPracticePanel::change(const std::function<void(ZPractice&)>& edit)
{
    if (m_showing || !m_file || !m_file->song())
        return;
    ZPractice practice = m_file->practice();
    edit(practice);
    m_file->setPractice(practice);
    // A change the file turns down (or makes no change of) puts the controls back.
    showPractice(m_file->practice());
}

void ZPPracticePanel::showPractice(const ZPractice& practice)
{
    m_showing = true;
    const int percent = ZPPracticeEdit::tempoPercent(practice);
    m_tempo->setValue(percent);
    m_tempoText->setText(tr("%1 %").arg(percent));
    m_tempo->setValueText(m_tempoText->text());
    const int cents = ZPPracticeEdit::pitchCents(practice);
    m_semitones->setValue(cents / 100);
    m_cents->setValue(cents % 100);
    m_pitchText->setText(pitchText(cents));
    m_semitones->setValueText(m_pitchText->text());
    m_aText->setText(QStringLiteral("A ") + secondsText(practice.loopFrom));
    m_bText->setText(QStringLiteral("B ") + secondsText(practice.loopTo));
    m_beatText->setText(practice.hasBeat() ? tr("%1 BPM").arg(practice.bpm, 0, 'f', 1)
                                           : tr("no beat"));
    m_beatsPerBar->setValue(practice.beatsPerBar);
    m_click->setChecked(practice.click);
    m_countIn->setChecked(practice.countIn);
    m_clickLevel->setValue(practice.clickLevel);
    m_clickLevelText->setText(ZDecibelText::of(practice.clickLevel / 10.0));
    m_clickLevel->setValueText(m_clickLevelText->text());
    m_showing = false;
}
