/*
 * Packs, unpacks and looks up the fine outline of the coast. Two parallel vectors hold it: the
 * grid index of a cell and, at the same place, its rows of bits. Add and Unpack both insist on
 * rising indices, because LandAt finds a cell by binary search.
 */
#include "navigation/coast_detail.h"

#include "core/bytes.h"
#include "core/deflate.h"

#include <algorithm>
#include <stdexcept>

namespace Korvane {
namespace {

constexpr std::size_t CellBytes = sizeof(std::int32_t) + sizeof(CoastDetail::Squares);
// Far more than the world's coasts need, to refuse a count that is nonsense.
constexpr std::size_t MostCells = WorldMap::CellCount / 4;

}  // namespace

CoastDetail CoastDetail::Unpack(std::string_view file) {
    // Inflates the count alone first, so that a nonsense count is refused before it sets the size
    // of the full unpacking and of the vectors.
    const std::string head = InflateUpTo(file, sizeof(std::uint32_t));
    const auto count = NumberAt<std::uint32_t>(head, 0);
    if (count > MostCells) throw ParseError("Too many cells of coast");
    const std::string bytes = Inflate(file, sizeof count + count * CellBytes);
    ByteReader reader(bytes);
    reader.Read<std::uint32_t>();
    CoastDetail detail;
    detail.indices.reserve(count);
    detail.squares.reserve(count);
    for (std::uint32_t cell = 0; cell < count; ++cell) {
        const auto index = reader.Read<std::int32_t>();
        if (index < 0 || index >= WorldMap::CellCount ||
            (!detail.indices.empty() && index <= detail.indices.back())) {
            throw ParseError("The cells of coast are out of order");
        }
        Squares rows;
        for (std::uint16_t& row : rows) {
            row = reader.Read<std::uint16_t>();
        }
        detail.indices.push_back(index);
        detail.squares.push_back(rows);
    }
    if (!reader.Rest().empty()) throw ParseError("The coast goes on after its last cell");
    return detail;
}

std::string CoastDetail::Pack() const {
    std::string bytes;
    AppendNumber<std::uint32_t>(bytes, static_cast<std::uint32_t>(indices.size()));
    for (std::size_t cell = 0; cell < indices.size(); ++cell) {
        AppendNumber<std::int32_t>(bytes, indices[cell]);
        for (const std::uint16_t row : squares[cell]) {
            AppendNumber<std::uint16_t>(bytes, row);
        }
    }
    return Deflate(bytes, 9);
}

void CoastDetail::Add(GridCell cell, const Squares& land) {
    const int index = WorldMap::IndexOf(cell);
    if (!indices.empty() && index <= indices.back()) {
        throw std::logic_error("Cells of coast must be added in order");
    }
    indices.push_back(index);
    squares.push_back(land);
}

std::optional<bool> CoastDetail::LandAt(Vec2 point) const {
    const GridCell cell = WorldMap::CellAt(point);
    const auto found = std::ranges::lower_bound(indices, WorldMap::IndexOf(cell));
    if (found == indices.end() || *found != WorldMap::IndexOf(cell)) {
        return std::nullopt;
    }
    // The offset from the cell's south-west corner: the centre is taken away and half a cell
    // added. Without the wrap, a point past the seam would lie a world's width from its cell.
    const Vec2 within =
        Vec2(WorldMap::WrapX(point.x), point.y) - WorldMap::CentreOf(cell) + WorldMap::Cell / 2;
    // Rounding can put a point on the cell's edge just outside it, and the clamp keeps row and
    // shift in range.
    const int column = std::clamp(static_cast<int>(within.x), 0, Side - 1);
    const int row = std::clamp(static_cast<int>(within.y), 0, Side - 1);
    // A point 1.7 units east and 2.2 north of the corner gives column 1 and row 2, so bit 1 of the
    // third row answers.
    return (squares[static_cast<std::size_t>(found - indices.begin())][row] >> column & 1) != 0;
}

}  // namespace Korvane
