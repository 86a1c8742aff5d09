/*
 * Turns plans, fleet orders and captains' modes into one wanted heading and one sail cap for each
 * ship, every second. Steer works from the general to the particular: the turn's plan, boarding,
 * each fleet's shared state, each ship's course, and last the avoidance of collisions. The stages
 * talk through the fleet and ship records: a fleet's heading, slots or screen line must be fresh
 * before her ships read them. With the model switched off, only ships that board or evade are
 * steered here.
 */
#include "battle/engine/maneuver/steering.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/avoidance.h"
#include "battle/engine/maneuver/boarding.h"
#include "battle/engine/maneuver/column.h"
#include "battle/engine/maneuver/common_line.h"
#include "battle/engine/maneuver/cover.h"
#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/escape.h"
#include "battle/engine/maneuver/evasion.h"
#include "battle/engine/maneuver/fleet_maneuvers.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/free_fight.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/move_order.h"
#include "battle/engine/maneuver/plan.h"
#include "battle/engine/maneuver/screen.h"
#include "battle/engine/maneuver/tacking.h"
#include "battle/engine/maneuver/two_ranks.h"
#include "battle/engine/maneuver/weather_gage.h"
#include "battle/engine/maneuver/withdrawal.h"
#include "battle/engine/ship_condition.h"

