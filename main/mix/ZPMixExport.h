#ifndef ZPMIXEXPORT_H
#define ZPMIXEXPORT_H

#include <QCoreApplication>
#include <QString>
#include <QVector>
#include <ZRenderer.h>
#include <functional>

class QWidget;

// Writes a mix to an audio file through the offline renderer, on a thread of its own, while a
// progress dialog (through ZModal) keeps the window alive and offers to cancel. The file
// appears only when it is complete. GUI thread.
class ZPMixExport
{
    Q_DECLARE_TR_FUNCTIONS(ZPMixExport)
public:
    struct Job
    {
        QString song;         // the multitrack file, opened anew for the render
        QVector<float> gains; // per track, as the mix plays them
        QString target;
        ZRenderer::Sample sample;
        bool master = false; // a stem file's master sounds: that is what is exported
        ZPractice practice;  // as the listener practises the song, so it is heard
    };

    // Returns when the file is written, the render failed or the user cancelled; false keeps the
    // reason.
    bool run(QWidget* parent, const Job& job);
    // Each export's renderer options as it starts, for the tests to read; null: none is told.
    using Watcher = std::function<void(const ZRenderer::Options&)>;
    static void setWatcher(Watcher watcher);
    QString errorString() const { return m_error; }

private:
    QString m_error;
};

#endif
