/*
 * Searches the coast field outward from a dock for the nearest land, and takes from it which way
 * the sea lies. ShoreOf is the way in: it answers from a cache, else has FindShore search ring by
 * ring, which falls back on a guess. Along and Lane measure and lay points on the seaward axis so
 * found, and a lane is returned only after its points and legs pass the water tests.
 */
#include "map/harbour/shore.h"

#include "map/harbour/piers.h"

#include "core/ordered_map.h"
#include "map/terrain/biome.h"
#include "model/geo_math.h"
#include "navigation/chart.h"
#include "navigation/fleet.h"
#include "simulation/core/world_sim.h"

#include <algorithm>
#include <numeric>
#include <ranges>

namespace Korvane::HarborPilot {
namespace {

constexpr float ClearStep = 1.5f;
constexpr float SearchStep = 0.5f;
constexpr float SearchReach = 90;
constexpr int Halvings = 10;
constexpr float NoGridExit = 270;  // the exit heading of a port when there is no grid to find it

TextMap<Shore> shores;

Shore GuessShore(const PortData& port) {
    Vec2 seaward = Normalized(DockOf(port) - port.Town());
    // With town and dock in one place their difference gives no direction, so an exit heading
    // decides: the chart's, else the port's own unless negative, else NoGridExit.
    if (Distance(DockOf(port), port.Town()) <= 0.01f) {
        const float exit = WorldSim::I                ? WorldSim::I->chart->reach.ExitHeading(port)
                           : port.exitHeading >= 0.0f ? GeoMath::WrapDegrees(port.exitHeading)
                                                      : NoGridExit;
        seaward = DirOf(exit, GeoMath::LatOfY(DockOf(port).y));
    }
    return {DockOf(port) - seaward * DockR, seaward, false};
}

// The direction to the middle of the land that lies at this radius, if there is any.
std::optional<Vec2> Landward(Vec2 dock, float radius) {
    // Four directions per unit of radius keep samples about 1.57 units apart: radius 10 gives 40
    // of them.
    std::vector<Vec2> land = Circle(Max(TruncToInt(4 * radius), 16));
    std::erase_if(land, [&](Vec2 direction) { return Water(dock + direction * radius); });
    if (land.empty()) return std::nullopt;
    const Vec2 sum = std::accumulate(land.begin(), land.end(), Vec2(0));
    // Land on opposite sides can cancel out, which leaves no middle to normalize.
    if (LengthSquared(sum) <= 1e-6f) return land.front();
    const Vec2 middle = Normalized(sum);
    // The middle may itself point at water between two shores, so the sampled land direction
    // closest to it is returned. FirstLand relies on getting land at this radius.
    return *std::ranges::max_element(land, {},
                                     [&](Vec2 direction) { return Dot(direction, middle); });
}

Vec2 FirstLand(Vec2 dock, Vec2 direction, float dry) {
    // Halving needs water at one end and land at the other. If the point one step nearer is
    // already land, it starts from the dock, which FindShore has tested as water.
    float wet = Water(dock + direction * (dry - SearchStep)) ? dry - SearchStep : 0;
    for (int halving = 0; halving < Halvings; ++halving) {
        const float middle = (wet + dry) / 2;
        (Water(dock + direction * middle) ? wet : dry) = middle;
    }
    return dock + direction * dry;
}

Shore FindShore(const PortData& port) {
    if (!Biome::SdfLoaded() || !Water(DockOf(port))) return GuessShore(port);
    for (float radius = SearchStep; radius <= SearchReach; radius += SearchStep) {
        if (const std::optional<Vec2> landward = Landward(DockOf(port), radius)) {
            return {FirstLand(DockOf(port), *landward, radius), -*landward, true};
        }
    }
    return GuessShore(port);
}

std::vector<Vec2> LaneAside(Vec2 dock, Vec2 seaward, float length, float offset) {
    const Vec2 aside = Vec2(-seaward.y, seaward.x) * offset;
    std::vector<Vec2> lane;
    // A length of 25 gives points at 25, 21, 17, 13 and 9, then the last at 4 with half the
    // offset, which bends the lane in towards the dock.
    for (float out = length; out >= 2 * LaneStep - 0.01f; out -= LaneStep)
        lane.push_back(dock + seaward * out + aside);
    lane.push_back(dock + seaward * LaneStep + aside / 2.0f);
    return lane;
}

bool Navigable(const std::vector<Vec2>& lane, Vec2 dock, float clearance) {
    Vec2 previous = dock;
    for (const Vec2& point : std::views::reverse(lane)) {
        if (!Water(point) || Clearance(point, ShoreMin) < clearance || !Clear(previous, point)) {
            return false;
        }
        previous = point;
    }
    return true;
}

}  // namespace

bool Water(Vec2 point) {
    return Biome::SdfSmooth(point) <= 0.5f;
}

bool Clear(Vec2 from, Vec2 to) {
    const int steps = CeilToInt(Distance(from, to) / ClearStep);
    // Both ends are left out: a distance of 4 makes three steps, tested at one and two thirds. Up
    // to 1.5 units, nothing is tested.
    for (int step = 1; step < steps; ++step) {
        if (!Water(Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)))) {
            return false;
        }
    }
    return true;
}

