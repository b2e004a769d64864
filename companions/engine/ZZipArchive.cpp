#include "ZZipArchive.h"

#include "ZPathReason.h"

#include <QFile>
#include <QObject>
#include <zip.h>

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
}

bool ZZipArchive::openFile(const QString& path)
{
    close();
    m_path = path;
    m_buffer.reset();
    m_error = ZPathReason::forReading(path);
    if (!m_error.isEmpty())
        return false;
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_error = QObject::tr("not a readable ZIP container: %1").arg(zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    return true;
}

bool ZZipArchive::openSource(void* data)
{
    zip_source_t* source = static_cast<zip_source_t*>(data);
    zip_error_t error;
    zip_error_init(&error);
    m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip) {
        m_error = QObject::tr("not a readable ZIP container: %1").arg(zip_error_strerror(&error));
        zip_source_free(source);
    }
    zip_error_fini(&error);
    return m_zip != nullptr;
}

bool ZZipArchive::openBuffer(const QByteArray& bytes)
{
    close();
    m_path.clear();
    m_buffer = std::make_shared<const QByteArray>(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        m_buffer->constData(), static_cast<zip_uint64_t>(m_buffer->size()), 0, &error);
    zip_error_fini(&error);
    if (!source) {
        m_error = QObject::tr("out of memory");
        return false;
    }
    return openSource(source);
}

bool ZZipArchive::reopen(const ZZipArchive& other)
{
    if (!other.m_buffer)
        return openFile(other.m_path);
    close();
    m_path.clear();
    m_buffer = other.m_buffer;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        m_buffer->constData(), static_cast<zip_uint64_t>(m_buffer->size()), 0, &error);
    zip_error_fini(&error);
    return source && openSource(source);
}

QStringList ZZipArchive::entryNames() const
{
    QStringList names;
    const zip_int64_t count = m_zip ? zip_get_num_entries(m_zip, 0) : 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        names.append(name ? QString::fromUtf8(name) : QString());
    }
    return names;
}

int64_t ZZipArchive::indexOf(const QString& name) const
{
    return m_zip ? zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS) : -1;
}

int64_t ZZipArchive::entrySize(int64_t index) const
{
    zip_stat_t st;
    if (!m_zip || index < 0 ||
        zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE))
        return -1;
    return static_cast<int64_t>(st.size);
}

bool ZZipArchive::isStored(int64_t index) const
{
    zip_stat_t st;
    if (!m_zip || index < 0 || zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0)
        return false;
    return (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE &&
           (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE);
}

bool ZZipArchive::readEntry(const QString& name, int64_t maxBytes, QByteArray* out)
{
    const int64_t index = indexOf(name);
    if (index < 0) {
        m_error = QObject::tr("the entry \"%1\" is missing").arg(name);
        return false;
    }
    const int64_t size = entrySize(index);
    if (size < 0 || size > maxBytes) {
        m_error = QObject::tr("the entry \"%1\" is larger than %2 bytes").arg(name).arg(maxBytes);
        return false;
    }
    zip_file_t* file = openEntry(index);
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

zip_file* ZZipArchive::openEntry(int64_t index)
{
    return m_zip ? zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0) : nullptr;
}
