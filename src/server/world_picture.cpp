/*
 * Shrinks the chart's grid to one byte for each square of cells, row by row, and adds the list of
 * ports. The bytes are 0 for deep water, 1 for shallow and 2 for land.
 */
#include "server/world_picture.h"

namespace Korvane::Server {

Wire::WorldPicture PictureOf(const Chart& chart) {
    constexpr int Width = WorldMap::GridW / CellsToPixel;
    // Rounded up, so the last row of pixels may cover fewer rows of cells; the loop over y stops
    // at the grid's edge for that reason.
    constexpr int Height = (WorldMap::GridH + CellsToPixel - 1) / CellsToPixel;
    Wire::WorldPicture picture{.width = Width,
                               .height = Height,
                               .scale = WorldMap::Cell * CellsToPixel,
                               .mask = std::string(static_cast<size_t>(Width * Height), '\0')};
    for (int py = 0; py < Height; ++py) {
        for (int px = 0; px < Width; ++px) {
            int cells = 0;
            int land = 0;
            bool shallow = false;
            for (int y = py * CellsToPixel; y < std::min((py + 1) * CellsToPixel, WorldMap::GridH);
                 ++y) {
                for (int x = px * CellsToPixel; x < (px + 1) * CellsToPixel; ++x) {
                    const CellClass kind = chart.grid.ClassOf({x, y});
                    ++cells;
                    // This relies on the order of CellClass, where the kinds after Shallow count
                    // as land.
                    land += kind > CellClass::Shallow;
                    shallow |= kind == CellClass::Shallow;
                }
            }
            // Exactly half is not enough: of 100 cells, 51 of land give 2, but 50 give 1.
            const char value = land * 2 > cells ? 2 : shallow || land > 0 ? 1 : 0;
            picture.mask[static_cast<size_t>(px + py * Width)] = value;
        }
    }
    for (const PortData& port : chart.ports.All()) {
        picture.ports.push_back(
            {port.id, port.name, port.Town(), std::string(PortTypeName(port.type)), port.owner});
    }
    return picture;
}

}  // namespace Korvane::Server
