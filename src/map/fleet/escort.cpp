#include "map/fleet/escort.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/fleet/ship_marker.h"
#include "map/player_seat.h"
#include "navigation/seat.h"

namespace Korvane {
namespace {

// At the base scale.
constexpr float SmoothTime = 0.35f;
constexpr float LookSpan = 14;

constexpr float TurnRate = 60;
constexpr float MoveMin = 0.15f;  // map units a second, below which it keeps its heading
constexpr float LongestGlide = 250;

}  // namespace

void Escort::LateUpdate() {
    const Seat* seat = PlayerSeat();
    const bool visible =
        seat && index < seat->fleet.ships && !seat->fleet.Hidden && FleetCamera::Cine;
    ShipMarker& marker = *Object().Get<ShipMarker>();
    marker.SetShown(visible);
    const bool wasReady = std::exchange(ready, visible);
    if (!visible) return;

    const Vec2 target = seat->fleet.PointOnTrail(distanceBehind * ShipScale::Rel());
    position = FleetCamera::Nearest(position);
    if (wasReady && Distance(position, target) <= LongestGlide) {
        Follow(seat->fleet, target);
    } else {
        position = target;
        velocity = Vec2(0);
        angle = TrailAngle(seat->fleet);
    }
    marker.Place(position, angle);
}

void Escort::Follow(const Fleet& fleet, Vec2 target) {
    const float dt = Time::Delta();
    const float lag = ScaleLag ? SmoothTime * ShipScale::Rel() : SmoothTime;
    const Vec2 before = position;
    position.x = SmoothDamp(position.x, target.x, velocity.x, lag, dt);
    position.y = SmoothDamp(position.y, target.y, velocity.y, lag, dt);
    if (Distance(before, position) > MoveMin * dt) {
        angle = MoveTowardsAngle(angle, TrailAngle(fleet), TurnRate * dt);
    }
}

float Escort::TrailAngle(const Fleet& fleet) const {
    const float behind = distanceBehind * ShipScale::Rel();
    const float span = Max(LookSpan * ShipScale::Rel(), SpanFloor ? 2 * fleet.Step() : 0);
    const Vec2 along = fleet.PointOnTrail(behind - span) - fleet.PointOnTrail(behind + span);
    return Length(along) < 0.01f ? angle : Fleet::AngleOf(along);
}

}  // namespace Korvane
