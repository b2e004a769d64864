#include "ZPUiMix.h"

#include "ZDecibelText.h"
#include "ZLevelMeter.h"
#include "ZMixPalette.h"
#include "ZSliderMix.h"
#include "ZStyleMix.h"

#include <QEvent>
#include <QLabel>
#include <ZButton.h>
#include <ZLevel.h>
#include <ZSkinPixmap.h>
#include <ZTextBox.h>

namespace {
// The skin asks for 8-point Tahoma. Where Tahoma is missing Qt falls back to the system's sans
// font; a pixel size keeps any of them within the skin's 10-pixel-high boxes.
constexpr int TextPixels = 8;

QFont stripFont(int weight)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(TextPixels);
    font.setWeight(weight);
    return font;
}
} // namespace

ZPUiMix::ZPUiMix(QWidget* parent) : QWidget(parent)
{
    setPalette(ZMixPalette::blackWindow());
    setFixedSize(100, 360);
    const QPalette labels = ZMixPalette::whiteText();

    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("mixBackground"));
    m_background->setGeometry(6, 7, 88, 285);
    m_background->setPixmap(ZSkinPixmap::load(QStringLiteral(":/Design/Sliders/MixBG")));

    m_button = new ZButton(this);
    m_button->setGeometry(33, 324, 32, 32);
    m_button->setIcon(QIcon(QStringLiteral(":/Design/Buttons/MxVolOff")));
    m_button->setIcons(QIcon(QStringLiteral(":/Design/Buttons/MxVolOff")),
                       QIcon(QStringLiteral(":/Design/Buttons/MxVolOver")),
                       QIcon(QStringLiteral(":/Design/Buttons/MxVolOn")));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setIconSize(QSize(34, 34));
    m_button->setCheckable(true);
    m_button->setAutoDefault(true);
    m_button->setObjectName(QStringLiteral("mixVolumeButton"));

    // Under the plate, mute on the left as on a desk.
    m_muteButton =
        makeSwitch(QStringLiteral("StripMute"), QStringLiteral("mixMuteButton"), {10, 296, 38, 24});
    m_soloButton =
        makeSwitch(QStringLiteral("StripSolo"), QStringLiteral("mixSoloButton"), {52, 296, 38, 24});

    // Made after the background, so that the slider goes before its style when the strip does.
    m_style = new ZStyleMix;
    m_style->setParent(this);
    m_slider = new ZSliderMix(0, m_background);
    m_slider->setObjectName(QStringLiteral("mixSlider"));
    m_slider->move(33, 33);
    m_slider->setStyle(m_style);
    m_slider->setValue(0);
    m_slider->setCursor(Qt::PointingHandCursor);
    m_slider->setRange(-240, 60);
    m_slider->setPageStep(1);

    // In the background's free column right of the scale, as tall as the slider.
    m_meter = new ZLevelMeter(ZLevelMeterColors(), m_background);
    m_meter->setObjectName(QStringLiteral("mixMeter"));
    m_meter->setGeometry(70, 33, 6, 208);

    m_nameBox = new ZTextBox(75, QString(), this);
    m_nameBox->setObjectName(QStringLiteral("mixName"));
    m_nameBox->setGeometry(12, 9, 75, 10);
    m_nameBox->setAlignment(Qt::AlignCenter);
    m_nameBox->setPalette(labels);
    m_nameBox->setFont(stripFont(QFont::Bold));

    m_valueLabel = new QLabel(this);
    m_valueLabel->setObjectName(QStringLiteral("mixValue"));
    m_valueLabel->setGeometry(38, 278, 24, 10);
    m_valueLabel->setAlignment(Qt::AlignCenter);
    m_valueLabel->setPalette(labels);
    m_valueLabel->setText(QString::number(m_slider->value()));
    m_slider->setValueText(ZDecibelText::of(m_slider->value() / 10.0));
    m_valueLabel->setFont(stripFont(QFont::Normal));
    m_valueLabel->installEventFilter(this);

    m_fromEngine = false;
    connect(m_button, SIGNAL(isClicked()), this, SLOT(isClicked_slot()));
    connect(m_muteButton, &ZButton::isClicked, this, [this] {
        showMuted(!m_muteButton->isChecked()); // undoes the click's own toggle
        emit muteClicked(elementName());
    });
    connect(m_soloButton, &ZButton::isClicked, this, [this] {
        showSoloed(!m_soloButton->isChecked());
        emit soloClicked(elementName());
    });
    connect(m_slider, SIGNAL(valueChanged(int)), this, SLOT(sliderMoved_slot(int)),
            Qt::DirectConnection);
    connect(m_slider, SIGNAL(valueChanged(int)), this, SLOT(setNum(int)));
    connect(m_slider, &ZSliderMix::neighbourAsked, this, &ZPUiMix::neighbourAsked);
}

