// Keeps one player's standing current, and says which ports admit him.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"
#include "model/server_rep.h"

#include <string_view>

namespace Korvane {

// The owner holds the list of ports. It asks `Entry` for each of them whenever `Update` returns
// true, and after anything else that changes standing or dress.
class Reputation {
public:
    static constexpr double AttackFineDays = 10;

    ServerRep server;
    double bannedUntil = 0;  // the game day until which no port admits him; set by a server

    // Seconds for which every port still refuses a captain who has just attacked.
    float BanLeft(const GameClock& clock) const;

    // Call every frame. Twice a real second it lets standing recover, or takes the server's, and
    // returns true.
    bool Update(Captain& player, const GameClock& clock);
    // Takes the server's figures now, if they are in force.
    void Refresh(Captain& player, const GameClock& clock) const;
    // For an attack on one of the nation's ships.
    void Penalize(Captain& player, std::string_view culture, float amount,
                  const GameClock& clock) const;

    // Why the ports of a culture are closed to the player.
    [[nodiscard]] Refusal Entry(const Captain& player, std::string_view culture,
                                const GameClock& clock) const;

private:
    double next = 0;  // real time of the next refresh
};

}  // namespace Korvane
