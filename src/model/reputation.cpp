/*
 * Settles whose figures rule the player's standing: the local rules of `Access`, or the server's
 * last report while one is in force. Local changes are made first and the server's rows are then
 * copied over them, so callers read one current state from the captain.
 */
#include "model/reputation.h"

#include "core/format.h"
#include "core/maths.h"
#include "model/access.h"
#include "model/game_clock.h"

#include <algorithm>

namespace Korvane {

bool Reputation::Update(Captain& player, const GameClock& clock) {
    constexpr double RefreshSeconds = 0.5;
    const double now = clock.RealSeconds();
    if (now < next) return false;
    next = now + RefreshSeconds;
    if (!server.Active()) Access::Recover(player, clock);
    Refresh(player, clock);
    return true;
}

void Reputation::Refresh(Captain& player, const GameClock& clock) const {
    if (server.Active()) server.WriteTo(player, clock);
}

void Reputation::Penalize(Captain& player, std::string_view culture, float amount,
                          const GameClock& clock) const {
    Access::Penalize(player, culture, amount, AttackFineDays, clock);
    // While the server's figures are in force, its rows overwrite the penalty just made.
    Refresh(player, clock);
}

float Reputation::BanLeft(const GameClock& clock) const {
    if (server.Active()) return server.BanLeft(clock);
    // Game days become seconds: half a day left, at 60 s to the day, gives 30.
    return static_cast<float>(std::max(bannedUntil - clock.totalDays, 0.0) * clock.dayLengthSec);
}

Refusal Reputation::Entry(const Captain& player, std::string_view culture,
                          const GameClock& clock) const {
    if (const float ban = BanLeft(clock); ban > 0) {
        // Rounded up, so 0.2 s left reads as 1 and not 0.
        return Format("You have just attacked: the port will not let you in for {0} s",
                      CeilToInt(ban));
    }
    return Access::Evaluate(player, culture, clock);
}

}  // namespace Korvane
