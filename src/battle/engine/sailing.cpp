/*
 * Carries every ship through one time step. SailShips first gathers a wanted heading and a sail
 * cap for each ship, lets the model or the plain helmsman change them, and only then moves anyone,
 * so that steering sees one common set of positions. Collisions are settled after all have moved,
 * and boarding comes last. The two lists are matched to the ships by index. A model may be present
 * without steering; ModelSteers makes that distinction.
 */
#include "battle/engine/sailing.h"

#include "battle/engine/formulas.h"
#include "battle/engine/hull_collisions.h"
#include "battle/engine/maneuver/collisions.h"
#include "battle/engine/maneuver/maneuver.h"
#include "battle/engine/maneuver/melee.h"
#include "battle/engine/maneuver/motion.h"
#include "battle/engine/maneuver/steering.h"
#include "battle/engine/order_steering.h"

namespace Korvane::Battle {
namespace {

constexpr double SailRatePerS = 0.02;
constexpr double SailChangeMul = 3;
constexpr double SkillSailGain = 0.07;
constexpr double BattleSailCap = 0.7;

constexpr double AnchorDropMaxS = 40;
constexpr double AnchorWeighS = 20;
constexpr double AnchorTurnK = 0.35;  // On her spring she turns at this share of her rate.

bool ModelSteers(const BattleRun& run) {
    return run.v2 && run.v2->maneuver;
}

void TrimSails(BMShip& ship, double dt) {
    // At a skill factor of 1 she changes 0.06 of her sail a second, so going from none to the
    // battle cap of 0.7 takes about 12 seconds.
    const double most = SailRatePerS * SailChangeMul * SkillMul(ship.Sea(), SkillSailGain) * dt;
    const double wanted =
        ship.tuning->BattleSails ? Min(ship.sailSet, BattleSailCap) : ship.sailSet;
    ship.sail += Clamp(wanted - ship.sail, -most, most);
}

void Advance(const BattleRun& run, BMShip& ship, double want, double sail, double dt) {
    const auto polar = [&ship](double angle) { return PolarMul(angle, ship.spec->lateen); };
    run.geo.Advance(ship.st, want, sail, polar, dt);
}

void WorkAnchor(BMShip& ship, double want, double dt) {
    if (ship.wantAnchor && !ship.anchored) {
        ship.anchorProg += dt;
        // The anchor holds once she has nearly reached the wanted heading and lost her way, or
        // after 40 seconds regardless, so a ship that cannot settle still anchors.
        const bool broughtUp =
            Diff180(want, ship.st.headingDeg) <= 12 && ship.st.speed < 0.15 * ship.st.maxSpeed;
        ship.anchored = broughtUp || ship.anchorProg > AnchorDropMaxS;
        ship.weighT = 0;
    } else if (!ship.wantAnchor) {
        ship.anchorProg = 0;
        if (!ship.anchored) return;
        ship.weighT += dt;
        // Until she has weighed for 20 seconds she counts as anchored, and RideAtAnchor goes on
        // holding her.
        ship.anchored = ship.weighT < AnchorWeighS;
    }
}

void RideAtAnchor(ShipState& ship, const Pose& before) {
    // Undoes the move just made, apart from a share of the turn: a swing from 90 to 100 degrees
    // leaves her at 93.5. The pose must therefore be taken before she moves.
    const double swing = Signed180(ship.headingDeg - before.headingDeg);
    ship.headingDeg = Norm360(before.headingDeg + swing * AnchorTurnK);
    ship.x = before.x;
    ship.y = before.y;
    ship.speed = 0;
}

void MoveLiving(const BattleRun& run, BMShip& ship, double want, double sailCap, double dt) {
    const Pose before = ship.st.Placed();
    if (run.v2 && run.v2->Drives(ship)) {
        Move(*run.v2, ship, want, sailCap, dt);
    } else {
        const double stroke = Clamp01(ship.oarDash ? 1 : ship.oarPace);
        // Oared ships go by their stroke alone; neither their sails nor the sail cap slows them
        // here.
        Advance(run, ship, want, ship.spec->oared ? stroke : Min(ship.sail, sailCap), dt);
    }
    if (!run.tuning.AnchorOn) return;
    // Follows the move because it judges the new heading and speed. If the anchor takes hold now,
    // this step's move is undone as well.
    WorkAnchor(ship, want, dt);
    if (ship.anchored) RideAtAnchor(ship.st, before);
}

void MoveHulk(const BattleRun& run, BMShip& ship, double dt) {
    if (ModelSteers(run)) {
        Hulk(*run.v2, ship, dt);
    } else {
        Advance(run, ship, ship.st.headingDeg, 0, dt);
    }
}

std::vector<double> TakeHelms(BattleRun& run, int step, double dt) {
    std::vector<double> want;
    for (BMShip& ship : run.ships) {
        // Hulks get an entry too, or the later lists would fall out of step with the ships. The
        // present heading stands for those on hold, and for all when the model steers.
        want.push_back(ship.st.headingDeg);
        if (!ship.Alive()) continue;
        TrimSails(ship, dt);
        // Must precede Desired, which reads it to time the two headings of a tack.
        ship.stepK = step;
        if (!ship.hold && !ModelSteers(run))
            want.back() = Desired(run, ship, run.Ship(ship.target));
    }
    return want;
}

}  // namespace

void SailShips(BattleRun& run, int step, double dt) {
    std::vector<double> want = TakeHelms(run, step, dt);
    // A cap of 1 is no limit.
    std::vector<double> sailCap(want.size(), 1);
    if (run.v2) Steer(*run.v2, step, dt, want, sailCap);
    if (run.tuning.CollAvoid && !ModelSteers(run)) AvoidSteer(run, want, sailCap);

    for (int index = 0; index < Count(run.ships); ++index) {
        BMShip& ship = run.ships[index];
        if (ship.Alive()) {
            MoveLiving(run, ship, want[index], sailCap[index], dt);
        } else {
            MoveHulk(run, ship, dt);
        }
    }

    if (ModelSteers(run)) {
        Collide(*run.v2);
    } else if (run.tuning.Coll) {
        ResolveCollisions(run);
    }
    if (run.v2 && run.v2->board) BoardStep(*run.v2, dt);
}

}  // namespace Korvane::Battle
