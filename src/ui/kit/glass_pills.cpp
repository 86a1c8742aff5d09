/*
 * Draws pill-shaped tabs and buttons and reports taps on them in the same call. TabRow breaks its
 * tabs into as many rows as their longest name needs, then hands each rectangle to Tab. It also
 * leaves those rectangles in LastTabRects, which each call clears first, so they describe the
 * latest row only.
 */
#include "core/lists.h"
#include "engine/gui/widgets.h"
#include "ui/kit/glass.h"

namespace Korvane::GlassUi {
namespace {

constexpr Color PillFill{0.10f, 0.20f, 0.30f, 0.85f};
constexpr Color PillOff{0.10f, 0.12f, 0.16f, 0.60f};

float WidestOf(std::span<const std::string> names, float px) {
    float widest = 0;
    for (const std::string& name : names)
        widest = Max(widest, Gui::TextSize(name, {.size = RoundToInt(px), .bold = true}).x);
    return widest;
}

}  // namespace

void DrawTab(const Rect& area, std::string_view text, bool selected, float px, bool on) {
    const Color rim = selected ? SelRim : Gold.WithAlpha(on ? 0.75f : 0.35f);
    Pill(area, selected ? TabSel : TabOff, rim, selected);
    Txt(area.Inset(0.22f * area.height, 0), text, px, selected ? Cream : Ice.Faded(on ? 1 : 0.45f),
        Anchor::MiddleCenter);
}

bool Tab(const Rect& area, std::string_view text, bool selected, float px, bool on) {
    DrawTab(area, text, selected, px, on);
    return Gui::Tapped(area, on);
}

bool PillBtn(const Rect& area, std::string_view text, float px, bool on,
             std::optional<Color> fill) {
    Pill(area, on ? fill.value_or(PillFill) : PillOff, Gold.WithAlpha(on ? 0.92f : 0.35f));
    Txt(area.Inset(0.3f * area.height, 0), text, px, on ? TitleGold : Colors::White.WithAlpha(0.4f),
        Anchor::MiddleCenter);
    return Gui::Tapped(area, on);
}

int TabRow(const Rect& area, std::span<const std::string> names, int selected, float tabHeight,
           float px, float& usedHeight) {
    LastTabRects.clear();
    usedHeight = 0;
    const int count = Count(names);
    if (count == 0) return -1;

    const float gap = 6 * Dp();
    const auto widthFor = [&](int columns) { return (area.width - gap * (columns - 1)) / columns; };
    // Half a tab height is slightly more than the 0.44 that DrawTab takes off as side padding.
    const float needed = tabHeight / 2 + WidestOf(names, px);
    int columns = count;
    // Adds rows until the widest name fits or one column is left. For 5 tabs in a width of 300
    // with a gap of 6 and 90 needed, 5 columns give 55.2, then 2 rows of 3 columns give 96, which
    // is enough.
    for (int rows = 2; columns > 1 && widthFor(columns) < needed; ++rows)
        columns = CeilDivide(count, rows);

    const float width = widthFor(columns);
    int tapped = -1;
    for (int index = 0; index < count; ++index) {
        // The reference is used up before the next tab is added, which could move the stored
        // rectangles.
        const Rect& tab = LastTabRects.emplace_back(area.x + (width + gap) * (index % columns),
                                                    area.y + (tabHeight + gap) * (index / columns),
                                                    width, tabHeight);
        // The loop goes on after a tap, since the remaining tabs must still be drawn.
        if (Tab(tab, names[index], index == selected, px)) tapped = index;
    }
    // The last row has no gap below it: 2 rows of height 30 with a gap of 6 use 66.
    usedHeight = CeilDivide(count, columns) * (tabHeight + gap) - gap;
    return tapped;
}

}  // namespace Korvane::GlassUi
