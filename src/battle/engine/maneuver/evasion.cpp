/*
 * Lets a ship break off and run from an enemy who means to board her. ConsiderEvading puts her in
 * the evading mode and notes the boarder; while StillChased holds, EvadeCourse steers her, and
 * EndEvade hands her back to her fleet's resting mode. The whole state lies in her own record:
 * whom she runs from, on what heading, and when that was chosen.
 */
#include "battle/engine/maneuver/evasion.h"

#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/melee.h"
#include "battle/engine/maneuver/motion.h"
#include "core/best.h"

namespace Korvane::Battle {
namespace {

constexpr double DullLookoutM = 120;
constexpr double ShakenOffM = 80;  // Beyond EvadeM.
constexpr int WidestEscapeDeg = 70;
constexpr double RethinkS = 3;

double SpeedShare(const ManeuverV2& v2, const BMShip& ship, double heading) {
    return VCap(v2, ship, heading) / Max(ship.st.maxSpeed, 0.1);
}

bool FitToRun(const BMShip& ship) {
    if (ship.anchored || ship.hold || ship.mounts.size() < 4) return false;
    return HullOf(ship) >= 0.4 && ship.CrewFrac() >= 0.35 &&
           (ship.spec->oared || ship.RigRatio() >= 0.45);
}

bool CanEvade(ManeuverV2& v2, const BMShip& ship, const BMShip& boarder) {
    // She stands and fights only with a clear margin: a strength of 130 against 100 is not enough,
    // 131 is.
    const bool wouldWin = MeleeStrength(v2, ship, boarder) > 1.3 * MeleeStrength(v2, boarder, ship);
    const bool hoveTo = v2.maneuver && v2.FleetOf(ship).form == Formation::FHeave;
    if (!FitToRun(ship) || wouldWin || hoveTo) return false;
    const double away = Bearing(boarder.st, ship.st);
    // Tries five headings, 35 degrees apart. One that gives her more than 0.35 of her top speed is
    // enough.
    for (int offset = -WidestEscapeDeg; offset <= WidestEscapeDeg; offset += WidestEscapeDeg / 2) {
        if (SpeedShare(v2, ship, away + offset) > 0.35) return true;
    }
    return false;
}

// Fast and away; better still with the chaser under her broadside, and with little turning.
double BestEvasion(const ManeuverV2& v2, const BMShip& ship, const BMShip& boarder) {
    const double away = Bearing(boarder.st, ship.st);
    Best<double> best;
    for (int offset = -WidestEscapeDeg; offset <= WidestEscapeDeg; offset += 10) {
        const double heading = Norm360(away + offset);
        double score =
            std::cos(Radians(static_cast<double>(offset))) * SpeedShare(v2, ship, heading);
        // True for 60 degrees and more off the straight run, where the chaser lies within 30
        // degrees of her beam.
        if (90 - std::abs(offset) < 35) score += 0.2;
        // Favours the heading already chosen, so that she does not weave at each rethink.
        if (ship.v2.evadeH && Diff180(heading, *ship.v2.evadeH) < 12) score += 0.1;
        best.Offer(heading, score - 0.15 * Diff180(heading, ship.st.headingDeg) / 180);
    }
    return best.choice;
}

}  // namespace

void ConsiderEvading(ManeuverV2& v2, BMShip& ship, const BMShip& boarder) {
    // A ship busy with another task of her own does not drop it to run, unless she is covering.
    if (!WithFleet(ship) && ship.v2.mode != ShipMode::MCover) return;
    const double seenAtM = std::lerp(DullLookoutM, v2.EvadeM, SkillNorm(ship.Look()));
    if (Dist(ship, boarder) > seenAtM || !CanEvade(v2, ship, boarder)) return;
    ship.v2.mode = ShipMode::MEvade;
    ship.v2.evadeFrom = boarder.id;
    // With no heading set, the next EvadeCourse chooses one at once.
    ship.v2.evadeH.reset();
    ship.v2.evadeT = LongAgo;
}

bool StillChased(const ManeuverV2& v2, const BMShip& ship) {
    const BMShip* boarder = v2.ShipOf(ship.v2.evadeFrom);
    // The limit lies beyond EvadeM, so a chase at the edge of sight does not stop and start again.
    return ship.Alive() && boarder && boarder->Alive() && ClosingToBoard(*boarder) &&
           boarder->v2.boardTgt == ship.id && Dist(ship, *boarder) <= v2.EvadeM + ShakenOffM;
}

void EndEvade(ManeuverV2& v2, BMShip& ship) {
    ship.v2.evadeFrom = NoShip;
    ship.v2.evadeH.reset();
    // A mode that she has been given in the meantime is left as it is.
    if (ship.v2.mode == ShipMode::MEvade) ship.v2.mode = RestingMode(v2, v2.FleetOf(ship));
}

void EvadeCourse(const ManeuverV2& v2, BMShip& ship) {
    MV2Ship& record = ship.v2;
    const BMShip* boarder = v2.ShipOf(record.evadeFrom);
    if (boarder && (!record.evadeH || v2.Now() - record.evadeT >= RethinkS)) {
        record.evadeH = BestEvasion(v2, ship, *boarder);
        record.evadeT = v2.Now();
    }
    // If there is a boarder the heading has been set by now; without one she holds on as she lies.
    SetCourse(ship, boarder ? *record.evadeH : ship.st.headingDeg, 1);
}

}  // namespace Korvane::Battle
