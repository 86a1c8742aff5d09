/*
 * Keeps a centre and a zoom for each of three maps of the world and lets fingers and the wheel
 * change the ones on screen. WorldProj and WorldFlat clamp the stored view, remember the area it
 * is drawn in and return the projection for it. Zooms and pans may therefore leave a view out of
 * range until the next of these calls. A pan asks the same functions for its scale, so it needs a
 * map that has been drawn before.
 */
#include "ui/game/sea/world_view.h"

#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "navigation/seat.h"
#include "ui/game/pointer.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {
namespace {

constexpr std::string_view ViewKey = "world_map_view";

constexpr float GlobeZoomMax = 20;
constexpr float MercZoomMax = 32;
constexpr float FlatZoomMax = 24;
constexpr float GlobeTiltMax = 70;
constexpr float WheelZoom = 1.25f;

struct View {
    LatLon centre;
    float zoom = 1;
};

struct {
    View globe;
    View mercator;
    View flat;
    Rect wRect;                      // where the map was last drawn
    std::optional<MapKind> mapView;  // a replay's, in place of the player's
} views;

View& Chosen() {
    return MapView() == MapKind::Globe ? views.globe : views.mercator;
}

View& Shown() {
    return GlobeLive() ? Chosen() : views.flat;
}

MapProj GlobeProj(View& view, const Rect& area) {
    view.zoom = Clamp(view.zoom, 1, GlobeZoomMax);
    view.centre.lat = Clamp(view.centre.lat, -GlobeTiltMax, GlobeTiltMax);
    const float radius = 0.45f * Min(area.width, area.height) * view.zoom;
    return MakeGlobe(area.Center(), radius, view.centre, radius);
}

// At any zoom the map fills the area.
MapProj MercatorProj(View& view, const Rect& area) {
    const float top = MercY(MercCutDeg);
    view.zoom = Clamp(view.zoom, 1, MercZoomMax);
    // The larger radius covers both sides of the area: at zoom 1 one side fits exactly and the
    // other may overflow. Below, `highest` is the centre's latitude when the edge of the area
    // meets the cut.
    const float radius = Max(area.height / (2 * top), area.width / TwoPi) * view.zoom;
    const float highest = MercLat(Max(top - area.height / 2 / radius, 0));
    view.centre.lat = Clamp(view.centre.lat, -highest, highest);
    return MakeMerc(area.Center(), radius, view.centre);
}

void PanProjected(Vec2 pan) {
    const MapProj map = WorldProj(views.wRect);
    const Vec2 radians = pan / map.R;
    LatLon& centre = Chosen().centre;
    if (map.globe) {
        centre.lat -= radians.y * RadToDeg;
        // Meridians draw together away from the equator, so the same drag turns the globe twice as
        // far at 60 degrees. The floor of 0.3 matters when the drag has just carried the latitude
        // past GlobeTiltMax.
        centre.lon -= radians.x * RadToDeg / Max(std::cos(centre.lat * DegToRad), 0.3f);
    } else {
        centre.lat = MercLat(map.y0 - radians.y);
        centre.lon -= radians.x * RadToDeg;
    }
}

void PanFlat(Vec2 pan) {
    const FlatMap map = WorldFlat(views.wRect);
    views.flat.centre = WorldLatLon(map.centre - pan / map.PixelsPerUnit());
}

float PinchFactor(const PS& first, const PS& second) {
    // A distance of 100 pixels grown to 150 gives 1.5. Fingers within a pixel of each other give
    // no zoom.
    const float before = Distance(first.pos - first.delta, second.pos - second.delta);
    const float now = Distance(first.pos, second.pos);
    return before > 1 && now > 1 ? now / before : 1;
}

}  // namespace

void OpenWorld() {
    panel = Panel::World;
    views.globe.zoom = 1.5f;
    views.mercator.zoom = 4;
    views.flat.zoom = 4;
    MapCenterOnFleet();
}

MapKind MapView() {
    return views.mapView.value_or(Preferences::GetInt(ViewKey) > 0 ? MapKind::Globe
                                                                   : MapKind::Mercator);
}

void SetMapView(MapKind kind) {
    // Read first, since Chosen() follows mapView and the preference, and both change below.
    const LatLon centre = Chosen().centre;
    views.mapView.reset();
    Preferences::SetInt(ViewKey, static_cast<int>(kind));
    Preferences::Save();
    Chosen().centre = centre;
}

void MapCenterOnFleet() {
    views.globe.centre = views.mercator.centre = views.flat.centre =
        WorldLatLon(MySeat().fleet.Position());
}

void ZoomMap(float factor) {
    Shown().zoom *= factor;
}

MapProj WorldProj(const Rect& area) {
    views.wRect = area;
    View& view = Chosen();
    view.centre.lon = DeltaAngle(0.0f, view.centre.lon);
    return MapView() == MapKind::Globe ? GlobeProj(view, area) : MercatorProj(view, area);
}

FlatMap WorldFlat(const Rect& area) {
    views.wRect = area;
    View& view = views.flat;
    view.zoom = Clamp(view.zoom, 1, FlatZoomMax);
    // Keeps the edge of the view within LatMax: at zoom 1 the centre stays on the equator, at zoom
    // 4 it may reach three quarters of LatMax.
    const float highest = GeoMath::LatMax * (1 - 1 / view.zoom);
    view.centre.lat = Clamp(view.centre.lat, -highest, highest);
    const float height = WorldSize.y / view.zoom;
    return {area, WorldOfLatLon(view.centre), {height * area.width / area.height, height}};
}

void ApplyMapGesture(Vec2 pan, float zoomFactor) {
    if (views.wRect.Empty()) return;
    if (GlobeLive()) {
        PanProjected(pan);
    } else {
        PanFlat(pan);
    }
    // After the pan, whose pixels belong to the scale at which the map was drawn.
    ZoomMap(zoomFactor);
}

void WorldMapInput() {
    std::vector<PS> fingers = act;
    std::erase_if(fingers, [](const PS& finger) { return finger.role != Role::World; });

    Vec2 pan = fingers.empty() ? Vec2(0) : fingers[0].delta;
    float factor = 1;
    if (fingers.size() > 1) {
        pan = (pan + fingers[1].delta) / 2.0f;
        factor = PinchFactor(fingers[0], fingers[1]);
    }
    if (Input::Wheel() != 0) factor *= Input::Wheel() > 0 ? WheelZoom : 1 / WheelZoom;
    if (pan != Vec2(0) || factor != 1) ApplyMapGesture(pan, factor);
}

MapReplay LpGetMap() {
    return {MapView(), SeasonWinds, Chosen().centre, Chosen().zoom};
}

void LpSetMap(const MapReplay& recorded) {
    // Set before Chosen() is used, so that the recorded centre and zoom go to the view of the
    // recorded kind.
    views.mapView = recorded.kind;
    SeasonWinds = recorded.winds;
    if (recorded.zoom > 0) Chosen() = {recorded.centre, recorded.zoom};
}

}  // namespace Korvane::GameUI
