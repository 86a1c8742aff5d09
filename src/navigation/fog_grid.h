// Which parts of the world one captain has seen, in cells about 50 map units across.
#pragma once

#include "core/vector.h"

#include <string>
#include <string_view>

namespace Korvane {

class FogGrid {
public:
    static constexpr int W = 800;
    static constexpr int H = 378;
    static constexpr int Bytes = W * H / 8;

    // Columns wrap; rows start in the south and are clamped.
    static int Ix(float x);
    static int Iy(float y);

    bool Seen(Vec2 point) const { return CellSeen(Ix(point.x), Iy(point.y)); }
    bool CellSeen(int column, int row) const {
        const int cell = column + W * row;
        return (bits[cell / 8] >> (cell % 8) & 1) != 0;
    }

    // Uncovers a disc, and says whether any of it was new.
    bool Reveal(Vec2 center, float radius);

    // A bit to a cell, row by row, the least significant first.
    const std::string& Pack() const { return bits; }
    // Cells for which there is no byte are unseen, and bytes to spare are ignored.
    static FogGrid Unpack(std::string_view bitset);

    // The bitset as the server sends it: deflated, in Base64. Decode throws ParseError.
    std::string Encode() const;
    static FogGrid Decode(std::string_view text);

private:
    std::string bits = std::string(Bytes, '\0');
};

}  // namespace Korvane
