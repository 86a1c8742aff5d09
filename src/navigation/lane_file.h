// The lane network as it is stored, and the stamp that ties it to one grid and one list of ports.
#pragma once

#include "navigation/course.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class PortRegistry;
class WorldMap;

inline constexpr std::string_view LaneFileName = "lanes_v1.json";

// A node of the lane network.
struct LaneHub {
    std::string name;
    Vec2 position{};
};

struct LaneFile {
    struct EdgeData {
        int a = 0;  // the lower hub index
        int b = 0;
        float km = 0.0f;
        Course points;  // from a's dock towards b's
    };

    std::string stamp;
    std::vector<EdgeData> edges;
};

// The docks of the ports, in registry order.
std::vector<LaneHub> HubsOf(const PortRegistry& ports);

std::string LaneStamp(const WorldMap& grid, const std::vector<LaneHub>& hubs);

// None when the file is missing or damaged, which includes a lane that no two of the hubs have.
std::optional<LaneFile> ReadLaneFile(const std::filesystem::path& path, int hubCount);

// Replaces the file in one step. Throws when it cannot be written.
void WriteLaneFile(const std::filesystem::path& path, const LaneFile& lanes);

}  // namespace Korvane
