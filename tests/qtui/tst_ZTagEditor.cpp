#include "ZModal.h"
#include "ZTagEditor.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

class TestZTagEditor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ZModal::clearAnswerer(); }

    void showsTheTagsAndRunsThroughTheSeam();
};

void TestZTagEditor::showsTheTagsAndRunsThroughTheSeam()
{
    QWidget parent;
    QMap<QString, QString> shown;
    QMap<QString, bool> readOnly;
    QString extended;
    bool visible = false;
    ZModal::setAnswerer([&](const ZModal::Request& request) -> QVariant {
        if (request.kind != ZModal::Kind::Dialog || request.title != "Tags")
            return int(QDialog::Rejected);
        visible = request.dialog->isVisible();
        for (QLineEdit* field : request.dialog->findChildren<QLineEdit*>()) {
            shown[field->objectName()] = field->text();
            readOnly[field->objectName()] = field->isReadOnly();
        }
        extended = request.dialog->findChild<QPlainTextEdit*>("extendedTags")->toPlainText();
        return int(QDialog::Accepted);
    });

    ZTagEditor editor(&parent);
    editor.setWindowTitle("Tags");
    editor.setFile("/music/a.flac", false);
    editor.setTitle("Song", false);
    editor.setArtist("Band", false);
    editor.setAlbum("Record", false);
    editor.setYear("1999", false);
    editor.setGenre("Jazz", false);
    editor.setTrackNumber("7", true);
    editor.setCopyright("Barn Records", false);
    editor.setExtendedTags({"Label: Small", "Studio: Barn"});
    editor.show();
    QCOMPARE(editor.exec(), int(QDialog::Accepted));

    QVERIFY(visible);
    const QMap<QString, QString> expected{
        {"fileEdit", "/music/a.flac"}, {"titleEdit", "Song"},
        {"artistEdit", "Band"},        {"albumEdit", "Record"},
        {"yearEdit", "1999"},          {"genreEdit", "Jazz"},
        {"trackNumberEdit", "7"},      {"copyrightEdit", "Barn Records"}};
    QCOMPARE(shown, expected);
    for (auto it = readOnly.cbegin(); it != readOnly.cend(); ++it)
        QCOMPARE(it.value(), it.key() != "trackNumberEdit");
    QCOMPARE(extended, QString("Label: Small\nStudio: Barn"));
    QVERIFY(!editor.isVisible()); // answered: closed like after a real exec
}

QTEST_MAIN(TestZTagEditor)
#include "tst_ZTagEditor.moc"