float Clearance(Vec2 point, float most) {
    for (float radius = 1; radius <= most; ++radius) {
        const auto wet = [&](Vec2 direction) { return Water(point + direction * radius); };
        // The result is the radius of the first ring that touches land: if rings 1 to 3 are wet
        // and 4 is not, it is 4.
        if (!std::ranges::all_of(Circle(Max(TruncToInt(3 * radius), 12)), wet)) return radius;
    }
    return most;
}

std::vector<Vec2> Circle(int count) {
    std::vector<Vec2> directions;
    for (int i = 0; i < count; ++i)
        directions.push_back(
            Rotated({1, 0}, 360 * static_cast<float>(i) / static_cast<float>(count)));
    return directions;
}

Vec2 DirOf(float heading, float lat) {
    return Fleet::ScreenDir(heading, lat);
}

float Compass(Vec2 direction, float lat) {
    return HeadingOf(direction * Vec2(GeoMath::KmPerUnitEW(lat), GeoMath::KmPerUnitNS));
}

Vec2 LL(float lat, float lon) {
    return {GeoMath::XOfLon(lon), GeoMath::YOfLat(lat)};
}

float HeadingAlong(Vec2 line, float lat, float arrive) {
    const float heading = Compass(line, lat);
    return std::abs(DeltaAngle(arrive, heading)) <= 90 ? heading
                                                       : GeoMath::WrapDegrees(heading + 180);
}

Shore ShoreOf(const PortData& port) {
    if (const Shore* known = Find(shores, port.id)) return *known;
    const Shore shore = FindShore(port);
    // A guess made before the field is loaded is not kept, so that a later call can search
    // properly.
    if (Biome::SdfLoaded()) shores[port.id] = shore;
    return shore;
}

bool CityAtShore(const PortData& port) {
    return PortReach::DistUnits(port.Town(), ShoreOf(port).point) <= NearCity;
}

void ForgetShore(std::string_view id) {
    std::erase_if(shores, [&](const auto& shore) { return id.empty() || shore.first == id; });
}

float Along(const PortData& port, Vec2 point) {
    return Dot(ShoreOf(port).seaward, point - DockOf(port));
}

std::vector<Vec2> Lane(const PortData& port, LaneSide side, float far) {
    const Vec2 dock = DockOf(port);
    const Vec2 seaward = ShoreOf(port).seaward;
    // Clearances are whole numbers, so the half only guards the comparison: a dock with 4 asks for
    // 3.5, which a point with 4 meets and one with 3 does not.
    const float clearance =
        Min(ShoreMin, Clearance(dock, ShoreMin)) - 0.5f;  // as roomy as the dock
    // The lane on the wanted side is tried first, then one straight along the axis.
    for (const float offset : {LaneOff * static_cast<float>(side), 0.0f}) {
        std::vector<Vec2> lane = LaneAside(dock, seaward, Min(far, LaneLen), offset);
        if (Navigable(lane, dock, clearance)) return lane;
    }
    return {};
}

}  // namespace Korvane::HarborPilot
