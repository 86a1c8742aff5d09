/*
 * Hands out search contexts and takes them back, with `spare` counting those that may still be
 * lent; a lease gives its context back through Return, so the pool must outlive its leases.
 */
#include "navigation/context_pool.h"

namespace Korvane::Nav {

ContextPool::Lease ContextPool::Rent() {
    std::unique_lock guard(lock);
    returned.wait(guard, [this] { return spare > 0; });
    if (idle.empty()) {
        idle.push_back(std::make_unique<SearchContext>());
    }
    --spare;
    Lease lease(idle.back().release(), [this](SearchContext* context) {
        Return(std::unique_ptr<SearchContext>(context));
    });
    idle.pop_back();
    return lease;
}

void ContextPool::Return(std::unique_ptr<SearchContext> context) {
    // Done before taking the lock, so that freeing memory does not keep other threads waiting.
    if (trim) {
        context->Trim();
    }
    const std::scoped_lock guard(lock);
    idle.push_back(std::move(context));
    ++spare;
    returned.notify_one();
}

}  // namespace Korvane::Nav