namespace Korvane::Battle {
namespace {

constexpr int EscapeReviewSteps = 10;

// The first case that applies wins: an ordered weather gage, then a shared course, then a retreat.
// A fleeing fleet skips the weather gage even while that manoeuvre is running.
void SteerCommonHeading(const ManeuverV2& v2, MV2Fleet& fleet, int second) {
    if (Running(fleet, FleetManeuver::WeatherGage) && !Fleeing(fleet)) {
        WeatherGage(v2, fleet);
    } else if (fleet.sync) {
        SyncCourse(v2, fleet);
        if (InTwoRanks(v2, fleet)) BreakSlots(fleet);
    } else if (Fleeing(fleet) && !Running(fleet, FleetManeuver::Reverse) && second > 0 &&
               second % EscapeReviewSteps == 0) {
        // Reviewed at seconds 10, 20, 30 and so on; in between, and at second 0, the fleet keeps
        // the heading she has.
        fleet.comH = EscapeCourse(v2, fleet);
    }
}

void FleetSecond(const ManeuverV2& v2, MV2Fleet& fleet, int second) {
    // Cleared first, so that a fleet which has left the screen formation, or is under a move
    // order, does not keep an old line.
    fleet.screen.reset();
    if (fleet.gotoLive) {
        GotoSecond(v2, fleet);
        // A column sails to the point behind its head, and has no ranks.
        if (fleet.form != Formation::FColumn && InTwoRanks(v2, fleet)) BreakSlots(fleet);
    } else if (fleet.form == Formation::FScreen) {
        fleet.screen = ScreenGeo(v2, fleet);
    } else if (fleet.form == Formation::FCommon) {
        SteerCommonHeading(v2, fleet, second);
    }
    // Runs after the heading and slots are settled, whichever branch was taken.
    ManFlags(v2, fleet);
}

void StationCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    switch (fleet.form) {
        case Formation::FColumn: return ColumnCourse(v2, ship, fleet);
        case Formation::FCommon: return CommonCourse(v2, ship, fleet);
        case Formation::FFree: return FreeCourse(v2, ship, fleet);
        case Formation::FScreen: return ScreenCourse(v2, ship, fleet);
        case Formation::FHeave: return HeaveCourse(v2, ship, fleet);
    }
}

void RunAway(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    // The bearing is taken from the enemy to the ship, which points straight away from him. With
    // no enemy she holds her present heading.
    const BMShip* enemy = NearestEnemy(ship.st.Position(), Enemies(v2, fleet, false));
    SetCourse(ship, enemy ? Bearing(enemy->st, ship.st) : ship.st.headingDeg, 1);
}

void ShipSecond(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    // Both are permissions for one second only. The course chosen below must grant them again, or
    // she goes back to keeping clear as usual.
    ship.v2.tight = false;
    ship.v2.noAvoidId = NoShip;
    if (!ship.v2.active) return RunAway(v2, ship, fleet);
    switch (ship.v2.mode) {
        case ShipMode::MFree: return FreeCourse(v2, ship, fleet);
        case ShipMode::MWithdraw: return WithdrawCourse(v2, ship, fleet);
        case ShipMode::MCover: return CoverCourse(v2, ship, fleet);
        case ShipMode::MEvade: return EvadeCourse(v2, ship);
        case ShipMode::MBoard: return BoardCourse(v2, ship, fleet);
        default: return StationCourse(v2, ship, fleet);
    }
}

double HeadingUnderModel(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    ShipSecond(v2, ship, fleet);
    // ShipSecond leaves its wish in the record, and TackPlan turns it into a heading that she can
    // sail. Only a ship in station is held to the fleet's no-go angle; one on her own may point as
    // high as her own rig allows.
    const double heading = TackPlan(v2, ship, ship.v2.course, InStation(ship) ? fleet.noGo : 0);
    SetRank(v2, ship, fleet);
    return heading;
}

// Without `maneuver` the run steers every ship but the boarders and those who run from them.
std::optional<double> HeadingWhileBoarding(const ManeuverV2& v2, BMShip& ship,
                                           const MV2Fleet& fleet) {
    if (ship.v2.mode == ShipMode::MEvade) {
        EvadeCourse(v2, ship);
    } else if (ship.v2.mode == ShipMode::MBoard) {
        BoardCourse(v2, ship, fleet);
        // Oars follow the wanted sail when it is below full, so she can slow down for the
        // approach. At full sail her pace and dash stay as they were set before.
        if (ship.spec->oared && ship.v2.sail < 0.999) {
            ship.oarDash = false;
            ship.oarPace = ship.v2.sail;
        }
    } else {
        return std::nullopt;
    }
    return ClampNoGo(ship, ship.v2.course, v2.WindFrom());
}

void SteerShip(ManeuverV2& v2, BMShip& ship, double& want, double& sailCap) {
    // Reset before the early return, so that last second's cap does not outlive its cause.
    ship.v2.capNow = 1;
    // These ships cannot answer the helm: they keep their heading, and the Helpless rank makes
    // others give way.
    if (!ship.Alive() || ship.hold || Grappled(ship)) {
        want = ship.st.headingDeg;
        ship.v2.rank = WayRank::Helpless;
        return;
    }
    MV2Fleet& fleet = v2.FleetOf(ship);
    const auto heading =
        v2.maneuver ? HeadingUnderModel(v2, ship, fleet) : HeadingWhileBoarding(v2, ship, fleet);
    // An empty heading leaves the caller's heading, sail and cap untouched.
    if (!heading) return;
    want = *heading;
    ship.sailSet = Clamp01(ship.v2.sail);
    // Caps only tighten: 0.8 from the caller and 0.5 from her captain give 0.5, while a captain's
    // 1 leaves 0.8.
    sailCap = Min(sailCap, ship.v2.capNow);
}

}  // namespace

void Steer(ManeuverV2& v2, int second, double dt, std::span<double> want,
           std::span<double> sailCap) {
    BattleRun& run = v2.Run();
    // A step of zero or less counts as one second for code that reads secDt; BoardSecond still
    // gets the raw dt.
    v2.secDt = dt > 0 ? dt : 1;
    if (v2.plannedTurn != run.turn) Plan(v2, run.turn);
    if (v2.board) BoardSecond(v2, dt);
    for (MV2Fleet& fleet : v2.fleets) {
        if (v2.maneuver && !fleet.ships.empty()) FleetSecond(v2, fleet, second);
    }
    // The index ties the three sequences together, so both spans need an entry for each of the
    // run's ships.
    for (int index = 0; index < Count(run.ships); ++index)
        SteerShip(v2, run.ships[index], want[index], sailCap[index]);
    // Needs the wishes of all ships at once, so it must follow the loop.
    if (v2.maneuver) Avoid(v2, want, sailCap);
}

}  // namespace Korvane::Battle
