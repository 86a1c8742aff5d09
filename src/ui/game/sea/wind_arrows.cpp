/*
 * Lays a grid of points over an area, asks for the wind at the place beneath each, and draws it as
 * a turned bar with a crossbar at its downwind end. The two season drawings share SeasonGrid and
 * SeasonWind, and differ in how a point becomes a place and in how north is turned.
 * DrawWindOverlay does the same over the live sea, with the wind of the moment. Strength sets an
 * arrow's length, colour and opacity by the same rules in all three.
 */
#include "ui/game/sea/wind_arrows.h"

#include "core/fired.h"
#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "model/wind.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "simulation/core/world_sim.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/map_picture.h"
#include "ui/game/switches.h"
#include "ui/game/view_state.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

constexpr float StrongAbove = 0.75f;
constexpr int SeasonColumns = 16;
constexpr int FewestRows = 5;

// In units.
struct ArrowShape {
    // Length grows in proportion to strength: a season arrow at 0.5 is 10 + 30 * 0.5 = 25 units
    // long.
    float calmLength;
    float lengthByWind;
    float thickness;
    Vec2 crossbar;
    float calmAlpha;  // where the wind has no direction worth showing
};
constexpr ArrowShape SeasonArrow{10, 30, 2.4f, {9, 4}, 0.3f};
constexpr ArrowShape SeaArrow{14, 46, 3, {12, 5}, 0.35f};

// The crossbar lies downwind.
void DrawArrow(Vec2 at, float degrees, float strength, const ArrowShape& shape) {
    const float u = U();
    const Color color =
        WindColor(strength).WithAlpha(strength < CalmBelow ? shape.calmAlpha : 0.85f);
    const float length = (shape.calmLength + shape.lengthByWind * strength) * u;
    // Both fills are laid out upright about `at`, and this turns them for as long as it lives. At
    // 0 degrees the arrow points up the screen.
    const Gui::Rotated turned(degrees, at);
    Gui::Fill(Rect::Centered(at, shape.thickness * u, length), color);
    Gui::Fill(
        Rect::Centered({at.x, at.y - (length - u) / 2}, shape.crossbar.x * u, shape.crossbar.y * u),
        color);
}

std::vector<Vec2> CellCentres(const Rect& area, int columns, int rows) {
    std::vector<Vec2> centres;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The half puts a point in the middle of its cell: with 16 columns the first lies 1/32
            // of the width in.
            centres.push_back(area.Position() +
                              area.Size() * (Vec2(column, row) + 0.5f) / Vec2(columns, rows));
        }
    }
    return centres;
}

std::vector<Vec2> SeasonGrid(const Rect& area) {
    if (area.Empty()) return {};
    // Keeps the cells about square: 1600 by 800 gives 8 rows, while 1600 by 300 would give 3 and
    // is raised to 5. The test for an empty area above also keeps the width from being zero here.
    const int rows = Max(RoundToInt(area.height * SeasonColumns / area.width), FewestRows);
    return CellCentres(area, SeasonColumns, rows);
}

// In the middle of the season's month, and none over land.
std::optional<WindSample> SeasonWind(LatLon place) {
    if (Sim().chart->grid.IsBlocked(WorldOfLatLon(place))) return std::nullopt;
    // Months are taken as 30.4 days: for July, 6.5 * 30.4 = 197.6, which gives day 198.
    const int day = TruncToInt((Sim().clock.SeasonMonth() - 0.5f) * 30.4f) + 1;
    return Wind::At(day, place.lat, place.lon, 0);
}

}  // namespace

Color WindColor(float strength) {
    const float force = Clamp01(1.3f * strength);
    const float red = 0.75f + 0.25f * force;
    // The colour jumps here on purpose of the threshold, not gradually: green falls from about
    // 0.95 to 0.41 as strength passes 0.75. From about 0.77 up, force is at its limit and the
    // colour no longer changes.
    if (strength > StrongAbove) return {red, 0.9f - 0.5f * force, 1 - 0.7f * force};
    return {red, 0.9f + 0.05f * force, 1 - 0.5f * force};
}

void DrawSeasonWinds(const FlatMap& map) {
    for (const Vec2& at : SeasonGrid(map.area)) {
        if (const auto wind = SeasonWind(WorldLatLon(map.ToWorld(at)))) {
            // The sample tells where the wind comes from, and the arrow points where it goes.
            DrawArrow(at, wind->from + 180, wind->strength, SeasonArrow);
        }
    }
}

void DrawSeasonWindsProj(const Rect& area, const MapProj& map) {
    for (const Vec2& at : SeasonGrid(area)) {
        constexpr float Polar = 84.9f;  // beyond it the projections crowd the arrows together
        const std::optional<LatLon> place = MapUnproject(map, at);
        if (!place || std::abs(place->lat) > Polar) continue;
        if (const auto wind = SeasonWind(*place)) {
            // North is not up everywhere on a projected map, so the bearing is turned to suit the
            // place.
            DrawArrow(at, ScreenBearing(map, *place, wind->from + 180), wind->strength,
                      SeasonArrow);
        }
    }
}

void DrawWindOverlay() {
    const Camera* camera = Camera::Main();
    Fired::Known(Fired::Kind::Overlay, "WindOverlay");
    if (!ShowWindMap || !camera) return;
    Fired::Shown(Fired::Kind::Overlay, "WindOverlay", Time::FrameCount());
    const Fleet& fleet = MySeat().fleet;
    const bool deck = FleetCamera::Cine;
    for (const Vec2& at : CellCentres(Screen::Bounds(), 9, FewestRows)) {
        // From the deck every arrow shows the wind at the fleet; over the map each has the wind of
        // the sea beneath it.
        const Vec2 place = deck ? fleet.Position() : Vec2(camera->ScreenRay(G(at)).origin);
        const WindSample wind = Wind::Now(Sim().clock, place);
        // On the deck up means ahead: with a wind from 270 and a heading of 90 the arrow stands at
        // 360, straight up, for a wind from astern.
        DrawArrow(at, wind.from + 180 - (deck ? fleet.Heading() : 0), wind.strength, SeaArrow);
    }
}

}  // namespace Korvane::GameUI
