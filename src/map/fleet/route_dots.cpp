/*
 * Redraws the dots of the remaining route every frame from a sprite pool. LateUpdate takes the
 * seat and the camera's view height, LayOut walks the route leg by leg, and Finish closes the
 * frame even if nothing was laid out.
 */
#include "map/fleet/route_dots.h"

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/painted.h"
#include "map/player_seat.h"
#include "model/geo_math.h"
#include "navigation/seat.h"

namespace Korvane {
namespace {

constexpr int MostDots = 70;
constexpr int SortingOrder = 4;
// As shares of the view's height.
constexpr float Spacing = 0.05f;
constexpr float DotSize = 0.0085f;
constexpr double SpacingsPerSecond = 0.6;

float Pulse(int dot) {
    // Swings between 0.7 and 1.5, each dot a little behind the one before, so that a wave runs
    // along the row.
    return 0.7f + 0.8f * static_cast<float>(std::abs(std::sin(4 * Time::Now() - 0.7 * dot)));
}

}  // namespace

void RouteDots::OnCreate() {
    const TexturePtr picture = PaintedDot(11, {1, 0.93f, 0.35f}, {0.1f, 0.1f, 0.12f, 0.9f});
    dots = SpritePool(Object(), "RouteDot", picture, SortingOrder);
}

void RouteDots::LateUpdate() {
    const Seat* seat = PlayerSeat();
    const Camera* camera = Camera::Main();
    if (seat && camera && !FleetCamera::Cine) LayOut(*seat, 2 * camera->orthoHalfHeight);
    dots.Finish();
}

void RouteDots::LayOut(const Seat& seat, float viewHeight) {
    const float spacing = viewHeight * Spacing;
    // Grows from nothing to one full spacing and starts over. By then each dot stands where the
    // next one began, so the jump can't be seen.
    float along = spacing * static_cast<float>(Fraction(Time::Now() * SpacingsPerSecond));
    Vec2 from = seat.fleet.Position();
    for (const Vec2& point : seat.autopilot.ShownRoute()) {
        // `from` adds up legs and may pass the seam, so only the wrapped copy is measured. The
        // dots themselves run on without a break. A leg of no length places no dot, which also
        // keeps the division below from zero.
        const Vec2 leg = GeoMath::Delta({GeoMath::WrapX(from.x), from.y}, point);
        const float length = Length(leg);
        for (; along < length; along += spacing) {
            if (dots.Placed() == MostDots) return;
            dots.Place(from + leg * (along / length), viewHeight * DotSize * Pulse(dots.Placed()));
        }
        // Carries the rest into the next leg: with a spacing of 4 and a start at 1, a leg of 10
        // gets dots at 1, 5 and 9, and the next leg begins at 3.
        along -= length;
        from += leg;
    }
}

}  // namespace Korvane
