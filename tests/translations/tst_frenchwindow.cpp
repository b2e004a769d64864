// The window built after the French translators are installed, as the program does at start on
// a French desktop: its menus, tool tips and dialogs, the player's texts and Qt's own.
#include "FakeOpener.h"
#include "PlaylistFixture.h"

#include <DlgAbout.h>
#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QtTest>
#include <ZButton.h>
#include <ZPLanguage.h>
#include <ZPMainWindow.h>

class TestFrenchWindow : public QObject
{
    Q_OBJECT

    PlaylistFixture f;

    ZButton* button(const char* name) const { return f.formButton(name); }

private slots:
    void initTestCase()
    {
        // Before the window exists: its texts are made when it is built.
        QCOMPARE(ZPLanguage::install(QStringLiteral("fr")), QStringLiteral("fr"));
        QVERIFY(f.setUp());
        f.window()->show();
    }

    void cleanupTestCase() { f.tearDown(); }

    void init() { QCOMPARE(f.reset(), QString()); }

    void menusSpeakFrench_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("menu");
        QTest::newRow("main menu")
            << "optionButton"
            << "Ouvrir des fichiers...[Lire un fichier|Lire une URL|Lire un dossier]|-|"
               "Liste de lecture[Ouvrir une liste de lecture|Enregistrer votre liste de "
               "lecture]|-|Informations sur le fichier|-|Paramètres[Afficher les astuces|"
               "Reprendre le dernier fichier là où il s'était arrêté]|Préférences…|-|"
               "Lecture[Lecture / Pause|Arrêt|Précédent|Suivant|Reculer de 5 secondes|"
               "Avancer de 5 secondes|Monter le volume|Baisser le volume|Couper le son|"
               "S'exercer sur ce fichier|-|"
               "Fenêtre de mixage|Panneau d'exercice|Fenêtre compacte]|-|Quitter Zabu Player";
        QTest::newRow("help menu") << "helpButton"
                                   << "Aide de Zabu[Anglais|Français|En ligne]|"
                                      "Forum en ligne Zabu |Signaler un bogue|-|"
                                      "À propos de Zabu Player|Manuel";
    }

    void menusSpeakFrench()
    {
        QFETCH(QString, button);
        QFETCH(QString, menu);
        QVERIFY(this->button(qPrintable(button)));
        QCOMPARE(menuShapeOfButton(this->button(qPrintable(button))), menu);
    }

    void toolTipsSpeakFrench()
    {
        const QList<QPair<const char*, QString>> tips = {{"playButton", "Lecture"},
                                                         {"stopButton", "Arrêt"},
                                                         {"optionButton", "Menu principal"},
                                                         {"miniButton", "Passer en mode compact"}};
        for (const auto& [name, tip] : tips) {
            QVERIFY2(button(name), name);
            QCOMPARE(button(name)->toolTip(), tip);
        }
    }

    // The player's caption on Qt's file dialog, whose own buttons and labels come from Qt's
    // translation.
    void fileDialogSpeaksFrench()
    {
        QStringList texts;
        f.inspect = [&texts](const ZModal::Request& request) {
            texts << request.title;
            if (request.dialog)
                for (const QAbstractButton* b : request.dialog->findChildren<QAbstractButton*>())
                    if (!b->text().isEmpty())
                        texts << b->text();
        };
        QCOMPARE(
            chooseFromButton(button("optionButton"), {"Ouvrir des fichiers...", "Lire un fichier"}),
            QString());
        f.inspect = nullptr;
        QVERIFY2(!texts.isEmpty(), "no file dialog was asked for");
        QCOMPARE(texts.first(), QStringLiteral("Ouvrir des fichiers"));
        QVERIFY2(texts.contains(QStringLiteral("Annuler")), qPrintable(texts.join(" | ")));
    }

    // F1 opens the manual in the language the player speaks, not the system's.
    void f1OpensTheManualOfTheLanguageInUse()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const FakeOpener desktop;
        QVERIFY(desktop.isValid());
        f.window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f.window()));
        QTest::keyClick(f.window(), Qt::Key_F1);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.opened().size(), 1, 10000);
        QLocale::setDefault(QLocale::system());
        QCOMPARE(QFileInfo(QUrl(desktop.opened().first()).toLocalFile()).fileName(),
                 QString("player_doc_fr.pdf"));
        QCOMPARE(f.messages(), QStringList());
    }

    // About names the language it is shown in.
    void aboutNamesTheLanguage()
    {
        QStringList labels;
        f.inspect = [&labels](const ZModal::Request& request) {
            if (request.dialog)
                for (const QLabel* label : request.dialog->findChildren<QLabel*>())
                    labels << label->text();
        };
        QCOMPARE(chooseFromButton(button("helpButton"), {"À propos de Zabu Player"}), QString());
        f.inspect = nullptr;
        QVERIFY2(labels.contains(QStringLiteral("Langue\u00a0: FR")),
                 qPrintable(labels.join(" | ")));
    }
};

QTEST_MAIN(TestFrenchWindow)
#include "tst_frenchwindow.moc"
