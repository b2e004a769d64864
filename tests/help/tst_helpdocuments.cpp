// The help menu's documents: its entries open the PDF files the build wrote where the player
// looks for them, and those files hold the whole manual.
#include "FakeOpener.h"
#include "PlaylistFixture.h"

#include <IZPAction.h>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <algorithm>

namespace {

// Applied to both the headings and the PDF text, so the two compare equal despite Markdown marks,
// ligatures or line wraps: a heading broken over two PDF lines becomes one line with single
// spaces.
QString simplified(QString text)
{
    // NFKC: the PDF text gives ligatures ("ﬁ") where the source has two letters.
    return text.remove(QRegularExpression(QStringLiteral("[*`_]")))
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

// The headings of a Markdown manual, as the reader sees them.
QStringList headingsOf(const QString& markdown, QString* error)
{
    QFile file(markdown);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = markdown + ": " + file.errorString();
        return {};
    }
    QStringList headings;
    // One to six # signs must be followed by white space. The dot does not match a newline, so the
    // line ending readLine keeps stays out of the heading.
    const QRegularExpression heading(QStringLiteral("^#{1,6}\\s+(.+)$"));
    while (!file.atEnd()) {
        const QRegularExpressionMatch match = heading.match(QString::fromUtf8(file.readLine()));
        if (match.hasMatch())
            headings << simplified(match.captured(1));
    }
    return headings;
}

// Returns the PDF's text as one simplified line. On failure it returns an empty string and sets
// error, which is left untouched on success, so callers pass it in empty.
QString textOf(const QString& pdf, QString* error)
{
    // CMake leaves a value ending in NOTFOUND when it cannot find a program.
    if (QString(ZABU_PDFTOTEXT).isEmpty() || QString(ZABU_PDFTOTEXT).endsWith("NOTFOUND")) {
        *error = "pdftotext is missing: run scripts/install-deps";
        return {};
    }
    QProcess reader;
    // The final "-" sends the text to standard output, where it is read below.
    reader.start(ZABU_PDFTOTEXT, {"-enc", "UTF-8", pdf, "-"});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        *error = "pdftotext failed: " + QString::fromLocal8Bit(reader.readAllStandardError());
        return {};
    }
    return simplified(QString::fromUtf8(reader.readAllStandardOutput()));
}

// The lines of the PDF's text laid out as the pages show them, each simplified.
QStringList layoutLinesOf(const QString& pdf, QString* error)
{
    QProcess reader;
    reader.start(ZABU_PDFTOTEXT, {"-layout", "-enc", "UTF-8", pdf, "-"});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        *error = "pdftotext failed: " + QString::fromLocal8Bit(reader.readAllStandardError());
        return {};
    }
    QStringList lines;
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n'))
        lines << simplified(line);
    return lines;
}

} // namespace

class TestHelpDocuments : public QObject
{
    Q_OBJECT

    PlaylistFixture f;

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        f.window()->show();
    }

    void cleanupTestCase() { f.tearDown(); }

    void init() { f.requests.clear(); }

    void entryOpensTheManual_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English"
                                 << "en";
        QTest::newRow("French") << "French"
                                << "fr";
    }

    void entryOpensTheManual()
    {
        QFETCH(QString, entry);
        QFETCH(QString, language);
        const FakeOpener desktop;
        QVERIFY(desktop.isValid());
        auto* help = f.window()->findChild<ZButton*>("helpButton");
        QVERIFY(help);
        QCOMPARE(chooseFromButton(help, {"Zabu Help", entry}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(desktop.opened().size(), 1, 10000);
        QCOMPARE(f.messages(), QStringList());

        const QString path = QUrl(desktop.opened().first()).toLocalFile();
        QCOMPARE(QFileInfo(path).fileName(), "player_doc_" + language + ".pdf");
        QFile pdf(path);
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(path + ": " + pdf.errorString()));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));

        QString error;
        const QStringList headings =
            headingsOf(QString(ZABU_MANUAL_DIR) + "/player_doc_" + language + ".md", &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A manual, not a stub: its chapters, from the buttons to the command line.
        QVERIFY2(headings.size() >= 10, qPrintable(headings.join(" | ")));
        const QString text = textOf(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QString& heading : headings)
            QVERIFY2(text.contains(heading), qPrintable(heading + " is not in " + path));
    }

    // F1 opens the manual in the language of the player, from the main window.
    void f1OpensTheManual()
    {
        const FakeOpener desktop;
        QVERIFY(desktop.isValid());
        f.window()->show();
        f.window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f.window()));
        QTest::keyClick(f.window(), Qt::Key_F1);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.opened().size(), 1, 10000);
        QCOMPARE(QFileInfo(QUrl(desktop.opened().first()).toLocalFile()).fileName(),
                 QString("player_doc_en.pdf"));
        QCOMPARE(f.messages(), QStringList());
    }

    // Each manual's table of shortcuts has a row for every key of the player's table, the key
    // named as the menus name it in that language; the English rows name the command too.
    void manualListsEveryShortcut_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("French") << "fr";
    }

    void manualListsEveryShortcut()
    {
        QFETCH(QString, language);
        QTranslator qtNames;
        if (language != "en") {
            QVERIFY2(qtNames.load("qtbase_" + language,
                                  QLibraryInfo::location(QLibraryInfo::TranslationsPath)),
                     "Qt's translations are missing: run scripts/install-deps");
            QCoreApplication::installTranslator(&qtNames);
        }
        QString error;
        const QString pdf =
            QCoreApplication::applicationDirPath() + "/resources/player_doc_" + language + ".pdf";
        const QStringList lines = layoutLinesOf(pdf, &error);
        QCoreApplication::removeTranslator(&qtNames);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        IZPAction actions(nullptr);
        QStringList missing;
        int keys = 0;
        for (int id : IZPAction::ids()) {
            QAction* action = actions.getAction(id);
            if (action->shortcut().isEmpty())
                continue;
            ++keys;
            QCoreApplication::installTranslator(&qtNames);
            const QString key = action->shortcut().toString(QKeySequence::NativeText);
            QCoreApplication::removeTranslator(&qtNames);
            // Read as the lines are: the PDF's "…" comes back as "...".
            const QString row =
                language == "en" ? simplified(key + " " + action->text()) : key + " ";
            if (std::none_of(lines.begin(), lines.end(),
                             [&](const QString& line) { return line.startsWith(row); }))
                missing << row;
        }
        QVERIFY(keys >= 20);
        QCOMPARE(missing, QStringList());
    }

    // A desktop without a PDF viewer: xdg-open finds nothing for the document and says so.
    void withoutAViewerHelpSaysWhy()
    {
        const FakeOpener desktop(3);
        QVERIFY(desktop.isValid());
        auto* help = f.window()->findChild<ZButton*>("helpButton");
        QVERIFY(help);
        QCOMPARE(chooseFromButton(help, {"Zabu Help", "English"}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(f.errorsShown().size(), 1, 10000);
        const QString shown = f.errorsShown().first();
        QVERIFY2(shown.contains("Cannot open the help document") &&
                     shown.contains("player_doc_en.pdf") &&
                     shown.contains("no application opens PDF documents"),
                 qPrintable(shown));
        QCOMPARE(desktop.opened().size(), 1);
    }
};

QTEST_MAIN(TestHelpDocuments)
#include "tst_helpdocuments.moc"
