// The rings on which the deck view's water is laid out round the camera.
#pragma once

#include <vector>

namespace Korvane::SeaWaves {

inline int GridSeg = 256;  // segments to a ring

inline constexpr float GridS0 = 0.2f;  // the least spacing of rings
// Between these radii the spacing grows from a segment's length to 1 + GridGrow times that.
inline constexpr float GridR1 = 60;
inline constexpr float GridR2 = 400;
inline constexpr float GridGrow = 4;
inline constexpr float GridRMax = 4645;

struct PolarGrid {
    std::vector<float> radii;  // from 0
    int segments = 0;

    int VertexCount() const { return static_cast<int>(radii.size()) * segments; }
};

// GridSeg, within what can be drawn. Half of it on the software renderer, which shades the pixels
// along every edge twice.
int GridSegments();
// The spacing of the real grid's rings at a radius.
float GridStep(float radius);

// Fine enough to carry waves.
PolarGrid RealGrid();
// For a level sea.
PolarGrid FlatGrid();

}  // namespace Korvane::SeaWaves
