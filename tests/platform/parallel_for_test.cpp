/*
 * Runs parallelFor with varied thread counts and chunk sizes and checks what a caller can rely on:
 * items run once, progress only grows, state stays with its thread, and exceptions come back to
 * the calling thread. Scheduling varies between runs, so the tests check bounds and totals rather
 * than an order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ParallelFor.h"

namespace {

TEST(ParallelFor, EveryItemRunsOnceAndTheLastReportHasThemAll)
{
    struct TCase {
        std::size_t count;
        unsigned threads;
        std::size_t chunk;
    };
    // Covers no items at all, more threads than items, and zero for the thread count or the chunk
    // size.
    for (const TCase c : {TCase{0, 2, 1}, TCase{1, 4, 1}, TCase{100, 3, 7}, TCase{1000, 0, 16}, TCase{5, 8, 0}}) {
        std::vector<std::atomic<int>> runs(c.count);
        std::size_t lastReport = 0;
        int reports = 0;
        // lastReport and reports are plain variables, so this relies on reports not overlapping
        // one another.
        parallelFor(c.count, {c.threads, c.chunk, [&](std::size_t done) {
                                  EXPECT_GE(done, lastReport) << "progress never goes back";
                                  lastReport = done, ++reports;
                              }},
                    [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i], 1) << "item " << i << " of " << c.count;
        EXPECT_EQ(lastReport, c.count);
        // With no items lastReport equals the count from the start; only this line shows that a
        // report came.
        EXPECT_GE(reports, 1);
    }
}

TEST(ParallelFor, EachThreadKeepsItsOwnState)
{
    std::atomic<int> states{0};
    parallelFor(
        400, {3, 5},
        [&] {
            // Runs on the thread that will own the state, so the stored id must match the thread
            // of each item handed that state.
            ++states;
            return std::this_thread::get_id();
        },
        [](std::thread::id& owner, std::size_t) { EXPECT_EQ(owner, std::this_thread::get_id()); });
    EXPECT_GE(states, 1);
    // At most one state per requested thread; fewer are accepted.
    EXPECT_LE(states, 3);
}

TEST(ParallelFor, AWorkersExceptionReachesTheCaller)
{
    struct TCase {
        unsigned threads;
        std::size_t failing;  // the item that throws
    };
    // The failing item is the first, one in between and the last. Only one item throws, so the
    // message to expect is certain.
    for (const TCase c : {TCase{1, 0}, TCase{2, 37}, TCase{4, 999}}) {
        try {
            parallelFor(1000, {c.threads, 4, [](std::size_t) {}}, [&](std::size_t i) {
                if (i == c.failing) throw std::runtime_error("item " + std::to_string(i));
            });
            ADD_FAILURE() << "no exception on " << c.threads << " threads";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "item " + std::to_string(c.failing));
        }
    }
}

TEST(ParallelFor, AnExceptionMakingAThreadsStateReachesTheCaller)
{
    // The exception must arrive with its own type. The lambda needs its explicit int result
    // because it never returns a value to deduce one from.
    EXPECT_THROW(parallelFor(10, {2}, []() -> int { throw std::length_error("no room"); }, [](int, std::size_t) {}),
                 std::length_error);
}

}  // namespace
