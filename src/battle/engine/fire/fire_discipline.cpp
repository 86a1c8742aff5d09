/*
 * Collects the mounts whose arc covers the target's bearing, then thins out the loaded ones until
 * those left may fire, and answers with hold, fire at will or salvo. GunsBearingOn comes first,
 * since GiveTheWord works on its result and strikes guns from it. The battery carries the salvo
 * wait and the time of the last ranging shot from one step to the next.
 */
#include "battle/engine/fire/fire_discipline.h"

#include "battle/engine/formulas.h"
#include "battle/engine/maneuver/maneuver.h"
#include "battle/engine/maneuver/repel.h"
#include "battle/engine/strength.h"

namespace Korvane::Battle {
namespace {

constexpr double RangingGapS = 6;
// Rounded up in AwaitSalvo: 12 guns in arc need 11 ready, but 4 need all 4.
constexpr double SalvoReadyFrac = 0.9;
constexpr double SalvoMaxWaitS = 12;
constexpr double SalvoWaitCut = 0.6;  // What a master gunner saves of that wait.

// She will be up with the target before she could reload, and is not yet raking her.
void HoldOneSide(const BMShip& ship, const BMShip& target, Guns& ready) {
    const bool nearlyUp =
        ship.st.speed > 0.2 && Distance(ship.st, target.st) < ship.st.speed * BaseReloadS(ship);
    if (!nearlyUp || Diff180(RelativeBearing(target.st, ship.st), 180) <= 45) return;
    const bool sameCourse = Diff180(target.st.headingDeg, ship.st.headingDeg) == 0;
    const GunKind held = sameCourse ? GunKind::Port : GunKind::Starboard;
    std::erase_if(ready, [held](const GunMount* gun) { return gun->kind == held; });
}

// Spreads one paced reload over the guns in arc, so that they fire in turn: 60 s and 6 guns give a
// shot every 10 s. The reload of her last ranging volley, kept in rngRt, is preferred to the base
// figure.
double RangingGap(const BMShip& ship, int gunsInArc) {
    const double cycle = ship.tuning->RngCycle;
    if (cycle <= 0) return RangingGapS;
    return (ship.rngRt > 0 ? ship.rngRt : BaseReloadS(ship) * cycle) / Max(gunsInArc, 1);
}

Word AwaitSalvo(const BMShip& ship, Battery& battery, const BearingGuns& guns, double dt) {
    // From 12 s for the least skilled down to 4.8 s for a SkillNorm of 1.
    const double patience = SalvoMaxWaitS * (1 - SalvoWaitCut * SkillNorm(ship.Gun()));
    if (Count(guns.ready) < CeilToInt(SalvoReadyFrac * guns.inArc) &&
        battery.salvoWait < patience) {
        battery.salvoWait += dt;
        return Word::Hold;
    }
    battery.salvoWait = 0;
    ++ship.tuning->SalvoCount;
    return Word::Salvo;
}

}  // namespace

BearingGuns GunsBearingOn(BMShip& ship, const BMShip& target, std::optional<GunKind> kind) {
    const double bearing = RelativeBearing(ship.st, target.st);
    BearingGuns guns;
    for (GunMount& mount : ship.mounts) {
        if ((kind && mount.kind != kind) || !mount.InArc(bearing)) continue;
        ++guns.inArc;
        guns.allBroadside &= IsBroadside(mount.kind);
        if (mount.Ready()) guns.ready.push_back(&mount);
    }
    return guns;
}

Word GiveTheWord(BattleRun& run, BMShip& ship, Battery& battery, const BMShip& target,
                 BearingGuns& guns, double dt) {
    if (run.tuning.HoldFire && ship.holdSide) HoldOneSide(ship, target, guns.ready);
    if (run.v2 && run.v2->board)
        FireGate(*run.v2, ship, target, guns.ready, Distance(ship.st, target.st));
    if (guns.ready.empty()) battery.salvoWait = 0;
    // An empty list has to leave here: the resize(1) below would otherwise add a null gun.
    if (guns.ready.empty() || ship.fireMode == FireMode::Hold) return Word::Hold;

    if (ship.fireMode == FireMode::Salvo && guns.allBroadside && guns.inArc >= SalvoMinGuns)
        return AwaitSalvo(ship, battery, guns, dt);
    if (ship.fireMode == FireMode::Ranging) {
        if (run.time - battery.rngLast < RangingGap(ship, guns.inArc)) return Word::Hold;
        battery.rngLast = run.time;
        guns.ready.resize(1);
    }
    // TireOrRest charges a turn with this mark in full; salvoes alone leave it unset and cost
    // less.
    ship.atWillThisTurn = true;
    return Word::FireAtWill;
}

}  // namespace Korvane::Battle
