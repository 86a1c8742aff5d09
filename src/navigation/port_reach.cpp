/*
 * Decides whether a fleet has arrived at a port and on which heading one leaves it. InZone first
 * compares plain distances and then looks the fleet's cell up in a set of water cells, which
 * ZoneOf fills by a search outward from the dock and keeps for later calls. ExitHeading likewise
 * keeps what ComputeExit finds. Both stores are guarded by one mutex.
 */
#include "navigation/port_reach.h"

#include "model/geo_math.h"
#include "model/port_data.h"
#include "navigation/course.h"
#include "navigation/waters.h"
#include "navigation/world_map.h"

#include <array>
#include <queue>
#include <unordered_map>

namespace Korvane {
namespace {

constexpr float PathK = 2.5f;  // a zone reaches this much farther by sea than in a straight line
constexpr float DiagonalStep = 14.142f;
constexpr int FarthestWaterCells = 3;

constexpr int BearingCount = 36;
constexpr float BearingStep = 360.0f / BearingCount;
constexpr int FarthestProbeKm = 120;

// The first cell that passes the test in the square of that half-width, row by row from the south.
template <class Test>
std::optional<GridCell> FindInSquare(GridCell centre, int halfWidth, Test test) {
    for (int y = centre.y - halfWidth; y <= centre.y + halfWidth; ++y) {
        // Columns wrap round the world, while rows beyond the map are skipped.
        for (int x = centre.x - halfWidth; WorldMap::HasRow(y) && x <= centre.x + halfWidth; ++x) {
            if (const GridCell cell{WorldMap::WrapColumn(x), y}; test(cell)) {
                return cell;
            }
        }
    }
    return std::nullopt;
}

std::optional<GridCell> WaterAtDock(const WorldMap& grid, const PortData& port) {
    const auto isWater = [&](GridCell cell) { return !grid.Land(cell); };
    std::optional<GridCell> water;
    // The dock's own cell is tried first, then squares reaching up to 3 cells away. Nothing found
    // leaves the port without a zone, and InZone then goes by the radius.
    for (int halfWidth = 0; !water && halfWidth <= FarthestWaterCells; ++halfWidth) {
        water = FindInSquare(WorldMap::CellAt(port.Dock()), halfWidth, isWater);
    }
    return water;
}

// The cells that a ship reaches from `start` within `limit` map units, cutting no corners.
std::unordered_set<int> WaterWithin(const WorldMap& grid, GridCell start, float limit) {
    // The queue is not sorted by distance, and diagonal steps are longer, so a cell can first be
    // reached by a longer way. It is queued again when a shorter one turns up, or cells beyond it
    // could wrongly fall outside the limit.
    std::unordered_map<int, float> distances{{WorldMap::IndexOf(start), 0.0f}};
    std::unordered_set<int> zone{WorldMap::IndexOf(start)};
    std::queue<GridCell> pending({start});
    for (; !pending.empty(); pending.pop()) {
        const GridCell cell = pending.front();
        for (const GridCell step : Nav::Steps) {
            const GridCell next{WorldMap::WrapColumn(cell.x + step.x), cell.y + step.y};
            const float distance = distances[WorldMap::IndexOf(cell)] +
                                   (step.x != 0 && step.y != 0 ? DiagonalStep : WorldMap::Cell);
            if (distance > limit || !WorldMap::HasRow(next.y) || !grid.Passable(cell, next)) {
                continue;
            }
            const int index = WorldMap::IndexOf(next);
            // Insert comes first, so distances is read here just for cells that already have an
            // entry.
            if (zone.insert(index).second || distance < distances[index]) {
                distances[index] = distance;
                pending.push(next);
            }
        }
    }
    return zone;
}

// The bearing with the most open water along it and to either side.
float ComputeExit(const WorldMap& grid, Vec2 dock) {
    std::array<int, BearingCount> reach{};
    for (int i = 0; i < BearingCount; ++i) {
        reach[i] = Nav::FreeRunKm(grid, dock, static_cast<float>(i) * BearingStep, FarthestProbeKm);
    }
    // The bearing counts twice and its neighbours once: a lone gap of 120 km scores 240 and loses
    // to three bearings of 80 km in a row, whose middle one scores 320. FloorMod takes the
    // neighbour below bearing 0 round to the last.
    const auto score = [&](int i) {
        return 2 * reach[i] + reach[FloorMod(i - 1, BearingCount)] + reach[(i + 1) % BearingCount];
    };
    int best = 0;
    for (int i = 1; i < BearingCount; ++i) {
        // On a tie the lower bearing stays.
        best = score(i) > score(best) ? i : best;
    }
    return static_cast<float>(best) * BearingStep;
}

}  // namespace

float PortReach::DistUnits(Vec2 a, Vec2 b) {
    return Length(GeoMath::Delta(a, b));
}

bool PortReach::LeaveLimitReached(Vec2 from, Vec2 position) {
    return Nav::Km(from, position) >= LeaveAnchorKm;
}

bool PortReach::InZone(const PortData& port, Vec2 position, float radius) const {
    if (DistUnits(position, port.Dock()) > radius && DistUnits(position, port.Town()) > radius) {
        return false;
    }
    const Zone& zone = ZoneOf(port, radius);
    if (!zone) {
        return true;
    }
    // A fleet drawn on the coast counts when the zone is next to it.
    const GridCell cell = WorldMap::CellAt(position);
    const auto inZone = [&](GridCell near) { return zone->contains(WorldMap::IndexOf(near)); };
    return FindInSquare(cell, grid.Land(cell) ? 1 : 0, inZone).has_value();
}

int PortReach::ZoneCells(const PortData& port, float radius) const {
    const Zone& zone = ZoneOf(port, radius);
    return zone ? Count(*zone) : -1;
}

const PortReach::Zone& PortReach::ZoneOf(const PortData& port, float radius) const {
    const std::scoped_lock guard(gate);
    // Radii of 12.31 and 12.38 both become 123 and share a zone, made from the radius asked for
    // first. The returned reference stays valid after the lock is released, as a std::map does not
    // move its entries and none is erased here.
    const auto [entry, isNew] = zones.try_emplace({port.id, TruncToInt(radius * 10.0f)});
    if (const auto start = isNew ? WaterAtDock(grid, port) : std::nullopt) {
        // With 20 units from dock to town and a radius of 40, the search may sail 150 units.
        entry->second =
            WaterWithin(grid, *start, (DistUnits(port.Dock(), port.Town()) + radius) * PathK);
    }
    return entry->second;
}

float PortReach::ExitHeading(const PortData& port) const {
    // A negative heading in the port's record asks for the computed one.
    if (port.exitHeading >= 0.0f) {
        return GeoMath::WrapDegrees(port.exitHeading);
    }
    const std::scoped_lock guard(gate);
    const auto [entry, isNew] = exitAuto.try_emplace(port.id);
    if (isNew) {
        entry->second = ComputeExit(grid, port.Dock());
    }
    return entry->second;
}

}  // namespace Korvane
