// Where and when lightning flashes. It follows from the weather grid and the real time by hashes
// alone, so every player in a storm sees the same flashes without the server saying a word.
#pragma once

#include "core/vector.h"
#include "render/sky/thunder.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Korvane::Thunder {

// A column and a row of the weather grid.
using Cell = Vec2i;

// One of the many draws, 0 to 1, that a hash holds.
float U(std::uint32_t hash, int draw);

// Of the server's grid.
std::vector<Cell> StormCells();
// A storm over a point of the map, and two cells further off.
std::vector<Cell> TestCells(Vec2 point);
// A storm all round a point of the battle film.
std::vector<Cell> BattleField(Vec2 point);

// Flashes are decided twice a second.
std::int64_t SlotNow();

struct Flash {
    Vec2 point{0};  // on the viewer's side of the world's seam
    float distance = 0;
    std::uint32_t hash = 0;
};

struct FlashSearch {
    Vec2 viewer{0};
    float chance = 0;  // for a cell in a slot
    float scale = 1;   // of the map
    bool wraps = true;
};

// Of those in range.
std::optional<Flash> NearestFlash(std::span<const Cell> cells, std::int64_t slot,
                                  const FlashSearch& search);

}  // namespace Korvane::Thunder
