#include "battle/engine/maneuver/avoidance.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/hull_collisions.h"
#include "battle/engine/maneuver/ship_queries.h"
#include "battle/engine/maneuver/two_ranks.h"
#include "battle/engine/maneuver/wind.h"
#include "battle/engine/ship_condition.h"
#include "core/best.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double LookoutM = 160;
constexpr double TightClearanceK = 0.55;
constexpr double StoppedV = 0.3;
constexpr double CreepingSail = 0.15;
constexpr double KeepSideS = 6;  // So that she does not swing from side to side.

// Cosines of the angle off her bow.
constexpr double ForwardOfBeam = 0.2;
constexpr double BowsOn = 0.7;
constexpr double DeadAhead = 0.85;

enum class Meeting { StandOn, Wait, GiveWay, HeadOn };

// The lower rank gives way. Between equals the overtaking ship does, both do when they meet bows
// on, and when crossing the one that has the other on her starboard hand.
Meeting MeetingOf(const BMShip& ship, const BMShip& other, const Vec2d& offset) {
    if (ship.v2.rank != other.v2.rank)
        return ship.v2.rank < other.v2.rank ? Meeting::GiveWay : Meeting::StandOn;
    const Vec2d toOther = offset / (Length(offset) + 1e-9);
    const double otherAhead = Dot(toOther, Ahead(ship.st.headingDeg));
    const double aheadOfOther = -Dot(toOther, Ahead(other.st.headingDeg));
    if (otherAhead > ForwardOfBeam && aheadOfOther <= ForwardOfBeam) return Meeting::GiveWay;
    if (otherAhead <= ForwardOfBeam && aheadOfOther > ForwardOfBeam) return Meeting::StandOn;
    if (otherAhead > BowsOn && aheadOfOther > BowsOn) return Meeting::HeadOn;

    const bool otherToStarboard = Cross(Ahead(ship.st.headingDeg), offset) < 0;
    const bool toStarboardOfOther = Cross(Ahead(other.st.headingDeg), offset) > 0;
    const bool givesWay =
        otherToStarboard != toStarboardOfOther ? otherToStarboard : other.id < ship.id;
    return givesWay ? Meeting::GiveWay : Meeting::StandOn;
}

struct Threat {
    const BMShip* ship = nullptr;
    double seconds = 0;
    Meeting meeting = Meeting::GiveWay;
    Vec2d offset;  // Where she will lie when they would touch.
};

bool Consorts(const BMShip& a, const BMShip& b) {
    return a.team == b.team && a.v2.fleet == b.v2.fleet && InStation(a) && InStation(b) &&
           a.v2.rank == b.v2.rank;
}

// Ships in station shorten sail for those whose place is before theirs. One that finds a junior in
// her way must sail round, or each would wait for the other and the line would jam: a column that
// doubles back crosses its own line, and a fleet that re-forms must pass its own ships.
Meeting MeetingOfConsorts(ManeuverV2& v2, const BMShip& ship, const BMShip& other) {
    const MV2Fleet& fleet = v2.FleetOf(ship);
    const auto placeOf = [&](const BMShip& consort) {
        return std::pair(InTwoRanks(v2, fleet) ? consort.v2.slotLine : 0,
                         std::ranges::find(fleet.column, consort.id));
    };
    if (placeOf(other) < placeOf(ship)) return Meeting::Wait;
    const bool inHerWay = Diff180(Bearing(ship.st, other.st), ship.st.headingDeg) < 90;
    return inHerWay ? Meeting::GiveWay : Meeting::StandOn;
}

std::optional<Threat> ThreatFrom(ManeuverV2& v2, const BMShip& ship, const BMShip& other) {
    const double hullsM = ship.HullRad() + other.HullRad();
    const double clearanceM =
        ship.v2.tight && other.team != ship.team ? hullsM * TightClearanceK : hullsM + v2.AvoidM;
    const Vec2d offset = other.st.Position() - ship.st.Position();
    if (Length(offset) > clearanceM + LookoutM) return std::nullopt;

    const Vec2d velocity = other.st.Velocity() - ship.st.Velocity();
    const auto seconds = TimeToContact(offset, velocity, clearanceM);
    if (!seconds || *seconds > v2.AvoidT) return std::nullopt;
    const Meeting meeting =
        Consorts(ship, other) ? MeetingOfConsorts(v2, ship, other) : MeetingOf(ship, other, offset);
    if (meeting == Meeting::StandOn) return std::nullopt;
    return Threat{&other, *seconds, meeting, offset + velocity * *seconds};
}

