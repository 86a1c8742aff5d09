/*
 * Draws storms, the route and the fleet's mark over a world picture that the caller has already
 * painted. Storms reach the screen through a MapPlacer, which turns a world point into GUI pixels
 * or into nothing, so one storm routine serves a globe, a flat window and the sea itself. The
 * route goes through a MapProj instead. The scale in StormLook must match the placer, since it
 * sizes the rings while the placer only sets their centres; DrawStormsMap derives both from the
 * main camera.
 */
#include "ui/game/sea/map_overlays.h"

#include "core/format.h"
#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "map/camera/fleet_camera.h"
#include "model/geo_math.h"
#include "model/weather_net.h"
#include "navigation/seat.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea/projection.h"
#include "ui/game/storm_ui.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {
namespace {

using WeatherNet::StormIcon;

// Values of StormIcon::src.
constexpr int Rumoured = 1;
constexpr int Unseen = 2;

constexpr float LargestStormPx = 4000;
constexpr Color FleetRed{0.95f, 0.2f, 0.1f};

Color StormCol(int type, bool rumour) {
    const Color color = type <= 1   ? Color(1, 0.85f, 0.3f)
                        : type == 2 ? Color(1, 0.55f, 0.2f)
                                    : Color(1, 0.25f, 0.2f);
    return rumour ? Lerp(color, {0.8f, 0.8f, 0.85f}, 0.6f) : color;
}

std::string StormName(const StormIcon& storm) {
    const std::string_view name = WeatherNet::TypeNames.at(storm.type);
    if (storm.src != Rumoured) return std::string(name);
    // The age never reads as zero: 0.3 days rounds to 0 and is shown as 1.
    return Format("{0}? ({1} d ago)", name, Max(RoundToInt(storm.age), 1));
}

void DrawDrift(const StormIcon& storm, Vec2 at, float length, const Color& color) {
    const Vec2 drift(storm.vx, storm.vy);
    if (Length(drift) <= 0.01f) return;
    const float u = U();
    // The bar and its end dot are drawn straight up from `at`; the rotation about `at` then points
    // them along the drift.
    const Gui::Rotated turned(HeadingOf(drift), at);
    Gui::Fill({at.x - 1.5f * u, at.y - length, 3 * u, length}, color);
    DrawDot({at.x, at.y - length}, 12 * u, color);
}

void DrawStorm(const StormIcon& storm, Vec2 at, const StormLook& look) {
    const float u = U();
    // On a flat picture the storm's radius in km is divided by the km of a unit at its own
    // latitude, so it grows wider where a unit spans fewer km from east to west.
    const float kmPerUnitEW =
        look.iso ? GeoMath::KmPerUnitNS : GeoMath::KmPerUnitEW(GeoMath::LatOfY(storm.y));
    const float across = Max(storm.R / kmPerUnitEW * look.pxPerUnit, 6 * u);
    const float down = Max(storm.R / GeoMath::KmPerUnitNS * look.pxPerUnit, 6 * u);
    // Both values are radii, so the ring itself may be twice this limit across before the storm is
    // left out.
    if (Max(across, down) > LargestStormPx) return;

    const bool rumour = storm.src == Rumoured;
    const Color color = StormCol(storm.type, rumour);
    const Rect area = Rect::Centered(at, 2 * across, 2 * down);
    const Color ring = color.WithAlpha(rumour ? 0.55f : 0.9f);
    Gui::Picture(area, DotTex(), color.WithAlpha(rumour ? 0.1f : 0.16f));
    Gui::Picture(area, WxRing(), ring);
    if (rumour) Gui::Picture(area.Portion(0.1f, 0.1f, 0.8f, 0.8f), WxRing(), ring);

    // At 0.9 of the smaller radius the drift bar ends inside the ring; only for tiny storms does
    // the floor of 14 u carry it beyond.
    DrawDrift(storm, at, Max(0.9f * Min(across, down), 14 * u), color.WithAlpha(0.95f));
    DrawDot(at, 7 * u, color);
    if (look.labels || storm.R * look.pxPerUnit > 60 * u) {
        Text({at.x + 6 * u, at.y + 4 * u, 170 * u, 20 * u}, StormName(storm), 11, color,
             Anchor::UpperLeft, true);
    }
}

}  // namespace

void DrawStormsOn(const MapPlacer& toGui, const StormLook& look) {
    if (!WxUiOn()) return;
    for (const StormIcon& storm : WeatherNet::Storms) {
        if (storm.src == Unseen) continue;
        // A storm is left out whole when its centre cannot be placed.
        if (const std::optional<Vec2> at = toGui({storm.x, storm.y})) DrawStorm(storm, *at, look);
    }
}

void DrawStormsMap() {
    const Camera* camera = Camera::Main();
    if (!camera || !camera->orthographic) return;
    // With a screen 1080 px high and a half height of 270 units, a unit takes 1080 / 540 = 2 px.
    DrawStormsOn(
        [](Vec2 world) {
            return FleetCamera::ToGui({world, 0});
        },
        {.pxPerUnit = Screen::Height() / Max(2 * camera->orthoHalfHeight, 1), .labels = true});
}

void DrawRouteOn(const MapProj& map, const Rect& area) {
    const Seat& seat = MySeat();
    std::vector<Segment> pieces =
        ProjectRoute(map, seat.fleet.Position(), seat.autopilot.ShownRoute());
    // A piece with one end inside `area` stays whole and may run past its edge, as nothing is
    // clipped here.
    std::erase_if(pieces, [&](const Segment& piece) {
        return !area.Contains(piece.from) && !area.Contains(piece.to);
    });

    const float thickness = Max(2.4f * U(), 1.5f);
    for (const auto& [from, to] : pieces) {
        Gui::Line(from, to, thickness + 2 * U(), {0.1f, 0.1f, 0.12f, 0.8f});
        Gui::Line(from, to, thickness, {1, 0.93f, 0.35f, 0.95f});
    }
}

void FleetArrow(Vec2 at, float screenDegrees, float size) {
    const Gui::Rotated turned(screenDegrees, at);
    // White comes first and red covers its middle: at size 16 the white is 22.08 wide, which
    // leaves about 3 px on each side.
    for (const auto& [side, color] : {std::pair(1.38f * size, Colors::White), {size, FleetRed}})
        Icon(FleetArrowTex(), {at.x, at.y - 0.06f * side}, side, color);
}

void FleetDot(Vec2 at, float size, float dotSize) {
    DrawDot(at, size, Colors::White);
    DrawDot(at, dotSize, FleetRed);
}

}  // namespace Korvane::GameUI
