#ifndef ZZIPARCHIVE_H
#define ZZIPARCHIVE_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

struct zip;
struct zip_file;

// A ZIP container opened for reading, from a file or from memory. It is never unpacked: entries
// are read into memory (small ones) or streamed (audio). One handle per thread: reopen() gives
// another handle on the same container for a decoder of its own.
class ZZipArchive
{
public:
    ZZipArchive();
    ~ZZipArchive();
    ZZipArchive(const ZZipArchive&) = delete;
    ZZipArchive& operator=(const ZZipArchive&) = delete;

    bool openFile(const QString& path);
    bool openBuffer(const QByteArray& bytes);
    bool reopen(const ZZipArchive& other);
    bool isOpen() const { return m_zip != nullptr; }
    QString errorString() const { return m_error; }

    QStringList entryNames() const;
    // Index of an entry, -1 when absent.
    int64_t indexOf(const QString& name) const;
    int64_t entrySize(int64_t index) const;
    bool isStored(int64_t index) const;
    // Reads a whole entry of at most maxBytes; false keeps the reason.
    bool readEntry(const QString& name, int64_t maxBytes, QByteArray* out);
    zip_file* openEntry(int64_t index);

private:
    void close();
    bool openSource(void* source);

    zip* m_zip = nullptr;
    QString m_path;
    std::shared_ptr<const QByteArray> m_buffer; // kept alive for memory containers
    QString m_error;
};

#endif
