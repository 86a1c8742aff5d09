// Numbers the actions that go out, and keeps watch until each is answered.
#pragma once

#include "model/refusal.h"
#include "protocol/action_lines.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

class Clock;

class ActionTracker {
public:
    static constexpr double ActWaitS = 6;
    // Beyond this many unanswered actions, all are forgotten.
    static constexpr size_t MostWaiting = 64;

    // Numbers start at the UTC tick count, so those of a new run are above all earlier ones.
    explicit ActionTracker(const Clock& clock);

    // The number for an action that is about to be sent.
    int64_t Begin(std::string_view name);
    int64_t LastSeq() const { return actSeq; }
    size_t Waiting() const { return actWait.size(); }

    // Offers every answer, also a late one, to `claims`, which returns true for one of its own.
    void AddClaimant(std::function<bool(const Wire::Result&)> claims);

    // The error that is left for the player to read: none on success, or when it was claimed.
    [[nodiscard]] Refusal Answer(const Wire::Result& result);

    // Gives up on the oldest action that is overdue, and returns its name.
    std::optional<std::string> TakeOverdue();
    void Forget() { actWait.clear(); }

private:
    struct Sent {
        int64_t seq;
        std::string name;
        double at;
    };

    const Clock& clock;
    int64_t actSeq;
    std::vector<Sent> actWait;
    std::vector<std::function<bool(const Wire::Result&)>> claimants;
};

}  // namespace Korvane
