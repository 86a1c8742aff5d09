/*
 * Keeps an escort a set distance behind the flagship along its trail. Each late update decides
 * whether the ship is seen, finds its point on the trail, and glides there on a damped spring,
 * turning at a limited rate. On coming into view it is put straight on its point, so it does not
 * sail in from where it was last seen.
 */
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

// One step of a critically damped spring toward `target`, which stops there rather than pass it.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float seconds) {
    const float stiffness = 2 / Max(smoothTime, 1e-4f);
    const float x = stiffness * seconds;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);  // close to e^-x
    const Vec2 offset = current - target;
    // From rest 10 units away, with a smooth time of 0.35 s and a step of 0.02 s, the offset
    // shrinks to 9.94: the ship gathers speed gently. A step of 0 s leaves it where it is.
    const Vec2 impulse = (velocity + stiffness * offset) * seconds;
    velocity = (velocity - stiffness * impulse) * decay;
    const Vec2 next = target + (offset + impulse) * decay;
    if (Dot(target - current, next - target) <= 0) return next;
    velocity = Vec2(0);
    return target;
}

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
    // Brings the old position to the fleet's side of the world's seam, or crossing it would look
    // like a jump longer than LongestGlide.
    position = FleetCamera::Nearest(position);
    if (!wasReady) {
        position = target;
        angle = TrailAngle(seat->fleet);
    } else {
        // A fleet put down elsewhere takes its escorts with it, still pointing as they were.
        if (Distance(position, target) > LongestGlide) {
            position = target;
            velocity = Vec2(0);
        }
        Follow(seat->fleet, target);
    }
    marker.Place(position, angle);
}

void Escort::Follow(const Fleet& fleet, Vec2 target) {
    const float dt = Time::Delta();
    const float lag = ScaleLag ? SmoothTime * ShipScale::Rel() : SmoothTime;
    const Vec2 before = position;
    position = SmoothDamp(position, target, velocity, lag, dt);
    if (Distance(before, position) / Max(dt, 1e-4f) > MoveMin) {
        angle = MoveTowardsAngle(angle, TrailAngle(fleet), TurnRate * dt);
    }
}

float Escort::TrailAngle(const Fleet& fleet) const {
    const float behind = distanceBehind * ShipScale::Rel();
    const float span = Max(LookSpan * ShipScale::Rel(), SpanFloor ? 2 * fleet.Step() : 0);
    // The heading is that of a chord around the ship's place: for rank 1 at scale 1, from 44 to 16
    // units behind the flagship, unless the trail's step widens it. If the two points all but
    // coincide, the old angle stays.
    const Vec2 along = fleet.PointOnTrail(behind - span) - fleet.PointOnTrail(behind + span);
    return Length(along) < 0.01f ? angle : Fleet::AngleOf(along);
}

}  // namespace Korvane
