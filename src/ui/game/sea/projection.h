// The two ways in which the maps show the world, Mercator and a globe, as plain arithmetic. The
// shader Game/Globe paints by the same formulas. Angles are degrees, and points are GUI pixels.
#pragma once

#include "core/rect.h"

#include <optional>
#include <span>
#include <vector>

namespace Korvane::GameUI {

inline constexpr float MercCutDeg = 75;  // Mercator shows no higher latitude
inline constexpr float EarthKm = 6371.004f;

struct LatLon {
    float lat = 0;
    float lon = 0;
};

LatLon WorldLatLon(Vec2 world);
Vec2 WorldOfLatLon(LatLon place);

float MercY(float lat);
float MercLat(float y);

struct MapProj {
    bool globe = false;
    Vec2 c{0};    // where the view's centre is shown
    float R = 1;  // pixels to a radian
    float lat0 = 0;
    float lon0 = 0;

    // Of the globe: the sines and cosines of the centre, and the radius of the disc that shows.
    float sl = 0;
    float cl = 0;
    float so = 0;
    float co = 0;
    float maskPx = 1e9f;

    float y0 = 0;  // of Mercator: the centre's ordinate
};

MapProj MakeGlobe(Vec2 centre, float radius, LatLon at, float maskPx);
MapProj MakeMerc(Vec2 centre, float radius, LatLon at);

struct Projected {
    Vec2 at{0};   // also when it is not visible
    float z = 1;  // towards the viewer; not positive on the globe's far side
    bool visible = false;
};
Projected MapProjectZ(const MapProj& map, LatLon place);
// A point of the world, if it is visible.
std::optional<Vec2> ProjW(const MapProj& map, Vec2 world);
// None where no part of the map is shown.
std::optional<LatLon> MapUnproject(const MapProj& map, Vec2 point);

// How far clockwise from straight up a compass bearing points at a place.
float ScreenBearing(const MapProj& map, LatLon place, float bearing);
// Comparable between the projections: about 1 while `area` shows the whole world.
float EqZoom(const MapProj& map, const Rect& area);
// Near the view's centre.
float PixelsPerUnit(const MapProj& map);

struct Segment {
    Vec2 from{0};
    Vec2 to{0};
};
std::optional<Segment> ClipToCircle(Segment line, Vec2 centre, float radius);

// The visible pieces of a line through points of the world. Each leg goes the short way round.
std::vector<Segment> ProjectRoute(const MapProj& map, Vec2 start, std::span<const Vec2> route);

}  // namespace Korvane::GameUI
