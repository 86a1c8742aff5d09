#include "battle/engine/maneuver/avoidance.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/hull_collisions.h"
#include "battle/engine/maneuver/ship_queries.h"
#include "battle/engine/maneuver/wind.h"
#include "battle/engine/ship_condition.h"
#include "core/best.h"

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

enum class Meeting { StandOn, GiveWay, HeadOn };

struct Threat {
    const BMShip* ship = nullptr;
    double seconds = 0;
    bool headOn = false;
    Vec2d direction;  // Towards her, when they would touch.
};

Meeting MeetingOf(const BMShip& ship, const BMShip& other) {
    if (ship.v2.rank != other.v2.rank) return ship.v2.rank < other.v2.rank ? Meeting::GiveWay : Meeting::StandOn;
    const Vec2d toOther = Normalized(other.st.Position() - ship.st.Position());
    const double otherAhead = Dot(toOther, Ahead(ship.st.headingDeg));
    const double aheadOfOther = Dot(-toOther, Ahead(other.st.headingDeg));
    if (otherAhead > BowsOn && aheadOfOther > BowsOn) return Meeting::HeadOn;
    if ((otherAhead > ForwardOfBeam) != (aheadOfOther > ForwardOfBeam)) return otherAhead > ForwardOfBeam ? Meeting::GiveWay : Meeting::StandOn;

    const bool otherToStarboard = Dot(toOther, Abeam(ship.st.headingDeg)) > 0;
    const bool starboardOfOther = Dot(-toOther, Abeam(other.st.headingDeg)) > 0;
    const bool givesWay = otherToStarboard != starboardOfOther ? otherToStarboard : other.id < ship.id;
    return givesWay ? Meeting::GiveWay : Meeting::StandOn;
}

std::optional<Threat> ThreatFrom(const ManeuverV2& v2, const BMShip& ship, const BMShip& other) {
    const double hullsM = ship.HullRad() + other.HullRad();
    const double clearanceM = ship.v2.tight && other.team != ship.team ? hullsM * TightClearanceK : hullsM + v2.AvoidM;
    const Vec2d offset = other.st.Position() - ship.st.Position();
    if (Length(offset) > clearanceM + LookoutM) return std::nullopt;

    const Vec2d velocity = other.st.Velocity() - ship.st.Velocity();
    const auto seconds = TimeToContact(offset, velocity, clearanceM);
    if (!seconds || *seconds > v2.AvoidT) return std::nullopt;
    const Meeting meeting = MeetingOf(ship, other);
    if (meeting == Meeting::StandOn) return std::nullopt;
    return Threat{&other, *seconds, meeting == Meeting::HeadOn, Normalized(offset + velocity * *seconds)};
}

std::optional<Threat> FirstThreat(const ManeuverV2& v2, const BMShip& ship) {
    Best<std::optional<Threat>> first;
    for (const BMShip& other : v2.Run().ships) {
        if (&other == &ship || !Afloat(other) || other.id == ship.v2.noAvoidId) continue;
        if (const auto threat = ThreatFrom(v2, ship, other)) first.OfferLow(threat, threat->seconds);
    }
    return first.choice;
}

// Ships in station only shorten sail for each other. But one that has stopped must be sailed round:
// she may be waiting for this very ship, as when the head of a column doubles back.
bool CanWaitFor(const BMShip& ship, const BMShip& other) {
    const bool consorts = ship.team == other.team && ship.v2.fleet == other.v2.fleet;
    return consorts && InStation(ship) && InStation(other) && other.st.speed >= StoppedV;
}

// The turn that takes her clear, positive to starboard. None when the wind leaves her no room.
std::optional<double> Swerve(const ManeuverV2& v2, const BMShip& ship, const Threat& threat, double ahead) {
    const double heading = ship.st.headingDeg;
    int side = !threat.headOn && Dot(threat.direction, Abeam(heading)) > 0.001 ? -1 : 1;
    if (v2.Now() - ship.v2.avoidT < KeepSideS) side = ship.v2.avoidSgn;
    const double turn = side * (8 + 52 * Square(1 - threat.seconds / v2.AvoidT));

    const auto fills = [&](double course) { return ship.spec->oared || Diff180(course, v2.WindFrom()) >= NoGo(ship) + 5; };
    if (fills(heading + turn)) return turn;
    if (fills(heading - turn) && !threat.headOn && ahead < 0.6) return -turn;
    return std::nullopt;
}

void GiveWay(const ManeuverV2& v2, BMShip& ship, const Threat& threat, double& want, double& sailCap) {
    const double ahead = Dot(threat.direction, Ahead(ship.st.headingDeg));
    if (CanWaitFor(ship, *threat.ship) || (ahead > DeadAhead && threat.seconds > 8)) {
        sailCap = Min(sailCap, Clamp01((threat.seconds - 3) / 12));
        return;
    }
    const double timeLeft = threat.seconds / v2.AvoidT;
    const auto turn = Swerve(v2, ship, threat, ahead);
    if (!turn) {
        sailCap = Min(sailCap, threat.ship->st.speed < StoppedV ? Max(timeLeft, CreepingSail) : timeLeft);
        return;
    }
    ship.v2.avoidT = v2.Now();
    ship.v2.avoidSgn = *turn > 0 ? 1 : -1;
    want = Norm360(ship.st.headingDeg + *turn);
    if (ahead > 0.5) sailCap = Min(sailCap, Max(timeLeft / 0.6, CreepingSail));
}

}  // namespace

void SetRank(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet) {
    const bool inFormation = InStation(ship) && fleet.form != Formation::FFree && fleet.form != Formation::FScreen;
    if (ship.anchored || (ship.st.speed < StoppedV && InIrons(v2, ship))) {
        ship.v2.rank = WayRank::Helpless;
    } else {
        ship.v2.rank = inFormation || ship.v2.tight ? WayRank::InFormation : WayRank::Free;
    }
}

void Avoid(const ManeuverV2& v2, std::span<double> want, std::span<double> sailCap) {
    BattleRun& run = v2.Run();
    for (int index = 0; index < Count(run.ships); ++index) {
        BMShip& ship = run.ships[index];
        if (ship.v2.rank == WayRank::Helpless) continue;
        if (const auto threat = FirstThreat(v2, ship)) {
            ++run.tuning.AvoidN;
            GiveWay(v2, ship, *threat, want[index], sailCap[index]);
        }
    }
}

}  // namespace Korvane::Battle
