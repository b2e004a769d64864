#include "ZPMixExport.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <ZModal.h>
#include <ZSong.h>
#include <atomic>
#include <thread>

namespace {
constexpr int Steps = 1000;
constexpr int PollMs = 30;

// What the render thread tells the dialog, which polls it.
struct Progress
{
    std::atomic<int64_t> done{0};
    std::atomic<int64_t> total{0};
    std::atomic<bool> finished{false};
};

ZPMixExport::Watcher& watcher()
{
    static ZPMixExport::Watcher current;
    return current;
}
} // namespace

void ZPMixExport::setWatcher(Watcher watcher)
{
    ::watcher() = std::move(watcher);
}

bool ZPMixExport::run(QWidget* parent, const Job& job)
{
    m_error.clear();
    std::atomic<bool> cancel{false};
    Progress progress;
    ZRenderer renderer;
    ZRenderer::Options options;
    options.sample = job.sample;
    options.master = job.master;
    options.practice = job.practice;
    options.cancel = &cancel;
    options.progress = [&progress](int64_t done, int64_t total) {
        progress.total.store(total, std::memory_order_relaxed);
        progress.done.store(done, std::memory_order_relaxed);
    };
    renderer.setOptions(options);
    if (watcher())
        watcher()(options);
    // The song is opened anew: the window's own may be closed while the render runs.
    bool rendered = false;
    QString error;
    std::thread worker([&] {
        ZSong song;
        rendered = song.loadPath(job.song, &error) &&
                   renderer.renderFile(song, job.gains, job.target, ZRenderer::Commit::Later);
        if (!rendered && error.isEmpty())
            error = renderer.errorString();
        progress.finished.store(true, std::memory_order_release);
    });

    QProgressDialog dialog(tr("Exporting %1").arg(QFileInfo(job.target).fileName()), tr("Cancel"),
                           0, Steps, parent);
    dialog.setWindowTitle(tr("Export this mix"));
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(0);
    // Cancel keeps the dialog until the render has stopped (within a block), so that the window
    // never waits for the thread.
    QObject::disconnect(&dialog, SIGNAL(canceled()), &dialog, SLOT(cancel()));
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        cancel.store(true);
        dialog.setLabelText(
            tr("Cancelling the export of %1").arg(QFileInfo(job.target).fileName()));
    });
    QTimer poll;
    poll.setInterval(PollMs);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        const int64_t total = progress.total.load(std::memory_order_relaxed);
        if (total > 0)
            dialog.setValue(int(Steps * progress.done.load(std::memory_order_relaxed) / total));
        if (progress.finished.load(std::memory_order_acquire))
            dialog.done(cancel.load() ? QDialog::Rejected : QDialog::Accepted);
    });
    poll.start();
    // Closed another way (Escape), the dialog cancels too; the thread stops within a block.
    if (ZModal::exec(&dialog) != QDialog::Accepted)
        cancel.store(true);
    poll.stop();
    worker.join();
    if (cancel.load()) {
        m_error = tr("the export was cancelled");
        return false;
    }
    if (!rendered || !renderer.commit()) {
        m_error = rendered ? renderer.errorString() : error;
        return false;
    }
    return true;
}
