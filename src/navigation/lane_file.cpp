/*
 * Writes the lane network out as JSON, reads it back, and computes the stamp that ties a stored
 * network to a grid and a hub list. Reading checks each edge as it is parsed and gives up on the
 * whole file at the first bad one, so a caller gets a complete network or none. The stamp is only
 * carried along here; comparing it with a fresh one is the caller's part.
 */
#include "navigation/lane_file.h"

#include "core/files.h"
#include "core/format.h"
#include "core/json.h"
#include "core/text.h"
#include "navigation/port_registry.h"
#include "navigation/world_map.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Korvane {
namespace {

// The sum is unsigned because it is meant to overflow, and unsigned numbers wrap by rule. Order
// counts: cells 1, 2 give (17 * 31 + 1) * 31 + 2 = 16370.
std::int64_t GridHash(const WorldMap& grid) {
    std::uint64_t hash = 17;
    for (const std::uint8_t cell : grid.Data()) {
        hash = hash * 31 + cell;
    }
    return static_cast<std::int64_t>(hash);
}

std::int64_t HubHash(const std::vector<LaneHub>& hubs) {
    const auto rounded = [](float value) { return static_cast<std::uint64_t>(RoundToInt(value)); };
    std::uint64_t hash = 7;
    for (const LaneHub& hub : hubs) {
        hash = hash * 31 + rounded(hub.position.x) * 1009 + rounded(hub.position.y);
    }
    return static_cast<std::int64_t>(hash);
}

LaneFile::EdgeData EdgeFromJson(const Json& record) {
    LaneFile::EdgeData edge{
        record.value("a", 0), record.value("b", 0), record.value("km", 0.0f), {}};
    const auto xy = record.value("xy", std::vector<float>());
    // Coordinates lie flat as x, y, x, y. An odd one at the end is dropped, so five numbers give
    // two points.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        edge.points.emplace_back(xy[i], xy[i + 1]);
    }
    return edge;
}

Json EdgeToJson(const LaneFile::EdgeData& edge) {
    std::vector<float> xy;
    for (const Vec2& point : edge.points) {
        xy.insert(xy.end(), {point.x, point.y});
    }
    return {{"a", edge.a}, {"b", edge.b}, {"km", edge.km}, {"xy", xy}};
}

// Later code uses the ends as indices and relies on a being the lower. With three hubs, 0-2
// passes, while 2-0, 1-1 and 1-3 fail. A record without ends reads as 0-0 and so fails too.
bool IsSound(const LaneFile::EdgeData& edge, int hubCount) {
    const auto onMap = [](Vec2 point) {
        return point.x >= 0.0f && point.x < WorldMap::WorldW && point.y >= 0.0f &&
               point.y < WorldMap::WorldH;
    };
    return edge.a >= 0 && edge.a < edge.b && edge.b < hubCount && std::isfinite(edge.km) &&
           edge.km >= 0.0f && edge.points.size() >= 2 && std::ranges::all_of(edge.points, onMap);
}

}  // namespace

std::vector<LaneHub> HubsOf(const PortRegistry& ports) {
    std::vector<LaneHub> hubs;
    for (const PortData& port : ports.All()) {
        hubs.push_back({port.id, port.Dock()});
    }
    return hubs;
}

std::string LaneStamp(const WorldMap& grid, const std::vector<LaneHub>& hubs) {
    const auto name = [](const LaneHub& hub) { return hub.name; };
    // Edges name their hubs by index, so the names go in by order: swapping two ports must make a
    // stored network stale.
    return Format("m16:{0}:{1}:{2}:{3}", hubs.size(), GridHash(grid), HubHash(hubs),
                  Join(hubs, ",", name));
}

std::optional<LaneFile> ReadLaneFile(const std::filesystem::path& path, int hubCount) {
    try {
        const Json root = ParseJson(ReadFile(path));
        LaneFile lanes{root.value("stamp", ""), {}};
        for (const Json& record : root.value("edges", Json::array())) {
            lanes.edges.push_back(EdgeFromJson(record));
            if (!IsSound(lanes.edges.back(), hubCount)) {
                return std::nullopt;
            }
        }
        return lanes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void WriteLaneFile(const std::filesystem::path& path, const LaneFile& lanes) {
    Json edges = Json::array();
    for (const LaneFile::EdgeData& edge : lanes.edges) {
        edges.push_back(EdgeToJson(edge));
    }
    WriteFileAtomic(path, JsonText({{"stamp", lanes.stamp}, {"edges", edges}}));
}

}  // namespace Korvane
