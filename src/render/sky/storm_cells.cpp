/*
 * Lists the cells where a storm stands, then rolls each of them for a slot of time and keeps the
 * nearest flash in range. Cell and slot go into one hash, and U takes the chance, the place and
 * the later details of a flash from it by draw number. No state is kept between calls, so the same
 * cell, slot and settings give the same flash.
 */
#include "render/sky/storm_cells.h"

#include "map/seam.h"
#include "model/weather_net.h"
#include "render/sky/day_night.h"
#include "render/sky/lamp.h"
#include "render/sky/viewpoint.h"
#include "stage/battle_weather.h"

#include <algorithm>

namespace Korvane::Thunder {
namespace {

constexpr Vec2 CellSize{WeatherGrid::CellWidth, WeatherGrid::CellHeight};
constexpr int MostBattleCells = 30;
constexpr float Tolerance = 0.0001f;

std::vector<Cell> Block(Cell centre, int reach) {
    std::vector<Cell> cells;
    for (int row = -reach; row <= reach; ++row) {
        for (int column = -reach; column <= reach; ++column) {
            cells.push_back(centre + Cell(column, row));
        }
    }
    return cells;
}

// Columns run round the world and rows do not. Without this, one cell counted from either side of
// the seam would give two hashes.
Cell Wrapped(Cell cell) {
    return {FloorMod(cell.x, WeatherGrid::Columns), cell.y};
}

std::uint32_t HashOf(Cell cell, std::int64_t slot) {
    const auto low = static_cast<std::uint32_t>(slot);
    const auto high = static_cast<std::uint32_t>(slot >> 32);
    return NightLights::Hash((low * 83492791u) ^ (high * 0x9E3779B1u) ^ (cell.x * 73856093u) ^
                             (cell.y * 19349663u));
}

}  // namespace

float U(std::uint32_t hash, int draw) {
    // A float holds whole numbers of 24 bits exactly. Both 0 and 1 can come up.
    constexpr std::uint32_t mask = 0xFFFFFF;
    return static_cast<float>(NightLights::Hash(hash + draw * 0x9E3779B9u) & mask) / mask;
}

std::vector<Cell> StormCells() {
    const std::string_view grid = WeatherNet::Grid;
    const int width = WeatherNet::GridW;
    // A grid shorter than its stated size is read only as far as it goes. A width of 0 makes the
    // count 0, so the loop never divides by it.
    const int count = Min(width * WeatherNet::GridH, Count(grid) / WeatherGrid::CellBytes);
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i) {
        const auto cell = WeatherGrid::Cell::Decode(grid.substr(i * WeatherGrid::CellBytes));
        // The tolerance lets in a cell that rounding has put just under a limit.
        if (cell.low < LowMin - Tolerance || cell.precipitation < PrecMin - Tolerance) continue;
        if (cell.Snow()) continue;
        cells.push_back(Wrapped({WeatherNet::GridI0 + i % width, WeatherNet::GridJ0 + i / width}));
    }
    return cells;
}

std::vector<Cell> TestCells(Vec2 point) {
    const Cell centre(glm::floor(point / CellSize));
    std::vector<Cell> cells = Block(centre, 1);
    cells.push_back(centre + Cell(9, 4));
    cells.push_back(centre + Cell(-7, 10));
    std::ranges::transform(cells, cells.begin(), Wrapped);
    return cells;
}

std::vector<Cell> BattleField(Vec2 point) {
    // A reach of 11 gives 23 by 23, or 529 cells; the cap of 30 gives 3721.
    return Block(Cell(glm::floor(point / (CellSize * BattleWeather::M))),
                 Clamp(BattleCells, 0, MostBattleCells));
}

std::int64_t SlotNow() {
    // With slots of half a second, 10.7 seconds falls in slot 21. The least length keeps a zero
    // setting from dividing.
    return static_cast<std::int64_t>(
        std::floor(DayNight::SecondsSinceBase() / Max(0.05, double{SlotSec})));
}

std::optional<Flash> NearestFlash(std::span<const Cell> cells, std::int64_t slot,
                                  const FlashSearch& search) {
    std::optional<Flash> nearest;
    for (const Cell& cell : cells) {
        const std::uint32_t hash = HashOf(cell, slot);
        if (U(hash, 1) >= search.chance) continue;
        Vec2 point = (Vec2(cell) + Vec2(U(hash, 2), U(hash, 3))) * CellSize * search.scale;
        // The near copy must be chosen before the distance is measured, or a storm just over the
        // seam would seem a world away.
        if (search.wraps) point = CopyNear(search.viewer, point);
        const float distance = Distance(search.viewer, point);
        if (distance > FlashRange * search.scale) continue;
        if (!nearest || distance < nearest->distance) nearest = Flash{point, distance, hash};
    }
    return nearest;
}

}  // namespace Korvane::Thunder
