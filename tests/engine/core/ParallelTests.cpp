/*
 * Checks the contract of Parallel::Run: it calls the function once for each part number from 0 up,
 * returns when the last part has ended, and passes a part's exception on to the caller. It may
 * also be called from inside a part. The tests count calls in atomics, since parts may run on
 * several threads at once.
 */
#include "engine/core/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {
using namespace Engine;

TEST(Parallel, RunsEveryPartOnceAndReturnsWhenAllHaveEnded) {
    EXPECT_GE(Parallel::Width(), 1);
    EXPECT_LE(Parallel::Width(), 4);
    // Zero parts must return without a call. Nine is more than the greatest width of 4, so some
    // threads have to take more than one part.
    for (const int parts : {0, 1, 2, Parallel::Width(), 9}) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
        Parallel::Run(parts, [&](int p) { runs[static_cast<size_t>(p)].fetch_add(1); });
        for (int p = 0; p < parts; ++p) EXPECT_EQ(runs[static_cast<size_t>(p)].load(), 1) << p << " of " << parts;
    }
}

TEST(Parallel, RunsInQuickSuccessionEachRunTheirOwnPartsOnce) {
    // Threads woken late for one run must not take parts of the next, nor be waited for.
    for (int run = 0; run < 500; ++run) {
        // The part count cycles from 2 to 8, so a part number left over from one run can be out of
        // range for the next.
        const int parts = 2 + run % 7;
        std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
        Parallel::Run(parts, [&](int p) { runs[static_cast<size_t>(p)].fetch_add(1); });
        for (int p = 0; p < parts; ++p) ASSERT_EQ(runs[static_cast<size_t>(p)].load(), 1) << "run " << run << " part " << p;
    }
}

TEST(Parallel, APartsFailureIsThrownOnceEveryPartHasEnded) {
    for (const int failing : {0, 1}) {
        std::atomic<int> ended{0};
        EXPECT_THROW(Parallel::Run(4,
                                   [&](int p) {
                                       // Counted before the throw, so the failing part is included
                                       // and the total is 4 whichever part fails.
                                       ended.fetch_add(1);
                                       if (p == failing) throw std::runtime_error("part failed");
                                   }),
                     std::runtime_error);
        EXPECT_EQ(ended.load(), 4);
    }
    int after = 0;
    Parallel::Run(2, [&](int p) {
        if (p == 0) ++after;
    });
    EXPECT_EQ(after, 1);  // the pool still serves
}

TEST(Parallel, ARunInsideAPartRunsItsPartsInTurn) {
    std::atomic<int> inner{0};
    Parallel::Run(3, [&](int) { Parallel::Run(3, [&](int) { inner.fetch_add(1); }); });
    // Three outer parts times three inner ones. An inner run that waited for threads already busy
    // with the outer run could hang here.
    EXPECT_EQ(inner.load(), 9);
}
}  // namespace
