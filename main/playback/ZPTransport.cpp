#include "ZPTransport.h"

#include "ZPBackend.h"

#include <QDir>
#include <QTimer>
#include <ZCtrlFile.h>

ZPTransport::ZPTransport(ZPBackend* ordinary, ZPBackend* multitrack,
                         std::function<bool(const QString&)> isMultitrack, QObject* parent)
    : QObject(parent), m_ordinary(ordinary), m_multitrack(multitrack),
      m_isMultitrack(std::move(isMultitrack))
{
    for (ZPBackend* backend : {m_ordinary, m_multitrack})
        attach(backend);
}

void ZPTransport::attach(ZPBackend* backend)
{
    backend->setParent(this);
    // Reports of a back end that is not the current one (a late state change of the last
    // file) are not news.
    auto current = [this, backend] { return backend == m_current; };
    connect(backend, &ZPBackend::started, this, [this, current] {
        if (current())
            started();
    });
    connect(backend, &ZPBackend::failed, this, [this, current](const QString& reason) {
        if (current())
            failed(reason);
    });
    connect(backend, &ZPBackend::noDevice, this, [this, current](const QString& reason) {
        if (current())
            noDevice(reason);
    });
    connect(backend, &ZPBackend::finished, this, [this, current] {
        if (current())
            emit finished();
    });
    connect(backend, &ZPBackend::aboutToFinish, this, [this, current] {
        if (current())
            emit aboutToFinish();
    });
    connect(backend, &ZPBackend::queuedStarted, this, [this, current](const QString& path) {
        if (!current())
            return;
        m_path = path;
        m_failureShown = false;
        emit queuedStarted(path);
    });
    connect(backend, &ZPBackend::positionChanged, this,
            [this, current](qint64 position, qint64 length) {
                if (current())
                    emit positionChanged(position, length);
            });
    connect(backend, &ZPBackend::lengthChanged, this, [this, current](qint64 length) {
        if (current())
            emit lengthChanged(length);
    });
    connect(backend, &ZPBackend::streamTitleChanged, this, [this, current](const QString& title) {
        if (current())
            emit streamTitleChanged(title);
    });
    connect(backend, &ZPBackend::multitrackFileChanged, this, &ZPTransport::multitrackFileChanged,
            Qt::DirectConnection);
}

ZCtrlFile* ZPTransport::multitrackFile() const
{
    return m_current ? m_current->multitrackFile() : nullptr;
}

bool ZPTransport::load(const QString& path, QString* why)
{
    stop();
    m_failureShown = false;
    ZPBackend* next = m_isMultitrack(path) ? m_multitrack : m_ordinary;
    // The other back end lets its file go, and says so even when it held none.
    for (ZPBackend* other : {m_ordinary, m_multitrack})
        if (other != next)
            other->close();
    m_current = next;
    m_path = path;
    next->setRepeat(m_repeat);
    if (next->open(path, why))
        return true;
    m_current = nullptr;
    m_path.clear();
    return false;
}

void ZPTransport::unload()
{
    stop();
    m_failuresInARow = 0; // a list run dry ends its run of failures
    if (m_current)
        m_current->close();
    m_current = nullptr;
    m_path.clear();
}

void ZPTransport::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void ZPTransport::holdPlaying()
{
    setState(State::Playing);
}

void ZPTransport::play()
{
    const bool paused = m_state == State::Paused;
    setState(State::Playing);
    if (!m_current)
        return;
    if (paused)
        m_current->resume();
    else
        m_current->play();
}

void ZPTransport::pause()
{
    switch (m_state) {
    case State::Playing:
        setState(State::Paused);
        if (m_current)
            m_current->pause();
        break;
    case State::Paused:
        setState(State::Playing);
        if (m_current)
            m_current->resume();
        break;
    case State::Stopped:
        break;
    }
}

void ZPTransport::stop()
{
    m_skipPending = false;
    setState(State::Stopped);
    if (m_current)
        m_current->stop();
}

void ZPTransport::seek(double fraction)
{
    if (m_current)
        m_current->seek(fraction);
}

void ZPTransport::setVolume(double volume)
{
    for (ZPBackend* backend : {m_ordinary, m_multitrack})
        backend->setVolume(volume);
}

void ZPTransport::setMuted(bool muted)
{
    for (ZPBackend* backend : {m_ordinary, m_multitrack})
        backend->setMuted(muted);
}

void ZPTransport::setRepeat(bool repeat)
{
    m_repeat = repeat;
    for (ZPBackend* backend : {m_ordinary, m_multitrack})
        backend->setRepeat(repeat);
}

bool ZPTransport::enqueue(const QString& path)
{
    ZPBackend* takes = m_isMultitrack(path) ? m_multitrack : m_ordinary;
    return m_current && m_current == takes && m_current->enqueue(path);
}

qint64 ZPTransport::positionMs() const
{
    return m_current ? m_current->positionMs() : 0;
}

qint64 ZPTransport::lengthMs() const
{
    return m_current ? m_current->lengthMs() : 0;
}

int ZPTransport::loading() const
{
    return m_current ? m_current->loading() : -1;
}

void ZPTransport::started()
{
    m_failuresInARow = 0;
    emit playbackStarted();
}

void ZPTransport::failed(const QString& reason)
{
    const bool running = m_state == State::Playing;
    // The back end is left as it is: a stop of a failed Phonon source can hold the thread.
    setState(State::Stopped);
    if (!m_failureShown) {
        m_failureShown = true;
        emit error(tr("Cannot play this file !"), QDir::toNativeSeparators(m_path), reason);
    }
    if (running)
        skipFailedEntry();
}

void ZPTransport::noDevice(const QString& reason)
{
    // No entry of the list would sound either: say why and stay on this one.
    setState(State::Stopped);
    emit error(tr("Cannot play this file !"), QDir::toNativeSeparators(m_path), reason);
}

void ZPTransport::skipFailedEntry()
{
    ++m_failuresInARow;
    const int entries = m_entryCount ? m_entryCount() : 0;
    if (m_failuresInARow >= entries) {
        m_failuresInARow = 0;
        return;
    }
    // Later, not from inside the loading of the failed entry; a stop in between cancels it.
    m_skipPending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_skipPending)
            return;
        m_skipPending = false;
        setState(State::Playing); // the next entry plays as the failed one was to
        emit skipRequested();
    });
}
