#include "ZPM3u.h"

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

namespace {
// "#EXTINF:215,Artist - Song", perhaps with attributes before the comma
// ("#EXTINF:-1 tvg-name="a, b",Radio"): the length and the title into entry.
void readInformation(const QString& line, ZPPlaylistEntry* entry)
{
    const int start = 8; // after "#EXTINF:"
    bool quoted = false;
    int comma = -1;
    for (int i = start; i < line.size() && comma < 0; ++i) {
        if (line.at(i) == QLatin1Char('"'))
            quoted = !quoted;
        else if (line.at(i) == QLatin1Char(',') && !quoted)
            comma = i;
    }
    const QString head = line.mid(start, comma < 0 ? -1 : comma - start);
    bool number = false;
    const int seconds = head.section(QLatin1Char(' '), 0, 0).toInt(&number);
    entry->seconds = number && seconds > 0 ? seconds : -1;
    entry->title = comma < 0 ? QString() : line.mid(comma + 1).trimmed();
}
} // namespace

QVector<ZPPlaylistEntry> ZPM3u::parse(const QString& text, const QString& folder)
{
    QVector<ZPPlaylistEntry> entries;
    ZPPlaylistEntry next;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("#EXTINF:")))
            readInformation(line, &next);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        next.path = ZPPlaylistEntry::resolve(line, folder, ZPPlaylistEntry::Written::Path);
        entries << next;
        next = ZPPlaylistEntry();
    }
    return entries;
}
