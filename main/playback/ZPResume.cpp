#include "ZPResume.h"

#include "ZPTransport.h"

#include <QFileInfo>

namespace {
// A resumed file that shows this close to its point has got there.
const qint64 ArrivedMs = 1500;
} // namespace

ZPResume::ZPResume(ZPTransport* transport, QObject* parent)
    : QObject(parent), m_transport(transport)
{
    connect(transport, &ZPTransport::playbackStarted, this, &ZPResume::seekIfDue);
    connect(transport, &ZPTransport::lengthChanged, this, &ZPResume::seekIfDue);
    connect(transport, &ZPTransport::positionChanged, this, [this](qint64 positionMs, qint64) {
        if (isArmed() && m_seeks > 0 && positionMs >= m_target - ArrivedMs &&
            m_transport->currentFile() == m_path)
            cancel();
        else
            seekIfDue();
    });
}

PlayerParams::ResumePoint ZPResume::pointAtQuit() const
{
    if (isArmed())
        return {m_path, m_target};
    const ZPTransport& transport = *m_transport;
    const QString path = transport.currentFile();
    const qint64 position = transport.positionMs();
    const qint64 length = transport.lengthMs();
    const bool resumable = transport.state() != ZPTransport::State::Stopped &&
                           QFileInfo(path).isFile() && length > 0 && position > 0 &&
                           position < length - TailMs;
    return {path, resumable ? position : 0};
}

void ZPResume::arm(const PlayerParams::ResumePoint& point)
{
    m_path = point.path;
    m_target = point.positionMs;
    m_seeks = 0;
}

void ZPResume::cancel()
{
    m_path.clear();
    m_target = 0;
}

void ZPResume::seekIfDue()
{
    if (!isArmed())
        return;
    // Another file was loaded first: the point was not its.
    if (m_transport->currentFile() != m_path && m_transport->isLoaded()) {
        cancel();
        return;
    }
    const qint64 length = m_transport->lengthMs();
    if (!m_transport->isPlaying() || length <= 0)
        return;
    if (m_seeks >= MaxSeeks) {
        cancel();
        return;
    }
    ++m_seeks;
    m_transport->seek(double(m_target) / double(length));
}
