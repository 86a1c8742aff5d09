/*
 * Holds back guns around a boarding, and makes hits tell on a crew that is closing to board. Both
 * halves work within RepelM: the broadside is saved until the boarder is that near, and hits from
 * further off do not shake him.
 */
#include "battle/engine/maneuver/repel.h"

#include "battle/engine/maneuver/boarding.h"
#include "battle/engine/maneuver/melee.h"
#include "battle/engine/maneuver/ship_queries.h"
#include "battle/engine/ship_condition.h"

namespace Korvane::Battle {
namespace {

constexpr double ReferenceShotLb = 12;
constexpr double AfterRepulseS = 45;

bool AboutToArrive(const ManeuverV2& v2, const BMShip& boarder, const BMShip& ship,
                   double distance) {
    if (!ClosingToBoard(boarder) || boarder.v2.boardTgt != ship.id) return false;
    if (distance <= v2.RepelM || distance > v2.EvadeM) return false;
    // The relative velocity along the line between the ships, positive when they close. At 110 m,
    // with RepelM at 50 and closing at 4, he arrives in 15 seconds.
    const double closing = Dot(ship.st.Position() - boarder.st.Position(),
                               boarder.st.Velocity() - ship.st.Velocity()) /
                           Max(distance, 1);
    return closing > 0.5 && (distance - v2.RepelM) / closing <= v2.RepelHoldS;
}

}  // namespace

void FireGate(const ManeuverV2& v2, const BMShip& shooter, const BMShip& target,
              std::vector<GunMount*>& ready, double distance) {
    if (Grappled(shooter)) {
        std::erase_if(ready,
                      [&](const GunMount* mount) { return mount->kind == shooter.v2.grapKind; });
    } else if (AboutToArrive(v2, target, shooter, distance)) {
        ready.clear();
    }
}

void OnHit(ManeuverV2& v2, const BMShip& shooter, BMShip& target, int hits, bool chain) {
    if (chain || hits < 1 || !target.Alive() || !ClosingToBoard(target) ||
        Dist(shooter, target) > v2.RepelM)
        return;
    // A hit by a 12-pound shot weighs 1 and by a 48-pound shot 2, so weight of metal counts, but
    // less than in proportion. Morale below goes by the bare number of hits.
    const double weight = hits * std::sqrt(Max(shooter.gun->shotLb, 1) / ReferenceShotLb);
    target.v2.shock = Min(target.v2.shock + weight * v2.RepelShockPerHit, MostShock);
    target.crew = Max(target.crew - static_cast<float>(weight * v2.RepelCrewPerHit), 0);
    MorAdd(target, -0.4 * hits);
    if (target.v2.shock >= v2.RepelAbort) DropBoard(v2, target, AfterRepulseS);
}

}  // namespace Korvane::Battle
