// Exporting the mix being heard from the mix menu: the file holds what "zabu render" writes for
// the same levels, appears only when complete, and a cancel or a failure leaves nothing.
#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardPaths>
#include <QtTest>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZPMainWindow.h>
#include <cmath>
#include <sndfile.h>
#include <vector>

namespace {
// True only when the program starts, ends by itself within 60 seconds and exits with code 0; a
// program that cannot be started also gives false. Its output is forwarded to the test's own, so a
// failed tool explains itself in the log.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The defaults are also the result for a file that cannot be opened: format 0 and no samples, so a
// caller's comparison fails instead of reading missing data.
struct Decoded
{
    int channels = 0;
    int format = 0;
    std::vector<float> samples;
};

// Reads a whole sound file as interleaved floats, which lets files of different sample formats be
// compared value by value.
Decoded decode(const QString& path)
{
    Decoded d;
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return d;
    d.channels = info.channels;
    d.format = info.format;
    d.samples.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, d.samples.data(), info.frames);
    // The buffer was sized from the frame count in the header. Cutting it to the frames really
    // read makes a short file show up as a size difference, not as trailing zeros.
    d.samples.resize(static_cast<size_t>(read * info.channels));
    sf_close(file);
    return d;
}

// Looks only at the length both have in common: {0.5, 0.2} against {0.4} gives 0.1. Two empty
// inputs, or one empty one, give 0, so a caller that wants equality must compare the sizes as
// well.
float largestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = 0.0f;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

// What is left beside a target: the file itself and any temporary of it.
QStringList leftBeside(const QString& target)
{
    const QFileInfo info(target);
    // The temporary's name begins with a dot, as in ".mix.wav.zabu-tmp-*" for "mix.wav", so
    // QDir::Hidden is needed for it to be listed.
    return info.dir().entryList({info.fileName(), "." + info.fileName() + ".zabu-tmp-*"},
                                QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot);
}
} // namespace