ZButton* ZPUiMix::makeSwitch(const QString& image, const QString& objectName, const QRect& geometry)
{
    const QString path = QStringLiteral(":/Design/Buttons/") + image;
    auto* button = new ZButton(this);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setIcon(QIcon(path + QStringLiteral("Off")));
    button->setIcons(QIcon(path + QStringLiteral("Off")), QIcon(path + QStringLiteral("Over")),
                     QIcon(path + QStringLiteral("On")));
    button->setIconSize(geometry.size());
    button->setCursor(Qt::PointingHandCursor);
    button->setCheckable(true);
    // The fader keeps the Tab stops: M and S switch the focused strip from the keyboard.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void ZPUiMix::takeFocus()
{
    m_slider->setFocus(Qt::OtherFocusReason);
}

QString ZPUiMix::elementName() const
{
    return m_nameBox->text();
}

void ZPUiMix::setElementName(const QString& name)
{
    m_nameBox->setText(name);
    // The strip's controls carry the element's name: read alone, "-6 dB" would not say whose.
    m_slider->setAccessibleName(name);
    m_meter->setAccessibleName(tr("%1 level").arg(name));
    m_button->setAccessibleName(tr("Open the %1 mix window").arg(name));
    m_muteButton->setAccessibleName(tr("Mute %1").arg(name));
    m_soloButton->setAccessibleName(tr("Solo %1").arg(name));
    m_muteButton->setToolTip(tr("Mute %1 (M)").arg(name));
    m_soloButton->setToolTip(tr("Solo %1 (S): more solos add to what is heard").arg(name));
}

void ZPUiMix::setGroup(bool group)
{
    // Positions are fixed, so hiding the button moves nothing else.
    m_button->setVisible(group);
}

void ZPUiMix::setGroupShown(bool shown)
{
    m_button->setChecked(shown);
}

void ZPUiMix::showMuted(bool muted)
{
    m_muteButton->setChecked(muted);
}

void ZPUiMix::showSoloed(bool soloed)
{
    m_soloButton->setChecked(soloed);
}

void ZPUiMix::setValue(int value)
{
    // Without a change the slider sends no notice that would clear the flag again.
    if (qBound(m_slider->minimum(), value, m_slider->maximum()) == m_slider->value())
        return;
    // Must be set before the slider moves, because the slot reads it during the next call.
    m_fromEngine = true;
    m_slider->setValue(value);
}

void ZPUiMix::setNum(int value)
{
    m_valueLabel->setNum(value / 10.0);
    m_slider->setValueText(value <= ZLevel::Min ? ZDecibelText::silent()
                                                : ZDecibelText::of(value / 10.0));
}

void ZPUiMix::sliderMoved_slot(int value)
{
    if (m_fromEngine) {
        // Cleared after one notice, so the next change counts as the user's again.
        m_fromEngine = false;
        return;
    }
    emit sliderMoved(value, elementName());
}

void ZPUiMix::isClicked_slot()
{
    emit buttonIsCliked(elementName());
}

bool ZPUiMix::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_valueLabel && event->type() == QEvent::MouseButtonDblClick) {
        // The slider stays where it is; whoever receives the signal has to send the new level
        // through setValue.
        emit levelResetAsked(elementName());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
