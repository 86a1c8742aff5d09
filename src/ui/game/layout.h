// Arranging many things: rows of tabs, grids, pages, and views that scroll.
#pragma once

#include "core/rect.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::GameUI {

inline bool TabRowUi = true;  // tabs are sized by their labels, and take more rows if need be

// In FixK: the label of a tab, and the height of a tile with buttons.
inline constexpr float TabPx = 3.6f;
inline constexpr float TileH = 23;

// Draws tabs from the top of `body`, and gives the index of the one that was tapped, or -1.
// `usedHeight` includes a gap below them. `oldDp` sizes the labels only while TabRowUi is off.
int TabRow(const Rect& body, std::span<const std::string> names, int selected, float tabHeight,
           float oldDp, float& usedHeight);

// Cells that share the area's width, and its height too but for `maxHeight`.
std::vector<Rect> Grid(const Rect& area, int count, int columns, float gap, float maxHeight);

// Cells of a fixed size, whose columns are centred in the area.
std::vector<Rect> GridFixed(const Rect& area, int count, int columns, float gap, float cellWidth,
                            float cellHeight);

// The arrows that turn `page`, at the right end of `row`.
inline constexpr float PageBarW = 28;  // in FixK
void DrawPageBar(const Rect& row, int& page, int pages);

// The page `bPage` of a list: item `first + i` goes in `cells[i]`.
struct Page {
    int first = 0;
    std::vector<Rect> cells;
};

// These two draw the bar that turns the pages, if there are several.

// Four cards that fill the area, or fewer if they would be lower than `minHeight`; none higher
// than `maxHeight`. A list that grows as answers arrive keeps room for the bar, so that its cards
// stay put when the bar comes.
Page PagedCards(const Rect& area, int total, float gap, float minHeight = 0,
                bool keepBarRoom = false, float maxHeight = Infinity);
// As many cells of one size as fit. With `fillRow` the columns share out the width that a row of
// whole cells leaves over, which goes to their text: upright it is nearly a third of the screen.
Page PagedCells(const Rect& area, int total, float cellWidth, float cellHeight, float gap,
                bool fillRow = false);

// Moves `scroll`, from 0 to `most`, by the wheel and by a drag that began in `area`. The caller
// keeps `scroll` and `dragging`.
void DragScroll(const Rect& area, float& scroll, float most, bool& dragging,
                float pixelsPerNotch = 30);

// FixK, or less where a column that is `rows` of it high would not fit into `height` pixels.
float FittedK(float height, float rows);

}  // namespace Korvane::GameUI
