/*
 * Paints the minimap round the player's fleet, as a disc of the globe where the projection is
 * available and otherwise as a flat window. Each way builds its own map and wraps it in a
 * MapPlacer, so ports, other fleets and storms are drawn by the same code on both. Later layers
 * cover earlier ones: chart, ports and fleets, the outline of the camera's view, storms, and the
 * player's own mark on top.
 */
#include "ui/game/sea/minimap.h"

#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "model/access.h"
#include "model/captain.h"
#include "navigation/seat.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"
#include "ui/game/names.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/map_overlays.h"
#include "ui/game/sea/map_picture.h"
#include "ui/game/sea/view_footprint.h"
#include "ui/game/switches.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

constexpr float MiniRadiusKm = 700;
constexpr float MiniZoom = 24;  // the flat window shows this part of the world each way

// Skills beyond 120 see, and hide, no better.
float MiniSight(const Captain& viewer, const Captain& other) {
    constexpr float BestSkill = 1.2f;
    constexpr float BaseSight = 700;  // map units
    // Sight runs from 700 * 0.52 = 364 units, for no Lookout against the best Stealth, to 700 *
    // 1.72 = 1204 for the reverse.
    return BaseSight * (1 + 0.6f * Min(viewer.Sk(Skill::Lookout), BestSkill)) *
           (1 - 0.4f * Min(other.Sk(Skill::Stealth), BestSkill));
}

void DrawPortSymbol(const PortData& port, Vec2 at) {
    const float u = U();
    const Color color = PortColor(port, Blink(port, 4));
    if (port.type == PortType::Village) return Icon(RingTex(), at, 8 * u, color);
    const float size = (port.type == PortType::Capital ? 11 : 8) * u;
    // The black disc is 2 u wider than the coloured one and so leaves an edge of 1 u round it.
    DrawDot(at, size + 2 * u, Colors::Black.WithAlpha(0.8f));
    DrawDot(at, size, color);
}

void DrawPortsAndFleets(const MapPlacer& toGui) {
    const Seat& seat = MySeat();
    for (const PortData& port : Sim().ports) {
        if (!seat.View(port).known) continue;
        if (const std::optional<Vec2> at = toGui(port.Dock())) DrawPortSymbol(port, *at);
    }
    for (const CaptainPtr& other : Sim().Captains) {
        // Only bots under way are shown; the sight test below then depends on both captains'
        // skills.
        if (!other->isBot || other->state == CaptainState::Docked) continue;
        if (Dist(seat.fleet.Position(), other->pos) > MiniSight(Me(), *other)) continue;
        if (const std::optional<Vec2> at = toGui(other->pos)) {
            DrawDot(*at, 5 * U(), Access::CultureColor(other->culture));
        }
    }
}

void DrawFootprint(const MapProj& map) {
    static std::vector<Vec2> points;  // kept, so that a frame allocates nothing
    const float u = U();
    ViewFootprint(points);
    for (int i = 0; i < Count(points); ++i) {
        const Projected from = MapProjectZ(map, WorldLatLon(points[i]));
        // The remainder joins the last point to the first and closes the outline: of four points,
        // 3 is joined to 0.
        const Projected to = MapProjectZ(map, WorldLatLon(points[(i + 1) % Count(points)]));
        // Points on the far side fold back onto the disc, so their edges are dropped. `visible`
        // would be the wrong test, as it also fails outside the disc, and an edge that leaves the
        // disc must still be clipped.
        if (from.z <= 0 || to.z <= 0) continue;
        // Clipping 1.5 u inside the disc keeps the line off its rim.
        if (const auto line = ClipToCircle({from.at, to.at}, map.c, map.maskPx - 1.5f * u)) {
            Gui::Line(line->from, line->to, Max(1.3f * u, 1.2f), Colors::White.WithAlpha(0.9f));
        }
    }
}

void DrawMinimapGlobe(const Rect& area) {
    const Fleet& fleet = MySeat().fleet;
    const float radius = area.width / 2;
    // R is chosen so that MiniRadiusKm fills the disc: a radius of 100 px gives 100 * 6371 / 700,
    // about 910 px to a radian.
    const MapProj map = MakeGlobe(area.Center(), radius * EarthKm / MiniRadiusKm,
                                  WorldLatLon(fleet.Position()), radius);
    const MapPlacer toGui = [&](Vec2 world) { return ProjW(map, world); };

    DrawMapQuad(map, area, {.shade = 0.3f, .rimPx = 1.6f});
    DrawPortsAndFleets(toGui);
    DrawFootprint(map);
    const Gui::Clipped inside(area);
    DrawStormsOn(toGui, {.pxPerUnit = PixelsPerUnit(map), .iso = true});
    // The globe is centred on the fleet, where north is straight up, so the arrow sits at map.c
    // and takes the heading as its screen angle unchanged.
    FleetArrow(map.c, fleet.Heading(), 16 * U());
}

void DrawMiniRim(const Rect& area) {
    const float outer = area.width / 2 + 1.5f;
    Icon(RingThin(outer, 3), area.Center(), 2 * outer, BrassC);
}

void DrawCameraFrame(const FlatMap& map) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    // Twice the half height is what the camera sees from top to bottom in map units; the width
    // follows from its aspect.
    const float height = 2 * camera->orthoHalfHeight * map.PixelsPerUnit();
    Frame(Rect::Centered(map.ToGui(Vec2(camera->Object().Position())), height * camera->Aspect(),
                         height),
          Colors::White.WithAlpha(0.85f), Max(0.8f * U(), 1));
}

void DrawMinimapFlat(const Rect& area) {
    const float u = U();
    const Vec2 fleet = MySeat().fleet.Position();
    const Vec2 span = WorldSize / MiniZoom;
    // Only y is clamped, to keep the window within the world, because x wraps round. Near the top
    // or bottom the fleet is therefore off centre, and its dot has to be placed through ToGui.
    const FlatMap map{area, {fleet.x, Clamp(fleet.y, span.y / 2, WorldSize.y - span.y / 2)}, span};
    const MapPlacer toGui = [&](Vec2 world) { return map.ToGui(world); };

    Fill(area.Inset(-2 * u), {0.05f, 0.06f, 0.1f, 0.95f});
    map.Draw();
    // The flat placer returns a point for every place in the world, so this clip is what keeps
    // distant ports and fleets off the rest of the HUD.
    const Gui::Clipped inside(area);
    DrawPortsAndFleets(toGui);
    DrawCameraFrame(map);
    DrawStormsOn(toGui, {.pxPerUnit = map.PixelsPerUnit()});
    FleetDot(map.ToGui(fleet), 9 * u, 6 * u);
}

}  // namespace

void DrawMinimap() {
    // MiniUp gives pointer pixels with y up; G turns them into the GUI pixels that all the drawing
    // here uses.
    const Rect area = G(MiniUp());
    if (!GlobeLive()) return DrawMinimapFlat(area);
    DrawMinimapGlobe(area);
    if (CompactSeaHud) DrawMiniRim(area);
}

}  // namespace Korvane::GameUI
