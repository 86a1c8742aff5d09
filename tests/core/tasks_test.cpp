#include "core/tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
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

// A step of the server must not wait for a worker that the machine has not yet given a core.
TEST(TaskPool, ForEachDoesNotWaitForAThreadThatHasNotBegun) {
    TaskPool pool(1);
    std::promise<void> release;
    Task<void> blocker = pool.Run([opened = release.get_future().share()] { opened.wait(); });
    std::vector<int> calls(8);
    auto looping = std::async(std::launch::async, [&] {
        pool.ForEach(static_cast<int>(calls.size()), [&](int index) { ++calls[index]; });
    });
    const bool returned = looping.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    release.set_value();
    looping.get();
    blocker.Take();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(std::ranges::all_of(calls, [](int count) { return count == 1; }));
    // The thread that was busy comes to the loop after it has ended, and leaves it alone.
    pool.WaitIdle();
}

}  // namespace
}  // namespace Korvane
