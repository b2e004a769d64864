// The help menu's documents: its entries open the PDF files the build wrote where the player
// looks for them, and those files hold the whole manual.
#include "FakeOpener.h"
#include "PlaylistFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>

namespace {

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
    const QRegularExpression heading(QStringLiteral("^#{1,6}\\s+(.+)$"));
    while (!file.atEnd()) {
        const QRegularExpressionMatch match = heading.match(QString::fromUtf8(file.readLine()));
        if (match.hasMatch())
            headings << simplified(match.captured(1));
    }
    return headings;
}

QString textOf(const QString& pdf, QString* error)
{
    if (QString(ZABU_PDFTOTEXT).isEmpty() || QString(ZABU_PDFTOTEXT).endsWith("NOTFOUND")) {
        *error = "pdftotext is missing: run scripts/install-deps";
        return {};
    }
    QProcess reader;
    reader.start(ZABU_PDFTOTEXT, {"-enc", "UTF-8", pdf, "-"});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        *error = "pdftotext failed: " + QString::fromLocal8Bit(reader.readAllStandardError());
        return {};
    }
    return simplified(QString::fromUtf8(reader.readAllStandardOutput()));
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
