#include "core/tasks.h"

#include <algorithm>
#include <atomic>

namespace Korvane {
namespace {

int CoreCount() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

TaskPool::TaskPool(int threadCount) {
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([this] { Serve(); });
}

TaskPool::~TaskPool() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& thread : threads)
        thread.join();
}

void TaskPool::Enqueue(std::function<void()> job) {
    if (threads.empty()) return job();
    const std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
    wake.notify_one();
}

void TaskPool::Serve() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        auto job = std::move(jobs.front());
        jobs.pop_front();
        ++running;
        lock.unlock();
        job();
        job = nullptr;  // What it captured may be slow to free.
        lock.lock();
        --running;
        idle.notify_all();
    }
}

void TaskPool::WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return jobs.empty() && running == 0; });
}

void TaskPool::ForEach(int count, const std::function<void(int)>& work) {
    if (threads.empty()) {
        for (int index = 0; index < count; ++index)
            work(index);
        return;
    }
    // Shared with the pool's threads, since one may come to it only after the caller has left.
    struct Loop {
        std::atomic<int> next = 0;
        std::mutex mutex;
        std::condition_variable finished;
        int helping = 0;      // of the pool's threads, taking turns now
        bool closed = false;  // every index is taken: a thread that comes now leaves at once
        std::exception_ptr error;
    };
    const auto loop = std::make_shared<Loop>();
    const auto takeTurns = [count, &work](Loop& state) {
        try {
            for (int index = state.next++; index < count; index = state.next++)
                work(index);
        } catch (...) {
            state.next = count;
            const std::lock_guard lock(state.mutex);
            if (!state.error) state.error = std::current_exception();
        }
    };
    for (int i = 0; i < std::min<int>(count - 1, std::ssize(threads)); ++i) {
        Enqueue([loop, takeTurns] {
            {
                const std::lock_guard lock(loop->mutex);
                if (loop->closed) return;
                ++loop->helping;
            }
            takeTurns(*loop);
            const std::lock_guard lock(loop->mutex);
            if (--loop->helping == 0) loop->finished.notify_all();
        });
    }
    // The caller takes turns too, and waits only for the calls under way: a thread that is slow
    // to wake costs nothing once the work is done.
    takeTurns(*loop);
    std::unique_lock lock(loop->mutex);
    loop->closed = true;
    // Every call is waited for before any error leaves, since each uses what the caller holds.
    loop->finished.wait(lock, [&] { return loop->helping == 0; });
    // Taken out, so that a thread that lets the loop go later does not free it.
    if (const std::exception_ptr error = std::exchange(loop->error, nullptr)) {
        lock.unlock();
        std::rethrow_exception(error);
    }
}

TaskPool& TaskPool::Shared() {
    static TaskPool pool(std::clamp(CoreCount() - 1, 2, 8));
    return pool;
}

TaskPool& TaskPool::Inline() {
    static TaskPool pool(0);
    return pool;
}

// It has threads of its own, so a pool task may call it without starving the pool.
void ParallelFor(int count, const std::function<void(int)>& work) {
    std::atomic<int> next = 0;
    const auto takeTurns = [&] {
        try {
            for (int index = next++; index < count; index = next++)
                work(index);
        } catch (...) {
            next = count;
            throw;
        }
    };
    std::vector<std::future<void>> workers;
    for (int i = 0; i < std::min(count, CoreCount()); ++i) {
        workers.push_back(std::async(std::launch::async, takeTurns));
    }
    for (auto& worker : workers)
        worker.get();
}

}  // namespace Korvane
