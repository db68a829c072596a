#pragma once
// Work on many items by several threads, with the results taken in the order
// of the items.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tarnwick::cli {

// Runs work(i) for every i in [0, count) on up to `jobs` threads and hands
// each result to take(i, result) on the calling thread, in the order of i, as
// soon as it and every result before it are done.  `work` must not throw.
template <typename Result>
void runInOrder(int count, int jobs, const std::function<Result(int)>& work,
                const std::function<void(int, Result&)>& take)
{
    const int threads = std::max(1, std::min(jobs, count));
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
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                Result result = work(i);
                const std::lock_guard<std::mutex> lock(mutex);
                results[static_cast<std::size_t>(i)] = std::move(result);
                done.notify_one();
            }
        });
    for (int i = 0; i < count; ++i) {
        std::optional<Result> result;
        {
            std::unique_lock<std::mutex> lock(mutex);
            done.wait(lock, [&] { return results[static_cast<std::size_t>(i)].has_value(); });
            result.swap(results[static_cast<std::size_t>(i)]);  // frees the slot
        }
        take(i, *result);
    }
    for (std::thread& worker : workers)
        worker.join();
}

}  // namespace tarnwick::cli
