// The Hub's small pictures, painted in code: portraits of captains, ships under sail and the tab
// icons. Each is made once for its key and kept for the run.
#pragma once

#include "core/color.h"
#include "engine/assets/image.h"
#include "engine/render/fwd.h"

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace Korvane::Hub {

// Whether a point of the unit square lies inside; y runs up, as a texture's rows do.
using Shape = std::function<bool(float x, float y)>;

Shape Circle(float cx, float cy, float r);
Shape Ell(float cx, float cy, float rx, float ry);
Shape Box(float x0, float y0, float x1, float y1);
// Corners as x0, y0, x1, y1, ...; inside by the even-odd rule.
Shape Poly(std::vector<float> points);
// Within `w` of the segment.
Shape Line(float x0, float y0, float x1, float y1, float w);

// A square picture whose pixels blend what is painted over them.
class Cv {
public:
    // `samples` along each side of a pixel.
    explicit Cv(int side, int samples = 2, bool circleMask = false);
    void Paint(const Shape& shape, const Color& color);
    Color At(int column, int row) const { return px[size_t(row * side + column)]; }
    Image Pixels() const;
    TexturePtr Done() const;

private:
    int side;
    int samples;
    bool circleMask;
    std::vector<Color> px;  // from the bottom row
};

TexturePtr Portrait(int seed, bool female);
TexturePtr ShipIcon(std::string_view cls, const Color& flag);
TexturePtr TabIcon(int index, bool active);

}  // namespace Korvane::Hub
