// A picture of a port seen from the water, painted in code: sky and sun, two ranges of hills, the
// sea, a stone quay, two rows of houses in the culture's manner, its landmark, trees and ships
// under sail. The same culture and kind of port always give the same picture.
#pragma once

#include "core/color.h"
#include "engine/assets/image.h"
#include "engine/render/fwd.h"

#include <cstdint>
#include <string_view>

namespace Korvane {
struct PortData;
}

namespace Korvane::PortArt {

inline constexpr int W = 960, H = 480;
inline constexpr int QuayTop = 172;  // where the water ends and the hills begin

// 0..255 a channel, opaque.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// The canvas of one picture, row 0 at the bottom. Every shape is clipped to it.
class Canvas {
public:
    Canvas();

    void Set(int x, int y, Rgb c);
    // x0 <= x < x1, y0 <= y < y1.
    void Rect(float x0, float y0, float x1, float y1, Rgb c);
    // Edges included; a sliver of no area draws nothing.
    void Tri(float ax, float ay, float bx, float by, float cx, float cy, Rgb c);
    // `upperOnly` leaves out the rows below the centre.
    void Ellipse(float cx, float cy, float rx, float ry, Rgb c, bool upperOnly);
    // A grid of panes 4 wide and 6 high over a wall.
    void Windows(float x0, float y0, float x1, float y1, Rgb c);

    Rgb At(int x, int y) const;
    Image ToImage() const;

private:
    Image image_;
};

Rgb Lerp(Rgb a, Rgb b, float t);
// Towards the pale blue of distance.
Rgb Haze(Rgb c, float h);

// The picture of a culture's port of that kind: "village", "city" or "capital"; any other is
// painted as a city with four ships.
Image Paint(std::string_view culture, std::string_view type);
// "village", "city" or "capital", as the port's tier grades it.
std::string_view TypeOf(const PortData& port);
// The same, kept for the run.
TexturePtr Get(std::string_view culture, std::string_view type);
// Covers the area with the picture, cropped to fill it.
void Draw(std::string_view culture, std::string_view type, float x, float y, float w, float h);

}  // namespace Korvane::PortArt
