#include "WindowReset.h"
#include "ZPTestFiles.h"

#include <PlayerParams.h>
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZPMainWindow.h>

// The mix menu and the improvise button of the main window.
class TestMix : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    QString m_demo;
    WindowReset m_reset;

    ZPMainWindow* window() { return ZPMainWindow::getInstance(); }
    ZButton* button(const char* name) { return window()->findChild<ZButton*>(name); }

    struct MenuSeen
    {
        QStringList texts; // "-" for a separator
        QString checked;
        bool shown = false;
    };

    // Opens the mix menu; while it is up, records it and triggers the entry named choose.
    MenuSeen openMixMenu(const QString& choose)
    {
        MenuSeen seen;
        // Owned here, so that it cannot fire after this call when no menu came up.
        QTimer timer;
        timer.setSingleShot(true);
        // Runs while mix() is still on the stack, so the captured references to locals stay valid.
        connect(&timer, &QTimer::timeout, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            seen.shown = true;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                seen.texts << (action->isSeparator() ? QString("-") : action->text());
                if (action->isChecked())
                    seen.checked = action->text();
                if (action->text() == choose)
                    chosen = action;
            }
            // Closing first lets the menu's event loop end; the choice takes effect through the
            // action's own signal.
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        // Started before mix() is called: a zero timeout fires only once an event loop runs, which
        // is the menu's.
        timer.start(0);
        QMetaObject::invokeMethod(window(), "mix");
        return seen;
    }

    ZCtrlFile* openDemo()
    {
        // The opened file is picked up from the argument of this signal. A null result means that
        // the load failed or that no file was announced.
        QSignalSpy spy(window(), SIGNAL(newZOFile(ZCtrlFile*)));
        if (!window()->load(m_demo, true, false) || spy.isEmpty())
            return nullptr;
        return spy.last().at(0).value<ZCtrlFile*>();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        ZPTestFiles::isolateSettings(m_home.path());
        // Without this registration the spy in openDemo() could not store the pointer argument.
        qRegisterMetaType<ZCtrlFile*>("ZCtrlFile*");
        ZModal::setAnswerer([](const ZModal::Request&) { return QVariant(int(QMessageBox::Ok)); });
        m_demo = m_home.filePath("demo.zabu");
        QVERIFY(QFile::copy(ZABU_DEMO, m_demo));
        QVERIFY(window());
    }

    void cleanupTestCase() { ZModal::clearAnswerer(); }

    void init() { QCOMPARE(m_reset.toStart(window()), QString()); }

    void noMenuWithoutMultitrackFile() { QVERIFY(!openMixMenu(QString()).shown); }

    void choosingAMixChecksItAndNamesTheTree()
    {
        ZCtrlFile* file = openDemo();
        QVERIFY(file);
        const QStringList mixes = file->getMixNames();
        QVERIFY(mixes.size() >= 2);

        MenuSeen first = openMixMenu(mixes.at(1));
        QVERIFY(first.shown);
        QCOMPARE(first.checked, mixes.first());
        QCOMPARE(first.texts.mid(0, 2), QStringList({mixes.first(), "-"}));
        QCOMPARE(first.texts.mid(first.texts.size() - 4),
                 QStringList({"-", "Load an Zabumix", "Save your Zabumix", "Export this mix…"}));
        auto* tree = window()->findChild<ZCheckableTreeView*>();
        QCOMPARE(tree->model()->headerData(0, Qt::Horizontal).toString(), mixes.at(1));

        const MenuSeen second = openMixMenu(QString());
        QCOMPARE(second.checked, mixes.at(1));

        // Opened again, the file comes back with the mix it was left with; unless the listener
        // turned that off, then it starts on its default mix again.
        QVERIFY(openDemo());
        QCOMPARE(openMixMenu(QString()).checked, mixes.at(1));
        window()->getParams()->setKeepMixes(false);
        QVERIFY(openDemo());
        QCOMPARE(openMixMenu(QString()).checked, mixes.first());
    }

    void checkedImproviseGlidesTheLevels()
    {
        ZCtrlFile* file = openDemo();
        QVERIFY(file);
        QSignalSpy moved(file, &ZObjFile::levelChanged);
        QSignalSpy finished(file, &ZObjFile::improvizeFinished);
        button("improviseButton")->setChecked(true);
        QMetaObject::invokeMethod(window(), "improvise");
        // wait() counts only signals that arrive after it is called, here for up to 10 seconds.
        QVERIFY(finished.wait(10000));
        QVERIFY(!moved.isEmpty());
        button("improviseButton")->setChecked(false);
    }
};

QTEST_MAIN(TestMix)
#include "tst_mix.moc"
