// The real program picks its language at start: the desktop's locale, unless the stored choice
// says otherwise. Read where a user reads it, on a private X server: the main window's title
// and the About dialog opened from the help menu's last entry.
#include <PlayerSession.h>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <XDisplay.h>
#include <csignal>

namespace {
const QPoint helpButton(180 + 34 / 2, 375 + 34 / 2);
} // namespace

class TestLanguageChoice : public QObject
{
    Q_OBJECT

    XDisplay m_display;

private slots:
    void initTestCase()
    {
        for (const char* tool : {"Xvfb", "xdotool"})
            QVERIFY2(
                !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps").arg(tool)));
        const QString failure = m_display.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void startsInTheChosenLanguage_data()
    {
        // The locale's variables: LANG, or what outranks it (LC_ALL, then LC_MESSAGES), and the
        // list of languages in order of preference, LANGUAGE.
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QVariant>("stored"); // null: nothing stored
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("about");
        const QString french = "Aucun fichier chargé";
        const QString frenchAbout = "À propos de Zabu Player";
        const QString english = "No file loaded";
        const QString englishAbout = "About Zabu Player";
        const QStringList frenchDesktop = {"LANG=fr_FR.UTF-8"};
        const QStringList englishDesktop = {"LANG=en_US.UTF-8"};
        QTest::newRow("French desktop") << frenchDesktop << QVariant() << french << frenchAbout;
        QTest::newRow("French desktop, following it")
            << frenchDesktop << QVariant("") << french << frenchAbout;
        QTest::newRow("French desktop, English chosen")
            << frenchDesktop << QVariant("en") << english << englishAbout;
        QTest::newRow("English desktop") << englishDesktop << QVariant() << english << englishAbout;
        QTest::newRow("English desktop, French chosen")
            << englishDesktop << QVariant("fr") << french << frenchAbout;
        QTest::newRow("LC_ALL outranks LANG")
            << QStringList{"LANG=en_US.UTF-8", "LC_ALL=fr_CA.UTF-8"} << QVariant() << french
            << frenchAbout;
        QTest::newRow("LANGUAGE puts French first")
            << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=fr:en"} << QVariant() << french
            << frenchAbout;
        QTest::newRow("LANGUAGE puts English first")
            << QStringList{"LANG=fr_FR.UTF-8", "LANGUAGE=en_GB:fr"} << QVariant() << english
            << englishAbout;
        QTest::newRow("a language the player does not speak")
            << QStringList{"LANG=de_DE.UTF-8"} << QVariant() << english << englishAbout;
    }

    void startsInTheChosenLanguage()
    {
        QFETCH(QStringList, locale);
        QFETCH(QVariant, stored);
        QFETCH(QString, title);
        QFETCH(QString, about);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        if (!stored.isNull()) {
            QSettings settings(home.filePath("config/Zabu Media/Zabu Player.conf"),
                               QSettings::NativeFormat);
            settings.setValue("PlayerParams/Preferences/Language", stored);
        }
        QProcessEnvironment env = PlayerSession::onDisplay(home.path(), m_display.name());
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(name);
        for (const QString& variable : locale)
            env.insert(variable.section('=', 0, 0), variable.section('=', 1));

        ChildProcess player;
        player.setProcessEnvironment(env);
        player.setProcessChannelMode(QProcess::ForwardedChannels);
        player.start(ZABU_PLAYER, QStringList());
        QVERIFY(player.waitForStarted(10000));
        // xdotool matches bytes: ".+" stands for a letter outside ASCII.
        const QString anyTitle = "^(Aucun fichier charg.+|No file loaded)$";
        QTRY_VERIFY_WITH_TIMEOUT(m_display.windows(anyTitle).size() == 1, 20000);
        const QString window = m_display.windows(anyTitle).first();
        QCOMPARE(m_display.windowName(window), title);

        // The pointer away first: a move to where it stands already is never seen done.
        QVERIFY(m_display.run("xdotool", {"mousemove", "0", "0"}));
        const int shown = m_display.windows("").size();
        QVERIFY(m_display.click(window, helpButton));
        QTRY_VERIFY_WITH_TIMEOUT(m_display.windows("").size() > shown, 10000);
        // Up from the menu's top reaches its last entry (Manual), once more About above it.
        QVERIFY(m_display.key("Up"));
        QVERIFY(m_display.key("Up"));
        QVERIFY(m_display.key("Return"));
        const QString aboutTitle = "^(About|.+ propos de) Zabu Player$";
        QTRY_VERIFY_WITH_TIMEOUT(m_display.windows(aboutTitle).size() == 1, 10000);
        QCOMPARE(m_display.windowName(m_display.windows(aboutTitle).first()), about);
        QVERIFY(m_display.key("Escape"));

        ::kill(pid_t(player.processId()), SIGTERM);
        QVERIFY(player.waitForFinished(20000));
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "languagechoice.moc"
