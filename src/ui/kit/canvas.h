// Painting icons and other pictures in code. A canvas has a size in pixels and coordinates of the
// painter's choice; it asks a function what lies at each point, and turns the rows the way a
// texture wants them. Keep the result in a static:
//
//     const TexturePtr& Lamp() {
//         static const TexturePtr icon = IconTexture(Canvas::TopDown(64).Finer(2).Shape(LampAt));
//         return icon;
//     }
//
// All but IconTexture may be used on any thread.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "engine/assets/image.h"
#include "engine/render/fwd.h"

#include <functional>

namespace Korvane {

class Canvas {
public:
    // The corners are the coordinates of the picture's outer edges.
    Canvas(int width, int height, Vec2 bottomLeft, Vec2 topRight);

    static Canvas TopDown(int side);   // pixels from the top left; the first is at (0.5, 0.5)
    static Canvas BottomUp(int side);  // pixels from the bottom left
    static Canvas Indexed(int side);   // the same, but the first pixel is at (0, 0)
    static Canvas Centered(int side);  // -1 to 1, y up
    static Canvas Unit(int width, int height);  // 0 to 1, y up
    static Canvas UnitTopDown(int side);        // 0 to 1, y down

    // The same coordinates on `factor` times as many pixels a side, for large screens.
    Canvas Finer(int factor) const;

    // How much of a pixel a shape covers whose edge is `distance` from its centre (see shapes.h).
    float Coverage(float distance) const;

    // Each pixel is the mean of `samples` x `samples` points in it. Clear pixels take on the colour
    // of what is near, so that filtering leaves no dark fringe.
    Image Paint(const std::function<Color(Vec2)>& colorAt, int samples = 3) const;

    // These three are white, to be tinted when drawn.
    Image Shape(const std::function<float(Vec2)>& distanceAt) const;
    Image Mask(const std::function<bool(Vec2)>& inside, int samples = 3) const;
    Image Alpha(const std::function<float(Vec2)>& alphaAt) const;

private:
    Vec2 PointAt(float column, float row) const;
    Color MeanAt(int column, int row, const std::function<Color(Vec2)>& colorAt, int samples) const;

    int width_;
    int height_;
    Vec2 origin_;
    Vec2 pixel_;  // its size in coordinates; y is negative where they run down
};

// Stays smooth however small it is drawn.
TexturePtr IconTexture(Image image);

}  // namespace Korvane
