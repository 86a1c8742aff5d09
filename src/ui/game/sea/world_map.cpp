/*
 * Draws the full-screen chart and works the taps on it, in one pass of DrawWorld. GlobeLive
 * chooses between DrawProjected and DrawFlat; both place the ports through a MapPlacer, which
 * turns a world position into a GUI one or has no answer, and hand back the dots they drew.
 * ControlsOf lays out the buttons, whose areas also keep the port names clear, and the dots tell
 * TakeMapTap which port was hit. Between frames this code itself remembers just the last tap on
 * open map.
 */
#include "ui/game/sea/world_map.h"

#include "core/format.h"
#include "core/scope.h"
#include "engine/gui/scopes.h"
#include "engine/scene/time.h"
#include "map/ports/map_names.h"
#include "map/ports/port_icons.h"
#include "navigation/ports.h"
#include "navigation/sea_routes.h"
#include "navigation/seat.h"
#include "simulation/core/port_size.h"
#include "simulation/core/world_sim.h"
#include "ui/game/names.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea/map_overlays.h"
#include "ui/game/sea/wave_overlay.h"
#include "ui/game/sea/wind_arrows.h"
#include "ui/game/sea/world_view.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace Korvane::GameUI {
namespace {

// The minus button uses the inverse, so that one press of each cancels out, short of the zoom's
// limits.
constexpr float ButtonZoom = 1.6f;
constexpr float VillagesFromZoom = 6;
constexpr float StormNamesFromZoom = 2.5f;
constexpr double DoubleTapSeconds = 0.4;
constexpr float NameDp = 11;

constexpr Color ViewBlue{0.16f, 0.3f, 0.5f, 0.9f};
constexpr Color ChosenGreen{0.2f, 0.45f, 0.3f, 0.97f};
constexpr Color ToggleBlue{0.14f, 0.34f, 0.5f, 0.95f};

// Infinitely long ago, so that the first tap cannot pass for the second of a pair.
double lastMapTapT = -Infinity;
Vec2 lastMapTapP{0};

// A port as placed in this frame, in GUI coordinates. The port is not owned: it points into the
// simulation's own list.
struct PortDot {
    const PortData* port;
    Vec2 at;
    float size;
};

// Where the map's own controls lie over it, as the drawing and the port names both need them.
// One that is not shown is empty.
struct MapControls {
    Rect closer, farther, fleet, flatView, globeView;
    Rect winds, waves, season, fleetNames, portNames;
    Rect legend;

