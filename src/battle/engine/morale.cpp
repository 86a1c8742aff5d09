#include "battle/engine/morale.h"

#include "battle/engine/damage/hit_parts.h"
#include "battle/engine/ship_condition.h"

namespace Korvane::Battle {
namespace {

constexpr double MorAfter = 60;  // After a panic.
constexpr double MorDeath = 10;
constexpr double MorShot = 1;
constexpr double MorSalvo = 1.5;
constexpr double MorHit = 1;
constexpr double MorRig = 0.5;  // A hit aloft, against a ball through the hull.

// What a second ship's fire adds to a blow, what each further one adds, and the most in all.
constexpr double MorF2 = 1;
constexpr double MorF3 = 0.5;
constexpr double MorFCap = 3;

double FocusFactor(const BMShip& shooter, BMShip& target) {
    BattleTime& tuning = *target.tuning;
    if (!tuning.MorFocus) return 1;
    target.morShooters.insert(shooter.id);
    const int shooters = Count(target.morShooters);
    const double factor = shooters < 2 ? 1 : Min(1 + MorF2 + MorF3 * (shooters - 2), MorFCap);
    tuning.MorSt[target.team].focusSum += factor;
    ++tuning.MorFN[target.team];
    return factor;
}

}  // namespace

void RallyCrews(BattleRun& run) {
    for (BMShip& ship : run.ships) {
        ship.morShooters.clear();
        if (MorHas(ship) && ship.Alive()) ++run.tuning.MorShipTurns[ship.team];
        if (run.tuning.MorRegen > 0) MorAdd(ship, run.tuning.MorRegen);
        if (ship.panic && ship.panicEnd < run.turn) {
            ship.panic = false;
            ship.mor = Min(ship.morMax, MorAfter);
        }
    }
}

void MournLosses(BattleRun& run) {
    for (BMShip& lost : run.ships) {
        if (lost.Alive() || lost.morDead) continue;
        lost.morDead = true;
        ++run.tuning.MorSt[lost.team].shipsLost;
        for (BMShip& ship : run.ships) {
            if (ship.team == lost.team) MorAdd(ship, -MorDeath);
        }
    }
}

double VolleyMorale(BMShip& shooter, BMShip& target, const HitReport& report, bool salvo) {
    MorAdd(shooter, MorShot * report.shots * (salvo ? MorSalvo : 1));
    int hull = 0;
    int rig = 0;
    for (const auto& [part, tally] : report.byPart) {
        // To the crew the stern gallery is hull, whatever it is to the damage rules.
        const PartClass kind = ClassOfPart(part, false);
        if (kind == PartClass::Hull || kind == PartClass::Gunport) hull += tally.pierced;
        if (kind == PartClass::Rig) rig += tally.hits;
    }
    ByTeam<MoraleCauses>& causes = shooter.tuning->MorSt;
    causes[shooter.team].shotsFired += report.shots;
    causes[target.team].hullHitsTaken += hull;
    causes[target.team].rigHitsTaken += rig;
    const double weight = hull + MorRig * rig;
    return weight > 0 ? FocusFactor(shooter, target) * weight * MorHit : 0;
}

}  // namespace Korvane::Battle
