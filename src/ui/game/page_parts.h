// Laying out the page of a building's window: rows are cut off the body one by one, and filled with
// lines, buttons and tabs. Every size that is passed here is in FixK.
#pragma once

#include "core/format.h"
#include "ui/game/layout.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"
#include "ui/game/window.h"

namespace Korvane::GameUI {

inline constexpr float GapK = 1.6f;

inline constexpr Color StatusBlue{0.85f, 0.92f, 1};  // a page's line of figures
inline constexpr Color ProseBlue{0.85f, 0.9f, 1};
inline constexpr Color GoodGreen{0.5f, 1, 0.55f};
inline constexpr Color WantedGold{1, 0.85f, 0.4f};
inline constexpr Color SpentEdge{0.3f, 0.3f, 0.35f, 0.6f};  // of a card that offers nothing

// In pixels.
inline float Gap() {
    return GapK * FixK();
}

// Each gives the strip that it cuts off, and leaves in `area` what lies beyond the gap.
Rect CutTop(Rect& area, float height, float gap = GapK);
Rect CutBottom(Rect& area, float height, float gap = GapK);
Rect CutLeft(Rect& area, float width, float gap = GapK);
Rect CutRight(Rect& area, float width, float gap = GapK);
// Equal cells side by side.
std::vector<Rect> Across(const Rect& row, int count);

void Line(const Rect& area, std::string_view text, float size, const Color& color,
          Anchor anchor = Anchor::MiddleLeft);
void BoldLine(const Rect& area, std::string_view text, float size, const Color& color,
              Anchor anchor = Anchor::MiddleLeft);
// Wrapped, at the largest size from `size` down at which it fits.
void Paragraph(const Rect& area, std::string_view text, float size, const Color& color,
               Anchor anchor = Anchor::UpperLeft, bool bold = false);
bool Button(const Rect& area, std::string_view text, float size, const Color& color,
            bool enabled = true);

// What a tap on the tab already open does.
enum class OpenTabTap { Nothing, FirstPage };

// Cuts a row of tabs off the top. A tap on another tab selects it, on its first page.
void CutTabs(Rect& body, std::span<const std::string> names, int& selected,
             OpenTabTap openTab = OpenTabTap::Nothing);

// Calls `draw(cell, item)` for the items of a page. Pass a copy of a list that a tap may change.
template <class Items, class Draw>
void DrawPage(const Page& page, const Items& items, Draw draw) {
    for (int i = 0; i < Count(page.cells); ++i)
        draw(page.cells[i], items[page.first + i]);
}
// PagedCards for cards that need `minHeight` to show their text, and look empty above
// `maxHeight`; both in FixK.
Page CardPage(const Rect& area, int total, float minHeight, bool keepBarRoom = false,
              float maxHeight = Infinity);
// As many cells of one size, in FixK, as fit the area.
Page CellPage(const Rect& area, int total, float width, float height);

// The frame of a building's first page, whose back button closes it: "Market · Lisboa".
Rect BuildingFrame(std::string_view name, const PortData& port);

// Two warm cards: a picture beside its figures, and a description. They stand side by side, or on a
// portrait screen one above the other.
struct ShowcaseSizes {
    float leastTop;       // in portrait: the first card's height,
    float tallPicture;    // and the picture's side within it
    float pictureOfWide;  // in landscape: the picture's side, as a share of the card's width,
    float pictureOfHigh;  // and of its height
    float largestPicture;
};
struct Showcase {
    Rect picture;
    Rect figures;
    Rect description;
};
Showcase DrawShowcase(const Rect& area, const ShowcaseSizes& sizes);

}  // namespace Korvane::GameUI
