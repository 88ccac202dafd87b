#pragma once
// A loop whose items run on several threads while the calling thread waits
// and reports progress. An exception thrown on any of the threads stops them
// taking more items and is thrown again on the calling thread.
#include <cstddef>
#include <functional>

// How a loop runs: on `threads` threads (0: one per core), each taking `chunk`
// items at a time, never more threads than there are chunks.
struct TParallelRun {
    unsigned threads = 0;
    std::size_t chunk = 1;
    // Called about five times a second from the calling thread with the items
    // done so far, and once more with all of them when the loop is through.
    std::function<void(std::size_t done)> progress{};
};

// The threads `threads` stands for: itself, or one per core when 0.
unsigned threadsFor(unsigned threads);

// Hands one thread the loop's items: sets `item` to one that no thread has
// taken yet and says whether there was one.
using TNextItem = std::function<bool(std::size_t& item)>;

// Runs worker(next) once on each of the run's threads, each taking items
// from its own `next` until it says there are none left.
void runWorkers(std::size_t count, const TParallelRun& run, const std::function<void(const TNextItem& next)>& worker);

// Runs work(state, i) for every i below count, once each; every thread first
// makes a state of its own with makeState() and hands it to all its items.
template <typename TMakeState, typename TWork>
void parallelFor(std::size_t count, const TParallelRun& run, TMakeState makeState, TWork work)
{
    runWorkers(count, run, [&](const TNextItem& next) {
        auto state = makeState();
        for (std::size_t i; next(i);) work(state, i);
    });
}

// Runs work(i) for every i below count, once each.
template <typename TWork>
void parallelFor(std::size_t count, const TParallelRun& run, TWork work)
{
    parallelFor(count, run, [] { return 0; }, [&](int, std::size_t i) { work(i); });
}
