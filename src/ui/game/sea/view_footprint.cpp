/*
 * Traces the edge of the screen onto the sea, one map point for each of sixteen pixels.
 * ViewFootprint first finds how far the sea can be seen, then sends a ray through each pixel.
 * DeckSeaOrFar gives the place where the ray meets the sea or, for sky and haze, a point at that
 * distance along the ray's heading. An orthographic camera needs no such search. Nothing is kept
 * between calls.
 */
#include "ui/game/sea/view_footprint.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "map/camera/earth_curve.h"
#include "map/camera/fleet_camera.h"
#include "map/map_plane.h"
#include "stage/weather_view.h"
#include "ui/game/sea_points.h"

#include <array>

namespace Korvane::GameUI {
namespace {

constexpr int PointsToAnEdge = 4;
// Shares of the screen's width and height. The first corner is repeated so that the fourth edge
// has an end.
constexpr std::array<Vec2, 5> Corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}};

// In map units: up to the haze, or to the horizon.
float DeckFarUnits(const Camera& camera) {
    // Up is towards smaller z. The floor of 1 keeps the horizon's distance below from falling to
    // nothing, or to the root of a negative number.
    const float height = Max(SeaLevelZ - camera.Object().Position().z, 1);
    float far = FarthestSeaPoint;
    if (FleetCamera::HazeOn) {
        const bool weather = WeatherView::On && WeatherView::Visibility;
        // The view shortens as the camera climbs: at a height of 100 it is halfway, 760 units, and
        // a visibility of 0.5 makes that 380.
        const float inClearAir = Lerp(900, 620, InverseLerp(20, 180, height));
        far = inClearAir * (weather ? Clamp(WeatherView::VisNow, 0.2f, 1) : 1);
    }
    const bool curved = FleetCamera::CurveLive() && FleetCamera::CurveR > 0;
    // The horizon of a sphere: from a height of 50 over a radius of 10000 it lies 1000 units off.
    return curved ? Min(far, std::sqrt(2 * height * FleetCamera::CurveR)) : far;
}

// Along the sea, where the ray goes; a ray straight up goes where the camera looks.
Vec2 HeadingOfRay(const Camera& camera, const Ray& ray) {
    constexpr float Shortest = 1e-8f;  // squared
    for (const Vec2& way : {Vec2(ray.direction), Vec2(camera.Object().Forward())}) {
        if (LengthSquared(way) >= Shortest) return Normalized(way);
    }
    return {0, 1};
}

// Where the ray meets the sea within `far` of the camera, else that far along its heading. The sea
// bends away under a live earth curve.
Vec2 DeckSeaOrFar(const Camera& camera, Vec2 pixel, float far) {
    constexpr float FlattestSight = 0.002f;
    constexpr float Farthest = 100000;  // along the ray
    constexpr int Refinements = 6;
    const Ray ray = camera.ScreenRay(pixel);
    const Vec2 eye(ray.origin);
    // A ray that is level or climbs has no hit, and dividing by its z would give a huge or
    // negative reach.
    if (ray.direction.z > FlattestSight) {
        const bool curved = FleetCamera::CurveLive() && FleetCamera::CurveR > 0;
        const float height = SeaLevelZ - ray.origin.z;
        float reach = height / ray.direction.z;
        // Each pass lengthens the ray by the drop of the sea at the last hit. With a height of 50,
        // a slope of 0.1 and a radius of 10000, the reach goes from 500 to about 624 in the first
        // pass. Near the horizon it may run away, which ends the loop and fails the test below.
        for (int i = 0; curved && i < Refinements && reach > 0 && reach < Farthest; ++i) {
            const float drop =
                LengthSquared(Vec2(ray.direction) * reach) / (2 * FleetCamera::CurveR);
            reach = (height + drop) / ray.direction.z;
        }
        const Vec2 hit(ray.At(reach));
        if (reach > 0 && reach < Farthest && Distance(eye, hit) <= far) return hit;
    }
    return eye + far * HeadingOfRay(camera, ray);
}

}  // namespace

bool ViewFootprint(std::vector<Vec2>& points) {
    constexpr float SmallestSide = 2;  // pixels
    points.clear();
    const Camera* camera = Camera::Main();
    const Vec2 screen = Screen::Bounds().Size();
    if (!camera || screen.x < SmallestSide || screen.y < SmallestSide) return false;

    const float far = DeckFarUnits(*camera);
    for (int edge = 0; edge + 1 < Count(Corners); ++edge) {
        // An edge leaves out its end, which the next edge begins with, so no corner comes twice
        // and the outline is not closed.
        for (int step = 0; step < PointsToAnEdge; ++step) {
            const float share = static_cast<float>(step) / PointsToAnEdge;
            const Vec2 pixel = Lerp(Corners[edge], Corners[edge + 1], share) * screen;
            // Orthographic rays run side by side, so where one starts is already its place on the
            // map.
            points.push_back(camera->orthographic ? Vec2(camera->ScreenRay(pixel).origin)
                                                  : DeckSeaOrFar(*camera, pixel, far));
        }
    }
    return true;
}

}  // namespace Korvane::GameUI
