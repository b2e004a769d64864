// The output device chosen in the preferences, heard where it is heard: a PulseAudio daemon of
// the test's own with two null sinks, both recorded while a short tone plays. The chosen sink's
// recording holds the tone and the other one is silent, for ordinary files (Phonon) and for
// multitrack files (the engine's SDL device).
#include "PlaylistFixture.h"
#include "PulseSink.h"

#include <PlayerParams.h>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>
#include <ZPMainWindow.h>
#include <cstdlib>

namespace {
constexpr int PlayTimeout = 20000;
constexpr double ToneSeconds = 1.5;
// 16-bit peaks: a tone at the player's volume is far above the first, silence below the second.
constexpr int HeardPeak = 3000;
constexpr int SilentPeak = 64;
const QStringList Sinks = {"left", "right"};

int peak(const QByteArray& recording)
{
    const auto* samples = reinterpret_cast<const qint16*>(recording.constData());
    int loudest = 0;
    for (int i = 0; i < recording.size() / 2; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest;
}
} // namespace

class TestOutputDevice : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    PulseSink m_pulse{Sinks};
    QMap<QString, QString> m_files; // kind -> its tone

    ZPMainWindow* window() { return f.window(); }
    bool playing() { return window()->status() == ZPMainWindow::Status::Playing; }

    // Chooses the device in the preferences as a user does: the choice of this name opened
    // from the options menu, moved with the arrow keys until it shows the device, then OK.
    QString chooseDevice(const QString& choice, const QString& device)
    {
        QString failure = "no preferences window";
        f.inspect = [&](const ZModal::Request& request) {
            if (request.kind != ZModal::Kind::Dialog || request.title != "Preferences")
                return;
            request.dialog->show();
            auto* combo = request.dialog->findChild<QComboBox*>(choice);
            if (!combo) {
                failure = "no " + choice;
                return;
            }
            QStringList offered;
            for (int i = 0; i < combo->count(); ++i)
                offered << combo->itemText(i);
            for (int i = 0; i < combo->count() && combo->currentText() != device; ++i)
                QTest::keyClick(combo, Qt::Key_Down);
            if (combo->currentText() != device) {
                failure = device + " is not among " + offered.join(", ");
                return;
            }
            auto* ok = request.dialog->findChild<QDialogButtonBox*>("buttonBox")
                           ->button(QDialogButtonBox::Ok);
            QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
            failure.clear();
            f.answers.prepend(request.dialog->result());
        };
        const QString chosen =
            chooseFromButton(window()->findChild<QWidget*>("optionButton"), {"Preferences…"});
        f.inspect = nullptr;
        return chosen.isEmpty() ? failure : chosen;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.isolate());
        QString why;
        QVERIFY2(m_pulse.start(&why), qPrintable(why));
        // Both back ends choose their sound system when they first open it.
        qputenv("PHONON_GST_AUDIOSINK", "pulsesink");
        qputenv("SDL_AUDIODRIVER", "pulseaudio");
        QVERIFY(f.window());
        window()->show();
        m_files["ordinary"] = f.makeTone("tone.ogg", ToneSeconds);
        m_files["multitrack"] = f.makeMultitrack("tone.zabu", ToneSeconds, "Tone", "Test");
        for (const QString& file : m_files)
            QVERIFY(!file.isEmpty());
    }

    void cleanupTestCase() { f.tearDown(); }

    void init() { QCOMPARE(f.reset(), QString()); }

    void theChosenSinkAloneHearsTheTone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("sink");
        for (const QString& sink : Sinks) {
            QTest::newRow(qPrintable("ordinary " + sink)) << "ordinary"
                                                          << "ordinaryOutput" << sink;
            QTest::newRow(qPrintable("multitrack " + sink)) << "multitrack"
                                                            << "multitrackOutput" << sink;
        }
    }

    void theChosenSinkAloneHearsTheTone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, choice);
        QFETCH(QString, sink);
        QCOMPARE(chooseDevice(choice, sink), QString());
        const QString other = Sinks.value(1 - Sinks.indexOf(sink));
        SinkRecorder chosen(m_pulse, sink);
        SinkRecorder elsewhere(m_pulse, other);
        QString why;
        QVERIFY2(chosen.start(&why) && elsewhere.start(&why), qPrintable(why));
        f.setPlaylist({m_files[kind]}, 0);
        f.playRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(playing(), PlayTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!playing(), PlayTimeout);
        const int heard = peak(chosen.stop());
        const int leaked = peak(elsewhere.stop());
        QVERIFY2(heard > HeardPeak,
                 qPrintable(QString("%1 heard a peak of %2").arg(sink).arg(heard)));
        QVERIFY2(leaked < SilentPeak,
                 qPrintable(QString("%1 heard a peak of %2").arg(other).arg(leaked)));
    }
};

QTEST_MAIN(TestOutputDevice)
#include "tst_outputdevice.moc"
