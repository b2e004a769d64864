#include "FakeOpener.h"
#include "PlaylistFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPMiniWindow.h>
#include <ZPWdgMix.h>
#include <ZWinTips.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// WCAG 2 relative luminance of an sRGB colour.
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// WCAG 2 contrast ratio of two relative luminances, from 1 to 21.
double contrast(double la, double lb)
{
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QString visibleText(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return QTextDocumentFragment::fromHtml(label->text()).toPlainText().trimmed();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().remove('&').trimmed();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().trimmed();
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->toPlainText().trimmed();
    return QString();
}

// Where the widget paints its text, in its own coordinates: a check box's text beside its box.
QRect textArea(QWidget* widget)
{
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->viewport()->geometry();
    if (qobject_cast<QLineEdit*>(widget))
        return widget->rect().adjusted(3, 3, -3, -3);
    return widget->rect();
}

// The colours a document writes its visible text in: those its rich text gives, else the
// widget's (links in the palette's link colour).
QList<QColor> documentColours(const QTextDocument& document, const QPalette& palette,
                              QPalette::ColorRole role)
{
    QList<QColor> colours;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.text().trimmed().isEmpty())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                colours << format.foreground().color();
            else
                colours << palette.color(format.isAnchor() ? QPalette::Link : role);
        }
    return colours;
}

QList<QColor> textColours(QWidget* widget)
{
    // Editors write in the text colour, on their base.
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return documentColours(*edit->document(), edit->palette(), QPalette::Text);
    if (qobject_cast<QLineEdit*>(widget))
        return {widget->palette().color(QPalette::Text)};
    const QPalette::ColorRole role = widget->foregroundRole();
    auto* label = qobject_cast<QLabel*>(widget);
    if (label && (label->textFormat() == Qt::RichText ||
                  (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))) {
        QTextDocument document;
        document.setHtml(label->text());
        return documentColours(document, label->palette(), role);
    }
    return {widget->palette().color(role)};
}

// Every text of the window against what is painted behind it: its colours (the palette's or its
// rich text's) against the median luminance of its area in a grab of the whole window, which
// the thin strokes of the letters do not move. Those under 4.5:1 are described; empty when all
// are readable. A window with faults is saved as saveAs.png in the temporary folder.
QString unreadableTexts(QWidget* window, const QString& saveAs)
{
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window ||
            visibleText(widget).isEmpty())
            continue;
        const QRect local = textArea(widget);
        const QRect area =
            QRect(widget->mapTo(window, local.topLeft()), local.size()) & shown.rect();
        std::vector<double> levels;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                levels.push_back(luminance(QColor(shown.pixel(x, y))));
        if (levels.empty())
            continue;
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        const double behind = levels[levels.size() / 2];
        for (const QColor& colour : textColours(widget)) {
            const double ratio = contrast(luminance(colour), behind);
            if (ratio < 4.5)
                faults << QString("\"%1\" (%2 %3): %4 on luminance %5, %6:1")
                              .arg(visibleText(widget).left(30), widget->metaObject()->className(),
                                   widget->objectName(), colour.name())
                              .arg(behind, 0, 'f', 3)
                              .arg(ratio, 0, 'f', 2);
        }
    }
    if (!faults.isEmpty())
        shown.save(QDir::temp().filePath(saveAs + ".png"));
    return faults.join("; ");
}
} // namespace

