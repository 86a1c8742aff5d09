/*
 * Brings a fleet to windward of its nearest enemy by steering for a goal that moves round him step
 * by step. PlanGage records the starting position on the first plan of the manoeuvre, and
 * GageProgress measures against that record. WeatherGage picks the goal with StepRound, and Beat
 * bends the course to one that the fleet can sail. The way round and the tack are kept in the
 * fleet between calls, so that it does not waver.
 */
#include "battle/engine/maneuver/weather_gage.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "battle/engine/maneuver/wind.h"

namespace Korvane::Battle {
namespace {

struct Standing {
    double upwind = 0;
    double distance = 0;
};

std::optional<Standing> StandingOf(const ManeuverV2& v2, MV2Fleet& fleet) {
    const BMShip* enemy = NearestEnemy(fleet.centre, Aim(v2, fleet));
    if (!enemy) return std::nullopt;
    return Standing{UpwindDot(v2, fleet.centre, *enemy),
                    Distance(fleet.centre, enemy->st.Position())};
}

// The next step round the enemy towards the wind, from the fleet's bearing as he sees it. Dead to
// leeward either way is as short, and the fleet keeps to the one that it took.
double StepRound(const ManeuverV2& v2, MV2Fleet& fleet, double bearing) {
    // Zero is dead to windward. With a GageStepDeg of 40, an offWind of 10 inside GageSwapDeg
    // gives a step of -10, which ends exactly to windward instead of beyond it.
    const double offWind = Signed180(bearing - v2.WindFrom());
    if (std::abs(offWind) <= v2.GageSwapDeg) {
        fleet.gageDir = 0;
        return Clamp(-offWind, -v2.GageStepDeg, v2.GageStepDeg);
    }
    if (fleet.gageDir == 0) fleet.gageDir = NearerBeam(bearing, fleet.hd);
    return fleet.gageDir * v2.GageStepDeg;
}

// The whole fleet beats on one tack, and does not change it lightly.
double Beat(const ManeuverV2& v2, MV2Fleet& fleet, double course) {
    if (CanSail(v2, fleet, course)) {
        fleet.gageTack = 0;
        return course;
    }
    if (fleet.gageTack == 0) {
        fleet.gageTack = SideOf(fleet.hd, v2.WindFrom());
        fleet.gageT = v2.Now();
    }
    const int better = SideOf(course, v2.WindFrom());
    // The course must be clear of the wind's eye by BeatHystDeg, since close to it a small shift
    // would flip the better side every second.
    if (better != fleet.gageTack && Diff180(course, v2.WindFrom()) > v2.BeatHystDeg &&
        v2.Now() - fleet.gageT >= v2.BeatMinS) {
        fleet.gageTack = better;
        fleet.gageT = v2.Now();
    }
    return CloseHauled(v2, fleet, fleet.gageTack);
}

}  // namespace

void PlanGage(const ManeuverV2& v2, MV2Fleet& fleet) {
    const Standing now = StandingOf(v2, fleet).value();
    if (fleet.manT0 == v2.planN) {
        fleet.gageUp0 = now.upwind;
        fleet.gageD0 = now.distance;
        fleet.gageDir = 0;
        fleet.gageTack = 0;
        fleet.gageT = v2.Now() - 1e6;  // No tack has been chosen yet.
    }
    fleet.manDone = now.upwind > v2.GageUp && now.distance <= v2.GageDistK * fleet.wantM;
}

void WeatherGage(const ManeuverV2& v2, MV2Fleet& fleet) {
    const BMShip* enemy = NearestEnemy(fleet.centre, Aim(v2, fleet));
    if (!enemy) {
        fleet.comH = fleet.hd;
        return;
    }
    const double bearing = BearingOf(fleet.centre - enemy->st.Position());
    const double radiusM = v2.GageRadiusK * Max(fleet.wantM, LeastWorkingM);
    const Vec2d goal =
        enemy->st.Position() + Ahead(bearing + StepRound(v2, fleet, bearing)) * radiusM;
    SlewCourse(v2, fleet, Beat(v2, fleet, BearingOf(goal - fleet.centre)));
    fleet.syncV.reset();
}

double GageProgress(const ManeuverV2& v2, MV2Fleet& fleet) {
    const auto now = StandingOf(v2, fleet);
    if (!now) return 0;
    // Each part runs from 0 at the start to 1 at the goal, and the lesser counts. From -0.5
    // towards a GageUp of 0.5, an upwind of 0 is half way. The result never exceeds 1, but falls
    // below 0 when the fleet loses ground.
    const double gained = (now->upwind - fleet.gageUp0) / Max(v2.GageUp - fleet.gageUp0, 0.05);
    const double reachM = v2.GageDistK * fleet.wantM;
    const double closed = 1 - (now->distance - reachM) / Max(fleet.gageD0 - reachM, 1);
    return Min(now->upwind >= v2.GageUp ? 1.0 : gained, closed);
}

}  // namespace Korvane::Battle
