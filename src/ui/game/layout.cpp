/*
 * Works out rectangles for tabs, grids and pages, and handles the input that turns or scrolls
 * them. The grids all come from Cells, which steps one first cell across and down. PagedCards and
 * PagedCells choose how many cells make a full page and leave the rest to TurnTo, which limits the
 * shared `bPage`, cuts the cells to the items left and draws the bar. Scroll positions, in
 * contrast, belong to the caller. Drawing and input happen in the same call, so call these once a
 * frame for what is shown.
 */
#include "ui/game/layout.h"

#include "core/format.h"
#include "core/lists.h"
#include "engine/input/input.h"
#include "ui/game/icons.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/kit/glass.h"
#include "ui/kit/hud_style.h"

namespace Korvane::GameUI {
namespace {

// Of each of `count` things that share `length` with gaps between them.
float Share(float length, int count, float gap) {
    // For 100 pixels, 3 things and a gap of 5 this is (100 - 10) / 3 = 30. `count` must not be 0.
    return (length - gap * (count - 1)) / count;
}

std::vector<Rect> Cells(const Rect& first, int count, int columns, float gap) {
    std::vector<Rect> cells;
    for (int i = 0; i < count; ++i) {
        cells.push_back(
            first.Moved((first.width + gap) * (i % columns), (first.height + gap) * (i / columns)));
    }
    return cells;
}

int TabColumns(std::span<const std::string> names, float width, float gap, float px) {
    if (!TabRowUi) return Count(names);
    float widest = 0;
    for (const std::string& name : names)
        widest = Max(widest, TextWidth(name, px, true));
    // Adds rows until the widest label fits with a gap to spare. Seven names try 7, 4, 3, 2 and
    // then 1 column; a single column is taken whatever its width, which ends the loop.
    for (int rows = 1;; ++rows) {
        const int columns = CeilDivide(Count(names), rows);
        if (columns < 2 || Share(width, columns, gap) >= widest + gap) return columns;
    }
}

float PageBarHeight() {
    return 6 * FixK();
}

void PageButton(const Rect& area, const TexturePtr& arrow, int step, int& page, int pages) {
    // Asked again after the button, because a tap changes `page`: the arrow then dims in the same
    // frame if it has reached the end.
    const auto leadsSomewhere = [&] { return page + step >= 0 && page + step < pages; };
    if (Btn(area, "", leadsSomewhere(), mBlue)) page += step;
    DrawIcon(arrow, area, 0.8f * area.height, leadsSomewhere() ? 1 : 0.35f);
}

// `cells` are those of a full page.
Page TurnTo(const Rect& area, int total, std::vector<Rect> cells) {
    const int perPage = Count(cells);
    const int pages = Max(CeilDivide(total, perPage), 1);
    // The list may have shrunk, or another one may have left a higher page behind.
    bPage = Clamp(bPage, 0, pages - 1);
    // Taken before the bar is drawn, so a tap on an arrow changes the items from the next call on.
    // With 9 items and 4 a page, page 2 starts at item 8 and keeps one cell; an empty list keeps
    // none.
    const int first = bPage * perPage;
    cells.resize(Clamp(total - first, 0, perPage));
    const Rect bar{area.x, area.Bottom() - PageBarHeight(), area.width, PageBarHeight()};
    if (pages > 1) DrawPageBar(bar, bPage, pages);
    return {first, std::move(cells)};
}

}  // namespace

int TabRow(const Rect& body, std::span<const std::string> names, int selected, float tabHeight,
           float oldDp, float& usedHeight) {
    usedHeight = 0;
    // No names would mean no columns, and the row count below divides by them.
    if (names.empty()) return -1;

    const float gap = 1.6f * FixK();
    const float px = TabPx * FixK();
    const int columns = TabColumns(names, body.width, gap, px);
    const auto cells = Cells({body.x, body.y, Share(body.width, columns, gap), tabHeight},
                             Count(names), columns, gap);
    usedHeight = CeilDivide(Count(names), columns) * (tabHeight + gap);

    int tapped = -1;
    for (int i = 0; i < Count(names); ++i) {
        if (HudStyle::Glass) {
            GlassUi::DrawTab(cells[i], names[i], i == selected, px);
            if (HitRect(cells[i])) tapped = i;
        } else if (Btn(cells[i], names[i], true, i == selected ? mGold : mBlue,
                       TabRowUi ? Units(px) : oldDp)) {
            tapped = i;
        }
    }
    return tapped;
}

std::vector<Rect> Grid(const Rect& area, int count, int columns, float gap, float maxHeight) {
    // At least one row is assumed, so that a count of 0 does not divide by zero.
    const float height =
        Min(Share(area.height, Max(CeilDivide(count, columns), 1), gap), maxHeight);
    return Cells({area.x, area.y, Share(area.width, columns, gap), height}, count, columns, gap);
}

std::vector<Rect> GridFixed(const Rect& area, int count, int columns, float gap, float cellWidth,
                            float cellHeight) {
    // Cells too wide for the area start at its left edge and run over on the right.
    const float spare = Max(area.width - columns * cellWidth - (columns - 1) * gap, 0);
    return Cells({area.x + spare / 2, area.y, cellWidth, cellHeight}, count, columns, gap);
}

void DrawPageBar(const Rect& row, int& page, int pages) {
    const float k = FixK();
    // `fromRight` is the distance from the row's right end to the slot's left side, so the slots
    // lie at 28 to 18, 18 to 10 and 10 to 0.
    const auto slot = [&](float fromRight, float width) {
        return Rect{row.Right() - fromRight * k, row.y, width * k, row.height};
    };
    PageButton(slot(PageBarW, 10), tLeft(), -1, page, pages);
    PageButton(slot(10, 10), tRight(), +1, page, pages);
    Text(slot(18, 8), Format("{0}/{1}", page + 1, pages), Units(3.6f * k), Colors::White);
}

Page PagedCards(const Rect& area, int total, float gap, float minHeight, bool keepBarRoom,
                float maxHeight) {
    const int columns = Landscape() ? 2 : 1;
    const float aboveBar = area.height - PageBarHeight() - gap;
    int rows = 4 / columns;
    // With 100 pixels, a gap of 4 and a least height of 30, four rows give 22 and three give 30.7,
    // so three stay. A last single row may still be lower.
    while (minHeight > 0 && rows > 1 && Share(aboveBar, rows, gap) < minHeight)
        --rows;

    const int perPage = rows * columns;
    const bool bar = keepBarRoom || total > perPage;
    const Rect cards{area.x, area.y, area.width, bar ? aboveBar : area.height};
    // The grid is made for a full page, so the cards of a short last page keep their size.
    return TurnTo(area, total, Grid(cards, perPage, columns, gap, Max(maxHeight, minHeight)));
}

Page PagedCells(const Rect& area, int total, float cellWidth, float cellHeight, float gap,
                bool fillRow) {
    const float k = FixK();
    const float aboveBar = area.height - PageBarHeight();
    const float fitted = Min(cellWidth, Max(area.width, 8 * k));
    const float height = Min(cellHeight, Max(aboveBar, 5 * k));
    // The gap is added on both sides because n cells have only n - 1 gaps: 100 pixels hold (100 +
    // 4) / (30 + 4), so 3 cells of 30.
    const int columns = Max(FloorToInt((area.width + gap) / (fitted + gap)), 1);
    const int rows = Max(FloorToInt((aboveBar + gap) / (height + gap)), 1);
    const float width =
        fillRow ? Max(fitted, (area.width - (columns - 1) * gap) / columns) : fitted;
    return TurnTo(area, total, GridFixed(area, columns * rows, columns, gap, width, height));
}

void DragScroll(const Rect& area, float& scroll, float most, bool& dragging, float pixelsPerNotch) {
    const auto pointers = Input::Touches().empty() ? Input::Pointers() : Input::Touches();
    if (pointers.empty()) {
        dragging = false;
    } else {
        const Pointer& first = pointers.front();
        // Decided only when the press begins, so a drag goes on outside the area, and one begun
        // elsewhere does not scroll when it enters.
        if (first.began) dragging = area.Contains(G(first.start));
        if (dragging) scroll += first.delta.y;
    }
    if (PointerOver(area)) scroll -= pixelsPerNotch * Input::Wheel() / Input::WheelPerNotch;
    // `most` is negative when the content is shorter than the view; the scroll then stays at 0.
    scroll = Clamp(scroll, 0, Max(most, 0));
}

float FittedK(float height, float rows) {
    return Min(FixK(), height / rows);
}

}  // namespace Korvane::GameUI
