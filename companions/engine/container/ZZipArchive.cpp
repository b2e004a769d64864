#include "ZZipArchive.h"

#include "ZEntryStream.h"
#include "ZPathReason.h"
#include "ZZipBytes.h"

#include <QObject>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <zip.h>

namespace {
uint64_t little(const char* at, int bytes)
{
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
}

bool hasSignature(const char* at, char a, char b)
{
    return at[0] == 'P' && at[1] == 'K' && at[2] == a && at[3] == b;
}

struct Directory
{
    uint64_t count = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
};

// The end-of-directory record (ZIP64 where present), searched from the end as libzip does.
bool findDirectory(const ZZipBytes& bytes, Directory* found)
{
    const int64_t tailSize = std::min<int64_t>(bytes.size(), 22 + 65535);
    const int64_t tailAt = bytes.size() - tailSize;
    QByteArray tail(static_cast<int>(tailSize), 0);
    if (bytes.readAt(tailAt, tail.data(), tailSize) != tailSize)
        return false;
    for (int64_t at = tailSize - 22; at >= 0; --at) {
        const char* eocd = tail.constData() + at;
        if (!hasSignature(eocd, 5, 6))
            continue;
        Directory d{little(eocd + 10, 2), little(eocd + 16, 4), little(eocd + 12, 4)};
        char locator[20];
        if (tailAt + at >= 20 && bytes.readAt(tailAt + at - 20, locator, 20) == 20 &&
            hasSignature(locator, 6, 7)) {
            char record[56];
            const auto recordAt = static_cast<int64_t>(little(locator + 8, 8));
            if (bytes.readAt(recordAt, record, 56) != 56 || !hasSignature(record, 6, 6))
                continue;
            d = {little(record + 32, 8), little(record + 48, 8), little(record + 40, 8)};
        }
        if (d.offset + d.size <= static_cast<uint64_t>(bytes.size()) &&
            d.offset <= d.offset + d.size) {
            *found = d;
            return true;
        }
    }
    return false;
}

// libzip 1.7.3 keeps the local header offsets to itself; they come from the central directory,
// whose names are checked against libzip's so that both walk the same entries.
bool readHeaderOffsets(const ZZipBytes& bytes, const Directory& d, zip_t* zip,
                       std::vector<int64_t>* offsets)
{
    if (d.size > static_cast<uint64_t>(bytes.size()))
        return false;
    std::vector<char> cd(static_cast<size_t>(d.size));
    if (bytes.readAt(static_cast<int64_t>(d.offset), cd.data(), static_cast<int64_t>(d.size)) !=
        static_cast<int64_t>(d.size))
        return false;
    offsets->clear();
    offsets->reserve(d.count);
    size_t at = 0;
    for (uint64_t i = 0; i < d.count; ++i) {
        if (at + 46 > cd.size() || !hasSignature(cd.data() + at, 1, 2))
            return false;
        const char* header = cd.data() + at;
        const size_t nameLength = little(header + 28, 2);
        const size_t extraLength = little(header + 30, 2);
        const size_t end = at + 46 + nameLength + extraLength + little(header + 32, 2);
        if (end > cd.size())
            return false;
        const char* name = header + 46;
        const char* known = zip_get_name(zip, i, ZIP_FL_ENC_RAW);
        if (!known || std::strlen(known) != nameLength || std::memcmp(known, name, nameLength) != 0)
            return false;
        uint64_t offset = little(header + 42, 4);
        if (offset == 0xffffffffu) {
            // ZIP64 extra field: the sizes that overflow come first, then the offset.
            const char* extra = name + nameLength;
            const char* extraEnd = extra + extraLength;
            offset = UINT64_MAX;
            while (extra + 4 <= extraEnd) {
                const uint64_t id = little(extra, 2);
                const size_t length = little(extra + 2, 2);
                if (extra + 4 + length > extraEnd)
                    break;
                if (id == 1) {
                    size_t skip = (little(header + 24, 4) == 0xffffffffu ? 8 : 0) +
                                  (little(header + 20, 4) == 0xffffffffu ? 8 : 0);
                    if (skip + 8 <= length)
                        offset = little(extra + 4 + skip, 8);
                    break;
                }
                extra += 4 + length;
            }
            if (offset == UINT64_MAX)
                return false;
        }
        offsets->push_back(static_cast<int64_t>(offset));
        at = end;
    }
    return true;
}

// A libzip source reading the shared bytes with pread: a handle of its own that shares no file
// position with the archive's.
struct BytesSource
{
    const ZZipBytes* bytes = nullptr;
    int64_t offset = 0;
    zip_error_t error;
};

zip_int64_t readBytesSource(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    auto* source = static_cast<BytesSource*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const int64_t got =
            source->bytes->readAt(source->offset, data, static_cast<int64_t>(length));
        if (got < 0) {
            zip_error_set(&source->error, ZIP_ER_READ, EIO);
            return -1;
        }
        source->offset += got;
        return got;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = static_cast<zip_uint64_t>(source->bytes->size());
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t at = zip_source_seek_compute_offset(
            static_cast<zip_uint64_t>(source->offset),
            static_cast<zip_uint64_t>(source->bytes->size()), data, length, &source->error);
        if (at < 0)
            return -1;
        source->offset = at;
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return source->offset;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

QString zipReason(zip_error_t* error)
{
    return QObject::tr("not a readable ZIP container: %1").arg(zip_error_strerror(error));
}
} // namespace

ZZipArchive::ZZipArchive() = default;
ZZipArchive::~ZZipArchive()
{
    close();
}

void ZZipArchive::close()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_bytes.reset();
    m_names.clear();
    m_indices.clear();
    m_entries.clear();
}

