// What the player has told his fleets. Orders stand until he changes them.
#pragma once

#include "battle/host/battle_setup.h"

namespace Korvane::Battle {

struct MoveTarget {
    Vec2d point;
    std::optional<double> headingDeg;
};

struct PlayerOrders {
    // Takes a "bc_cmd" line (see docs/battles.md) of the human who commands `team`. Throws
    // ParseError, and changes nothing, unless it is a whole order that makes sense in this battle.
    void Take(std::string_view line, const BattleRun& run, int team = PlayerTeam);

    // Writes them into every fleet of his side that is not a convoy, and into its ships.
    void Apply(BattleRun& run, int team = PlayerTeam) const;

    static constexpr int NoFocus = -1;

    Doctrine doctrine;
    Tactic tactic = Tactic::None;
    FleetManeuver maneuver = FleetManeuver::None;
    Execution execution = Execution::Together;
    FleetRange range = FleetRange::None;
    int focus = NoFocus;  // An enemy ship's id, or -10 less the number of an enemy fleet.
    std::optional<MoveTarget> move{};
    bool stop = false;  // He lets the enemy go.
};

// A fleet of the team that is not a convoy, which a human who commands the team commands.
bool IsCommanded(const MV2Fleet& fleet, int team = PlayerTeam);

}  // namespace Korvane::Battle
