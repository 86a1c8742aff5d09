/*
 * Sorts the world into square cells of land, deep water, shallows and ice, and writes one byte for
 * each. Cells start as land or deep water from the land mask, then straits are dug, shallows
 * marked and ice laid, each step overwriting the one before. A flood from the middle of the
 * Atlantic then proves that the straits join the main water. The flood and the neighbourhood test
 * also serve other recipes.
 */
#include "bake/world/nav_grid.h"

#include "bake/world/land.h"
#include "bake/world/places.h"
#include "bake/world/recipes.h"
#include "core/bytes.h"
#include "core/files.h"
#include "core/noise.h"
#include "model/geo_math.h"

namespace Korvane::Bake {
namespace {

constexpr int CellSide = static_cast<int>(WorldMap::Cell);
// Well under half, so that ships seldom cross a cape or an islet that the player can see.
constexpr int LandSquaresToBlock = CellSide * CellSide / 4;
// In map units. Narrower strokes of the table are neither dug nor checked.
constexpr float NarrowestSailedStrait = 15;

// The latitude of the pack ice, by longitude. It meets Alaska, Baffin Island, Greenland, Novaya
// Zemlya and Siberia, which shuts both northern passages.
constexpr Vec2 NorthernIce[] = {{-180, 67}, {-160, 68}, {-100, 66}, {-75, 66}, {-55, 71}, {-25, 70},
                                {0, 77},    {35, 77},   {56, 72},   {66, 67},  {180, 67}};
constexpr float SouthernIce = -63;

using Cells = Raster<uint8_t>;

constexpr uint8_t Byte(CellClass kind) {
    return static_cast<uint8_t>(kind);
}

// Counts from 0 to CellSide squared, since a cell covers that many squares of the mask.
int LandSquares(const LandMask& mask, GridCell cell) {
    int count = 0;
    for (int y = 0; y < CellSide; ++y) {
        for (int x = 0; x < CellSide; ++x) {
            count += mask.IsLand(cell.x * CellSide + x, cell.y * CellSide + y);
        }
    }
    return count;
}

Cells LandAndWater(const Job& job, const LandMask& mask) {
    Cells cells(WorldMap::GridW, WorldMap::GridH);
    // Each call writes only its own row, so the rows do not depend on one another.
    job.ForEach(cells.height, [&](int row) {
        for (int column = 0; column < cells.width; ++column) {
            const bool land = LandSquares(mask, {column, row}) >= LandSquaresToBlock;
            cells(column, row) = Byte(land ? CellClass::Land : CellClass::Deep);
        }
    });
    return cells;
}

// In a strait it is enough for a cell's centre to be in the dug water.
void OpenStrait(Cells& cells, const Stroke& strait) {
    // Half the width would do; the whole width and one more cell leave room to spare, and the
    // distance test below decides.
    const int extent = static_cast<int>(strait.width) / CellSide + 1;
    for (const Vec2& point : PointsAlong(strait.line, 1)) {
        const GridCell middle = WorldMap::CellAt(point);
        for (int row = middle.y - extent; row <= middle.y + extent; ++row) {
            for (int column = middle.x - extent; column <= middle.x + extent; ++column) {
                if (glm::distance(WorldMap::CentreOf({column, row}), point) <= strait.width / 2) {
                    cells.At(column, row) = Byte(CellClass::Deep);
                }
            }
        }
    }
}

// Water becomes shallow when any of the 25 cells around it, itself and diagonals included, is
// land. This has to run after the straits are dug, so that their banks count, and before Freeze,
// because it would turn ice near land back into shallows.
void MarkShallows(Cells& cells) {
    CellSet water = cells;
    std::ranges::transform(cells.samples, water.samples.begin(),
                           [](uint8_t kind) { return kind != Byte(CellClass::Land); });
    for (int index = 0; index < WorldMap::CellCount; ++index) {
        if (water.samples[index] && !IsSurrounded(water, WorldMap::CellOfIndex(index), 2)) {
            cells.samples[index] = Byte(CellClass::Shallow);
        }
    }
}

// Interpolates between the two corners on either side: at longitude -130 it lies halfway from
// {-160, 68} to {-100, 66}, which gives 67.
float NorthernIceAt(float longitude) {
    // The search leaves out the first corner, so that there is one to the west, and the last,
    // which is what it returns when nothing matches.
    const Vec2* east = std::find_if(std::begin(NorthernIce) + 1, std::end(NorthernIce) - 1,
                                    [&](Vec2 corner) { return corner.x >= longitude; });
    const Vec2 west = *(east - 1);
    return std::lerp(west.y, east->y, (longitude - west.x) / (east->x - west.x));
}

void Freeze(Cells& cells) {
    for (int column = 0; column < cells.width; ++column) {
        const float longitude = GeoMath::LonOfX(WorldMap::CentreOf({column, 0}).x);
        // Broad waves with finer ones a third as strong on top. They depend on longitude alone, so
        // one value shifts both ice edges of a column.
        const float floes = PerlinNoise(longitude / 6, 0.37f) + PerlinNoise(longitude, 5.61f) / 3;
        const float north = NorthernIceAt(longitude) + floes;
        for (int row = 0; row < cells.height; ++row) {
            const float latitude = GeoMath::LatOfY(WorldMap::CentreOf({column, row}).y);
            // With floes of 0.5 at longitude -130, the ice begins north of 67.5 and south of -64.
            const bool frozen = latitude > north || latitude < SouthernIce - 2 * floes;
            if (frozen && cells(column, row) != Byte(CellClass::Land)) {
                cells(column, row) = Byte(CellClass::Impassable);
            }
        }
    }
}

// Tests only the corners of the strait's line, not the water between them.
void CheckReached(const CellSet& mainWater, const Stroke& strait) {
    for (const Vec2& point : strait.line) {
        const GridCell cell = WorldMap::CellAt(point);
        if (!mainWater(cell.x, cell.y)) {
            throw std::runtime_error(strait.name + " cannot be reached from the open sea");
        }
    }
}

void MakeNavGrid(const Job& job, const Source& straitsTable) {
    std::vector<Stroke> straits = ReadStrokes(straitsTable);
    // Dropped before both loops below, so that a strait which was never dug cannot fail the check.
    std::erase_if(straits,
                  [](const Stroke& strait) { return strait.width < NarrowestSailedStrait; });

    Cells cells = LandAndWater(job, LoadLand(job));
    for (const Stroke& strait : straits) {
        OpenStrait(cells, strait);
    }
    MarkShallows(cells);
    Freeze(cells);

    // Taken from the finished cells, so that the check sees the same grid that is written. The
    // file is written only when each strait has passed.
    const CellSet mainWater = MainWater(WorldMap::FromBytes(cells.samples).value());
    for (const Stroke& strait : straits) {
        CheckReached(mainWater, strait);
    }
    job.Write(NavGridFile, AsBytes(cells.samples));
}

}  // namespace

Recipe NavGridRecipe(const SourceFolders& folders) {
    const Source straits = StraitsTable(folders);
    // The lambda holds its own copy of the table's source, because it runs after this function has
    // returned.
    return {.name = "nav_grid",
            .version = 1,
            .sources = {straits},
            .needs = {"land"},
            .make = [=](const Job& job) { MakeNavGrid(job, straits); }};
}

WorldMap LoadNavGrid(const Job& job) {
    const std::string cells = ReadFile(job.Input("nav_grid", NavGridFile));
    return WorldMap::FromBytes({cells.begin(), cells.end()}).value();
}

// A depth-first walk with its own stack, so that a large sea cannot exhaust the call stack.
// `start` is included without asking `belongs`.
CellSet Flood(GridCell start, const std::function<bool(GridCell)>& belongs) {
    constexpr GridCell Sides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    CellSet cells(WorldMap::GridW, WorldMap::GridH);
    cells(start.x, start.y) = 1;
    std::vector<GridCell> pending{start};
    while (!pending.empty()) {
        const GridCell from = pending.back();
        pending.pop_back();
        for (const GridCell side : Sides) {
            const GridCell to{WorldMap::WrapColumn(from.x + side.x), from.y + side.y};
            // The row is tested first, because the unchecked lookup and `belongs` must not see a
            // row beyond the poles. Columns have already been wrapped.
            if (WorldMap::HasRow(to.y) && !cells(to.x, to.y) && belongs(to)) {
                // Marked when pushed, not when popped, so that no cell is pushed twice.
                cells(to.x, to.y) = 1;
                pending.push_back(to);
            }
        }
    }
    return cells;
}

CellSet MainWater(const WorldMap& grid) {
    const GridCell midAtlantic = WorldMap::CellAt({GeoMath::XOfLon(-40), GeoMath::YOfLat(30)});
    // Flood steps only through sides, so two waters that touch at a corner stay apart.
    return Flood(midAtlantic, [&](GridCell cell) { return !grid.Land(cell); });
}

// The cell itself counts too. Columns wrap, and past the top or bottom the outermost row is read
// again, so the edge of the map does not count as a gap.
bool IsSurrounded(const CellSet& cells, GridCell cell, int radius) {
    for (int row = cell.y - radius; row <= cell.y + radius; ++row) {
        for (int column = cell.x - radius; column <= cell.x + radius; ++column) {
            if (!cells.At(column, row)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Korvane::Bake
