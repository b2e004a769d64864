#include "ZPM3u.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QUrl>
#include <ZFileFlush.h>
#include <ZSaveLock.h>

ZPM3u::ZPM3u(const QString& fileName) : m_file(fileName) {}

bool ZPM3u::open()
{
    if (m_file.fileName().isEmpty())
        return false;
    {
        // Only while the temporary is made: the entries are gathered with events running, and
        // a save in this folder that came from one of them would wait for the lock for ever.
        const ZSaveLock lock(m_file.fileName());
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    write(QStringLiteral("#EXTM3U"));
    return true;
}

void ZPM3u::write(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    if (m_file.write(bytes) != bytes.size())
        m_failed = true;
}

void ZPM3u::addEntry(const QString& path, int seconds, const QString& display)
{
    if (seconds >= 0)
        write(QStringLiteral("#EXTINF:%1,%2").arg(QString::number(seconds), display));
    write(path);
}

bool ZPM3u::commit()
{
    // A failed write or final flush must not replace the old playlist with a torn one.
    const bool flushed = ZFileFlush::flushAll(m_file);
    if (m_failed || !flushed) {
        m_error = m_file.errorString();
        m_file.cancelWriting(); // the temporary file goes with m_file
        return false;
    }
    if (!m_file.commit()) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

QString ZPM3u::errorString() const
{
    return m_error.isEmpty() ? m_file.errorString() : m_error;
}

QStringList ZPM3u::parse(const QString& text, const QString& folder)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList paths;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('/')) || line.startsWith(QDir::separator()))
            paths << line;
        else if (line.startsWith(QLatin1String("file://")))
            paths << QUrl(line).toLocalFile();
        else if (scheme.match(line).hasMatch())
            paths << line;
        else // written on Windows, a relative entry may use "\" between folders
            paths << folder + QDir::separator() + line.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    return paths;
}

bool ZPM3u::read(const QString& fileName, QStringList* paths, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Plain M3U predates UTF-8 and is traditionally Latin-1: a file that is not valid UTF-8 as a
    // whole is taken as Latin-1, so one stray byte does not turn into a replacement character.
    // The "m3u8" suffix promises UTF-8. A sequence cut off by the end counts as invalid too.
    QTextCodec::ConverterState state;
    QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    const bool utf8 = state.invalidChars == 0 && state.remainingChars == 0;
    if (!utf8 && QFileInfo(fileName).suffix() != QLatin1String("m3u8"))
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    *paths = parse(text, QFileInfo(fileName).absolutePath());
    return true;
}
