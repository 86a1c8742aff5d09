/*
 * Marks map cells as seen in a fixed-length bitset and converts that bitset to text and back.
 * Points reach the bits through Ix and Iy, whose results are in range for any cell lookup. Decode
 * undoes Encode, with Unpack restoring the fixed length.
 */
#include "navigation/fog_grid.h"

#include "core/base64.h"
#include "core/deflate.h"
#include "model/geo_math.h"

namespace Korvane {
namespace {

constexpr float CellWidth = GeoMath::WorldWidth / FogGrid::W;
constexpr float CellHeight = GeoMath::WorldHeight / FogGrid::H;
constexpr int SmallestOutput = 9;

}  // namespace

// A point just west of x = 0 floors to column -1, which wraps to 799.
int FogGrid::Ix(float x) {
    return FloorMod(FloorToInt(x / CellWidth), W);
}

int FogGrid::Iy(float y) {
    return Clamp(FloorToInt(y / GeoMath::WorldHeight * H), 0, H - 1);
}

bool FogGrid::Reveal(Vec2 center, float radius) {
    const Vec2i middle(Ix(center.x), Iy(center.y));
    const int columns = CeilToInt(radius / CellWidth);
    const int rows = CeilToInt(radius / CellHeight);
    bool changed = false;
    for (int row = Max(middle.y - rows, 0); row <= Min(middle.y + rows, H - 1); ++row) {
        for (int step = -columns; step <= columns; ++step) {
            // Distance runs from the middle cell, not from the exact point, so even a zero radius
            // uncovers one cell.
            const Vec2 offset(step * CellWidth, (row - middle.y) * CellHeight);
            const int column = FloorMod(middle.x + step, W);
            if (LengthSquared(offset) > Square(radius) || CellSeen(column, row)) continue;
            const int cell = column + W * row;
            // Column 10 of row 0 is bit 2 of byte 1.
            bits[cell / 8] |= static_cast<char>(1 << (cell % 8));
            changed = true;
        }
    }
    return changed;
}

FogGrid FogGrid::Unpack(std::string_view bitset) {
    FogGrid grid;
    bitset.copy(grid.bits.data(), Bytes);
    return grid;
}

std::string FogGrid::Encode() const {
    return ToBase64(Deflate(bits, SmallestOutput));
}

FogGrid FogGrid::Decode(std::string_view text) {
    return Unpack(InflateUpTo(FromBase64(text), Bytes));
}

}  // namespace Korvane
