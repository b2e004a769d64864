#ifndef ZPPREFERENCES_H
#define ZPPREFERENCES_H

#include <QDialog>
#include <QStringList>

class PlayerParams;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;

// The preferences window: the output device of each back end, resume, gapless playback, the
// mixes kept per multitrack file, the language and the tips at start. It shows the settings as they
// are stored and writes them on Apply or OK (Cancel leaves them), tells applied() for the player to
// follow them at once, and failed() when the settings file could not be written; OK then keeps the
// window open. GUI thread.
class ZPPreferences : public QDialog
{
    Q_OBJECT
public:
    // The devices each back end offers, by name; "System default" comes first in both.
    ZPPreferences(PlayerParams* params, const QStringList& ordinaryDevices,
                  const QStringList& multitrackDevices, QWidget* parent);

    int exec() override;

signals:
    void applied();
    void failed(const QString& what, const QString& which, const QString& why);

private:
    QComboBox* deviceChoice(const char* name, const QStringList& devices, const QString& stored);
    QCheckBox* check(const char* name, const QString& text, bool checked);
    // True when the settings were written.
    bool apply();

    PlayerParams* m_params;
    QComboBox* m_ordinaryOutput;
    QComboBox* m_multitrackOutput;
    QCheckBox* m_resume;
    QCheckBox* m_gapless;
    QCheckBox* m_keepMixes;
    QComboBox* m_language;
    QCheckBox* m_tips;
    QDialogButtonBox* m_buttons;
};

#endif
