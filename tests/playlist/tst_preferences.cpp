// The preferences window as a user meets it: opened from the options menu, each control changed
// through its own widget, then what is stored and what the player does about it. The settings
// file the window starts from comes from before the preferences existed.
#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>
#include <ZPMainWindow.h>
#include <ZPTransport.h>
#include <ZPlayList.h>

namespace {
constexpr int PlayTimeout = 20000;
const char* const PreferencesEntry = "Preferences…";

// The stored value of a key as the settings file on disk holds it.
QVariant storedKey(const QString& settingsPath, const QString& key)
{
    return QSettings(settingsPath, QSettings::IniFormat).value(key);
}
} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QStringList m_longTones;
    bool m_leftOpen = false; // by the button pressed last in the preferences

    ZPMainWindow* window() { return f.window(); }
    QWidget* optionButton() { return window()->findChild<QWidget*>("optionButton"); }

    // Opens the preferences from the options menu, lets act change the shown window, then
    // presses press. Empty when the window came and went that way, else what went wrong.
    QString throughPreferences(const std::function<void(QDialog*)>& act,
                               QDialogButtonBox::StandardButton press)
    {
        bool shown = false;
        f.inspect = [&](const ZModal::Request& request) {
            if (request.kind != ZModal::Kind::Dialog || request.title != "Preferences")
                return;
            shown = true;
            QDialog* dialog = request.dialog;
            dialog->show();
            // As the desktop makes a window that opens active: its keys are then its own, not
            // the shortcuts of the main window behind it.
            QApplication::setActiveWindow(dialog);
            act(dialog);
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            QPushButton* button = buttons ? buttons->button(press) : nullptr;
            if (button)
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            // What the window's own buttons left it at: closed by OK, open after Apply or a
            // failed OK (the answer then closes it as Escape would).
            m_leftOpen = dialog->isVisible();
            f.answers.prepend(m_leftOpen ? int(QDialog::Rejected) : dialog->result());
        };
        const QString chosen = chooseFromButton(optionButton(), {PreferencesEntry});
        f.inspect = nullptr;
        if (!chosen.isEmpty())
            return chosen;
        return shown ? QString() : QString("no preferences window");
    }

    // Whether the options menu shows the resume entry checked.
    QString resumeMark()
    {
        QString mark = "no menu";
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* parameters = menu ? menuEntry(menu, "Parameters") : nullptr;
            QAction* resume =
                parameters && parameters->menu()
                    ? menuEntry(parameters->menu(), "Resume the last file where it stopped")
                    : nullptr;
            mark = !resume ? "no entry" : resume->isChecked() ? "checked" : "unchecked";
            closePopups();
        });
        QTest::mouseClick(optionButton(), Qt::LeftButton, Qt::NoModifier,
                          optionButton()->rect().center());
        return mark;
    }

    bool playing() { return window()->status() == ZPMainWindow::Status::Playing; }

