#ifndef ZLEVELGLIDE_H
#define ZLEVELGLIDE_H

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// Moves element levels from where they are to targets in small timed steps (the mixer ramps
// between steps). GUI thread.
class ZLevelGlide : public QObject
{
    Q_OBJECT
public:
    using Apply = std::function<void(const QHash<QString, int>& levels)>;

    explicit ZLevelGlide(Apply apply, QObject* parent = nullptr);
    void start(const QHash<QString, int>& from, const QHash<QString, int>& to, int milliseconds);
    void stop();
    // The listener took this element over: the glide leaves it alone.
    void release(const QString& name);
    bool isActive() const { return m_timer.isActive(); }

signals:
    void finished();

private:
    void step();

    static constexpr int IntervalMs = 50;
    Apply m_apply;
    QTimer m_timer;
    QHash<QString, int> m_from;
    QHash<QString, int> m_to;
    int m_steps = 1;
    int m_done = 0;
};

#endif
