#include <QSignalSpy>
#include <QtTest>

// Faults for tst_connectionwarnings to run one by one; each function passes where no check
// watches the connections.
class ConnectionProbe : public QObject
{
    Q_OBJECT
public:
    ConnectionProbe()
    {
        if (qEnvironmentVariableIsSet("ZABU_PROBE_BEFORE_TESTS"))
            connect(this, SIGNAL(objectNameChanged(QString)), this, SLOT(noSuchSlot()));
    }

private slots:
    void wrongSlot()
    {
        QObject sender;
        QVERIFY(!connect(&sender, SIGNAL(objectNameChanged(QString)), this, SLOT(noSuchSlot())));
    }

    void wrongSignal()
    {
        QObject receiver;
        QVERIFY(!connect(this, SIGNAL(noSuchSignal()), &receiver, SLOT(deleteLater())));
    }

    void nullReceiver()
    {
        QObject* receiver = nullptr;
        QVERIFY(!connect(this, &QObject::objectNameChanged, receiver, &QObject::deleteLater));
    }

    void spyOnMissingSignal()
    {
        QSignalSpy spy(this, SIGNAL(noSuchSignal()));
        QVERIFY(!spy.isValid());
    }

    void expectedByPattern()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such slot .*::noSuchSlot"));
        QVERIFY(!connect(this, SIGNAL(objectNameChanged(QString)), this, SLOT(noSuchSlot())));
    }

    // A warning whose text names no place in the source (debug builds add it to SLOT()'s).
    void expectedByText()
    {
        QTest::ignoreMessage(
            QtWarningMsg, "QObject::connect(ConnectionProbe, Unknown): invalid nullptr parameter");
        QObject* receiver = nullptr;
        QVERIFY(!connect(this, &QObject::objectNameChanged, receiver, &QObject::deleteLater));
    }

    void expectedButNotSent()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such slot"));
    }

    void otherWarning() { qWarning("a warning about something else"); }
};

QTEST_GUILESS_MAIN(ConnectionProbe)
#include "probe.moc"
