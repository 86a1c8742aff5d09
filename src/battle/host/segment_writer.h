// Writes one turn of a battle as a segment of its recording. docs/battles.md gives the format.
#pragma once

#include "battle/engine/battle_run.h"
#include "battle/host/player_orders.h"

#include <array>

#include <nlohmann/json_fwd.hpp>

namespace Korvane::Battle {

class SegmentWriter {
public:
    // Make it once the turn has been planned, and before it is run.
    SegmentWriter(const BattleRun& battle, const BattleSetup& setup);
    ~SegmentWriter();

    void AddFrame(double time);
    void AddVolley(const VolleyEv& volley);

    struct Status {
        bool canStop = false;
        bool fled = false;
    };

    // Adds the fleets as the turn has left them, and gives the segment's text as the human who
    // commands `view` sees it: his side as team 0, with his orders.
    std::string Finish(const PlayerOrders& orders, Status status, int view = PlayerTeam);

private:
    const BattleRun& run;
    const std::array<bool, 2> humans;
    const double startTime = run.time;
    std::unique_ptr<nlohmann::ordered_json> segment;
    double lastVolleyTime = LongAgo;
};

}  // namespace Korvane::Battle
