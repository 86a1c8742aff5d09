// Small pictures that are computed, not packaged.
#pragma once

#include "core/vector.h"
#include "engine/render/texture.h"

#include <utility>

namespace Korvane {

// A square texture whose pixels are `paint(offset)`, the offset being in pixels from its middle.
template <class Painter>
TexturePtr PaintedSquare(int side, Painter paint) {
    Image image(side, side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            image.Set(column, row, paint(Vec2(column, row) - (side - 1) / 2.0f));
        }
    }
    return Texture::Create(std::move(image));
}

// A dot with a rim, as buoys and routes have.
inline TexturePtr PaintedDot(float radius, Color fill, Color rim) {
    constexpr int Side = 32;
    constexpr float RimRadius = 14;
    return PaintedSquare(Side, [&](Vec2 offset) {
        if (Length(offset) < radius) return fill;
        return Length(offset) < RimRadius ? rim : Colors::Clear;
    });
}

}  // namespace Korvane
