#include <QProcess>
#include <QtTest>

namespace {
struct Run
{
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString output;
};

// The probe's functions in this order, stdout and stderr together.
Run runProbe(const QStringList& functions, const QString& setting = QString())
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!setting.isEmpty())
        environment.insert(setting, "1");
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(ZABU_CONNECTION_PROBE, functions);
    Run run;
    if (!probe.waitForFinished(30000))
        return run;
    run.status = probe.exitStatus();
    run.exitCode = probe.exitCode();
    run.output = QString::fromLocal8Bit(probe.readAll());
    return run;
}

QString failLine(const QString& function, const QString& warning)
{
    return "FAIL!  : ConnectionProbe::" + function + "() connection not made: " + warning;
}
} // namespace

// Every test program fails a test function on Qt's warning that a connection was not made, as
// seen in the probe program, which carries the same check.
class TestConnectionWarnings : public QObject
{
    Q_OBJECT

private slots:
    void failsTheFunctionAndGoesOn_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("warning");
        QTest::newRow("misspelt slot")
            << "wrongSlot"
            << "QObject::connect: No such slot ConnectionProbe::noSuchSlot()";
        QTest::newRow("misspelt signal")
            << "wrongSignal"
            << "QObject::connect: No such signal ConnectionProbe::noSuchSignal()";
        QTest::newRow("null receiver")
            << "nullReceiver"
            << "QObject::connect(ConnectionProbe, Unknown): invalid nullptr parameter";
        QTest::newRow("spy on a missing signal") << "spyOnMissingSignal"
                                                 << "QSignalSpy: No such signal: 'noSuchSignal()'";
    }

    void failsTheFunctionAndGoesOn()
    {
        QFETCH(QString, function);
        QFETCH(QString, warning);
        const Run run = runProbe({function, "otherWarning"});
        QCOMPARE(run.status, QProcess::NormalExit);
        QVERIFY2(run.output.contains(failLine(function, warning)), qPrintable(run.output));
        QVERIFY2(run.output.contains("PASS   : ConnectionProbe::otherWarning()"),
                 qPrintable(run.output));
        QCOMPARE(run.exitCode, 1);
    }

    void letsExpectedAndOtherWarningsPass_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("ignored by pattern") << "expectedByPattern";
        QTest::newRow("ignored by text") << "expectedByText";
        QTest::newRow("not about a connection") << "otherWarning";
    }

    void letsExpectedAndOtherWarningsPass()
    {
        QFETCH(QString, function);
        const Run run = runProbe({function});
        QCOMPARE(run.status, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    }

    // What a function expected (and QtTest reports as not received) does not excuse the next.
    void expectationsEndWithTheirFunction()
    {
        const Run run = runProbe({"expectedButNotSent", "wrongSlot"});
        QCOMPARE(run.status, QProcess::NormalExit);
        QVERIFY2(run.output.contains(failLine(
                     "wrongSlot", "QObject::connect: No such slot ConnectionProbe::noSuchSlot()")),
                 qPrintable(run.output));
        QCOMPARE(run.exitCode, 2);
    }

    // Before QtTest runs a function there is no test to fail: the program stops, saying why.
    void stopsTheProgramOutsideTests()
    {
        const Run run = runProbe({"otherWarning"}, "ZABU_PROBE_BEFORE_TESTS");
        QCOMPARE(run.status, QProcess::CrashExit);
        QVERIFY2(run.output.contains("connection not made: QObject::connect: No such slot "
                                     "ConnectionProbe::noSuchSlot()"),
                 qPrintable(run.output));
        QVERIFY2(!run.output.contains("PASS   : ConnectionProbe::otherWarning()"),
                 qPrintable(run.output));
    }
};

QTEST_GUILESS_MAIN(TestConnectionWarnings)
#include "tst_connectionwarnings.moc"