// Every text of the player's own windows can be read: at least 4.5:1 against what is painted
// behind it, each window opened as a user opens it.
class TestContrast : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    ZPMiniWindow* m_compact = nullptr;
    QString m_tone;
    QString m_song;

    ZPMainWindow* window() { return f.window(); }

    // The dialog the player runs while chosen along path from the button, checked as it shows.
    QString dialogFaults(const char* button, const QStringList& path, const QString& name)
    {
        QString faults = "no dialog";
        f.inspect = [&](const ZModal::Request& request) {
            if (!request.dialog)
                return;
            // As its own exec() would show it.
            request.dialog->show();
            faults = QTest::qWaitForWindowExposed(request.dialog)
                         ? unreadableTexts(request.dialog, name)
                         : "not shown";
        };
        const QString chosen = chooseFromButton(f.formButton(button), path);
        f.inspect = nullptr;
        return chosen.isEmpty() ? faults : chosen;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.isolate());
        // As the host does: the compact window first, which makes the main window.
        m_compact = new ZPMiniWindow;
        QVERIFY(window());
        m_tone = f.makeTone("tone.ogg", 20, "A Title", "An Artist");
        m_song = f.makeMultitrack("song.zabu", 20, "Song", "Band");
        QVERIFY(!m_tone.isEmpty() && !m_song.isEmpty());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanupTestCase()
    {
        window()->stop();
        delete m_compact;
        f.tearDown();
    }

    void init()
    {
        f.requests.clear();
        f.setPlaylist({m_tone, m_song});
        QVERIFY(window()->load(m_tone, true, true));
    }

    void tipsWindow()
    {
        QCOMPARE(chooseFromButton(f.formButton("optionButton"), {"Parameters", "Show tips"}),
                 QString());
        ZWinTips* tips = window()->findChild<ZWinTips*>();
        QVERIFY(tips);
        QVERIFY(QTest::qWaitForWindowExposed(tips));
        const QString faults = unreadableTexts(tips, "contrast-tips");
        tips->close();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void aboutBox()
    {
        const QString faults = dialogFaults("helpButton", {"About Zabu Player"}, "contrast-about");
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void preferencesWindow()
    {
        const QString faults =
            dialogFaults("optionButton", {"Preferences…"}, "contrast-preferences");
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void tagDialog()
    {
        const QString faults = dialogFaults("optionButton", {"View file info"}, "contrast-tags");
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void messageBox()
    {
        const FakeOpener desktop(3); // the help document finds no viewer: an error box
        QVERIFY(desktop.isValid());
        QString faults = "no message";
        f.inspect = [&](const ZModal::Request& request) {
            if (request.kind != ZModal::Kind::Message || !request.dialog)
                return;
            request.dialog->show();
            faults = QTest::qWaitForWindowExposed(request.dialog)
                         ? unreadableTexts(request.dialog, "contrast-message")
                         : "not shown";
        };
        QCOMPARE(chooseFromButton(f.formButton("helpButton"), {"Zabu Help", "English"}), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!f.errorsShown().isEmpty(), 10000);
        f.inspect = nullptr;
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void mainWindow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("ordinary file") << "tone";
        QTest::newRow("multitrack file") << "song";
    }

    void mainWindow()
    {
        QFETCH(QString, file);
        QVERIFY(window()->load(file == "song" ? m_song : m_tone, true, true));
        QTRY_VERIFY_WITH_TIMEOUT(window()->isPlaying(), 10000);
        const QString faults = unreadableTexts(window(), "contrast-main-" + file);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void compactWindow()
    {
        QTest::mouseClick(f.formButton("miniButton"), Qt::LeftButton);
        QVERIFY(m_compact->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(m_compact));
        const QString faults = unreadableTexts(m_compact, "contrast-compact");
        QTest::mouseClick(m_compact->findChild<ZButton*>("switchButton"), Qt::LeftButton);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void mixWindow()
    {
        QVERIFY(window()->load(m_song, true, true));
        QTest::mouseClick(f.formButton("mixVolumeButton"), Qt::LeftButton);
        ZPWdgMix* mix = window()->findChild<ZPWdgMix*>();
        QVERIFY(mix);
        QVERIFY(QTest::qWaitForWindowExposed(mix));
        const QString faults = unreadableTexts(mix, "contrast-mix");
        QTest::mouseClick(f.formButton("mixVolumeButton"), Qt::LeftButton);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
