/*
 * Checks what the about dialog shows without a person to close it. An answerer installed through
 * ZModal::setAnswerer receives the dialog as a request, copies its labels, title, size and
 * pictures into locals of the test and returns a dialog result. The checks then read those locals
 * after DlgAbout::open has returned. The answerer is set through a static call and captures locals
 * by reference, so cleanup removes it before the next test function runs.
 */
#include "DlgAbout.h"
#include "ZModal.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Gives an empty string when the PNG cannot be written, so a path that is returned names a saved
// file. The file goes away with the caller's QTemporaryDir.
QString savePicture(const QTemporaryDir& dir, const QString& name, const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::darkBlue);
    const QString path = dir.filePath(name);
    return pixmap.save(path, "PNG") ? path : QString();
}

QStringList labelTexts(QDialog* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}
} // namespace

class TestDlgAbout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ZModal::clearAnswerer(); }

    void showsTheProgramThroughTheSeam();
    void missingPicturesAreLeftOut();
};

void TestDlgAbout::showsTheProgramThroughTheSeam()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString background = savePicture(dir, "about.png", QSize(320, 240));
    const QString logo = savePicture(dir, "logo.png", QSize(64, 32));
    const QString icon = savePicture(dir, "icon.png", QSize(16, 16));
    QWidget parent;
    int asked = 0;
    QStringList texts;
    QString title;
    QSize size;
    bool hasIcon = false;
    bool hasLogo = false;
    ZModal::setAnswerer([&](const ZModal::Request& request) -> QVariant {
        ++asked;
        // A request of another kind or parent leaves the captured values at their defaults, so the
        // empty title fails the checks below.
        if (request.kind != ZModal::Kind::Dialog || request.parent != &parent)
            return int(QDialog::Rejected);
        texts = labelTexts(request.dialog);
        title = request.dialog->windowTitle();
        size = request.dialog->size();
        hasIcon = !request.dialog->windowIcon().isNull();
        auto* logoLabel = request.dialog->findChild<QLabel*>("logoLabel");
        // The three pictures differ in size, so 64 x 32 also proves that the logo was not mixed up
        // with the background or the icon.
        hasLogo = logoLabel && logoLabel->pixmap(Qt::ReturnByValue).size() == QSize(64, 32);
        return int(QDialog::Accepted);
    });

    DlgAbout::open(&parent, background, "Sample App", "2.9", "3.0 (Oct 31 2008)", logo, "EN", icon);
    QCOMPARE(asked, 1);
    QVERIFY(title.contains("Sample App"));
    const QString all = texts.join('\n');
    QVERIFY2(all.contains("Sample App"), qPrintable(all));
    QVERIFY(all.contains("3.0 (Oct 31 2008)"));
    QVERIFY(all.contains("2.9"));
    QVERIFY(all.contains("EN"));
    QCOMPARE(size, QSize(320, 240));
    QVERIFY(hasIcon);
    QVERIFY(hasLogo);
}

void TestDlgAbout::missingPicturesAreLeftOut()
{
    QStringList texts;
    // Starts as true, so the test also fails if the answerer is not called.
    bool hasLogo = true;
    ZModal::setAnswerer([&](const ZModal::Request& request) -> QVariant {
        texts = labelTexts(request.dialog);
        hasLogo = request.dialog->findChild<QLabel*>("logoLabel") != nullptr;
        return int(QDialog::Accepted);
    });
    DlgAbout::open(nullptr, ":/none", "Sample App", "3.0", "3.0", ":/none", "FR", ":/none");
    QVERIFY(!hasLogo);
    // The same version twice is said once.
    QCOMPARE(texts.join('\n').count("3.0"), 1);
}

QTEST_MAIN(TestDlgAbout)
#include "tst_DlgAbout.moc"
