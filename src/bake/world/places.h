// Places and lines on the map, as the hand-written tables give them.
#pragma once

#include "bake/recipe.h"
#include "core/vector.h"

namespace Korvane::Bake {

// "38.71 -9.14", latitude first, as a map point. Throws for anything else.
Vec2 ParsePlace(std::string_view text);

// Places with commas between them.
std::vector<Vec2> ParseLine(std::string_view text);

// Points along a line, its corners among them, no more than `spacing` apart.
std::vector<Vec2> PointsAlong(const std::vector<Vec2>& line, float spacing);

// A band of water or land drawn over the real coast.
struct Stroke {
    std::string name;
    float width = 0;
    std::vector<Vec2> line;
};

std::vector<Stroke> ReadStrokes(const Source& table);

}  // namespace Korvane::Bake
