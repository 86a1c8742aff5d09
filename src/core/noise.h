// Smooth 2D gradient noise. Features are about one unit across, and it repeats every 256 units.
#pragma once

namespace Korvane {

// 0..1, and 0.5 at whole coordinates.
float PerlinNoise(float x, float y);

// Octaves of it, each twice as fine and half as strong as the last. 0..1.
float FractalNoise(float x, float y, int octaves);

}  // namespace Korvane
