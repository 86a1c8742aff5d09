/*
 * Drives a battle turn by turn. RunTurn readies the crews and ships, runs the steps, and then
 * settles morale and fatigue. Within a step the volleys cast by FireShips come back as a list, and
 * DeliverHits applies them at once or puts them in `flight` until they land. `geo` works on the
 * same ShipState that each BMShip holds, so movement needs no copying between the two.
 */
#include "battle/engine/battle_run.h"

#include "battle/engine/damage/damage.h"
#include "battle/engine/damage/side_armour.h"
#include "battle/engine/fire/fire_control.h"
#include "battle/engine/fire/stamina.h"
#include "battle/engine/hull_collisions.h"
#include "battle/engine/morale.h"
#include "battle/engine/sailing.h"
#include "battle/engine/ship_condition.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace Korvane::Battle {
namespace {

void ClearForAction(const BattleRun& run, BMShip& ship) {
    // Add does this too, but the switch may have been turned on since.
    if (run.tuning.SectOn) EnsureSect(ship);
    UpdateKinematics(ship);
    ship.firedThisTurn = ship.atWillThisTurn = false;
    ship.volleysThisTurn = ship.shotsThisTurn = 0;
    const BMShip* target = run.Ship(ship.target);
    // Forgets a target that is lost or whose id is unknown.
    if (!target || !target->Alive()) ship.target = NoShip;
}

// Each point's z is the distance sailed so far, not a height: (0, 0) then (3, 4) gives 0 then 5.
// The track stops growing once the ship is lost.
void ExtendTrail(BattleRun& run) {
    const BMShip* ship = run.Ship(run.tuning.TrailId);
    if (!ship || !ship->Alive()) return;
    std::vector<Vec3d>& trail = run.tuning.Trail;
    const Vec2d here = ship->st.Position();
    const double sailed = trail.empty() ? 0 : trail.back().z + Length(here - Vec2d(trail.back()));
    trail.emplace_back(here, sailed);
}

void DeliverHits(BattleRun& run, std::vector<Pending> volleys, double dt) {
    if (!run.tuning.InFlight) {
        for (const Pending& volley : volleys)
            Apply(run, volley);
        return;
    }
    std::ranges::move(volleys, std::back_inserter(run.flight));
    // run.time moves on only at the end of the step, so the step's end is passed here. The call is
    // made even with no new volleys, since older ones may be due.
    LandFlight(run, run.time + dt);
}

void RunStep(BattleRun& run, int step, double dt) {
    SailShips(run, step, dt);
    ExtendTrail(run);
    DeliverHits(run, FireShips(run, dt), dt);
    if (run.tuning.ballistics.damage.CriticalOn) {
        for (BMShip& ship : run.ships)
            FireStep(ship, dt);
    }
    if (run.tuning.AllyColl) FoulAllies(run, dt);
    // Moves on before the hook, so a listener sees the time at the end of the step.
    run.time += dt;
    run.OnStep(run);
}

}  // namespace

BattleRun::BattleRun(double windFromDeg, double windStrength, std::uint64_t seed)
    : geo{windFromDeg, windStrength}, seedCtr{seed * 1000003 + 17} {
    tuning.CurrentWind = windStrength;
}

// `geo` keeps a pointer into the stored ship. Adding at the end of a deque leaves it valid, but
// erasing or inserting elsewhere in `ships` could break it.
BMShip& BattleRun::Add(BMShip ship) {
    BMShip& added = ships.emplace_back(std::move(ship));
    geo.ships.push_back(&added.st);
    if (tuning.SectOn) EnsureSect(added);
    return added;
}

BMShip* BattleRun::Ship(int id) {
    // The cast only takes off the const that as_const put on, so both overloads share one search.
    return const_cast<BMShip*>(std::as_const(*this).Ship(id));
}

const BMShip* BattleRun::Ship(int id) const {
    if (id < 0) return nullptr;
    const auto found = std::ranges::find(ships, id, &BMShip::id);
    return found == ships.end() ? nullptr : &*found;
}

int BattleRun::AliveCount(int team) const {
    return static_cast<int>(std::ranges::count_if(
        ships, [team](const BMShip& ship) { return ship.team == team && ship.Alive(); }));
}

const BMShip* BattleRun::Nearest(const BMShip& from) const {
    const BMShip* nearest = nullptr;
    for (const BMShip& ship : ships) {
        if (ship.team == from.team || !ship.Alive()) continue;
        // The strict comparison leaves a tie with the ship that was added first.
        if (!nearest || Distance(from.st, ship.st) < Distance(from.st, nearest->st))
            nearest = &ship;
    }
    return nearest;
}

void BattleRun::RunTurn() {
    tuning.MorTurn = ++turn;
    if (tuning.MorOn) RallyCrews(*this);
    for (BMShip& ship : ships)
        ClearForAction(*this, ship);

    // Rounds to whole steps, so a turn of 10 s in steps of 3 s runs 3 steps and moves the clock by
    // 9 s.
    const int steps = RoundToInt(tuning.TurnSeconds / tuning.Step);
    for (int step = 0; step < steps; ++step)
        RunStep(*this, step, tuning.Step);

    if (tuning.MorOn) MournLosses(*this);
    for (BMShip& ship : ships)
        TireOrRest(ship);
}

}  // namespace Korvane::Battle
