#include "ZStemProbe.h"

#include "ZPathReason.h"

#include <QFile>
#include <QIODevice>
#include <QObject>
#include <QtEndian>

namespace {
struct Box
{
    QByteArray type;
    qint64 payload = 0; // where its contents start
    qint64 end = 0;     // one past its last byte
};

// Reads the header of the box at `at` within [at, limit). False at the end or on damage.
bool readBox(QIODevice* device, qint64 at, qint64 limit, Box* box, QString* reason)
{
    if (limit - at < 8)
        return false;
    uchar header[16];
    if (!device->seek(at) || device->read(reinterpret_cast<char*>(header), 8) != 8) {
        *reason = QObject::tr("a box header at byte %1 cannot be read").arg(at);
        return false;
    }
    quint64 size = qFromBigEndian<quint32>(header);
    box->type = QByteArray(reinterpret_cast<const char*>(header + 4), 4);
    box->payload = at + 8;
    if (size == 1) { // a 64-bit size follows the type
        if (limit - at < 16 || device->read(reinterpret_cast<char*>(header + 8), 8) != 8) {
            *reason = QObject::tr("the box \"%1\" at byte %2 is cut short")
                          .arg(QString::fromLatin1(box->type))
                          .arg(at);
            return false;
        }
        size = qFromBigEndian<quint64>(header + 8);
        box->payload = at + 16;
    } else if (size == 0) { // runs to the end of its parent
        size = static_cast<quint64>(limit - at);
    }
    if (size < static_cast<quint64>(box->payload - at) || size > static_cast<quint64>(limit - at)) {
        *reason = QObject::tr("the box \"%1\" at byte %2 claims %3 bytes, more than it has")
                      .arg(QString::fromLatin1(box->type))
                      .arg(at)
                      .arg(size);
        return false;
    }
    box->end = at + static_cast<qint64>(size);
    return true;
}

// The child of [from, limit) of this type; false when there is none or the boxes are damaged
// (reason set then).
bool findChild(QIODevice* device, qint64 from, qint64 limit, const char* type, Box* found,
               QString* reason)
{
    for (qint64 at = from; at < limit;) {
        Box box;
        if (!readBox(device, at, limit, &box, reason))
            return false;
        if (box.type == type) {
            *found = box;
            return true;
        }
        at = box.end;
    }
    return false;
}
} // namespace

ZStemProbe::Result ZStemProbe::readStemBox(QIODevice* device, QByteArray* json, QString* reason)
{
    reason->clear();
    const qint64 size = device->size();
    Box first;
    if (!readBox(device, 0, size, &first, reason) || first.type != "ftyp") {
        *reason = QObject::tr("not an MP4 file (it does not start with an \"ftyp\" box)");
        return Result::NotMp4;
    }
    Box moov, udta, stem;
    if (!findChild(device, first.end, size, "moov", &moov, reason))
        return reason->isEmpty() ? Result::NoStemBox : Result::Damaged;
    // Writers that add their own user data box leave the encoder's in place: look in each.
    bool found = false;
    for (qint64 at = moov.payload; !found && findChild(device, at, moov.end, "udta", &udta, reason);
         at = udta.end)
        found =
            findChild(device, udta.payload, udta.end, "stem", &stem, reason) || !reason->isEmpty();
    if (!found || !reason->isEmpty())
        return reason->isEmpty() ? Result::NoStemBox : Result::Damaged;
    if (stem.end - stem.payload > MaxStemBoxBytes) {
        *reason = QObject::tr("the stem box holds %1 bytes, more than the %2 a stem list needs")
                      .arg(stem.end - stem.payload)
                      .arg(MaxStemBoxBytes);
        return Result::Damaged;
    }
    if (!device->seek(stem.payload)) {
        *reason = QObject::tr("the stem box cannot be read");
        return Result::Damaged;
    }
    *json = device->read(stem.end - stem.payload);
    if (json->size() != stem.end - stem.payload) {
        *reason = QObject::tr("the stem box cannot be read");
        return Result::Damaged;
    }
    return Result::Found;
}

ZStemProbe::Result ZStemProbe::readStemBox(const QString& path, QByteArray* json, QString* reason)
{
    *reason = ZPathReason::forReadingRegular(path);
    if (!reason->isEmpty())
        return Result::NotMp4;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return Result::NotMp4;
    }
    return readStemBox(&file, json, reason);
}

bool ZStemProbe::isStemFile(const QString& path)
{
    const QString name = path.toLower();
    if (name.endsWith(QLatin1String(".stem.mp4")) || name.endsWith(QLatin1String(".stem.m4a")))
        return true;
    if (!name.endsWith(QLatin1String(".mp4")) && !name.endsWith(QLatin1String(".m4a")))
        return false;
    QByteArray json;
    QString reason;
    return readStemBox(path, &json, &reason) == Result::Found;
}
