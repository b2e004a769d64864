// The core count that sets the renderer's decoding threads follows the affinity mask.
#include "ZCpuCores.h"

#include <QtTest>
#include <thread>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

class TestCpuCores : public QObject
{
    Q_OBJECT
private slots:
    void followsTheAffinityMask()
    {
#ifdef Q_OS_LINUX
        cpu_set_t all;
        CPU_ZERO(&all);
        QCOMPARE(sched_getaffinity(0, sizeof all, &all), 0);
        const int allowed = CPU_COUNT(&all);
        const int cores = ZCpuCores::available();
        QVERIFY(cores >= 1);
        QVERIFY(cores <= allowed);
        if (std::thread::hardware_concurrency() > 0)
            QVERIFY(cores <= static_cast<int>(std::thread::hardware_concurrency()));

        // Limited to one processor, the count is one, however many the machine has.
        int first = 0;
        while (!CPU_ISSET(first, &all))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
        const int limited = ZCpuCores::available();
        QCOMPARE(sched_setaffinity(0, sizeof all, &all), 0);
        QCOMPARE(limited, 1);
        QCOMPARE(ZCpuCores::available(), cores);
#else
        QSKIP("affinity masks are read on Linux only");
#endif
    }
};

QTEST_GUILESS_MAIN(TestCpuCores)
#include "tst_cpucores.moc"
