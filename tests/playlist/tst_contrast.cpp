#include "FakeOpener.h"
#include "PlaylistFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionButton>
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

// Paints widget with or without its text, leaving everything else as it is: labels and buttons
// lose their text, editors write in a transparent colour.
class TextHidden
{
public:
    explicit TextHidden(QWidget* widget) : m_widget(widget), m_palette(widget->palette())
    {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            m_text = label->text();
            label->QLabel::setText(QString());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            m_text = button->text();
            button->setText(QString());
        } else {
            QPalette hidden = m_palette;
            hidden.setColor(QPalette::Text, Qt::transparent);
            widget->setPalette(hidden);
        }
    }
    ~TextHidden()
    {
        if (auto* label = qobject_cast<QLabel*>(m_widget))
            label->QLabel::setText(m_text);
        else if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
            button->setText(m_text);
        else
            m_widget->setPalette(m_palette);
    }

private:
    QWidget* m_widget;
    QPalette m_palette;
    QString m_text;
};

QImage shot(QWidget* window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How a text stands out from what is behind it, as painted: the window is shot with the text
// and without it; the pixels that differ are the text's, each compared with the pixel it
// covers. The cores of the strokes decide (the 90th percentile), not their smoothed edges.
// 1 when nothing of the text can be told from its background.
double shownContrast(QWidget* window, const QImage& shown, QWidget* widget, const QRect& area)
{
    QImage bare;
    {
        const TextHidden hidden(widget);
        bare = shot(window);
    }
    std::vector<double> ratios;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shown.pixel(x, y) != bare.pixel(x, y))
                ratios.push_back(contrast(luminance(QColor(shown.pixel(x, y))),
                                          luminance(QColor(bare.pixel(x, y)))));
    if (ratios.empty())
        return 1;
    const auto core = ratios.begin() + long(ratios.size() * 9 / 10);
    std::nth_element(ratios.begin(), core, ratios.end());
    return *core;
}

// Every text of the window against what is painted behind it (shownContrast); those under
// 4.5:1 are described, empty when all are readable. A window with faults is saved as
// saveAs.png in the temporary folder.
QString unreadableTexts(QWidget* window, const QString& saveAs)
{
    const QImage shown = shot(window);
    QStringList faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A control that cannot be used now (a greyed Ok) may be faint: it asks nothing.
        if (!widget->isVisibleTo(window) || widget->window() != window || !widget->isEnabled() ||
            visibleText(widget).isEmpty())
            continue;
        const QRect local = textArea(widget);
        const QRect area =
            QRect(widget->mapTo(window, local.topLeft()), local.size()) & shown.rect();
        if (area.isEmpty())
            continue;
        const double ratio = shownContrast(window, shown, widget, area);
        if (ratio < 4.5)
            faults << QString("\"%1\" (%2 %3): %4:1")
                          .arg(visibleText(widget).left(30), widget->metaObject()->className(),
                               widget->objectName())
                          .arg(ratio, 0, 'f', 2);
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

    void dialogs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("path");
        QTest::newRow("about") << "tone"
                               << "helpButton" << QStringList{"About Zabu Player"};
        QTest::newRow("tags") << "tone"
                              << "optionButton" << QStringList{"View file info"};
        QTest::newRow("address to play")
            << "tone"
            << "optionButton" << QStringList{"Open File(s) ...", "Play url"};
        QTest::newRow("mix name") << "song"
                                  << "mixButton" << QStringList{"Save your Zabumix"};
        QTest::newRow("preferences") << "tone"
                                     << "optionButton" << QStringList{"Preferences…"};
    }

    // Each dialog as the player runs it, chosen from its menu.
    void dialogs()
    {
        QFETCH(QString, file);
        QFETCH(QString, button);
        QFETCH(QStringList, path);
        QVERIFY(window()->load(file == "song" ? m_song : m_tone, true, false));
        const QString saveAs = "contrast-" + QString(QTest::currentDataTag()).replace(' ', '-');
        const QString faults = dialogFaults(qPrintable(button), path, saveAs);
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

    void skinLettering_data()
    {
        // Where the skin's background engraves its words (tools/skin-painter), tight around
        // the letters.
        QTest::addColumn<QRect>("box");
        QTest::newRow("VIEWER") << QRect(58, 51, 40, 12);
        QTest::newRow("VOLUME") << QRect(288, 278, 40, 10);
        QTest::newRow("MORE MUSIC") << QRect(359, 54, 52, 10);
        QTest::newRow("MULTITRACK MEDIA PLAYER") << QRect(56, 437, 150, 12);
        QTest::newRow("ZP-3") << QRect(422, 437, 32, 12);
    }

    // The words painted into the skin have no text to take away: their lit strokes (the
    // brightest 2 % of the box) are set against the median of the box.
    void skinLettering()
    {
        QFETCH(QRect, box);
        const QImage shown = shot(window());
        std::vector<double> levels;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                levels.push_back(luminance(QColor(shown.pixel(x, y))));
        std::sort(levels.begin(), levels.end());
        const double behind = levels[levels.size() / 2];
        const double strokes = levels[levels.size() * 98 / 100];
        const double ratio = contrast(strokes, behind);
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1:1").arg(ratio, 0, 'f', 2)));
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
