// The noise that clouds are cut from. Every function gives 0 to 1.
#pragma once

#include "core/vector.h"
#include "engine/assets/image.h"

namespace Korvane::WeatherView {

float Hash(int x, int y);

// Octaves of value noise, with features about a unit across; the second has rounded billows.
float CuFbm(Vec2 point, int octaves);
float CuBill(Vec2 point, int octaves);

// The cloud dome's pattern, which tiles. Red is round cells, green and blue are two soft fractals,
// and alpha is fine cells.
Image BuildCloudPattern();

}  // namespace Korvane::WeatherView
