/*
 * Takes one lock twice and releases it twice on the same thread, then shows that null is refused
 * and that destroying the lock restores the allocation count.
 */
#include <QtTest>
#include <ZPLock.h>

class TestLock : public QObject
{
    Q_OBJECT
private slots:
    void recursiveForTheHolder()
    {
        const std::size_t before = zbxAllocationCount();
        ZPLock* lock = zpLockCreate();
        QVERIFY(lock);
        QCOMPARE(zbxAllocationCount(), before + 1);
        // A load started from a nested event loop takes the lock a second time.
        QVERIFY(zpLockLock(lock, __FILE__, __LINE__));
        QVERIFY(zpLockLock(lock, __FILE__, __LINE__));
        QVERIFY(zpLockUnlock(lock, __FILE__, __LINE__));
        // Two locks need two unlocks, so nothing is held when the lock is destroyed.
        QVERIFY(zpLockUnlock(lock, __FILE__, __LINE__));
        zpLockDestroy(lock);
        QCOMPARE(zbxAllocationCount(), before);
    }

    void nullLockIsRefused()
    {
        QVERIFY(!zpLockLock(nullptr, __FILE__, __LINE__));
        QVERIFY(!zpLockUnlock(nullptr, __FILE__, __LINE__));
        zpLockDestroy(nullptr);
    }
};

QTEST_APPLESS_MAIN(TestLock)
#include "tst_lock.moc"