bool ZZipArchive::openFile(const QString& path)
{
    close();
    m_error = ZPathReason::forReading(path);
    if (!m_error.isEmpty())
        return false;
    std::shared_ptr<ZZipBytes> bytes = ZZipBytes::openFile(path, &m_error);
    if (!bytes)
        return false;
    m_bytes = bytes;
    if (!readDirectory())
        return false;
    // libzip reads the same open file as the streams do, through a descriptor of its own.
    const int fd = ::dup(bytes->descriptor());
    int code = ZIP_ER_OPEN;
    zip_t* opened = fd < 0 ? nullptr : zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!opened && fd >= 0)
        ::close(fd);
    return openZip(opened, code);
}

bool ZZipArchive::openBuffer(const QByteArray& buffer)
{
    close();
    std::shared_ptr<ZZipBytes> bytes = ZZipBytes::fromBuffer(buffer);
    m_bytes = bytes;
    if (!readDirectory())
        return false;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        bytes->buffer().constData(), static_cast<zip_uint64_t>(bytes->size()), 0, &error);
    zip_t* opened =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!opened && source)
        zip_source_free(source);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    return openZip(opened, code == ZIP_ER_OK ? ZIP_ER_MEMORY : code);
}

bool ZZipArchive::readDirectory()
{
    // The entry count is checked before libzip reads the directory into memory. A container
    // whose end record is not found here is left to libzip to describe.
    Directory directory;
    if (findDirectory(*m_bytes, &directory) && directory.count > uint64_t(MaxEntries)) {
        m_error = QObject::tr("the container holds %1 entries, more than the %2 allowed")
                      .arg(directory.count)
                      .arg(MaxEntries);
        close();
        return false;
    }
    return true;
}

bool ZZipArchive::openZip(zip* opened, int code)
{
    if (!opened) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_error = zipReason(&error);
        zip_error_fini(&error);
        close();
        return false;
    }
    m_zip = opened;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    Directory directory;
    std::vector<int64_t> offsets;
    if (count > MaxEntries || !findDirectory(*m_bytes, &directory) ||
        directory.count != static_cast<uint64_t>(count) ||
        !readHeaderOffsets(*m_bytes, directory, m_zip, &offsets)) {
        m_error = QObject::tr("not a readable ZIP container: its directory is inconsistent");
        close();
        return false;
    }
    m_entries.resize(static_cast<size_t>(count));
    m_names.reserve(static_cast<int>(count));
    m_indices.reserve(static_cast<int>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(m_zip, index, ZIP_FL_ENC_GUESS);
        m_names.append(name ? QString::fromUtf8(name) : QString());
        if (!m_indices.contains(m_names.last()))
            m_indices.insert(m_names.last(), i);
        zip_stat_t st;
        Entry& entry = m_entries[static_cast<size_t>(i)];
        entry.headerOffset = offsets[static_cast<size_t>(i)];
        if (zip_stat_index(m_zip, index, 0, &st) != 0)
            continue;
        entry.size = (st.valid & ZIP_STAT_SIZE) ? static_cast<int64_t>(st.size) : -1;
        entry.crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        entry.stored =
            (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE &&
            (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE);
    }
    return true;
}

int64_t ZZipArchive::indexOf(const QString& name) const
{
    return m_indices.value(name, -1);
}

