// Many items on a few threads: results in the order of the items, never more
// than `jobs` at work at once, and an item that waits for the disk lets the
// next one work meanwhile.
#include "cli/ordered_jobs.h"
#include "io/work_places.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

using tarnwick::DiskWait;
using tarnwick::WorkPlaces;
using tarnwick::cli::DiskWaits;
using tarnwick::cli::runInOrder;

namespace {

// Counts the items at work (not waiting for the disk) and the most at once.
class AtWork {
public:
    void enter()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        most_ = std::max(most_, ++now_);
    }
    void leave()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        --now_;
    }
    int most() const { return most_; }

private:
    std::mutex mutex_;
    int now_ = 0;
    int most_ = 0;
};

// A flag one thread raises and another waits for, at most `seconds`.
class Latch {
public:
    void raise()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            raised_ = true;
        }
        changed_.notify_all();
    }
    bool waitFor(int seconds)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(seconds), [this] { return raised_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool raised_ = false;
};

}  // namespace

class TestOrderedJobs : public QObject {
    Q_OBJECT

private slots:
    void resultsInOrder_data()
    {
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("givePlace");
        QTest::newRow("-j 1") << 1 << 40 << false;
        QTest::newRow("-j 2") << 2 << 40 << false;
        QTest::newRow("-j 3, fewer items than threads") << 3 << 2 << false;
        QTest::newRow("-j 1, disk waits give way") << 1 << 40 << true;
        QTest::newRow("-j 2, disk waits give way") << 2 << 40 << true;
        QTest::newRow("no item") << 2 << 0 << true;
    }
    // Every item once, taken in order on the calling thread, never more than
    // `jobs` at work at once (an item waiting for the disk is not at work).
    void resultsInOrder()
    {
        QFETCH(int, jobs);
        QFETCH(int, count);
        QFETCH(bool, givePlace);
        AtWork atWork;
        std::vector<int> taken;
        const std::function<int(int)> work = [&](int i) {
            atWork.enter();
            volatile unsigned sum = 0;  // some work, so that the threads overlap
            for (int k = 0; k < 20000 * (1 + (count - i) % 5); ++k)
                sum = sum + unsigned(k);
            atWork.leave();
            {
                const DiskWait waiting;
                volatile unsigned wait = 0;
                for (int k = 0; k < 20000; ++k)
                    wait = wait + unsigned(k);
            }
            atWork.enter();
            atWork.leave();
            return i * i;
        };
        const std::function<void(int, int&)> take = [&](int i, int& result) {
            QCOMPARE(result, i * i);
            taken.push_back(i);
        };
        runInOrder(count, jobs, work, take, givePlace ? DiskWaits::GivePlace : DiskWaits::KeepPlace);
        std::vector<int> expected(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            expected[std::size_t(i)] = i;
        QCOMPARE(taken, expected);
        QVERIFY(atWork.most() <= jobs);
    }

    // Two jobs: while the first two items wait for the disk, the third one
    // works.  With KeepPlace they would wait for ever; here they give up
    // after a while and the test fails.
    void diskWaitGivesPlace()
    {
        Latch thirdStarted;
        AtWork atWork;
        std::atomic<int> overlapped{0};
        const std::function<int(int)> work = [&](int i) {
            atWork.enter();
            if (i == 2)
                thirdStarted.raise();
            atWork.leave();
            if (i < 2) {
                const DiskWait waiting;
                if (thirdStarted.waitFor(60))
                    ++overlapped;
            }
            return i;
        };
        int takes = 0;
        const std::function<void(int, int&)> take = [&](int i, int& result) {
            QCOMPARE(result, i);
            ++takes;
        };
        runInOrder(5, 2, work, take, DiskWaits::GivePlace);
        QCOMPARE(overlapped.load(), 2);
        QCOMPARE(takes, 5);
        QVERIFY(atWork.most() <= 2);
    }

    // One job keeps to one item at a time on the calling thread: nothing runs
    // beside it, also while it waits for the disk.
    void oneJobOnTheCallingThread()
    {
        const std::thread::id caller = std::this_thread::get_id();
        int elsewhere = 0;
        const std::function<int(int)> work = [&](int i) {
            if (std::this_thread::get_id() != caller)
                ++elsewhere;
            const DiskWait waiting;  // no places: changes nothing
            return i;
        };
        std::vector<int> taken;
        const std::function<void(int, int&)> take = [&](int i, int&) { taken.push_back(i); };
        runInOrder(4, 1, work, take, DiskWaits::GivePlace);
        QCOMPARE(elsewhere, 0);
        QCOMPARE(taken, (std::vector<int>{0, 1, 2, 3}));
    }

    // The place given back during a wait is taken again after it: a second
    // thread holds the one place, the waiting one goes on only when it is free.
    void diskWaitTakesPlaceBack()
    {
        WorkPlaces places(1);
        Latch holderHasPlace;
        Latch holderMayGo;
        std::atomic<bool> holderDone{false};
        bool placeWasHeld = false;
        WorkPlaces::setForThisThread(&places);
        places.take();
        std::thread holder;
        {
            const DiskWait waiting;
            holder = std::thread([&] {
                places.take();
                holderHasPlace.raise();
                holderMayGo.waitFor(60);
                holderDone = true;
                places.giveBack();
            });
            QVERIFY(holderHasPlace.waitFor(60));
            holderMayGo.raise();
        }  // takes the place again: only once the holder gave it back
        placeWasHeld = holderDone;
        places.giveBack();
        WorkPlaces::setForThisThread(nullptr);
        holder.join();
        QVERIFY(placeWasHeld);
    }

    // Without places (the window, a single file) a wait changes nothing.
    void diskWaitWithoutPlaces()
    {
        QVERIFY(WorkPlaces::ofThisThread() == nullptr);
        { const DiskWait waiting; }
        QVERIFY(WorkPlaces::ofThisThread() == nullptr);
    }
};

QTEST_GUILESS_MAIN(TestOrderedJobs)
#include "tst_ordered_jobs.moc"
