/*
 * Converts between places in the world and map pixels, for a globe seen from far off and for
 * Mercator. MakeGlobe and MakeMerc work out the values of the view's centre once, and the other
 * functions only read them, so a view that moves or changes size needs a new MapProj. MapProjectZ
 * picks the formula, and points, routes and bearings all pass through it. MapUnproject holds the
 * inverse formulas, so a change to either direction must be matched in the other.
 */
#include "ui/game/sea/projection.h"

#include "model/geo_math.h"

namespace Korvane::GameUI {
namespace {

// The tangent grows without bound towards 90 degrees; at 89 the ordinate is still a modest 4.74.
constexpr float HighestMercatorLat = 89;
constexpr float DegreesToAPiece = 2;
constexpr int MostPieces = 32;

bool InMask(const MapProj& map, Vec2 point) {
    // The small allowance keeps points right on the rim from failing through rounding.
    return LengthSquared(point - map.c) <= Square(map.maskPx) * 1.0001f;
}

Projected OnGlobe(const MapProj& map, LatLon place) {
    const float sinLat = std::sin(place.lat * DegToRad);
    const float cosLat = std::cos(place.lat * DegToRad);
    const float turned = (place.lon - map.lon0) * DegToRad;
    const float ahead = cosLat * std::cos(turned);
    // This is the orthographic projection with y turned down. The view's own centre gives an
    // offset of 0 and z = 1; z falls to 0 at the globe's edge.
    const Vec2 at =
        map.c + map.R * Vec2(cosLat * std::sin(turned), ahead * map.sl - sinLat * map.cl);
    const float z = sinLat * map.sl + ahead * map.cl;
    return {at, z, z > 0 && InMask(map, at)};
}

Projected OnMercator(const MapProj& map, LatLon place) {
    // DeltaAngle measures longitude the short way from the centre, so the map's seam lies 180
    // degrees from lon0.
    const Vec2 offset(DeltaAngle(map.lon0, place.lon) * DegToRad, map.y0 - MercY(place.lat));
    return {map.c + map.R * offset, 1, std::abs(place.lat) <= MercCutDeg};
}

void ProjectLeg(const MapProj& map, LatLon from, LatLon to, std::vector<Segment>& pieces) {
    const float north = to.lat - from.lat;
    const float east = DeltaAngle(from.lon, to.lon);
    // A leg is cut because a straight line in degrees can bend once projected. 10 degrees make 5
    // pieces; 90 would need 45 but get 32, of about 2.8 degrees each. At least one piece avoids
    // dividing by zero when both ends are the same.
    const int count =
        Clamp(CeilToInt(Max(std::abs(north), std::abs(east)) / DegreesToAPiece), 1, MostPieces);
    Projected last = MapProjectZ(map, from);
    for (int piece = 1; piece <= count; ++piece) {
        const float share = static_cast<float>(piece) / count;
        const Projected next =
            MapProjectZ(map, {from.lat + north * share, from.lon + east * share});
        // The Mercator world is 2 Pi R wide, so a jump of more than half of that means the piece
        // crossed the seam and would be drawn right across the map.
        const bool overSeam = !map.globe && std::abs(next.at.x - last.at.x) > Pi * map.R;
        if (last.visible && next.visible && !overSeam) pieces.push_back({last.at, next.at});
        // Kept even when hidden, so that the line resumes from the right point once it is visible
        // again.
        last = next;
    }
}

}  // namespace

LatLon WorldLatLon(Vec2 world) {
    return {GeoMath::LatOfY(world.y), GeoMath::LonOfX(GeoMath::WrapX(world.x))};
}

Vec2 WorldOfLatLon(LatLon place) {
    return {GeoMath::WrapX(GeoMath::XOfLon(place.lon)), GeoMath::YOfLat(place.lat)};
}

float MercY(float lat) {
    // The clamp also means that MercLat undoes this only up to 89 degrees.
    return std::asinh(std::tan(Clamp(lat, -HighestMercatorLat, HighestMercatorLat) * DegToRad));
}

float MercLat(float y) {
    return std::atan(std::sinh(y)) * RadToDeg;
}

MapProj MakeGlobe(Vec2 centre, float radius, LatLon at, float maskPx) {
    return {.globe = true,
            .c = centre,
            .R = radius,
            .lat0 = at.lat,
            .lon0 = at.lon,
            .sl = std::sin(at.lat * DegToRad),
            .cl = std::cos(at.lat * DegToRad),
            .so = std::sin(at.lon * DegToRad),
            .co = std::cos(at.lon * DegToRad),
            .maskPx = maskPx};
}

MapProj MakeMerc(Vec2 centre, float radius, LatLon at) {
    return {.c = centre, .R = radius, .lat0 = at.lat, .lon0 = at.lon, .y0 = MercY(at.lat)};
}

Projected MapProjectZ(const MapProj& map, LatLon place) {
    return map.globe ? OnGlobe(map, place) : OnMercator(map, place);
}

std::optional<Vec2> ProjW(const MapProj& map, Vec2 world) {
    const Projected point = MapProjectZ(map, WorldLatLon(world));
    return point.visible ? std::optional(point.at) : std::nullopt;
}

std::optional<LatLon> MapUnproject(const MapProj& map, Vec2 point) {
    const Vec2 view = Vec2(point.x - map.c.x, map.c.y - point.y) / map.R;
    if (!map.globe) {
        // DeltaAngle from 0 brings the longitude back into half a turn either way: 170 + 20
        // becomes -170.
        const LatLon place{MercLat(view.y + map.y0),
                           DeltaAngle(0.0f, view.x * RadToDeg + map.lon0)};
        return std::abs(place.lat) <= MercCutDeg ? std::optional(place) : std::nullopt;
    }

    // Beyond the unit circle there is no sphere under the point, and the square root below would
    // have a negative argument.
    if (LengthSquared(view) > 1 || !InMask(map, point)) return std::nullopt;
    const Vec3 up(map.cl * map.co, map.cl * map.so, map.sl);
    const Vec3 east(-map.so, map.co, 0);
    const Vec3 north(-map.sl * map.co, -map.sl * map.so, map.cl);
    // `up` points from the globe's middle to the view's centre. The root is the height of the near
    // side above the disc, so this rebuilds the point that the viewer sees.
    const Vec3 onSphere = std::sqrt(1 - LengthSquared(view)) * up + view.x * east + view.y * north;
    // Rounding can push z just past 1, where asin has no result.
    return LatLon{std::asin(Clamp(onSphere.z, -1, 1)) * RadToDeg,
                  std::atan2(onSphere.y, onSphere.x) * RadToDeg};
}

float ScreenBearing(const MapProj& map, LatLon place, float bearing) {
    if (!map.globe) return bearing;  // Mercator keeps every angle.

    // The bearing is found by projecting a second place 0.05 degrees further along it and
    // measuring the screen direction between the two.
    const Vec2 step = 0.05f * HeadingVector(bearing);
    // Degrees of longitude shrink with latitude, so a step east is widened: at 60 degrees, 0.05
    // becomes 0.1. The floor keeps it finite at the poles.
    const LatLon ahead{place.lat + step.y,
                       place.lon + step.x / Max(std::cos(place.lat * DegToRad), 0.05f)};
    const Vec2 moved = MapProjectZ(map, ahead).at - MapProjectZ(map, place).at;
    // Near the globe's edge the two points may fall together and give no direction; the plain
    // bearing is used then.
    return LengthSquared(moved) < 1e-10f ? bearing : std::atan2(moved.x, -moved.y) * RadToDeg;
}

float EqZoom(const MapProj& map, const Rect& area) {
    // Both branches estimate the angle of latitude that `area` spans. On a globe with R equal to
    // the area's height that is 2 * asin(0.5), or 60 degrees; Mercator's stretch is undone by the
    // cosine.
    const float span = map.globe ? 2 * std::asin(Min(area.height / 2 / map.R, 1))
                                 : area.height / map.R * std::cos(map.lat0 * DegToRad);
    return 2 * GeoMath::LatMax / Max(span * RadToDeg, 0.5f);
}

float PixelsPerUnit(const MapProj& map) {
    const float atEquator = map.R * GeoMath::KmPerUnitNS / EarthKm;
    // Mercator enlarges by 1 / cos of the latitude; the floor limits that to five times.
    return map.globe ? atEquator : atEquator / Max(std::cos(map.lat0 * DegToRad), 0.2f);
}

std::optional<Segment> ClipToCircle(Segment line, Vec2 centre, float radius) {
    if (Distance(line.from, centre) <= radius && Distance(line.to, centre) <= radius) return line;

    const Vec2 along = line.to - line.from;
    const float lengthSquared = LengthSquared(along);
    if (lengthSquared < 1e-6f) return std::nullopt;
    // Positions along the line run from 0 at `from` to 1 at `to`. For (-10, 3) to (10, 3) and a
    // circle of radius 5 round the origin, `nearest` is 0.5, `inside` 16 and `halfChord` 0.2, so
    // the part from 0.3 to 0.7 remains: (-4, 3) to (4, 3).
    const float nearest = Dot(centre - line.from, along) / lengthSquared;
    const float inside = Square(radius) - LengthSquared(line.from + nearest * along - centre);
    if (inside < 0) return std::nullopt;

    const float halfChord = std::sqrt(inside / lengthSquared);
    const float enters = Max(nearest - halfChord, 0);
    const float leaves = Min(nearest + halfChord, 1);
    // The endless line meets the circle, but this stretch of it ends before the circle or begins
    // after it.
    if (enters >= leaves) return std::nullopt;
    return Segment{line.from + enters * along, line.from + leaves * along};
}

std::vector<Segment> ProjectRoute(const MapProj& map, Vec2 start, std::span<const Vec2> route) {
    std::vector<Segment> pieces;
    for (const Vec2& point : route) {
        ProjectLeg(map, WorldLatLon(start), WorldLatLon(point), pieces);
        // `start` is a copy that moves on to each point in turn; an empty route gives no pieces.
        start = point;
    }
    return pieces;
}

}  // namespace Korvane::GameUI
