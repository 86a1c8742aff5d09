// Background work. A task runs on a pool thread and must own what it uses; its owner polls for the
// result. Dropping a Task neither waits for it nor stops it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Korvane {

template <class Result>
class Task {
public:
    Task() = default;
    explicit Task(std::future<Result> pending) : result(std::move(pending)) {}

    // Started, and its result not yet taken.
    bool Active() const { return result.valid(); }

    bool Done() const {
        return Active() && result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Waits if it must, and throws what the work threw.
    Result Take() { return result.get(); }

private:
    std::future<Result> result;
};

class TaskPool {
public:
    // With no threads, work runs at once inside Run, which makes a test repeatable.
    explicit TaskPool(int threadCount);

    // Drops the work that has not started and joins the rest.
    ~TaskPool();

    template <class Work>
    auto Run(Work work) -> Task<decltype(work())> {
        auto job = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
        Task task(job->get_future());
        Enqueue([job] { (*job)(); });
        return task;
    }

    // Returns when nothing is queued or running.
    void WaitIdle();

    // Calls `work` for 0..count-1 on this pool's threads and the caller's, each taking the next
    // index as it comes free, and returns when every call has; a thread of the pool that is busy
    // or slow to wake is not waited for once the indices are all taken. With no threads they run
    // here, in order. Throws the first error that a call threw, once the others have stopped.
    void ForEach(int count, const std::function<void(int)>& work);

    static TaskPool& Shared();
    static TaskPool& Inline();

private:
    void Enqueue(std::function<void()> job);
    void Serve();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    int running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

// Calls `work` for 0..count-1 on all cores and waits. Throws the first error that a call threw.
void ParallelFor(int count, const std::function<void(int)>& work);

// Any thread posts; one thread takes everything that has arrived, in order.
template <class Item>
class Mailbox {
public:
    void Post(Item item) {
        const std::lock_guard lock(mutex);
        items.push_back(std::move(item));
    }

    std::vector<Item> TakeAll() {
        const std::lock_guard lock(mutex);
        return std::exchange(items, {});
    }

private:
    std::mutex mutex;
    std::vector<Item> items;
};

}  // namespace Korvane