int64_t ZZipArchive::entrySize(int64_t index) const
{
    if (index < 0 || index >= static_cast<int64_t>(m_entries.size()))
        return -1;
    return m_entries[static_cast<size_t>(index)].size;
}

bool ZZipArchive::isStored(int64_t index) const
{
    return index >= 0 && index < static_cast<int64_t>(m_entries.size()) &&
           m_entries[static_cast<size_t>(index)].stored;
}

uint32_t ZZipArchive::entryCrc(int64_t index) const
{
    if (index < 0 || index >= static_cast<int64_t>(m_entries.size()))
        return 0;
    return m_entries[static_cast<size_t>(index)].crc;
}

bool ZZipArchive::openStream(int64_t index, ZEntryStream* stream, QString* error) const
{
    if (!isStored(index) || entrySize(index) < 0) {
        *error = QObject::tr("the entry is not stored");
        return false;
    }
    const Entry& entry = m_entries[static_cast<size_t>(index)];
    // A stored entry's bytes follow its local header, whose name and extra field lengths may
    // differ from the central directory's.
    char header[30];
    if (m_bytes->readAt(entry.headerOffset, header, 30) != 30 || !hasSignature(header, 3, 4)) {
        *error = QObject::tr("the entry's local header is damaged");
        return false;
    }
    const int64_t dataAt =
        entry.headerOffset + 30 + int64_t(little(header + 26, 2)) + int64_t(little(header + 28, 2));
    if (dataAt + entry.size > m_bytes->size()) {
        *error = QObject::tr("the entry runs past the end of the container");
        return false;
    }
    stream->open(m_bytes, dataAt, entry.size, entry.crc);
    return true;
}

bool ZZipArchive::inflateEntry(int64_t index, const std::function<void(const char*, int64_t)>& take,
                               QString* error) const
{
    const int64_t size = entrySize(index);
    if (!m_bytes || size < 0) {
        *error = QObject::tr("the entry is missing");
        return false;
    }
    auto* bytes = new BytesSource;
    bytes->bytes = m_bytes.get();
    zip_error_init(&bytes->error);
    zip_error_t failure;
    zip_error_init(&failure);
    zip_source_t* source = zip_source_function_create(readBytesSource, bytes, &failure);
    if (!source) {
        zip_error_fini(&bytes->error);
        delete bytes;
    }
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &failure) : nullptr;
    if (!zip) {
        if (source)
            zip_source_free(source);
        *error = zipReason(&failure);
        zip_error_fini(&failure);
        return false;
    }
    zip_error_fini(&failure);
    bool ok = false;
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        *error = QString::fromUtf8(zip_strerror(zip));
    } else {
        std::vector<char> buffer(64 * 1024);
        int64_t done = 0;
        while (done < size) {
            const auto want =
                static_cast<zip_uint64_t>(std::min<int64_t>(int64_t(buffer.size()), size - done));
            const zip_int64_t got = zip_fread(file, buffer.data(), want);
            if (got <= 0)
                break;
            take(buffer.data(), got);
            done += got;
        }
        // libzip compares the CRC-32 itself when the entry inflates to fewer bytes than its
        // size: what came is all there is, and the caller finds it short.
        const int code = zip_error_code_zip(zip_file_get_error(file));
        ok = done == size || code == ZIP_ER_CRC;
        if (!ok) {
            *error = code != ZIP_ER_OK
                         ? QString::fromUtf8(zip_file_strerror(file))
                         : QObject::tr("the entry holds %1 of its %2 bytes").arg(done).arg(size);
        }
        zip_fclose(file);
    }
    zip_discard(zip);
    return ok;
}

bool ZZipArchive::readEntry(const QString& name, int64_t maxBytes, QByteArray* out)
{
    const int64_t index = indexOf(name);
    if (!m_zip || index < 0) {
        m_error = QObject::tr("the entry \"%1\" is missing").arg(name);
        return false;
    }
    const int64_t size = entrySize(index);
    if (size < 0 || size > maxBytes) {
        m_error = QObject::tr("the entry \"%1\" is larger than %2 bytes").arg(name).arg(maxBytes);
        return false;
    }
    zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        m_error = QObject::tr("the entry \"%1\" cannot be read: %2").arg(name, zip_strerror(m_zip));
        return false;
    }
    out->resize(static_cast<int>(size));
    const zip_int64_t got = zip_fread(file, out->data(), static_cast<zip_uint64_t>(size));
    zip_fclose(file);
    if (got != size) {
        m_error = QObject::tr("the entry \"%1\" is damaged").arg(name);
        return false;
    }
    return true;
}
