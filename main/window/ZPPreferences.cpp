#include "ZPPreferences.h"

#include "PlayerParams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <ZModal.h>

namespace {
// The language codes the settings take, with their names as speakers of each write them.
struct Language
{
    const char* code;
    const char* name;
};
const Language languages[] = {{"en", "English"}, {"fr", "Français"}};
} // namespace

ZPPreferences::ZPPreferences(PlayerParams* params, const QStringList& ordinaryDevices,
                             const QStringList& multitrackDevices, QWidget* parent)
    : QDialog(parent), m_params(params)
{
    setWindowTitle(tr("Preferences"));
    using Output = PlayerParams::Output;
    m_ordinaryOutput =
        deviceChoice("ordinaryOutput", ordinaryDevices, params->getOutputDevice(Output::Ordinary));
    m_multitrackOutput = deviceChoice("multitrackOutput", multitrackDevices,
                                      params->getOutputDevice(Output::Multitrack));
    m_resume = check("resume", tr("&Resume the last file where it stopped"), params->getResume());
    m_gapless = check("gapless", tr("&Gapless playback (the next file starts without a pause)"),
                      params->getGapless());
    m_keepMixes = check("keepMixes",
                        tr("Multitrack files &keep their mix, levels and mutes when opened again"),
                        params->getKeepMixes());

    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("language"));
    m_language->addItem(tr("Follow the system"), QString());
    for (const Language& language : languages)
        m_language->addItem(QString::fromUtf8(language.name), QString::fromLatin1(language.code));
    m_language->setCurrentIndex(qMax(0, m_language->findData(params->getLanguage())));
    m_tips = check("tips", tr("Show the &tips at start"), params->tipsAtStart());

    auto* form = new QFormLayout;
    form->addRow(tr("&Ordinary files play through:"), m_ordinaryOutput);
    form->addRow(tr("&Multitrack files play through:"), m_multitrackOutput);
    auto* multitrackNote = new QLabel(tr("A new device for multitrack files is taken at the "
                                         "next start of playback."),
                                      this);
    multitrackNote->setWordWrap(true);
    form->addRow(QString(), multitrackNote);
    form->addRow(m_resume);
    form->addRow(m_gapless);
    form->addRow(m_keepMixes);
    form->addRow(tr("&Language:"), m_language);
    auto* languageNote = new QLabel(tr("The language applies at the next start."), this);
    languageNote->setObjectName(QStringLiteral("languageNote"));
    form->addRow(QString(), languageNote);
    form->addRow(m_tips);

    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            [this] { apply(); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        if (apply())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
}

int ZPPreferences::exec()
{
    return ZModal::exec(this);
}

QComboBox* ZPPreferences::deviceChoice(const char* name, const QStringList& devices,
                                       const QString& stored)
{
    auto* choice = new QComboBox(this);
    choice->setObjectName(QString::fromLatin1(name));
    choice->addItem(tr("System default"), QString());
    for (const QString& device : devices)
        choice->addItem(device, device);
    // A device chosen once and gone now (unplugged, sound server away) stays the choice.
    if (!stored.isEmpty() && !devices.contains(stored))
        choice->addItem(tr("%1 (not available)").arg(stored), stored);
    choice->setCurrentIndex(qMax(0, choice->findData(stored)));
    return choice;
}

QCheckBox* ZPPreferences::check(const char* name, const QString& text, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

bool ZPPreferences::apply()
{
    using Output = PlayerParams::Output;
    m_params->setOutputDevice(Output::Ordinary, m_ordinaryOutput->currentData().toString());
    m_params->setOutputDevice(Output::Multitrack, m_multitrackOutput->currentData().toString());
    m_params->setResume(m_resume->isChecked());
    m_params->setGapless(m_gapless->isChecked());
    m_params->setKeepMixes(m_keepMixes->isChecked());
    m_params->setLanguage(m_language->currentData().toString());
    m_params->setWantTips(m_tips->isChecked());
    // Followed at once either way; only the next start would lose them.
    emit applied();
    if (m_params->sync())
        return true;
    emit failed(tr("Cannot save the preferences"),
                QDir::toNativeSeparators(m_params->settingsPath()), m_params->writeError());
    return false;
}
