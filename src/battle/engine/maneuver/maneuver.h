// The manoeuvre model decides where every ship of a battle steers and how much sail she sets. Once
// a turn it plans: admirals, then fleets, then captains. Each second it turns the plan into
// courses, and sails the ships along them.
//
// A host attaches one to a run, calls Begin, assigns the ships to fleets and writes orders into
// the fleets' records. The run calls steering.h, motion.h, collisions.h, melee.h and repel.h.
#pragma once

#include "battle/engine/lcg.h"
#include "battle/engine/maneuver/fleet_record.h"
#include "battle/engine/maneuver/tunables.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>

namespace Korvane::Battle {

class BattleRun;

class ManeuverV2 : public ManeuverTunables {
public:
    explicit ManeuverV2(std::uint64_t seed);

    // Must come before anything else is asked of the model. The run must stay where it is.
    void Begin(BattleRun& run) { R = &run; }

    // A negative fleet counts as 0.
    static void Assign(BMShip& ship, int fleet, bool active = true);

    // Made when missing. A record keeps its address for the whole battle.
    MV2Fleet& Fleet(int team, int fi);
    MV2Fleet& FleetOf(const BMShip& ship);
    MV2Fleet* Find(int team, int fi);

    // Plans the coming turn now, so that the host can report it. Otherwise its first second does.
    void PlanTurn();

    // Brings `manActive` and `manProg` of every fleet up to date.
    void RefreshMan();

    // Whether the model moves this ship, and not the run.
    bool Drives(const BMShip& ship) const;
    bool Withdrawn(const BMShip& ship) const;

    // "board", or the name of her move order.
    static std::string_view OrderName(const BMShip& ship);

    BattleRun& Run() const { return *R; }
    BMShip* ShipOf(int id) const;
    double Now() const;
    double WindFrom() const;
    double WindStrength() const;

    // In [0, 1), from the model's own generator.
    double Rnd() { return rng.Uniform(); }

    bool maneuver = false;  // Formations, courses, giving way, collisions and sinking.
    bool board = false;
    std::array<bool, 2> aiAdmiral{false, true};  // For each team.
    std::array<double, 2> admSkill{0.5, 0.5};

    std::deque<MV2Fleet> fleets;
    int planN = 0;  // The first plan is number 1.
    int plannedTurn = -1;
    double secDt = 1;

private:
    BattleRun* R = nullptr;
    Lcg rng;
};

}  // namespace Korvane::Battle