private slots:
    void initTestCase()
    {
        QVERIFY(f.isolate());
        // The settings of a player from before the preferences, in place before it starts.
        const QString settings = QDir(f.dir()).filePath("Zabu Media/Zabu Player.conf");
        QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
        const QString old =
            QString::fromLocal8Bit(qgetenv("ZABU_TEST_DATA")) + "/settings/before-preferences.conf";
        QFile::remove(settings);
        QVERIFY2(QFile::copy(old, settings), qPrintable(old));
        QVERIFY(f.window());
        QCOMPARE(f.params()->settingsPath(), settings);
        window()->show();
        // Longer than Phonon decodes ahead, so that it asks for what follows near the end.
        for (const char* name : {"first.ogg", "second.ogg"}) {
            m_longTones << f.makeTone(name, 25);
            QVERIFY(!m_longTones.last().isEmpty());
        }
    }

    void cleanupTestCase() { f.tearDown(); }

    void init() { QCOMPARE(f.reset(), QString()); }

    // What the old file holds is kept, what it lacks has its default, and looking writes
    // nothing.
    void anOldSettingsFileReadsWithTheDefaults()
    {
        QMap<QString, QString> shown;
        QCOMPARE(throughPreferences(
                     [&](QDialog* dialog) {
                         for (const char* name : {"resume", "gapless", "keepMixes", "tips"})
                             shown[name] =
                                 dialog->findChild<QCheckBox*>(name)->isChecked() ? "on" : "off";
                         for (const char* name : {"ordinaryOutput", "multitrackOutput", "language"})
                             shown[name] = dialog->findChild<QComboBox*>(name)->currentText();
                     },
                     QDialogButtonBox::Cancel),
                 QString());
        const QMap<QString, QString> expected = {{"resume", "off"},
                                                 {"gapless", "on"},
                                                 {"keepMixes", "on"},
                                                 {"tips", "off"},
                                                 {"ordinaryOutput", "System default"},
                                                 {"multitrackOutput", "System default"},
                                                 {"language", "Follow the system"}};
        QCOMPARE(shown, expected);
        QCOMPARE(f.params()->getLanguage(), QString());
        QVERIFY(f.params()->getGapless());
        QCOMPARE(f.params()->getLastVolume(), 55);
        f.params()->sync();
        QFile file(f.params()->settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("Preferences"));
    }

    // Each control through its widget, OK or Apply, and the key it writes; Cancel writes
    // nothing.
    void eachControlIsStored_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key"); // Qt::Key_Space for a check box, else the combo's key
        QTest::addColumn<int>("press");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("value");
        const int ok = QDialogButtonBox::Ok;
        QTest::newRow("resume") << "resume" << int(Qt::Key_Space) << ok
                                << "PlayerParams/States/Resume" << QVariant(true);
        QTest::newRow("gapless") << "gapless" << int(Qt::Key_Space) << ok
                                 << "PlayerParams/Preferences/Gapless" << QVariant(false);
        QTest::newRow("keep mixes") << "keepMixes" << int(Qt::Key_Space) << ok
                                    << "PlayerParams/Preferences/KeepMixes" << QVariant(false);
        QTest::newRow("tips") << "tips" << int(Qt::Key_Space) << ok << "PlayerParams/WantTip"
                              << QVariant(true);
        QTest::newRow("language") << "language" << int(Qt::Key_End) << ok
                                  << "PlayerParams/Preferences/Language" << QVariant("fr");
        QTest::newRow("apply") << "language" << int(Qt::Key_Down) << int(QDialogButtonBox::Apply)
                               << "PlayerParams/Preferences/Language" << QVariant("en");
        QTest::newRow("cancel") << "gapless" << int(Qt::Key_Space) << int(QDialogButtonBox::Cancel)
                                << "PlayerParams/Preferences/Gapless" << QVariant();
    }

    void eachControlIsStored()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, press);
        QFETCH(QString, stored);
        QFETCH(QVariant, value);
        QCOMPARE(throughPreferences(
                     [&](QDialog* dialog) {
                         auto* widget = dialog->findChild<QWidget*>(control);
                         QVERIFY(widget);
                         QTest::keyClick(widget, Qt::Key(key));
                     },
                     QDialogButtonBox::StandardButton(press)),
                 QString());
        QCOMPARE(storedKey(f.params()->settingsPath(), stored).toString(), value.toString());
    }

    // The resume choice and the menu's entry are one setting: each shows what the other set.
    void resumeFollowsInTheMenu()
    {
        const auto toggleResume = [](QDialog* dialog) {
            QTest::keyClick(dialog->findChild<QCheckBox*>("resume"), Qt::Key_Space);
        };
        QCOMPARE(resumeMark(), QString("unchecked"));
        QCOMPARE(throughPreferences(toggleResume, QDialogButtonBox::Ok), QString());
        QCOMPARE(resumeMark(), QString("checked"));
        QVERIFY(f.params()->getResume());
        QCOMPARE(throughPreferences(toggleResume, QDialogButtonBox::Ok), QString());
        QCOMPARE(resumeMark(), QString("unchecked"));
        QCOMPARE(chooseFromButton(optionButton(),
                                  {"Parameters", "Resume the last file where it stopped"}),
                 QString());
        bool shownOn = false;
        QCOMPARE(throughPreferences(
                     [&](QDialog* dialog) {
                         shownOn = dialog->findChild<QCheckBox*>("resume")->isChecked();
                     },
                     QDialogButtonBox::Cancel),
                 QString());
        QVERIFY(shownOn);
    }

    // Near the end of the first entry the next one is queued to follow without a gap; with
    // gapless playback off nothing is queued and the next entry starts after the end.
    void gaplessDecidesTheQueue_data()
    {
        QTest::addColumn<bool>("gapless");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void gaplessDecidesTheQueue()
    {
        QFETCH(bool, gapless);
        if (f.params()->getGapless() != gapless)
            QCOMPARE(throughPreferences(
                         [](QDialog* dialog) {
                             QTest::keyClick(dialog->findChild<QCheckBox*>("gapless"),
                                             Qt::Key_Space);
                         },
                         QDialogButtonBox::Ok),
                     QString());
        QCOMPARE(f.params()->getGapless(), gapless);
        auto* transport = window()->findChild<ZPTransport*>();
        QVERIFY(transport);
        QSignalSpy queued(transport, &ZPTransport::queuedStarted);
        f.setPlaylist(m_longTones, 0);
        f.playRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(playing() && window()->nowPlaying().lengthMs > 0 &&
                                     window()->positionMs() > 100,
                                 PlayTimeout);
        window()->seekTo(window()->nowPlaying().lengthMs - 1500);
        QTRY_VERIFY_WITH_TIMEOUT(f.view()->m_current == 1 && playing(), PlayTimeout);
        QCOMPARE(queued.count(), gapless ? 1 : 0);
        QCOMPARE(window()->nowPlaying().path, m_longTones[1]);
    }

    // A settings file that cannot be written is told through the error path, and OK keeps
    // the window open.
    void aFailedWriteIsReported()
    {
        const QString settings = f.params()->settingsPath();
        QFile::remove(settings);
        QVERIFY(QDir().mkpath(settings));
        const QString result = throughPreferences(
            [](QDialog* dialog) {
                QTest::keyClick(dialog->findChild<QCheckBox*>("tips"), Qt::Key_Space);
            },
            QDialogButtonBox::Ok);
        QDir(settings).removeRecursively();
        QCOMPARE(result, QString());
        QVERIFY(m_leftOpen);
        const QStringList shown = f.errorsShown();
        QCOMPARE(shown.size(), 1);
        const QStringList lines = shown[0].split('\n');
        QCOMPARE(lines.value(0), QString("Cannot save the preferences"));
        QCOMPARE(lines.value(1), QDir::toNativeSeparators(settings));
        QCOMPARE(lines.value(2), QString("is a directory"));
    }
};

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