std::optional<Threat> FirstThreat(ManeuverV2& v2, const BMShip& ship) {
    Best<std::optional<Threat>> first;
    for (const BMShip& other : v2.Run().ships) {
        if (&other == &ship || !Afloat(other) || other.id == ship.v2.noAvoidId) continue;
        if (const auto threat = ThreatFrom(v2, ship, other))
            first.OfferLow(threat, threat->seconds);
    }
    return first.choice;
}

// The turn that takes her clear, positive to starboard. None when she should only slow.
std::optional<double> Swerve(const ManeuverV2& v2, const BMShip& ship, const Threat& threat,
                             double ahead) {
    const double heading = ship.st.headingDeg;
    const double clearOfHer = -0.001 * Length(threat.offset);
    const bool headOn = threat.meeting == Meeting::HeadOn;
    int side = !headOn && Cross(Ahead(heading), threat.offset) < clearOfHer ? -1 : 1;
    if (v2.Now() - ship.v2.avoidT < KeepSideS && ship.v2.avoidSgn != 0) side = ship.v2.avoidSgn;
    const double turn = side * (8 + 52 * Square(1 - threat.seconds / v2.AvoidT));

    const auto fills = [&](double course) {
        return ship.spec->oared || Diff180(course, v2.WindFrom()) >= NoGo(ship) + 5;
    };
    if (fills(heading + turn)) return turn;
    // Crossing her bows is safe only if she is well to one side, or going nowhere: one who would
    // wait for a ship dead in the water runs into her.
    const bool mayCross = (!headOn && ahead < 0.6) || threat.ship->st.speed < StoppedV;
    if (mayCross && fills(heading - turn)) return -turn;
    return std::nullopt;
}

void GiveWay(const ManeuverV2& v2, BMShip& ship, const Threat& threat, double& want,
             double& sailCap) {
    const double ahead =
        Dot(Ahead(ship.st.headingDeg), threat.offset) / (Length(threat.offset) + 1e-9);
    if (threat.meeting == Meeting::Wait || (ahead > DeadAhead && threat.seconds > 8)) {
        sailCap = Min(sailCap, Clamp01((threat.seconds - 3) / 12));
        return;
    }
    const auto turn = Swerve(v2, ship, threat, ahead);
    if (!turn) {
        sailCap = Min(sailCap, Clamp01(threat.seconds / v2.AvoidT));
        return;
    }
    ship.v2.avoidT = v2.Now();
    ship.v2.avoidSgn = *turn > 0 ? 1 : -1;
    want = Norm360(ship.st.headingDeg + *turn);
    const double urgentS = 0.6 * v2.AvoidT;
    if (ahead > 0.5 && threat.seconds < urgentS)
        sailCap = Min(sailCap, Max(CreepingSail, threat.seconds / urgentS));
}

}  // namespace

void SetRank(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet) {
    const bool stuck = ship.st.speed < StoppedV && InIrons(v2, ship);
    const bool inFormation =
        InStation(ship) && (fleet.form == Formation::FColumn || fleet.form == Formation::FCommon ||
                            fleet.form == Formation::FHeave);
    if (!ship.Alive() || Grappled(ship) || ship.anchored || ship.hold || stuck) {
        ship.v2.rank = WayRank::Helpless;
    } else {
        ship.v2.rank = inFormation || ship.v2.tight ? WayRank::InFormation : WayRank::Free;
    }
}

void Avoid(ManeuverV2& v2, std::span<double> want, std::span<double> sailCap) {
    BattleRun& run = v2.Run();
    for (int index = 0; index < Count(run.ships); ++index) {
        BMShip& ship = run.ships[index];
        if (!ship.Alive() || ship.v2.rank == WayRank::Helpless) continue;
        if (const auto threat = FirstThreat(v2, ship)) {
            ++run.tuning.AvoidN;
            GiveWay(v2, ship, *threat, want[index], sailCap[index]);
        }
    }
}

}  // namespace Korvane::Battle
