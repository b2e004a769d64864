#include "ZCpuCores.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cmath>
#include <thread>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {
QByteArray readLine(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

// cgroup v2 "cpu.max" of this process's group: "max 100000" or "QUOTA PERIOD"; 0: no limit.
int quotaCores()
{
    const QByteArray self = readLine("/proc/self/cgroup"); // "0::/path" under cgroup v2
    if (!self.startsWith("0::"))
        return 0;
    const QList<QByteArray> fields =
        readLine("/sys/fs/cgroup" + QString::fromUtf8(self.mid(3)) + "/cpu.max").split(' ');
    bool quotaOk = false;
    bool periodOk = false;
    const double quota = fields.value(0).toDouble(&quotaOk);
    const double period = fields.size() > 1 ? fields.at(1).toDouble(&periodOk) : 0.0;
    if (!quotaOk || !periodOk || period <= 0.0)
        return 0;
    return std::max(1, static_cast<int>(std::ceil(quota / period)));
}
} // namespace

int ZCpuCores::available()
{
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef Q_OS_LINUX
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        // One entry per physical core: the list of its hardware threads.
        QSet<QByteArray> physical;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &mask))
                continue;
            const QByteArray siblings = readLine(
                QString("/sys/devices/system/cpu/cpu%1/topology/thread_siblings_list").arg(cpu));
            physical.insert(siblings.isEmpty() ? QByteArray::number(cpu) : siblings);
        }
        cores = physical.size();
    }
    const int quota = quotaCores();
    if (quota > 0)
        cores = std::min(cores, quota);
#endif
    return std::max(1, cores);
}
