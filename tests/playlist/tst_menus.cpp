#include "FakeOpener.h"
#include "PlaylistFixture.h"
#include "UrlCatcher.h"

#include <DlgAbout.h>
#include <IZPAction.h>
#include <PlayerParams.h>
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QtTest>
#include <ZPMainWindow.h>
#include <ZPlayList.h>
#include <ZToolsQT.h>
#include <ZWinTips.h>

namespace {
// Runs open, which shows a menu and waits for it; describes the menu and closes it.
QString popUpShape(const std::function<void()>& open)
{
    // Remains the result when no menu is up as the timer fires, so the failed comparison says so.
    QString result = "no menu";
    // Has to be queued before open(): the menu runs its own event loop, and only that loop can
    // fire the timer while open() is blocked. The lambda writes to a local variable, so open()
    // must not return before the menu has closed.
    QTimer::singleShot(0, [&result] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        result = menuShape(menu);
        // Ends the menu's event loop; without it open() would never return.
        menu->close();
    });
    open();
    return result;
}
} // namespace

// The action table, the window's menus, the help entries and the tips window.
class TestMenus : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    UrlCatcher m_urls;

    PlayerParams* params() { return f.params(); }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        // Handlers are registered by scheme: "file" catches the help documents, the other two the
        // web pages.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, &m_urls, "open");
        f.window()->show();
    }

    void cleanupTestCase()
    {
        // The handlers belong to the whole process, so they are removed while m_urls still exists.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        f.tearDown();
    }

    void init()
    {
        f.requests.clear();
        m_urls.urls.clear();
    }

    void actionTable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        // The position in this array is the id given to getAction(): "French" is 2, "Show tips" is
        // 25. An action added in the middle shifts all ids after it, and the loop bound of 26 has
        // to follow the length. Texts are compared exactly, including the space that ends "Zabu
        // Online Forum ".
        const char* texts[] = {"Load an audio file",
                               "Zabu Online Forum ",
                               "French",
                               "English",
                               "Online",
                               "About Zabu Player",
                               "Bug Report",
                               "Quit Zabu Player",
                               "Save your Zabumix",
                               "Load an Zabumix",
                               "Open a Playlist",
                               "Save your Playlist",
                               "New Playlist (clear)",
                               "Add file(s)",
                               "Add folder",
                               "Play file",
                               "Play url",
                               "Play folder",
                               "View file info",
                               "Remove item(s)",
                               "Play item",
                               "Sort list by title",
                               "Sort list by pathname",
                               "Sort list by artist",
                               "Reset Params",
                               "Show tips"};
        for (int id = 0; id < 26; ++id)
            QTest::newRow(texts[id]) << id << QString(texts[id]);
    }

    void actionTable()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        IZPAction one(nullptr);
        IZPAction other(nullptr);
        QAction* action = one.getAction(id);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QVERIFY(action->icon().isNull());
        QCOMPARE(one.getAction(id), action);
        QVERIFY(other.getAction(id) != action);
        QCOMPARE(other.getAction(id)->text(), text);
    }

    // The resume entry of Parameters carries the setting's check mark and turns it over, also
    // after the setting changed elsewhere (Reset Params).
    void resumeEntryIsTheSetting()
    {
        const QString entry = "Resume the last file where it stopped";
        auto* options = f.window()->findChild<QWidget*>("optionButton");
        QVERIFY(options);
        const auto shownChecked = [&]() -> QString {
            QString shown = "no menu";
            QTimer::singleShot(0, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QAction* parameters = menu ? menuEntry(menu, "Parameters") : nullptr;
                QAction* resume = parameters && parameters->menu()
                                      ? menuEntry(parameters->menu(), entry)
                                      : nullptr;
                shown = !resume                  ? "no entry"
                        : !resume->isCheckable() ? "not checkable"
                        : resume->isChecked()    ? "checked"
                                                 : "unchecked";
                closePopups();
            });
            QTest::mouseClick(options, Qt::LeftButton, Qt::NoModifier, options->rect().center());
            return shown;
        };
        params()->setResume(true);
        QCOMPARE(shownChecked(), QString("checked"));
        QCOMPARE(chooseFromButton(options, {"Parameters", entry}), QString());
        QVERIFY(!params()->getResume());
        QCOMPARE(shownChecked(), QString("unchecked"));
        params()->clear();
        QCOMPARE(shownChecked(), QString("checked"));
        QCOMPARE(chooseFromButton(options, {"Parameters", entry}), QString());
        QVERIFY(!params()->getResume());
        QCOMPARE(chooseFromButton(options, {"Parameters", entry}), QString());
        QVERIFY(params()->getResume());
    }

    void everyHolderTriggersTheSameSlot()
    {
        IZPAction one(nullptr);
        auto* other = new IZPAction(f.window());
        for (IZPAction* holder : {&one, other}) {
            // Set again in each round, so an empty folder afterwards proves that this holder's
            // action did the reset.
            params()->setAddDir("/somewhere");
            holder->getAction(IZPAction::ResetParams)->trigger();
            QVERIFY(params()->getAddDir().isEmpty());
        }
        delete other;
        // An id outside the table gives null rather than some default action.
        QVERIFY(!one.getAction(99));
    }

    void addresses()
    {
        IZPAction actions(nullptr);
        actions.getAction(IZPAction::BugReport)->trigger();
        actions.getAction(IZPAction::Forums)->trigger();
        actions.getAction(IZPAction::HelpOnline)->trigger();
        QCOMPARE(m_urls.urls.size(), 3);
        // Decoded in full, so that the comparison with plain text does not depend on which
        // characters were percent-encoded.
        const QString report = m_urls.urls[0].toString(QUrl::FullyDecoded);
        QVERIFY2(report.endsWith("ZabuPlayer_Win." + params()->getVersion()), qPrintable(report));
        QVERIFY(report.startsWith(params()->getMakerSite() + "/beta/bug_report.php?software="));
        QCOMPARE(m_urls.urls[1], QUrl(params()->getForumSite()));
        QCOMPARE(m_urls.urls[2],
                 QUrl(params()->getMakerSite() + "/beta/doc/player/ZabuPlayerDoc.htm"));
    }

    void helpDocuments()
    {
        const QString folder = QCoreApplication::applicationDirPath() + "/resources";
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"player_doc_fr.pdf", "player_doc_en.pdf"}) {
            QFile file(folder + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const FakeOpener desktop;
        QVERIFY(desktop.isValid());
        IZPAction actions(nullptr);
        actions.getAction(IZPAction::HelpFrench)->trigger();
        actions.getAction(IZPAction::HelpEnglish)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(desktop.opened().size(), 2, 10000);
        QDir(folder).removeRecursively();
        // The two openers run side by side: either may note its document first.
        QStringList opened;
        for (const QString& uri : desktop.opened())
            opened << QUrl(uri).toLocalFile();
        opened.sort();
        QCOMPARE(opened,
                 QStringList({folder + "/player_doc_en.pdf", folder + "/player_doc_fr.pdf"}));
        QVERIFY(f.messages().isEmpty());
    }

    void aboutBox()
    {
        bool about = false;
        // The type is checked while the dialog is being shown; afterwards the pointer in the
        // recorded request may no longer be valid.
        f.inspect = [&about](const ZModal::Request& request) {
            about = qobject_cast<DlgAbout*>(request.dialog) != nullptr;
        };
        IZPAction actions(nullptr);
        actions.getAction(IZPAction::About)->trigger();
        // The lambda refers to the local variable about and init() does not reset inspect, so it
        // must not outlive this test.
        f.inspect = nullptr;
        QCOMPARE(f.requests.size(), 1);
        QCOMPARE(f.requests[0].kind, ZModal::Kind::Dialog);
        QVERIFY(about);
        // The holder was built without a parent, yet the box belongs to the main window.
        QCOMPARE(f.requests[0].parent, f.window());
    }

    void tipsSwitchWantTip()
    {
        // Starts from false, so that the true below can only come from showTips().
        params()->setWantTips(false);
        f.window()->showTips();
        QVERIFY(params()->wantTips());
        auto* tips = f.window()->findChild<ZWinTips*>();
        QVERIFY(tips);
        QVERIFY(tips->isVisible());
        QVERIFY(!tips->isModal());
        QCOMPARE(tips->size(), QSize(406, 306));
        QVERIFY(tips->windowFlags().testFlag(Qt::FramelessWindowHint));
        auto* box = tips->findChild<QCheckBox*>();
        QVERIFY(box);
        // The box has the opposite sense of the setting: ticked means no more tips.
        box->setChecked(true);
        QVERIFY(!params()->wantTips());
        box->setChecked(false);
        QVERIFY(params()->wantTips());
        // Left ticked for the close, to show that closing does not switch the tips on again.
        box->setChecked(true);
        tips->close();
        // The closed window is deleted later from the event loop, so the check has to keep events
        // running until it is gone.
        QTRY_VERIFY(!f.window()->findChild<ZWinTips*>());
        QVERIFY(!params()->wantTips());
    }

    void contextMenus()
    {
        ZPlayList* view = f.view();
        view->show();
        f.setPlaylist({f.makeTone("a.ogg", 1), f.makeTone("b.ogg", 1)});
        const QPoint onRow = view->visualRect(view->model()->index(1, 0)).center();
        const QPoint below(5, view->viewport()->height() - 2);
        QString overRow, overNothing;
        overRow = popUpShape([&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, onRow, view->mapToGlobal(onRow));
            QApplication::sendEvent(view->viewport(), &event);
        });
        overNothing = popUpShape([&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, below, view->mapToGlobal(below));
            QApplication::sendEvent(view->viewport(), &event);
        });
        QCOMPARE(overRow, QString("Play item|Practise this file|Remove item(s)|-|View file info"));
        QCOMPARE(overNothing,
                 QString("Sort[Sort list by title|Sort list by pathname|Sort list by artist]|-|"
                         "Open a Playlist|-|Save your Playlist|-|New Playlist (clear)"));
    }
};

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
