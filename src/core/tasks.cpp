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
    std::vector<Task<void>> workers;
    for (int i = 0; i < std::min<int>(count - 1, std::ssize(threads)); ++i) {
        workers.push_back(Run(takeTurns));
    }
    // The caller takes turns too, so that a thread that is slow to wake costs little.
    std::exception_ptr error;
    try {
        takeTurns();
    } catch (...) {
        error = std::current_exception();
    }
    // Every worker is waited for before any error leaves, since each uses what the caller holds.
    for (Task<void>& worker : workers) {
        try {
            worker.Take();
        } catch (...) {
            if (!error) error = std::current_exception();
        }
    }
    if (error) std::rethrow_exception(error);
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
