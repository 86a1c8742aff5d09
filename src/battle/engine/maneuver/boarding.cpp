/*
 * Picks prizes for ships that mean to board and steers them alongside. BoardPlan settles who goes
 * for whom and writes it to the ship's v2 record; BoardCourse reads the target there and turns it
 * into a heading and sail; BoardSecond ends approaches that have lost their point and lets the
 * hunted respond. The target, side, phase and mode in that record belong together, so GoForPrize
 * sets up an approach and DropBoard clears it.
 */
#include "battle/engine/maneuver/boarding.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/evasion.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/melee.h"
#include "battle/engine/maneuver/motion.h"
#include "battle/engine/maneuver/move_order.h"
#include "battle/engine/maneuver/wind.h"
#include "core/best.h"

namespace Korvane::Battle {
namespace {

// A shock of 0.3 fades in 30 seconds.
constexpr double ShockFadePerS = 0.01;
constexpr double BerthAbaftShare = 0.15;  // Of the prize's length, from her midships.

bool WantsBoard(const ManeuverV2& v2, const BMShip& ship, MV2Fleet& fleet) {
    if (GotoEnemyAtPoint(v2, fleet)) return true;
    const bool oared = ship.spec->oared;
    if (!v2.maneuver)
        return fleet.ordRng == FleetRange::Boarding || ship.v2.wantBoard || (oared && ship.oarDash);
    if (Fleeing(fleet)) return false;
    return fleet.rng == FleetRange::Boarding ||
           (oared && (fleet.tac == Tactic::Press || ship.v2.wantBoard));
}

// A ship that is withdrawing or evading is not turned back to attack. The limits are strict:
// exactly a quarter of the crew or a fifth of the hull is too little.
bool FitToBoard(const ManeuverV2& v2, const BMShip& ship) {
    const bool running = ship.v2.mode == ShipMode::MWithdraw || ship.v2.mode == ShipMode::MEvade;
    return !running && v2.Now() >= ship.v2.boardCoolT && ship.CrewFrac() > 0.25 &&
           HullOf(ship) > 0.2;
}

// Crew weighted by skill: 100 men count as 60 at a SkillNorm of 0, and as 100 at 0.5. A negative
// crew counts as none.
double Swords(const BMShip& ship) {
    return Max(ship.crew, 0) * (0.6 + 0.8 * SkillNorm(Sword(ship)));
}

// A good prize is weak, near, and can neither run nor fire.
double BoardScore(const ManeuverV2& v2, const BMShip& ship, const BMShip& prize) {
    const double distance = Dist(ship, prize);
    const BroadsideState broadside = BroadsideOf(prize, SideFacing(prize, ship));
    const bool outruns = prize.st.speed > 0.95 * VCap(v2, ship, Bearing(ship.st, prize.st));

    // The cap of 3 stops a nearly empty prize from outweighing everything else, and the 150
    // softens the pull of nearness: at even strength 50 m gives 1/200 and 450 m gives 1/600. The
    // Max keeps a prize without crew from causing a division by zero.
    double score = Min(Swords(ship) / Max(Swords(prize), 1), 3) / (distance + 150);
    if (prize.RigRatio() < 0.35) score *= 2;
    if (prize.st.speed < 1.5) score *= 1.8;
    if (InIrons(v2, prize)) score *= 1.5;
    // At least half of the guns that face us are unloaded, such as 5 of 10. Without the first test
    // a side with no guns would pass as 0 <= 0.
    if (broadside.guns > 0 && 2 * broadside.loaded <= broadside.guns) score *= 1.4;
    if (outruns && distance > 300 && prize.RigRatio() > 0.6) score *= 0.2;
    if (Grappled(prize)) score *= 0.3;
    // Favours the prize she already has, so that small changes in score do not make her switch
    // from turn to turn.
    if (prize.id == ship.v2.boardTgt) score *= 1.3;
    return score;
}

// The enemy pointed at and then the fleet's focus are taken without scoring. Null means there is
// no prize, and BoardPlan then ends any approach under way.
const BMShip* ChoosePrize(const ManeuverV2& v2, const BMShip& ship, MV2Fleet& fleet) {
    if (const BMShip* pointedAt = GotoEnemyAtPoint(v2, fleet)) return pointedAt;
    if (const BMShip* focus = FocusOf(v2, fleet)) return focus;
    Best<const BMShip*> best;
    for (const BMShip* enemy : Enemies(v2, fleet, false)) {
        const double score = BoardScore(v2, ship, *enemy);
        if (score > 0) best.Offer(enemy, score);
    }
    return best.choice;
}

void GoForPrize(MV2Ship& record, int prizeId) {
    // BoardPlan comes here again for the same prize, so the failed grapples and the chosen side
    // are kept unless the prize changes.
    if (prizeId != record.boardTgt) {
        record.grapFails = 0;
        record.boardSide = 0;
    }
    record.boardTgt = prizeId;
    record.tgtId = prizeId;
    record.boardPhase = BoardPhase::Approaching;
    record.mode = ShipMode::MBoard;
}

// A sailing ship comes down from windward; but none crosses over when she is nearly there.
void ChooseBoardSide(const ManeuverV2& v2, BMShip& ship, const BMShip& prize, double starboardM) {
    // A reference into her record, so the choice lasts between calls: 1 is the prize's starboard
    // side, -1 her port side, 0 not chosen yet.
    int& side = ship.v2.boardSide;
    if (side == 0) {
        const double windOnStarboard = Dot(Ahead(v2.WindFrom()), Abeam(prize.st.headingDeg));
        // Within about 11.5 degrees of the prize's bow or stern the wind favours neither side, and
        // the ship takes the side on which she already lies.
        const bool windMatters = !ship.spec->oared && std::abs(windOnStarboard) >= 0.2;
        side = (windMatters ? windOnStarboard : starboardM) >= 0 ? 1 : -1;
    }
    // Close in, she accepts the side she is really on once she is more than 10 m over: side 1 with
    // starboardM at -12 becomes -1.
    if (Dist(ship, prize) < v2.BoardNearM && starboardM * side < -10) side = -side;
}

// She is `tooWideM` outside her berth, and `lagM` astern of it.
void ComeAlongside(const ManeuverV2& v2, BMShip& ship, const BMShip& prize, double tooWideM,
                   double lagM) {
    // Steers in towards the prize by 0.6 degrees per metre: 20 m too wide on her starboard side,
    // with her heading 90, gives 78. The limit of 35 degrees is reached at about 58 m.
    const double course =
        Norm360(prize.st.headingDeg - Clamp(0.6 * tooWideM, -35, 35) * ship.v2.boardSide);
    // Matches the prize's speed, with a correction to close the gap along her side: 25 m astern of
    // the berth asks for 2 more, 25 m ahead for 2 less.
    const double speed = Max(prize.st.speed + Clamp(0.08 * lagM, -2, 2.5), 0);
    SetCourse(ship, course, SailFor(v2, ship, course, speed, 0));
    if (ship.st.speed > speed + 0.5) SpillWind(ship, ship.v2.sail);
}

}  // namespace

void BoardPlan(ManeuverV2& v2) {
    for (BMShip& ship : v2.Run().ships) {
        // Grappled ships are passed over, so their target and phase stay as they are.
        if (!Fights(ship) || Grappled(ship)) continue;
        MV2Fleet& fleet = v2.FleetOf(ship);
        const bool boards = WantsBoard(v2, ship, fleet) && FitToBoard(v2, ship);
        if (const BMShip* prize = boards ? ChoosePrize(v2, ship, fleet) : nullptr) {
            GoForPrize(ship.v2, prize->id);
        } else if (ClosingToBoard(ship)) {
            // No cooling time, so the next plan may send her out again.
            DropBoard(v2, ship, 0);
        }
    }
}

void BoardSecond(ManeuverV2& v2, double dt) {
    for (BMShip& ship : v2.Run().ships) {
        ship.v2.shock = Max(ship.v2.shock - ShockFadePerS * dt, 0);
        if (ClosingToBoard(ship)) {
            const BMShip* prize = v2.ShipOf(ship.v2.boardTgt);
            if (!ship.Alive() || !prize || !Fights(*prize)) DropBoard(v2, ship, 0);
        }
        if (ship.v2.mode == ShipMode::MEvade && !StillChased(v2, ship)) EndEvade(v2, ship);
    }
    // Must follow the loop above, which drops approaches whose prize is gone: the target is
    // dereferenced here without a check.
    for (const BMShip& ship : v2.Run().ships) {
        if (ClosingToBoard(ship)) ConsiderEvading(v2, *v2.ShipOf(ship.v2.boardTgt), ship);
    }
}

void BoardCourse(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet) {
    const BMShip* prize = v2.ShipOf(ship.v2.boardTgt);
    if (!prize) {
        SetCourse(ship, ship.st.headingDeg, 1);
        return;
    }
    // Avoid skips this ship when it looks for threats; otherwise it would steer the boarder clear
    // of her own prize.
    ship.v2.noAvoidId = prize->id;
    const Vec2d ahead = Ahead(prize->st.headingDeg);
    const Vec2d starboard = Abeam(prize->st.headingDeg);
    const Vec2d offset = ship.st.Position() - prize->st.Position();
    ChooseBoardSide(v2, ship, *prize, Dot(offset, starboard));

    const Vec2d outwards = starboard * static_cast<double>(ship.v2.boardSide);
    // The berth is relative to the prize's position: hullX of 5 and 6 put it 17 m out from her,
    // and a HullRad of 20 puts it 6 m abaft her middle.
    const Vec2d berth = outwards * (ship.hullX + prize->hullX + 6) -
                        ahead * (BerthAbaftShare * 2 * prize->HullRad());
    if (Length(offset) <= v2.BoardNearM) {
        ComeAlongside(v2, ship, *prize, Dot(offset - berth, outwards), Dot(berth - offset, ahead));
        return;
    }
    // Off her bow or stern the aggressive boarder keeps out of her broadsides.
    const Vec2d offEnd =
        ahead * ((prize->HullRad() + v2.AggEndOffM) * (Dot(offset, ahead) >= 0 ? 1 : -1));
    const Vec2d approach = AggressiveByDoctrine(v2, fleet) ? offEnd : berth + outwards * 25.0;
    // Aims at where the prize will be, looking ahead 20 seconds at most: 100 m at a top speed of
    // 10 leads by 10 seconds. The floor of 2 bounds the division for a ship that can hardly move.
    const double leadS = Min(Length(offset) / Max(ship.st.maxSpeed, 2), 20);
    MakeFor(ship, prize->st.Position() + prize->st.Velocity() * leadS + approach);
}

void DropBoard(ManeuverV2& v2, BMShip& ship, double coolS) {
    MV2Ship& record = ship.v2;
    record.boardTgt = NoShip;
    record.boardPhase = BoardPhase::None;
    record.boardSide = 0;
    record.grapFails = 0;
    // With a coolS of 0, an earlier cooling time still runs.
    if (coolS > 0) record.boardCoolT = v2.Now() + coolS;
    // A ship already in another mode, such as MEvade, keeps it.
    if (record.mode == ShipMode::MBoard) record.mode = RestingMode(v2, v2.FleetOf(ship));
    // Without v2.maneuver the dash is itself one of the wishes that WantsBoard reads, so it is
    // left alone.
    if (v2.maneuver) SetOarDash(ship, false);
}

}  // namespace Korvane::Battle
