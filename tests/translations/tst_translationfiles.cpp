// The translation files against the sources as they are now: refreshed into a copy as the
// update script refreshes them, every text of the interface has a finished translation that
// keeps its placeholders and its keyboard accelerator.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Message
{
    QString context;
    QString source;
    QStringList translations; // one per plural form
    QString type;             // "unfinished", "vanished", "obsolete" or empty when done
};

QList<Message> readMessages(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": " + file.errorString();
        return {};
    }
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
            continue;
        }
        if (xml.name() != QLatin1String("message"))
            continue;
        Message message{context, {}, {}, {}};
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                message.type = xml.attributes().value("type").toString();
                // A text, or one <numerusform> per plural form.
                QString text;
                while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
                    if (xml.isStartElement())
                        message.translations << xml.readElementText();
                    else if (xml.isCharacters())
                        text += xml.text();
                }
                if (message.translations.isEmpty())
                    message.translations << text;
            } else {
                xml.skipCurrentElement();
            }
        }
        messages << message;
    }
    if (xml.hasError())
        *error = path + ": " + xml.errorString();
    return messages;
}

// The placeholders of a text, in order of number: "%1 %2", "%n".
QStringList placeholders(const QString& text)
{
    QStringList found;
    const QRegularExpression placeholder(QStringLiteral("%(\\d+|n)"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    return found;
}

// Whether the text marks a letter for Alt ("&Cancel"); "&&" is a plain ampersand.
bool hasAccelerator(QString text)
{
    return text.remove(QStringLiteral("&&")).contains(QRegularExpression(QStringLiteral("&\\w")));
}

QString describe(const Message& message)
{
    return message.context + " \"" + message.source + "\"";
}

} // namespace

class TestTranslationFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The file refreshed from the sources, as the update script would leave it.
    QList<Message> refreshed(const QString& name)
    {
        const QString copy = m_dir.filePath(name);
        QFile::remove(copy);
        if (!QFile::copy(QString(ZABU_SOURCE_DIR) + "/translations/" + name, copy))
            return {};
        QProcess update;
        update.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        update.start(QString(ZABU_SOURCE_DIR) + "/scripts/update-translations", {copy});
        if (!update.waitForFinished(120000) || update.exitStatus() != QProcess::NormalExit ||
            update.exitCode() != 0)
            return {};
        QString error;
        const QList<Message> messages = readMessages(copy, &error);
        return error.isEmpty() ? messages : QList<Message>();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void everyTextIsTranslated_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files =
            QDir(QString(ZABU_SOURCE_DIR) + "/translations").entryList({"*.ts"}, QDir::Files);
        QVERIFY2(!files.isEmpty(), "no translation file in translations/");
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    void everyTextIsTranslated()
    {
        QFETCH(QString, file);
        const QList<Message> messages = refreshed(file);
        QVERIFY2(!messages.isEmpty(), "the refreshed file cannot be read: see the output above");
        QStringList faults;
        for (const Message& message : messages) {
            if (!message.type.isEmpty()) {
                faults << message.type + ": " + describe(message);
                continue;
            }
            // A plural form may say the count in words ("un fichier") rather than with %n.
            const QStringList wanted =
                placeholders(message.source).filter(QRegularExpression("%\\d"));
            for (const QString& translation : message.translations) {
                if (translation.isEmpty())
                    faults << "empty: " + describe(message);
                else if (placeholders(translation).filter(QRegularExpression("%\\d")) != wanted)
                    faults << "placeholders " + placeholders(translation).join(' ') + " in \"" +
                                  translation + "\": " + describe(message);
                if (hasAccelerator(translation) != hasAccelerator(message.source))
                    faults << "accelerator in \"" + translation + "\": " + describe(message);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable("run scripts/update-translations and translate:\n" +
                                              faults.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