    // DrawPortLabels keeps names off whatever is listed here, so a new control has to be added to
    // this list too, and counted in its size.
    std::array<Rect, 11> All() const {
        return {closer, farther, fleet,      flatView,  globeView, winds,
                waves,  season,  fleetNames, portNames, legend};
    }
};

// Works out the layout afresh from the area and the switches. DrawPorts and DrawWorld both call it
// in a frame, and agree because they pass the same area.
MapControls ControlsOf(const Rect& area) {
    const float u = U();
    MapControls controls;
    controls.closer = {area.Right() - 56 * u, area.Center().y - 52 * u, 48 * u, 48 * u};
    controls.farther = controls.closer.Moved(0, 56 * u);
    if (GlobeLive()) {
        controls.fleet = controls.closer.Moved(0, 112 * u);
        controls.flatView = {area.Right() - 180 * u, area.y + 8 * u, 84 * u, 40 * u};
        controls.globeView = controls.flatView.Moved(88 * u, 0);
    }
    controls.winds = {area.x + 8 * u, area.Bottom() - 50 * u, 130 * u, 42 * u};
    if (WaveOverlay) controls.waves = controls.winds.Moved(136 * u, 0);
    // Starts after the last overlay button, so the season moves left when waves are not offered.
    const float left = (WaveOverlay ? controls.waves : controls.winds).Right() + 8 * u;
    // Takes the room left on the right. With a unit of 1 and an area 400 wide from 0, the text
    // starts at 282 and gets 110; in a narrower area it still gets 60, and may run over the edge.
    const float width = GlobeLive() ? Clamp(area.Right() - 8 * u - left, 60 * u, 260 * u) : 260 * u;
    controls.season = {left, controls.winds.y, width, controls.winds.height};
    if (MapLabelPrefs::Enabled) {
        controls.fleetNames = controls.winds.Moved(0, -48 * u);
        controls.portNames = controls.winds.Moved(136 * u, -48 * u);
    }
    // In the lower left, above the overlay buttons, and above the name buttons where they show.
    if (WavesShown()) {
        const float rise = MapLabelPrefs::Enabled ? 48 * u : 0;
        // Ends 56 units above the bottom, 6 clear of the overlay buttons, whose top is at 50. The
        // rise of 48 keeps the same gap over the name buttons.
        controls.legend = {area.x + 8 * u, area.Bottom() - 148 * u - rise, 200 * u, 92 * u};
    }
    return controls;
}

// In registry order.
std::vector<PortDot> PlacePorts(const MapPlacer& toGui, const Rect& area, float zoom) {
    const Seat& seat = MySeat();
    // Villages would crowd a wide view, so they wait for zoom 6 unless their dots are set to show
    // throughout. A village left out here cannot be tapped either.
    const bool villages = MapNames::AlwaysDots || zoom >= VillagesFromZoom;
    std::vector<PortDot> dots;
    for (const PortData& port : Sim().ports) {
        if (!seat.View(port).known || !Ports::Listable(seat, port)) continue;
        if (IsVillage(port) && !villages) continue;
        // No answer means that the projection does not show the place, as on the far side of a
        // globe.
        const std::optional<Vec2> at = toGui(port.Dock());
        if (at && area.Inset(4 * U()).Contains(*at)) {
            dots.push_back({&port, *at, BySize(port, 17, 13, 9) * U()});
        }
    }
    return dots;
}

void DrawPortDot(const PortDot& dot) {
    const float u = U();
    const Color color = PortColor(*dot.port, Blink(*dot.port, 2.5f));
    if (MapLabelPrefs::HidePortNames()) {
        // An anchor takes the place of the dot while names are hidden, and is drawn larger: a dot
        // of 17 units becomes an icon of 29.5.
        return Icon(MapLabelPrefs::AnchorTex(), dot.at, 4 * u + 1.5f * dot.size, color);
    }
    // A darker dot, 4 units larger, makes a rim that stands out from both land and sea.
    DrawDot(dot.at, 4 * u + dot.size, Colors::Black.WithAlpha(0.85f));
    DrawDot(dot.at, dot.size, color);
}

// Of two names that would overlap, the larger port's is kept; a name that the map's controls
// would cover is left out.
void DrawPortLabels(std::vector<PortDot> dots, float zoom, const MapControls& controls) {
    const float u = U();
    // Sorts its own copy, as the caller's dots keep the registry's order. Equal sizes keep that
    // order too, so the same name wins from frame to frame and labels do not flicker.
    std::ranges::stable_sort(dots, std::greater(), &PortDot::size);
    std::vector<Rect> labelRects;
    // The controls are entered as names already placed, so one overlap test serves for both.
    for (const Rect& control : controls.All()) {
        if (!control.Empty()) labelRects.push_back(control);
    }
    for (const auto& [port, at, size] : dots) {
        if (!MapNames::MapNameOn(port->type, zoom)) continue;
        const Rect label{at.x + 3 * u + 0.7f * size, at.y - 10 * u,
                         TextWidth(port->name, NameDp * u, true) + 4 * u, 20 * u};
        if (std::ranges::any_of(labelRects,
                                [&](const Rect& taken) { return taken.Overlaps(label); })) {
            continue;
        }
        labelRects.push_back(label);
        ChipText(label, port->name, NameDp, Colors::White);
    }
}

std::vector<PortDot> DrawPorts(const MapPlacer& toGui, const Rect& area, float zoom) {
    const std::vector<PortDot> dots = PlacePorts(toGui, area, zoom);
    std::ranges::for_each(dots, DrawPortDot);
    if (!MapLabelPrefs::HidePortNames()) DrawPortLabels(dots, zoom, ControlsOf(area));
    return dots;
}

// It lies over the arrows and the ports, which would leave it unreadable.
void DrawLegendOver(const MapControls& controls) {
    if (!controls.legend.Empty()) DrawWaveLegend(controls.legend);
}

// These two give the ports that they drew.
std::vector<PortDot> DrawProjected(const Rect& area) {
    const MapProj map = WorldProj(area);
    const MapPlacer toGui = [&](Vec2 world) { return ProjW(map, world); };
    const float zoom = EqZoom(map, area);

    // The wash is part of the map's own drawing, and null leaves it out. What follows is clipped
    // to the area and goes from back to front, with the fleet last so that nothing on the map
    // hides it.
    DrawMapQuad(map, area, {.shade = 0.35f, .rimPx = 1.5f, .waves = WaveTexture()});
    const Gui::Clipped inside(area);
    if (SeasonWinds) DrawSeasonWindsProj(area, map);
    DrawRouteOn(map, area);
    const std::vector<PortDot> dots = DrawPorts(toGui, area, zoom);
    DrawStormsOn(toGui, {PixelsPerUnit(map), zoom >= StormNamesFromZoom, true});

    const Fleet& fleet = MySeat().fleet;
    if (const std::optional<Vec2> at = toGui(fleet.Position())) {
        FleetArrow(*at, ScreenBearing(map, WorldLatLon(fleet.Position()), fleet.Heading()),
                   20 * U());
    }
    return dots;
}

std::vector<PortDot> DrawFlat(const Rect& area) {
    const FlatMap map = WorldFlat(area);
    const MapPlacer toGui = [&](Vec2 world) { return map.ToGui(world); };
    // How many times the view's height goes into the world's: a quarter of the height in view is
    // zoom 4.
    const float zoom = WorldSize.y / map.span.y;

    map.Draw(WaveTexture());
    const Gui::Clipped inside(area);
    if (SeasonWinds) DrawSeasonWinds(map);
    const std::vector<PortDot> dots = DrawPorts(toGui, area, zoom);
    DrawStormsOn(toGui, {map.PixelsPerUnit(), zoom >= StormNamesFromZoom, false});
    FleetDot(map.ToGui(MySeat().fleet.Position()), 14 * U(), 9 * U());
    return dots;
}

void DrawViewButtons(const MapControls& controls) {
    if (Btn(controls.closer, "+", true, ViewBlue, 22)) ZoomMap(ButtonZoom);
    if (Btn(controls.farther, "−", true, ViewBlue, 22)) ZoomMap(1 / ButtonZoom);
    if (!GlobeLive()) return;
    if (Btn(controls.fleet, "Fleet", true, ViewBlue, 12)) MapCenterOnFleet();
    for (const auto& [button, kind, name] :
         {std::tuple(controls.flatView, MapKind::Mercator, "Map"),
          {controls.globeView, MapKind::Globe, "Globe"}}) {
        if (Btn(button, name, true, MapView() == kind ? ChosenGreen : ViewBlue)) SetMapView(kind);
    }
}

bool Toggled(const Rect& area, std::string_view name, bool on) {
    // Keeps the label on one line, and puts the old wrapping back on return.
    const ScopedValue oneLine(wordWrap, false);
    return Btn(area, Format("{0}: {1}", name, on ? "on" : "off"), true, ToggleBlue);
}

void DrawMapLabelToggles(const Rect& fleets, const Rect& ports) {
    using namespace MapLabelPrefs;
    if (Toggled(fleets, "Fleet Names", FleetNames())) SetFleetNames(!FleetNames());
    if (Toggled(ports, "Port Names", PortNames())) SetPortNames(!PortNames());
}

// From the bottom left corner upwards.
void DrawOverlayButtons(const MapControls& controls) {
    if (Toggled(controls.winds, "Winds", SeasonWinds)) SeasonWinds = !SeasonWinds;
    if (WaveOverlay && Toggled(controls.waves, "Waves", WavesShown())) ShowWaves(!WavesShown());
    Text(
        controls.season,
        Format("Season: {0} (winds change daily)", SeaRoutes::MonthName(Sim().clock.SeasonMonth())),
        13, Colors::White, Anchor::MiddleLeft, true);
    if (MapLabelPrefs::Enabled) DrawMapLabelToggles(controls.fleetNames, controls.portNames);
}

const PortData* PortNear(Vec2 point, const std::vector<PortDot>& dots) {
    const auto distance = [&](const PortDot& dot) { return Distance(dot.at, point); };
    // With no dots this is end(), which the next line tests before it looks at the port.
    const auto nearest = std::ranges::min_element(dots, {}, distance);
    return nearest != dots.end() && distance(*nearest) < 24 * U() ? nearest->port : nullptr;
}

// A port's card for a tap on it; for two taps elsewhere on a projected map, back to the fleet. A
// single tap off the ports is only remembered, and stays for whatever is drawn after the map.
void TakeMapTap(const Rect& area, const std::vector<PortDot>& dots) {
    if (!TapIn(area)) return;
    const Vec2 point = TapG();
    // Null when no port is within 24 units, so this also decides whether the tap goes on to count
    // towards a pair.
    info = PortNear(point, dots);
    if (info) {
        tapUsed = true;
        return;
    }
    if (!GlobeLive()) return;

    // Real time, so that pausing or speeding up the game does not change what counts as a double
    // tap.
    const double now = Time::UnscaledNow();
    const bool second =
        now - lastMapTapT < DoubleTapSeconds && Distance(point, lastMapTapP) < 40 * U();
    if (second) MapCenterOnFleet();
    tapUsed = second;
    // A pair is used up at once: with taps at 10.0, 10.3 and 10.5 seconds in one spot, the second
    // centres the map and the third starts anew.
    lastMapTapT = second ? -Infinity : now;
    lastMapTapP = point;
}

}  // namespace

void DrawWorld() {
    const Rect area = FullScreen("World map", [] { panel = Panel::None; });
    if (area.Empty()) return;
    const std::vector<PortDot> dots = GlobeLive() ? DrawProjected(area) : DrawFlat(area);
    // Laid out after the map is drawn, for the same area that the port names were kept clear of.
    const MapControls controls = ControlsOf(area);
    DrawLegendOver(controls);
    // Under an open port card the map stays as a picture: its buttons are not drawn, and a tap
    // meant for the card cannot choose another port.
    if (info) return;
    DrawViewButtons(controls);
    DrawOverlayButtons(controls);
    // Comes after the buttons, which lie inside the same area and must have their turn at the tap
    // first.
    TakeMapTap(area, dots);
}

}  // namespace Korvane::GameUI
