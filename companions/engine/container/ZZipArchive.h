#ifndef ZZIPARCHIVE_H
#define ZZIPARCHIVE_H

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct zip;
class ZEntryStream;
class ZZipBytes;

// A ZIP container opened for reading, from a file or from memory. It is never unpacked: small
// entries are read into memory through libzip (the opening thread only), and stored entries are
// streamed straight from the container's bytes. The directory is read once, when it opens; the
// const methods only read it, so decoders on any threads may use them together.
class ZZipArchive
{
public:
    // More entries are refused at open (docs/zabu-format.md): the largest file the format
    // needs holds about 4,100, and every entry costs memory and time while opening.
    static constexpr int64_t MaxEntries = 65535;

    ZZipArchive();
    ~ZZipArchive();
    ZZipArchive(const ZZipArchive&) = delete;
    ZZipArchive& operator=(const ZZipArchive&) = delete;

    bool openFile(const QString& path);
    bool openBuffer(const QByteArray& bytes);
    bool isOpen() const { return m_zip != nullptr; }
    QString errorString() const { return m_error; }

    QStringList entryNames() const { return m_names; }
    // Index of an entry, -1 when absent.
    int64_t indexOf(const QString& name) const;
    int64_t entrySize(int64_t index) const;
    bool isStored(int64_t index) const;
    // The CRC-32 the directory gives for the entry's bytes.
    uint32_t entryCrc(int64_t index) const;
    // Reads a whole entry of at most maxBytes; false keeps the reason.
    bool readEntry(const QString& name, int64_t maxBytes, QByteArray* out);
    // Points stream at a stored entry's bytes; false with the reason.
    bool openStream(int64_t index, ZEntryStream* stream, QString* error) const;
    // Decompresses a compressed entry in chunks handed to take, through a libzip handle of its
    // own over the shared bytes (so any thread may); false with the reason when libzip cannot.
    // Reads the entry's size and no further (fewer bytes when it inflates short): the caller
    // checks the CRC-32.
    bool inflateEntry(int64_t index, const std::function<void(const char*, int64_t)>& take,
                      QString* error) const;

private:
    struct Entry
    {
        int64_t size = 0;
        int64_t headerOffset = -1; // of the local header
        uint32_t crc = 0;
        bool stored = false;
    };

    void close();
    bool openZip(zip* opened, int code);
    bool readDirectory();

    zip* m_zip = nullptr;
    std::shared_ptr<const ZZipBytes> m_bytes;
    QStringList m_names;
    QHash<QString, int64_t> m_indices;
    std::vector<Entry> m_entries;
    QString m_error;
};

#endif
