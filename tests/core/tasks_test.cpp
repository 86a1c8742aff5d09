#include "core/tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace Korvane {
namespace {

TEST(TaskPool, ForEachCallsEveryIndexOnceOnAnyNumberOfThreads) {
    for (const int threads : {0, 1, 4}) {
        TaskPool pool(threads);
        std::vector<std::atomic<int>> calls(1000);
        pool.ForEach(1000, [&](int index) { ++calls[index]; });
        EXPECT_TRUE(std::ranges::all_of(calls, [](const auto& count) { return count == 1; }))
            << threads;
        pool.ForEach(0, [](int) { FAIL() << "nothing to call"; });
    }
}

// The caller's state that the calls use must outlive every call, so an error waits for the rest.
TEST(TaskPool, ForEachThrowsOnlyOnceEveryCallHasEnded) {
    TaskPool pool(4);
    std::atomic<int> running = 0;
    std::atomic<int> runningWhenThrown = -1;
    try {
        pool.ForEach(64, [&](int index) {
            ++running;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --running;
            if (index == 3) throw std::runtime_error("a fault");
        });
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& error) {
        runningWhenThrown = running.load();
        EXPECT_STREQ(error.what(), "a fault");
    }
    EXPECT_EQ(runningWhenThrown, 0);
}

}  // namespace
}  // namespace Korvane
