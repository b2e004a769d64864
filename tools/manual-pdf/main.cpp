// zabu-manual-pdf: turns a Markdown manual into the PDF the help menu opens, with Qt alone
// (QTextDocument reads the Markdown, QPdfWriter writes the pages).
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "zabu-manual-pdf: %s\n", qPrintable(message));
    return 1;
}

// Markdown tables come out as narrow as their text: across the page, with room in the cells.
void widenTables(QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        table->setFormat(format);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Laying out text needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4)
        return fail("usage: zabu-manual-pdf MANUAL.md TITLE OUTPUT.pdf");

    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly))
        return fail(args.at(1) + ": " + source.errorString());
    QTextDocument manual;
    manual.setMarkdown(QString::fromUtf8(source.readAll()));
    widenTables(manual);
    manual.setMetaInformation(QTextDocument::DocumentTitle, args.at(2));
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSize(10);
    manual.setDefaultFont(body);

    QSaveFile output(args.at(3));
    if (!output.open(QIODevice::WriteOnly))
        return fail(args.at(3) + ": " + output.errorString());
    {
        QPdfWriter writer(&output);
        writer.setTitle(args.at(2));
        writer.setCreator(QStringLiteral("zabu-manual-pdf"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        manual.print(&writer);
    }
    if (!output.commit())
        return fail(args.at(3) + ": " + output.errorString());
    return 0;
}
