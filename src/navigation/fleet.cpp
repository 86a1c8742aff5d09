// The fleet's helm and poses. How it moves from frame to frame is in fleet_motion.cpp.
#include "navigation/fleet.h"

#include "model/geo_math.h"
#include "navigation/remote_link.h"

namespace Korvane {
namespace {

constexpr float tailLength = 600.0f;  // map units of trail laid behind a fleet that is put down
constexpr float FinestTrailStep = 0.25f;
constexpr float LeastPilotSpeedKm = 0.01f;

// The share of the top speed from which the sails count as slow, half and full.
constexpr float SlowFrom = 0.17f;
constexpr float HalfFrom = 0.5f;
constexpr float FullFrom = 0.83f;

float FractionOf(int mode) {
    return static_cast<float>(mode) / Fleet::FullSail;
}

HelmOrder ModeOrder(int mode) {
    return {.kind = HelmOrder::Kind::Mode, .value = static_cast<float>(mode)};
}

}  // namespace

Fleet::Fleet(const WorldMap& map, RemoteLink& link, std::function<void(std::string_view)> warn)
    : grid(map), remote(link), say(std::move(warn)) {
    ResetTrail(position);
}

Vec2 Fleet::ScreenDir(float heading, float lat) {
    const Vec2 km = GeoMath::Compass(heading);
    return Normalized(GeoMath::KmToUnits(km.x, km.y, lat));
}

float Fleet::AngleOf(Vec2 direction) {
    return -std::atan2(direction.x, direction.y) * RadToDeg;
}

float Fleet::TargetSpeedFrac() const {
    if (KeepSail && !Auto() && !remote.On) {
        return desiredFrac;
    }
    return maxSpeedKm > 0.0f ? targetSpeed / maxSpeedKm : 0.0f;
}

int Fleet::Mode() const {
    const float fraction = TargetSpeedFrac();
    return (fraction >= SlowFrom ? 1 : 0) + (fraction >= HalfFrom ? 1 : 0) +
           (fraction >= FullFrom ? 1 : 0);
}

void Fleet::SetMode(int mode) {
    const int wanted = Clamp(mode, 0, FullSail);
    if (remote.SendsOrders()) {
        remote.Send(ModeOrder(wanted));
    } else {
        SetThrottleFrac(FractionOf(wanted));
    }
}

void Fleet::SetThrottleFrac(float fraction) {
    const float wanted = std::isnan(fraction) ? 0.0f : Clamp01(fraction);
    if (remote.SendsOrders()) {
        remote.Send({.kind = HelmOrder::Kind::Throttle, .value = wanted});
        return;
    }
    if (Auto()) {
        CancelRoute();
    }
    desiredFrac = wanted;
    targetSpeed = wanted * maxSpeedKm;
}

void Fleet::CycleMode() {
    if (remote.On) {
        remote.Send(ModeOrder(Mode() == 0 ? FullSail : Mode() - 1));
        return;
    }
    if (ShownMode() <= 0) {
        cycDir = 1;
    } else if (ShownMode() >= FullSail) {
        cycDir = -1;
    }
    StepMode(cycDir);
}

void Fleet::StepMode(int delta) {
    const int mode = Clamp(ShownMode() + delta, 0, FullSail);
    if (remote.On) {
        if (mode != ShownMode()) {
            remote.TargetFrac = FractionOf(mode);
            targetSpeed = remote.TargetFrac * maxSpeedKm;
            remote.Send(ModeOrder(mode));
        }
    } else if (Auto() && mode > 0) {
        AutoMode = mode;
    } else {
        SetMode(mode);
    }
}

void Fleet::CancelRoute() {
    if (remote.SendsOrders()) {
        remote.Send({.kind = HelmOrder::Kind::Stop});
    }
    DropRoute();
    targetSpeed = speedKm;
    desiredFrac = maxSpeedKm > 0.0f ? Clamp01(speedKm / maxSpeedKm) : 0.0f;
}

void Fleet::DropRoute() {
    route.clear();
    routeCompleted = false;
}

void Fleet::StartRoute(Course points) {
    if (!points.empty()) {
        AutoMode = Mode() == 0 ? FullSail : Mode();
        routeIdx = 0;
        routeCompleted = false;
    }
    route = std::move(points);
}

Course Fleet::RouteAhead() const {
    return Auto() ? Course(route.begin() + RouteIdx(), route.end()) : Course();
}

void Fleet::Stop() {
    targetSpeed = 0.0f;
    desiredFrac = 0.0f;
}

void Fleet::SetHeading(float degrees) {
    heading = GeoMath::WrapDegrees(degrees);
}

void Fleet::SetShips(int count, int most) {
    ships = Clamp(count, 1, most);
}

void Fleet::FaceHeading() {
    screenAngle = AngleOf(ScreenDir(heading, GeoMath::LatOfY(position.y)));
}

void Fleet::ResetTrail(Vec2 point) {
    position = point;
    speedKm = 0.0f;
    Stop();
    FaceHeading();
    trail.Lay(point, ScreenDir(heading, GeoMath::LatOfY(point.y)), Max(Step(), FinestTrailStep),
              tailLength);
}

// A first report beyond a jump finds the fleet where a scene put her down before the server had
// placed her, as the sign-in backdrop does. She would jump there anyway; turning her as reported
// and laying her wake astern keeps her escorts from trailing back along the jump to where she never
// was.
void Fleet::TakeFirstReport() {
    SetHeading(remote.Heading);
    ResetTrail(remote.Pos);
}

void Fleet::ApplyClipPose(Vec2 point, float screenHeading, float speedFrac) {
    position = point;
    targetSpeed = speedKm = maxSpeedKm * Clamp01(speedFrac);
    screenAngle = -screenHeading;
    const Vec2 kmPerUnit(GeoMath::KmPerUnitEW(GeoMath::LatOfY(point.y)), GeoMath::KmPerUnitNS);
    SetHeading(HeadingOf(GeoMath::Compass(screenHeading) * kmPerUnit));
    trail.Extend(point, FinestTrailStep);
}

void Fleet::PilotPose(Vec2 point, float compassHeading, float speedFrac) {
    position = point;
    targetSpeed = speedKm = Max(maxSpeedKm, LeastPilotSpeedKm) * Clamp01(speedFrac);
    SetHeading(compassHeading);
    FaceHeading();
    trail.Extend(point, Step());
}

}  // namespace Korvane
