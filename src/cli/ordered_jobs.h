#pragma once
// Work on many items by several threads, with the results taken in the order
// of the items.

#include "io/work_places.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace tarnwick::cli {

// Whether an item's work gives its place to the next item while it waits
// for the disk (io/work_places.h).
enum class DiskWaits { KeepPlace, GivePlace };

// Runs work(i) for every i in [0, count), `jobs` at a time, and hands each
// result to take(i, result) on the calling thread, in the order of i, as soon
// as it and every result before it are done.  One job works through the
// items one after another on the calling thread.  Several jobs with
// DiskWaits::GivePlace do not count an item waiting for the disk among the
// `jobs`: up to three more items a job may be waiting for it meanwhile, so
// that the processors keep working and the disk has several writes to do at
// once (a disk writes a queue of files faster than one file at a time).
// `work` must not throw.
template <typename Result>
void runInOrder(int count, int jobs, const std::function<Result(int)>& work,
                const std::function<void(int, Result&)>& take, DiskWaits waits = DiskWaits::KeepPlace)
{
    jobs = std::max(1, jobs);
    const bool givePlace = waits == DiskWaits::GivePlace && jobs > 1;  // -j 1: one file at a time, on this thread
    const long long wanted = givePlace ? 4LL * jobs : jobs;
    const int threads = int(std::max(1LL, std::min(wanted, static_cast<long long>(count))));
    if (threads == 1) {
        for (int i = 0; i < count; ++i) {
            Result result = work(i);
            take(i, result);
        }
        return;
    }
    std::vector<std::optional<Result>> results(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable done;
    WorkPlaces places(jobs);
    std::vector<std::thread> workers;
    const auto worker = [&] {
        WorkPlaces::setForThisThread(givePlace ? &places : nullptr);
        for (int i = next++; i < count; i = next++) {
            if (givePlace)
                places.take();
            Result result = work(i);
            if (givePlace)
                places.giveBack();
            const std::lock_guard<std::mutex> lock(mutex);
            results[static_cast<std::size_t>(i)] = std::move(result);
            done.notify_one();
        }
        WorkPlaces::setForThisThread(nullptr);
    };
    // The system may refuse threads (a -j in the thousands): the items are
    // shared by those it made, or done here when it made none.
    try {
        for (int t = 0; t < threads; ++t)
            workers.emplace_back(worker);
    } catch (const std::system_error&) {
    }
    if (workers.empty())
        worker();
    for (int i = 0; i < count; ++i) {
        std::optional<Result> result;
        {
            std::unique_lock<std::mutex> lock(mutex);
            done.wait(lock, [&] { return results[static_cast<std::size_t>(i)].has_value(); });
            result.swap(results[static_cast<std::size_t>(i)]);  // frees the slot
        }
        take(i, *result);
    }
    for (std::thread& thread : workers)
        thread.join();
}

}  // namespace tarnwick::cli
