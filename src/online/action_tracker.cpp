/*
 * Begin hands out rising numbers and, while watching is on, queues each action with its time;
 * Answer removes the entry with the same number, and TakeOverdue gives up one that waited too
 * long.
 */
#include "online/action_tracker.h"

#include "core/clock.h"
#include "online/switches.h"

namespace Korvane {

ActionTracker::ActionTracker(const Clock& clock) : clock(clock), actSeq(clock.UtcTicks()) {}

int64_t ActionTracker::Begin(std::string_view name) {
    ++actSeq;
    if (Remote::ActWatch) actWait.push_back({actSeq, std::string(name), clock.Seconds()});
    if (actWait.size() > MostWaiting) Forget();
    return actSeq;
}

void ActionTracker::AddClaimant(std::function<bool(const Wire::Result&)> claims) {
    claimants.push_back(std::move(claims));
}

Refusal ActionTracker::Answer(const Wire::Result& result) {
    std::erase_if(actWait, [&](const Sent& sent) { return sent.seq == result.seq; });
    for (const auto& claims : claimants) {
        if (claims(result)) return std::nullopt;
    }
    return result.error.empty() ? std::nullopt : Refusal(result.error);
}

std::optional<std::string> ActionTracker::TakeOverdue() {
    // Entries are added in order of time, so the front is the oldest. At exactly 6 seconds it is
    // not overdue yet.
    if (actWait.empty() || clock.Seconds() - actWait.front().at <= ActWaitS) return std::nullopt;
    std::string name = std::move(actWait.front().name);
    actWait.erase(actWait.begin());
    return name;
}

}  // namespace Korvane
