/*
 * Worker threads claim chunks of consecutive indices from one shared atomic counter, so no index
 * is handed out twice and a faster thread simply claims more. The calling thread starts them,
 * reports progress while they run and joins them. Only after the join does it read the stored
 * exception, which is why it needs no lock there.
 */
#include "ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

unsigned threadsFor(unsigned threads) { return threads ? threads : std::max(1u, std::thread::hardware_concurrency()); }

void runWorkers(std::size_t count, const TParallelRun& run, const std::function<void(const TNextItem& next)>& worker)
{
    const std::size_t chunk = std::max<std::size_t>(run.chunk, 1);
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failing;
    const auto thread = [&] {
        // This thread's chunk: its items from `item` up to `end`, `size` in all.
        std::size_t item = 0, end = 0, size = 0;
        const TNextItem next = [&](std::size_t& out) {
            if (item == end) {
                done += size;  // the whole chunk is through once the next is asked for
                size = 0;
                // The counter may run past count: for 10 items in chunks of 4 the starts are 0, 4,
                // 8 and 12; the chunk at 8 is cut to two items and 12 ends the thread.
                const std::size_t start = nextChunk.fetch_add(chunk);
                if (failed || start >= count) return false;
                item = start, end = std::min(count, start + chunk), size = end - start;
            }
            out = item++;
            return true;
        };
        try {
            worker(next);
        } catch (...) {
            const std::lock_guard lock(failing);
            // Only the first exception is kept. Other threads see `failed` when they next claim a
            // chunk, so they still finish the one they hold.
            if (!failure) failure = std::current_exception();
            failed = true;
        }
    };
    {
        // Rounded up: 10 items in chunks of 4 make 3 chunks, hence at most 3 threads; no items, no
        // threads.
        const std::size_t chunks = (count + chunk - 1) / chunk;
        // Joined on every way out, as std::jthread would, which not every C++ library has yet.
        struct TJoined {
            std::vector<std::thread> threads;
            ~TJoined()
            {
                for (std::thread& t : threads)
                    if (t.joinable()) t.join();
            }
        } joined;
        for (std::size_t t = 0; t < std::min<std::size_t>(threadsFor(run.threads), chunks); ++t) joined.threads.emplace_back(thread);
        while (run.progress && done < count && !failed) {
            run.progress(done);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    if (failure) std::rethrow_exception(failure);
    if (run.progress) run.progress(count);
}
