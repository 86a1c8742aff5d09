// How a fleet moves from frame to frame: by its own model, or after the server's reports.
#include "model/geo_math.h"
#include "navigation/fleet.h"
#include "navigation/port_reach.h"
#include "navigation/remote_link.h"
#include "navigation/world_map.h"

#include <array>

namespace Korvane {
namespace {

constexpr float accelKm = 4.0f;    // km/s gained or lost in a second
constexpr float turnRate = 70.0f;  // degrees a second

constexpr float reachRadius = 14.0f;  // map units within which a waypoint is passed
constexpr float finalRadius = 10.0f;
constexpr float OnTheMark = 4.0f;  // near enough to pass a waypoint whatever lies beyond
constexpr float LookoutDistance = 40.0f;
constexpr float SlowingDistance = 40.0f;  // before the route's end
constexpr float CrawlKm = 2.0f;

constexpr float ShoreLookOnRoute = 1.5f;  // map units beyond the next step
constexpr float ShoreLookManual = 2.5f;
constexpr float StuckSeconds = 3.0f;
constexpr float BackoffDistance = 40.0f;
constexpr float BackoffSpeed = 0.5f;
constexpr float NearlyRound = 25.0f;  // degrees
constexpr float FullyRound = 3.0f;
constexpr int ClearWayKm = 16;

constexpr float CatchUpS = 2.5f;
constexpr float ShortestCatchUpS = 0.25f;
constexpr float ManualHoldS = 0.4f;
constexpr float LongestGuessS = 0.6f;  // how far past its report the server's fleet is carried on
constexpr float JumpDistance = 150.0f;
constexpr float GlideRate = 8.0f;  // the rates are of exponential approach, per second
constexpr float HeadingRate = 7.0f;
constexpr float HeldHeadingRate = 2.0f;

float Approached(float rate, float dt) {
    return 1.0f - std::exp(-rate * dt);
}

float SmoothRemoteHeading(float current, float target, float dt, float rate) {
    const float turn = DeltaAngle(current, target);
    return std::abs(turn) > 90.0f ? target : current + turn * Clamp01(Approached(rate, dt));
}

Vec2 UnitsAhead(Vec2 from, float heading, float km) {
    const Vec2 ahead = GeoMath::Compass(heading) * km;
    return GeoMath::KmToUnits(ahead.x, ahead.y, GeoMath::LatOfY(from.y));
}

// Whether the first stretch of the straight way to `target` is all water.
bool WaterTowards(const WorldMap& grid, Vec2 from, Vec2 target) {
    return Nav::Clear(grid, from, from + ClampLength(GeoMath::Delta(from, target), LookoutDistance),
                      0.0f);
}

// Where to steer on the leg from one waypoint to the next. The leg itself is water, but a fleet
// that has swung wide of it may have land in the way, and then makes for the leg first.
Vec2 AimPoint(const WorldMap& grid, Vec2 position, Vec2 legStart, Vec2 legEnd) {
    if (WaterTowards(grid, position, legEnd)) {
        return legEnd;
    }
    const float length = Max(PortReach::DistUnits(legStart, legEnd), 1);
    const float abeam = Nav::NearestOnSegment(position, legStart, legEnd).fraction;
    for (const float ahead : {30.0f, 15.0f, 5.0f, 0.0f, -15.0f}) {
        const Vec2 point = Nav::PointBetween(legStart, legEnd, Clamp01(abeam + ahead / length));
        if (PortReach::DistUnits(position, point) > OnTheMark &&
            WaterTowards(grid, position, point)) {
            return point;
        }
    }
    return legEnd;
}

float SpeedInTurn(float degreesToTurn) {
    if (degreesToTurn > 60.0f) {
        return 0.35f;
    }
    return degreesToTurn > NearlyRound ? 0.7f : 1.0f;
}

}  // namespace

// By hand a ship keeps off the land that is drawn. On a route she keeps off the grid's land, which
// the route was planned on, unless the map draws water there: so a route is not stopped by a cape
// that it rounds closely, and it leads her out of a cove that the grid has filled.
bool Fleet::Aground(Vec2 point) const {
    return grid.IsLandAt(point) && (!Auto() || grid.IsBlocked(point));
}

// The whole km of water ahead, by steps of 4, up to `mostKm`.
int Fleet::FreeRunKm(float towards, int mostKm) const {
    constexpr int ProbeStepKm = 4;
    int freeKm = 0;
    while (freeKm + ProbeStepKm <= mostKm &&
           !Aground(position + UnitsAhead(position, towards, freeKm + ProbeStepKm))) {
        freeKm += ProbeStepKm;
    }
    return freeKm;
}

// The turn away from land with the most open water, square turns being preferred.
float Fleet::EscapeHeading() const {
    constexpr std::array<float, 7> Turns = {90, -90, 135, -135, 180, 45, -45};
    constexpr int RunStepKm = 8;
    constexpr int LongestRunKm = 56;
    constexpr float KmPerDegreeOffSquare = 0.15f;
    const auto score = [&](float turn) {
        const int runKm = FreeRunKm(heading + turn, LongestRunKm);
        return static_cast<float>(runKm - runKm % RunStepKm) -
               KmPerDegreeOffSquare * std::abs(std::abs(turn) - 90.0f);
    };
    return GeoMath::WrapDegrees(heading + *std::ranges::max_element(Turns, {}, score));
}

void Fleet::Update(float dt, const HelmInput& input) {
    if (input.piloted) {
        pilotWas = true;
        followsReport = remote.On && remote.HasPos;  // after the pilot it glides, not jumps
        return;
    }
    if (std::exchange(pilotWas, false) && SmoothCatchUp && remote.On) {
        catchT = CatchUpS;
    }
    catchT = Max(catchT - dt, 0);

    const float turn = Clamp(input.turn + UiTurn, -1, 1);
    if (remote.On) {
        remote.Send({.kind = HelmOrder::Kind::Turn, .value = turn});
        if (turn != 0.0f && Auto()) {
            DropRoute();  // the turn itself tells the server
        }
    }
    Steer(remote.On ? 0.0f : turn, dt);
    speedKm = MoveTowards(speedKm, targetSpeed, accelKm * dt);

    const bool reported = remote.On && remote.HasPos;
    if (reported && !std::exchange(followsReport, true) &&
        Length(GeoMath::Delta(position, remote.Pos)) > JumpDistance) {
        TakeFirstReport();
    } else if (!reported) {
        followsReport = false;
    }
    if (reported) {
        FollowReport(turn, dt);
    }
    FaceHeading();
    MoveTo(reported ? GlideToReport(dt) : SailOwnStep(dt));
}

void Fleet::Steer(float turn, float dt) {
    if (BackingOff()) {
        SteerBackoff(dt);
        return;
    }
    if (turn != 0.0f && Auto()) {
        CancelRoute();
    }
    if (Auto() && StepAutopilot(dt)) {
        return;
    }
    SetHeading(heading + turn * turnRate * dt);
    targetSpeed = KeepSail ? desiredFrac * maxSpeedKm : Clamp(targetSpeed, 0, maxSpeedKm);
}

void Fleet::TurnToward(float bearing, float dt) {
    SetHeading(MoveTowardsAngle(heading, bearing, turnRate * dt));
}

void Fleet::SteerBackoff(float dt) {
    const float toTurn = std::abs(DeltaAngle(heading, backoffHeading));
    TurnToward(backoffHeading, dt);
    targetSpeed = toTurn < NearlyRound ? maxSpeedKm * BackoffSpeed : 0.0f;
    if (ShoreStopAfterTurn && toTurn < FullyRound && !Auto() &&
        FreeRunKm(heading, ClearWayKm) == ClearWayKm) {
        backoffLeft = 0.0f;
        Stop();
    }
}

// The fleet turns early at a waypoint, unless that would cut a corner of land.
bool Fleet::WaypointReached() const {
    const float distance = PortReach::DistUnits(position, route[routeIdx]);
    if (routeIdx + 1 == route.size()) {
        return distance <= finalRadius;
    }
    return distance <= OnTheMark ||
           (distance <= reachRadius && WaterTowards(grid, position, route[routeIdx + 1]));
}

// Returns false when the route has just ended.
bool Fleet::StepAutopilot(float dt) {
    while (routeIdx < route.size() && WaypointReached()) {
        ++routeIdx;
    }
    if (routeIdx == route.size()) {
        route.clear();
        routeCompleted = true;
        Stop();
        return false;
    }
    const Vec2 waypoint = route[routeIdx];
    const float bearing = GeoMath::Bearing(
        position,
        routeIdx == 0 ? waypoint : AimPoint(grid, position, route[routeIdx - 1], waypoint));
    targetSpeed = maxSpeedKm * static_cast<float>(AutoMode) / FullSail *
                  SpeedInTurn(std::abs(DeltaAngle(heading, bearing)));
    if (routeIdx + 1 == route.size()) {
        const float distance = PortReach::DistUnits(position, waypoint);
        targetSpeed = Min(targetSpeed, Max(distance / SlowingDistance * maxSpeedKm, CrawlKm));
    }
    TurnToward(bearing, dt);
    return true;
}

// A turn of the helm shows at once, before the server has heard of it.
void Fleet::FollowReport(float turn, float dt) {
    if (turn != 0.0f) {
        SetHeading(heading + turn * turnRate * remote.Rate * dt);
        manualHold = ManualHoldS;
    } else {
        const float rate = manualHold > 0.0f ? HeldHeadingRate : HeadingRate;
        SetHeading(SmoothRemoteHeading(heading, remote.Heading, dt, rate));
        manualHold -= dt;
    }
    speedKm = remote.Speed;
    if (remote.MaxSpeed > 0.0f) {
        maxSpeedKm = remote.MaxSpeed;
    }
    targetSpeed = remote.TargetFrac * maxSpeedKm;
}

Vec2 Fleet::GlideToReport(float dt) const {
    const float sailedKm = speedKm * remote.Rate * Min(remote.Age, LongestGuessS);
    const Vec2 target = remote.Pos + UnitsAhead(position, heading, sailedKm);
    const Vec2 gap = GeoMath::Delta(position, target);
    if (catchT > 0.0f) {
        return position + gap * Min(2.0f * dt / Max(catchT, ShortestCatchUpS), 1);
    }
    return Length(gap) > JumpDistance ? target : position + gap * Approached(GlideRate, dt);
}

Vec2 Fleet::SailOwnStep(float dt) {
    const Vec2 step = UnitsAhead(position, heading, speedKm * dt);
    if (step == Vec2()) {
        return position;
    }
    const float look = Auto() && !BackingOff() ? ShoreLookOnRoute : ShoreLookManual;
    if (Aground(position + step + step / Length(step) * look)) {
        MeetLand(dt);
        return position;
    }
    stuckT = 0.0f;
    if (BackingOff()) {
        backoffLeft = Max(backoffLeft - Length(step), 0);
        if (!BackingOff() && !Auto()) {
            Stop();
        }
    }
    return position + step;
}

// On a route the autopilot's own turning usually clears the land, so it is given time.
void Fleet::MeetLand(float dt) {
    speedKm = 0.0f;
    targetSpeed = 0.0f;
    if (!Auto()) {
        Stop();
    }
    if (BackingOff()) {
        backoffLeft = 0.0f;
        return;
    }
    stuckT += dt;
    if (!Auto() || stuckT > StuckSeconds) {
        StartBackoff();
    }
}

void Fleet::StartBackoff() {
    backoffHeading = EscapeHeading();
    backoffLeft = BackoffDistance;
    stuckT = 0.0f;
    say(LandWarning);
}

bool Fleet::Drift(Vec2 step) {
    if (Aground(position + step)) {
        return false;
    }
    MoveTo(position + step);
    return true;
}

void Fleet::MoveTo(Vec2 point) {
    position = {WorldMap::WrapX(point.x), Clamp(point.y, 1, WorldMap::WorldH - 1)};
    if (std::abs(position.x - point.x) > 1.0f) {
        trail.Shift(position.x - point.x);
    }
    trail.Extend(position, Step());
}

}  // namespace Korvane
