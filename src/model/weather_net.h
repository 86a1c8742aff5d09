// The client's store of the weather that the server sends: the weather at the fleet, the storms on
// the map, a window of the cloud grid, and the storms that threaten the port where the fleet lies.
//
// Main thread only. Figures out of range are brought into it, and data that cannot be used leaves
// the store as it was. Readers notice changes by the version counters.
#pragma once

#include "core/clock.h"
#include "core/hook.h"
#include "core/vector.h"
#include "model/storm.h"
#include "model/weather_grid.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::WeatherNet {

// Forgets everything that a server has sent.
void Reset();

// What the store asks of the world above it.

inline const Clock* RealClock = &Clock::System();

struct Berth {
    std::string portId;
    Vec2 dock{0, 0};
    float fleetCapacityHs = 0;  // the waves that the fleet's weakest ship can take
};

constexpr float SafeShareOfCapacity = 0.85f;

// None at sea, without a player, or while the link ignores weather.
inline Hook<std::optional<Berth>()> PlayerBerth;
inline Hook<std::optional<Vec2>()> PlayerPosition;
inline Hook<std::string(Vec2)> NearestPort;

// The weather at the fleet ("wl").

enum Flag {
    InStorm = 1 << 0,
    Snowing = 1 << 1,
    CanHeaveTo = 1 << 2,
    HoveTo = 1 << 3,
    Aground = 1 << 4,
    StormSails = 1 << 5,
    TooRough = 1 << 6,  // more than the fleet can take
};

inline bool HaveWl = false;
inline float Cloud = 0;  // 0..1, as are the next two
inline float Rain = 0;
inline float Vis = 1;
inline float Hs = 0;  // wave height in metres
inline float WFrom = 0;
inline float WStr = 0;
inline float TempC = 0;
inline float HPa = 0;
inline float R = 0;  // waves as a share of what the weakest ship can take
inline int Flags = 0;
inline int Mode = 0;
inline int Rule = 0;        // the storm order: 0 by class, 1 heave to, 2 push through
inline float WlTime = -1;   // real time at which the line came
inline float WlSafeHs = 0;  // 0 when the server gave none

// In the units of the variables above.
struct LocalWeather {
    float cloud = 0;
    float rain = 0;
    float visibility = 1;
    float waveHeight = 0;
    float windFrom = 0;
    float windStrength = 0;
    int flags = 0;
    int mode = 0;
    int rule = 0;
    float waveRatio = 0;
    float tempC = 15;
    float hPa = 1013;
    float safeWaveHeight = 0;
};

void ApplyWl(const LocalWeather& weather);
inline bool Snow() {
    return (Flags & Snowing) != 0;
}

// The storms on the map ("st").

constexpr std::array<std::string_view, 4> TypeNames{"Gale", "Storm", "Storm", "Hurricane"};
constexpr int MaxStorms = 16;
inline std::vector<StormIcon> Storms;
inline int stVer = 0;

// Keeps the first `MaxStorms`.
void ApplySt(std::vector<StormIcon> storms);

// The cloud grid: one block round the player ("wx"), or a window on tiles of the world ("wxt").

inline bool TilesOn = true;
inline bool HaveTiles = false;
inline std::optional<std::int64_t> TileStep;
inline std::string Grid;  // rows of `GridW` cells; empty when there is none
inline int GridI0 = 0;    // the world's column and row of its first cell
inline int GridJ0 = 0;
inline int GridW = 0;
inline int GridH = 0;
inline int GridVer = 0;

// The fleet's own cell. It stands in for the "wl" line until one comes.
inline bool CellOk = false;
inline float CellCloud = 0;
inline float CellRain = 0;
inline float CellTempC = 0;
inline bool CellSnow = false;

struct Block {
    int firstColumn = 0;
    int firstRow = 0;
    int width = 0;
    int height = 0;
    std::string deflatedCells;  // never inflated beyond the stated size
};

struct Tile {
    int column = 0;
    int row = 0;
    std::string cells;
};

// A block is ignored once tiles have come. A tile that is short or off the map is skipped.
void ApplyWx(const Block& block);
void ApplyWxt(std::int64_t step, const std::vector<Tile>& tiles);
// Call every frame with the dock or the fleet's position, whether or not weather is drawn.
void RefreshWindow(Vec2 position);
// None outside the grid.
std::optional<WeatherGrid::Cell> CellAt(Vec2 position);

// The storm watch in port, and the server's own warnings ("swn").

inline bool LocalSwn = true;  // whether the client keeps a watch of its own
constexpr float WarnDays = 3;
inline std::string SwnPort;  // the port that `Threats` are for; empty when there are none
inline float SafeHs = 0;
inline std::vector<Threat> Threats;
inline int SwnVer = 0;

struct StormWarning {
    std::string portId;
    float safeHs = 0;
    std::vector<Threat> threats;
};

void ApplySwn(StormWarning warning);
void ClearSwn();
// Unless forced, it looks again only when the storms have changed or a second has passed.
void PierTick(bool force);
std::string Compass(float degrees);

}  // namespace Korvane::WeatherNet
