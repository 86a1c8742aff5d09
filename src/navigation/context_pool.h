// Lends working memory to route searches, and so limits how many run at once.
#pragma once

#include "navigation/grid_search.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Korvane::Nav {

class ContextPool {
public:
    // Returns the context to the pool when it goes out of scope.
    using Lease = std::unique_ptr<SearchContext, std::function<void(SearchContext*)>>;

    // Unless `keepQueues`, a context's queues are freed each time it comes back.
    ContextPool(int contexts, bool keepQueues) : spare(contexts), trim(!keepQueues) {}

    // Waits while every context is out.
    Lease Rent();

private:
    void Return(std::unique_ptr<SearchContext> context);

    std::mutex lock;
    std::condition_variable returned;
    std::vector<std::unique_ptr<SearchContext>> idle;
    int spare;  // idle or not made yet
    bool trim;
};

}  // namespace Korvane::Nav
