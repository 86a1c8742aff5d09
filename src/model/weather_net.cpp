/*
 * Brings the server's weather messages into range and keeps them in the shared variables that
 * readers poll. Tiles go into a private store of the world, from which a square window round the
 * fleet is cut into Grid; a block fills Grid directly. RefreshWindow drives the rest: it moves the
 * window when needed, reads the fleet's cell, then lets PierTick compare the storms with the port.
 * Version counters rise when a store is replaced, so readers can compare numbers instead of data.
 */
#include "model/weather_net.h"

#include "core/deflate.h"
#include "core/log.h"
#include "core/parse.h"
#include "model/geo_math.h"

#include <algorithm>

namespace Korvane::WeatherNet {
namespace {

using namespace WeatherGrid;

constexpr int WindowReach = 2;  // tiles on each side of the fleet's own
constexpr int WindowTiles = 2 * WindowReach + 1;
// Five tiles of ten cells make 50 cells a side.
constexpr int WindowCells = WindowTiles * TileCells;

struct TileStore {
    std::array<std::array<std::string, TileRows>, TileColumns> cells;  // empty until sent
    std::optional<Vec2i> windowCentre;  // none while the window is out of date
    // Lets ApplyWxt rebuild the window when PlayerPosition has nothing to give.
    std::optional<Vec2> lastPos;
};

struct Watch {
    StormWarning fromServer;
    // This and the next field start at -1 so that the first unforced PierTick looks at once.
    double nextLook = -1;  // real time
    int seenStVer = -1;
};

TileStore world;
Watch watch;

// Serves both StormIcon and Threat. Types end up in 1..3, which keeps them valid as indexes into
// TypeNames.
template <class Storm>
void ClampTypes(std::vector<Storm>& storms) {
    for (Storm& storm : storms) {
        storm.type = Clamp(storm.type, 1, Count(TypeNames) - 1);
    }
}

// A tile longer than TileBytes passes too; ApplyWxt cuts off the excess.
bool IsUsable(const Tile& tile) {
    return tile.column >= 0 && tile.column < TileColumns && tile.row >= 0 && tile.row < TileRows &&
           Count(tile.cells) >= TileBytes;
}

Vec2i TileAt(Vec2 position) {
    // The row is clamped before the division, so a position beyond the grid's edge belongs to the
    // nearest edge tile. The last row, 188, falls in tile row 18.
    return Vec2i{ColumnOf(position.x), Clamp(RowOf(position.y), 0, Rows - 1)} / TileCells;
}

// `place` counts tiles from the window's first corner.
void CopyIntoWindow(const std::string& tile, Vec2i place) {
    constexpr int RowBytes = TileCells * CellBytes;
    for (int row = 0; row < TileCells; ++row) {
        // The window is stored in rows of 50 cells, so a tile's rows do not lie together in it.
        // For place {1, 0}, row 2 starts at cell 2 * 50 + 10 = 110, which is byte 330.
        const int firstCell = (place.y * TileCells + row) * WindowCells + place.x * TileCells;
        tile.copy(&Grid[firstCell * CellBytes], RowBytes, row * RowBytes);
    }
}

void RebuildWindow(Vec2 position) {
    world.windowCentre = TileAt(position);
    // The corner may be negative. For tile {0, 0} it is {-2, -2}: columns wrap to 38 and 39, while
    // rows above the map are skipped.
    const Vec2i corner = *world.windowCentre - WindowReach;
    // Tiles that are off the map or not yet sent keep these zero bytes.
    Grid.assign(WindowCells * WindowCells * CellBytes, '\0');
    for (int row = Max(0, corner.y); row < Min(TileRows, corner.y + WindowTiles); ++row) {
        for (int column = corner.x; column < corner.x + WindowTiles; ++column) {
            const std::string& tile = world.cells[FloorMod(column, TileColumns)][row];
            if (!tile.empty()) CopyIntoWindow(tile, Vec2i{column, row} - corner);
        }
    }
    GridW = GridH = WindowCells;
    // The column is wrapped and the row is not, which is what CellAt expects. A corner of {-2, -2}
    // gives 380 and -20.
    GridI0 = FloorMod(corner.x, TileColumns) * TileCells;
    GridJ0 = corner.y * TileCells;
    ++GridVer;
}

void CellNow(Vec2 position) {
    const std::optional<Cell> cell = CellAt(position);
    CellOk = cell.has_value();
    // Outside the grid only CellOk changes, so the other figures keep their last values and must
    // be read together with it.
    if (!cell) return;
    CellCloud = cell->Cloud();
    CellRain = cell->precipitation;
    CellSnow = cell->Snow();
    CellTempC = cell->tempC;
    // Once a "wl" line has come, it alone sets the weather below.
    if (HaveWl) return;
    Cloud = CellCloud;
    Rain = CellRain;
    TempC = CellTempC;
    // Changes the snow bit and leaves the other flags as they were.
    Flags = CellSnow ? Flags | Snowing : Flags & ~Snowing;
}

// The storms on the map that will reach the port, and any others that the server warns of.
StormWarning WarningFor(const Berth& berth) {
    // The server's limit wins when it is above 0. Otherwise a fleet that can take 4 m gets a limit
    // of 3.4 m.
    StormWarning warning{berth.portId,
                         WlSafeHs > 0 ? WlSafeHs : SafeShareOfCapacity * berth.fleetCapacityHs};
    std::vector<Threat>& threats = warning.threats;
    for (const StormIcon& storm : Storms) {
        if (auto threat = ThreatTo(storm, berth.dock, warning.safeHs, WarnDays)) {
            threat->place = NearestPort({storm.x, storm.y});
            threats.push_back(std::move(*threat));
        }
    }
    // A server warning for another port says nothing about this one.
    if (watch.fromServer.portId != berth.portId) return warning;
    for (const Threat& threat : watch.fromServer.threats) {
        // Where both know a storm, the client's own figures stand and the server's are dropped.
        if (std::ranges::count(threats, threat.id, &Threat::id) == 0) threats.push_back(threat);
    }
    return warning;
}

void Publish(StormWarning warning) {
    // Keeping the current SafeHs makes repeated empty warnings compare as unchanged, so SwnVer
    // does not rise at each look.
    if (warning.threats.empty()) warning = {.safeHs = SafeHs};
    const bool unchanged = warning.portId == SwnPort && warning.threats == Threats &&
                           Approximately(warning.safeHs, SafeHs);
    if (unchanged) return;
    SwnPort = std::move(warning.portId);
    SafeHs = warning.safeHs;
    Threats = std::move(warning.threats);
    ++SwnVer;
}

}  // namespace

void Reset() {
    // ApplyWl marks the line as received and stamps its time, so both marks are taken back after
    // it.
    ApplyWl({.tempC = 0, .hPa = 0});
    HaveWl = false;
    WlTime = -1;
    ApplySt({});

    world = {};
    HaveTiles = false;
    TileStep.reset();
    Grid.clear();
    GridW = GridH = 0;
    // Counters go up and are not zeroed, so a reader that remembers an old number still sees a
    // change.
    ++GridVer;
    CellOk = CellSnow = false;
    CellCloud = CellRain = 0;
    CellTempC = LocalWeather{}.tempC;

    watch = {};
    SwnPort.clear();
    Threats.clear();
    ++SwnVer;
}

void ApplyWl(const LocalWeather& weather) {
    constexpr float ThickestFog = 0.05f;
    Cloud = Clamp01(weather.cloud);
    Rain = Clamp01(weather.rain);
    Vis = Clamp(weather.visibility, ThickestFog, 1);
    Hs = Max(weather.waveHeight, 0);
    WFrom = GeoMath::WrapDegrees(weather.windFrom);
    WStr = Clamp01(weather.windStrength);
    Flags = weather.flags;
    Mode = weather.mode;
    Rule = weather.rule;
    R = Max(weather.waveRatio, 0);
    TempC = weather.tempC;
    HPa = weather.hPa;
    WlSafeHs = Max(weather.safeWaveHeight, 0);
    HaveWl = true;
    WlTime = static_cast<float>(RealClock->Seconds());
}

void ApplySt(std::vector<StormIcon> storms) {
    // Min means that the list is cut but never padded with empty storms.
    storms.resize(Min(Count(storms), MaxStorms));
    ClampTypes(storms);
    Storms = std::move(storms);
    ++stVer;
}

void ApplyWx(const Block& block) {
    if (TilesOn && HaveTiles) return;
    // Limiting the sides first keeps the product below small, at most 64 * 64 * 3 = 12288 bytes.
    if (Min(block.width, block.height) < 1 || Max(block.width, block.height) > MaxBlockSide) return;
    const std::size_t size = block.width * block.height * CellBytes;
    try {
        // Inflates into a local string, so a bad block leaves Grid and its position untouched.
        std::string cells = InflateUpTo(block.deflatedCells, size);
        if (cells.size() < size) throw ParseError("The block is smaller than its stated size");
        Grid = std::move(cells);
    } catch (const ParseError& error) {
        Log::Warn("[Weather] bad wx line: {0}", error.what());
        return;
    }
    GridI0 = block.firstColumn;
    GridJ0 = block.firstRow;
    GridW = block.width;
    GridH = block.height;
    ++GridVer;
}

void ApplyWxt(std::int64_t step, const std::vector<Tile>& tiles) {
    // A message with no usable tile changes nothing, not even TileStep.
    if (!TilesOn || std::ranges::none_of(tiles, IsUsable)) return;
    for (const Tile& tile : tiles) {
        if (IsUsable(tile)) world.cells[tile.column][tile.row] = tile.cells.substr(0, TileBytes);
    }
    HaveTiles = true;
    TileStep = step;
    // The tile contents have changed even if the fleet has not moved. With no position known, the
    // empty centre makes the next RefreshWindow rebuild.
    world.windowCentre.reset();
    if (const std::optional<Vec2> player = PlayerPosition()) world.lastPos = player;
    if (world.lastPos) RebuildWindow(*world.lastPos);
}

void RefreshWindow(Vec2 position) {
    world.lastPos = position;
    // Must come before CellNow, which reads Grid. An empty centre counts as different from any
    // tile, so it also forces a rebuild.
    if (TilesOn && HaveTiles && world.windowCentre != TileAt(position)) RebuildWindow(position);
    CellNow(position);
    PierTick(false);
}

std::optional<Cell> CellAt(Vec2 position) {
    // In 64 bits, since a block's corner is whatever the server said.
    const auto column = FloorMod(std::int64_t{ColumnOf(position.x)} - GridI0, Columns);
    const auto row = std::int64_t{RowOf(position.y)} - GridJ0;
    if (column >= GridW || row < 0 || row >= GridH) return std::nullopt;
    return Cell::Decode(std::string_view(Grid).substr((row * GridW + column) * CellBytes));
}

void ApplySwn(StormWarning warning) {
    ClampTypes(warning.threats);
    if (warning.threats.empty()) warning.portId.clear();
    // The server's warning is kept apart and merged at once by a forced look.
    if (LocalSwn) {
        watch.fromServer = std::move(warning);
        PierTick(true);
        return;
    }
    // Without a watch of its own the client shows the server's warning as it stands.
    SafeHs = warning.safeHs;
    SwnPort = std::move(warning.portId);
    Threats = std::move(warning.threats);
    ++SwnVer;
}

void ClearSwn() {
    if (LocalSwn) {
        // With nothing to clear, no look is needed and no counter rises.
        if (watch.fromServer.portId.empty() && watch.fromServer.threats.empty()) return;
        watch.fromServer = {};
        PierTick(true);
        return;
    }
    if (SwnPort.empty() && Threats.empty()) return;
    SwnPort.clear();
    Threats.clear();
    ++SwnVer;
}

void PierTick(bool force) {
    constexpr double LookEverySeconds = 1;
    const double now = RealClock->Seconds();
    if (!LocalSwn || (!force && stVer == watch.seenStVer && now < watch.nextLook)) return;
    // A forced look also puts off the next timed one by a second.
    watch.nextLook = now + LookEverySeconds;
    watch.seenStVer = stVer;
    const std::optional<Berth> berth = PlayerBerth();
    // Without a berth an empty warning is published, which clears the threats on show.
    Publish(berth ? WarningFor(*berth) : StormWarning{});
}

std::string Compass(float degrees) {
    return GeoMath::CompassPoint(degrees);
}

}  // namespace Korvane::WeatherNet