class TestExport : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_song; // three tracks A, B, C; mixes Full and Quiet
    // The zabu options for what start() leaves the player playing.
    const QStringList m_heard = {"--mix", "Quiet", "--level", "B=-240"};

    ZPMainWindow* window() { return f.window(); }
    ZButton* button(const char* name) { return window()->findChild<ZButton*>(name); }
    ZCheckableTreeView* tree() { return window()->findChild<ZCheckableTreeView*>(); }

    // The song open with the mix Quiet chosen from the mix menu and track B switched off in the
    // track tree, by the keyboard.
    void start()
    {
        QVERIFY(window()->load(m_song, true, false));
        QCOMPARE(chooseFromButton(button("mixButton"), {"Quiet"}), QString());
        // The window outlives each test, so the tree may still be open from an earlier one; the
        // button is clicked only when it is not.
        if (!tree()->isVisible())
            QTest::mouseClick(button("zabuButton"), Qt::LeftButton);
        QVERIFY(tree()->isVisible());
        tree()->setFocus();
        // Home goes to the first row, A, Down moves to B and Space flips its check box. The two
        // checks that follow prove that the keys reached B and left A alone.
        QTest::keyClick(tree(), Qt::Key_Home);
        QTest::keyClick(tree(), Qt::Key_Down);
        QTest::keyClick(tree(), Qt::Key_Space);
        QCOMPARE(tree()->itemOf("B")->checkState(), Qt::Unchecked);
        QCOMPARE(tree()->itemOf("A")->checkState(), Qt::Checked);
        // Requests made while getting here must not count: later checks read the first request or
        // message as the export's own.
        f.requests.clear();
        f.answers.clear();
    }

    // An empty string from the fixture means the menu path worked. The optional act is handed the
    // progress dialog, which lets a test look or click while the export is under way.
    void exportThroughMenu(const QString& target, const QString& filter,
                           const std::function<void(QProgressDialog*)>& act = nullptr)
    {
        QCOMPARE(f.exportThroughMenu(target, filter, act), QString());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        // Tracks of different tones, lengths, channels and formats.
        QVERIFY(run("sox", {"-q", "-n", "-r", "44100", "-c", "2", f.path("a.flac"), "synth", "2.5",
                            "sine", "440", "vol", "0.5"}));
        QVERIFY(run("sox", {"-q", "-n", "-r", "44100", "-c", "1", "-b", "16", f.path("b.wav"),
                            "synth", "2", "sine", "660"}));
        // At 3 seconds this is the longest track, against 2.5 and 2, and it sets the length
        // expected of every export.
        QVERIFY(run("sox", {"-q", "-n", "-r", "44100", "-c", "2", f.path("c.ogg"), "synth", "3",
                            "pinknoise", "vol", "0.3"}));
        // Quiet gives each track a different level from Full, so an export made with the wrong mix
        // differs measurably.
        m_song = f.pack("song.zabu", {"--title", "Export Song", "--author", "Band", "--track",
                                      "A=" + f.path("a.flac"), "--track", "B=" + f.path("b.wav"),
                                      "--track", "C=" + f.path("c.ogg"), "--mix",
                                      "Full:A=0,B=0,C=0", "--mix", "Quiet:A=-35,B=-10,C=-95"});
        QVERIFY(!m_song.isEmpty());
        window()->show();
    }

    void cleanupTestCase()
    {
        window()->stop();
        f.tearDown();
    }

    // Also the mix the song was left with by the test before, which its next opening would
    // bring back.
    void init() { QCOMPARE(f.reset(), QString()); }

    void exportHoldsWhatTheRenderWrites_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");   // the name given in the save dialog
        QTest::addColumn<QString>("written"); // the file that must appear
        QTest::addColumn<QStringList>("renderOptions");
        QTest::addColumn<int>("format");
        QTest::newRow("WAV 16-bit")
            << "WAV 16-bit (*.wav)"
            << "mix16.wav"
            << "mix16.wav" << QStringList{"--bits", "16"} << (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QTest::newRow("WAV float")
            << "WAV float (*.wav)"
            << "mixf.wav"
            << "mixf.wav" << QStringList{"--float"} << (SF_FORMAT_WAV | SF_FORMAT_FLOAT);
        QTest::newRow("FLAC") << "FLAC (*.flac)"
                              << "mix.flac"
                              << "mix.flac" << QStringList{} << (SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
        // "plain" has no suffix, so the chosen filter's *.wav makes it "plain.wav", and the float
        // format comes from the filter too.
        QTest::newRow("a name without suffix takes the filter's")
            << "WAV float (*.wav)"
            << "plain"
            << "plain.wav" << QStringList{"--float"} << (SF_FORMAT_WAV | SF_FORMAT_FLOAT);
        QTest::newRow("the suffix typed wins over the filter")
            << "WAV float (*.wav)"
            << "typed.flac"
            << "typed.flac" << QStringList{} << (SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
        QTest::newRow("Ogg Vorbis")
            << "Ogg Vorbis (*.ogg)"
            << "mix.ogg"
            << "mix.ogg" << QStringList{} << (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    }

    void exportHoldsWhatTheRenderWrites()
    {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QStringList, renderOptions);
        QFETCH(int, format);
        start();
        // A failed QVERIFY or QCOMPARE inside start() returns only from start(), so the caller has
        // to ask before going on.
        if (QTest::currentTestFailed())
            return;
        // Nothing is at the target while the render runs: the file appears complete or not at all.
        const QString target = f.path(written);
        exportThroughMenu(f.path(typed), filter,
                          [target](QProgressDialog*) { QVERIFY(!QFileInfo::exists(target)); });
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(leftBeside(f.path(written)), QStringList{written});

        // The prefix keeps the suffix at the end. For FLAC and Ogg Vorbis no format option is
        // passed, and the suffix is all the command says about the format.
        const QString reference = f.path("reference-" + written);
        QVERIFY(run(ZABU_TOOL, QStringList{"render", m_song} + m_heard + renderOptions +
                                   QStringList{"-o", reference}));
        const Decoded exported = decode(f.path(written));
        const Decoded rendered = decode(reference);
        QCOMPARE(exported.format, format);
        QCOMPARE(rendered.format, format);
        QCOMPARE(exported.channels, 2);
        // 2 channels x 3 seconds x 44100 frames = 264600 samples: the mono track and the shorter
        // ones do not narrow or shorten the mix.
        QCOMPARE(exported.samples.size(), size_t(2 * 3 * 44100));
        QCOMPARE(exported.samples.size(), rendered.samples.size());
        // Vorbis is lossy and gets a tolerance of 0.01; the other formats must match sample for
        // sample. The sizes were found equal above, so the difference covers the whole file.
        if (format == (SF_FORMAT_OGG | SF_FORMAT_VORBIS))
            QVERIFY(largestDifference(exported.samples, rendered.samples) < 0.01f);
        else
            QVERIFY(exported.samples == rendered.samples);
        // The levels and the switched-off track are what was heard, not the file's default mix.
        const QString full = f.path("full-" + written);
        QVERIFY(run(ZABU_TOOL, QStringList{"render", m_song, "--mix", "Full"} + renderOptions +
                                   QStringList{"-o", full}));
        // This also fails if the full mix cannot be decoded, since an empty side gives a
        // difference of 0.
        QVERIFY(largestDifference(exported.samples, decode(full).samples) > 0.1f);
    }

    // The dialog proposes the song's title in every format, in the listener's Music folder at
    // first, then where the last export went: never in the player's own mix folder.
    void saveDialogProposesTheTitle()
    {
        f.params()->setLastExportDirectory(QString()); // as before a first export
        start();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(chooseFromButton(button("mixButton"), {"Export this mix…"}), QString());
        QCOMPARE(f.requests.size(), 1);
        QCOMPARE(f.requests[0].kind, ZModal::Kind::SaveFile);
        QCOMPARE(f.requests[0].title, QString("Export this mix"));
        QCOMPARE(QFileInfo(f.requests[0].text).fileName(), QString("Export Song.wav"));
        const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
        QVERIFY(!music.isEmpty());
        QCOMPARE(QFileInfo(f.requests[0].text).absolutePath(), QFileInfo(music).absoluteFilePath());
        QCOMPARE(
            f.requests[0].filter,
            QString("WAV 16-bit (*.wav);;WAV float (*.wav);;FLAC (*.flac);;Ogg Vorbis (*.ogg)"));
        QVERIFY(!QFileInfo::exists(f.requests[0].text));

        QVERIFY(QDir(f.dir()).mkpath("exports"));
        exportThroughMenu(f.path("exports/first.flac"), "FLAC (*.flac)");
        QVERIFY(QFileInfo(f.path("exports/first.flac")).isFile());
        f.requests.clear();
        QCOMPARE(chooseFromButton(button("mixButton"), {"Export this mix…"}), QString());
        QCOMPARE(f.requests.value(0).kind, ZModal::Kind::SaveFile);
        QCOMPARE(f.requests[0].text, f.path("exports/Export Song.wav"));
    }

    void cancelLeavesNothing()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        const QString target = f.path("cancelled.flac");
        exportThroughMenu(target, "FLAC (*.flac)", [](QProgressDialog* progress) {
            // Takes the first push button found in the dialog; the text check makes sure it is the
            // one that cancels.
            auto* cancel = progress->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QString("Cancel"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QCOMPARE(leftBeside(target), QStringList());
        QCOMPARE(f.messages(), QStringList{"Cannot save " + target + "\nthe export was cancelled"});
    }

    void unwritableTargetIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "no/such/folder/mix.wav"
                                        << "no such folder";
        // "a.flac" is the track made in initTestCase(), a plain file standing where the path needs
        // a folder.
        QTest::newRow("a file in the way") << "a.flac/mix.wav"
                                           << "no such folder";
        QTest::newRow("a folder of that name") << "taken.wav"
                                               << "is a directory";
    }

    void unwritableTargetIsReported()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        // Runs for every row; mkpath() also succeeds when the folder is already there.
        QVERIFY(QDir(f.dir()).mkpath("taken.wav"));
        start();
        if (QTest::currentTestFailed())
            return;
        exportThroughMenu(f.path(target), "WAV 16-bit (*.wav)");
        // value(0) yields an empty string when no message came, so the comparison fails cleanly
        // instead of indexing past the end.
        const QStringList lines = f.messages().value(0).split('\n');
        QCOMPARE(lines.value(0), "Cannot save " + f.path(target));
        QVERIFY2(lines.value(1).endsWith(reason), qPrintable(lines.value(1)));
        // Tests isFile() rather than exists(), because in the "taken.wav" row a folder of that
        // name is there and must not count as output.
        QVERIFY(!QFileInfo(f.path(target)).isFile());
        // Looks for temporaries alone, since leftBeside() would also list the "taken.wav" folder.
        // When the parent is missing or is a file, the listing is empty and the check holds.
        QCOMPARE(QDir(QFileInfo(f.path(target)).absolutePath())
                     .entryList({".*zabu-tmp-*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
