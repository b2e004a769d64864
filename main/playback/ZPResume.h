#ifndef ZPRESUME_H
#define ZPRESUME_H

#include "PlayerParams.h"

#include <QObject>

class ZPTransport;

// The file that played at quit starts, at the first play of the next run, where it stood
// then, as other players resume. Nothing is resumed within the last TailMs of a file (it would
// only end at once), nor for a stream. GUI thread only.
class ZPResume : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 TailMs = 2000;
    // Seeks asked for before the position shows it, for a back end that drops a seek made
    // too early.
    static constexpr int MaxSeeks = 5;

    ZPResume(ZPTransport* transport, QObject* parent);

    // What to keep at quit: where the transport stands, or the point still waiting for its
    // play, so that a run in which Play was never pressed keeps it.
    PlayerParams::ResumePoint pointAtQuit() const;

    // point.path, when it is the file loaded at the next play, starts at point.positionMs.
    void arm(const PlayerParams::ResumePoint& point);
    // The user chose another point in the file: it plays from there.
    void cancel();
    bool isArmed() const { return m_target > 0; }

private:
    void seekIfDue();

    ZPTransport* m_transport;
    QString m_path;
    qint64 m_target = 0;
    int m_seeks = 0;
};

#endif
