/*
 * Lays out a building's page by slicing strips off a rectangle that shrinks with each call, so the
 * order of the calls fixes the layout. Rectangles are in pixels, which is why pixel lengths are
 * divided by k before they go to a Cut function. The tabs and the frame's back button also reset
 * the shared bPage, so that a page number does not carry over to another list.
 */
#include "ui/game/page_parts.h"

#include "model/port_data.h"
#include "ui/game/switches.h"

namespace Korvane::GameUI {
namespace {

constexpr float TabHeight = 7;

Showcase StackedShowcase(Rect area, const ShowcaseSizes& sizes) {
    const float k = FixK();
    const float side = Min(0.38f * area.width / k, sizes.tallPicture);
    // The card is as tall as its picture and two gaps, but at least leastTop and at most half the
    // area. With k 2, an area of 400 by 1000, tallPicture 40 and leastTop 30 it is 43.2 units, or
    // 86.4 pixels.
    const Rect top = CutTop(area, Min(area.height / k / 2, Max(sizes.leastTop, 2 * GapK + side)));
    CardBox(top, WarmBody(), WarmEdge());
    Rect figures = top.Inset(Gap());
    Rect picture = CutLeft(figures, Min(figures.height, 0.38f * top.width) / k);
    // The strip has the full height of the figures; this leaves a square at its top.
    picture.height = picture.width;
    return {picture, figures, area};
}

Showcase SideBySideShowcase(Rect area, const ShowcaseSizes& sizes) {
    const float k = FixK();
    // The gap comes off before the division, so the description gets twice the card's width: with
    // k 2, 303.2 pixels split into 100 and 200.
    const Rect left = CutLeft(area, (area.width - Gap()) / 3 / k);
    CardBox(left, WarmBody(), WarmEdge());
    const float side = Min(Min(sizes.pictureOfWide * left.width, sizes.pictureOfHigh * left.height),
                           sizes.largestPicture * k);
    Rect figures = left.Inset(Gap());
    // The strip spans the card's inside, so the figures end up below the picture and not beside
    // it.
    const Rect picture = Rect::Centered(CutTop(figures, side / k).Center(), side, side);
    return {picture, figures, area};
}

}  // namespace

Rect CutTop(Rect& area, float height, float gap) {
    const Rect strip{area.x, area.y, area.width, height * FixK()};
    area = Rect::FromEdges(area.x, strip.Bottom() + gap * FixK(), area.Right(), area.Bottom());
    return strip;
}

Rect CutBottom(Rect& area, float height, float gap) {
    const Rect strip{area.x, area.Bottom() - height * FixK(), area.width, height * FixK()};
    // The top edge stays put: with FixK 2, a height of 10 and a gap of 1.6, an area 100 pixels
    // high keeps 76.8.
    area.height -= (height + gap) * FixK();
    return strip;
}

Rect CutLeft(Rect& area, float width, float gap) {
    const Rect strip{area.x, area.y, width * FixK(), area.height};
    area = Rect::FromEdges(strip.Right() + gap * FixK(), area.y, area.Right(), area.Bottom());
    return strip;
}

Rect CutRight(Rect& area, float width, float gap) {
    const Rect strip{area.Right() - width * FixK(), area.y, width * FixK(), area.height};
    area.width -= (width + gap) * FixK();
    return strip;
}

std::vector<Rect> Across(const Rect& row, int count) {
    return Grid(row, count, count, Gap(), row.height);
}

void Line(const Rect& area, std::string_view text, float size, const Color& color, Anchor anchor) {
    Text(area, text, Units(size * FixK()), color, anchor);
}

void BoldLine(const Rect& area, std::string_view text, float size, const Color& color,
              Anchor anchor) {
    Text(area, text, Units(size * FixK()), color, anchor, true);
}

void Paragraph(const Rect& area, std::string_view text, float size, const Color& color,
               Anchor anchor, bool bold) {
    const float px = FitWrap(text, area.width, Max(area.height, 1), size * FixK(), bold);
    TextWrap(area, text, px, color, anchor, bold);
}

bool Button(const Rect& area, std::string_view text, float size, const Color& color, bool enabled) {
    return Btn(area, text, enabled, color, Units(size * FixK()));
}

void CutTabs(Rect& body, std::span<const std::string> names, int& selected, OpenTabTap openTab) {
    const float k = FixK();
    float used = 0;
    const int tapped = TabRow(body, names, selected, TabHeight * k, Units(TabPx * k), used);
    CutTop(body, used / k, 0);
    if (tapped >= 0 && (tapped != selected || openTab == OpenTabTap::FirstPage)) {
        selected = tapped;
        bPage = 0;
    }
}

Page CardPage(const Rect& area, int total, float minHeight, bool keepBarRoom, float maxHeight) {
    // An infinite maxHeight stays infinite when scaled, so the default sets no cap.
    return PagedCards(area, total, Gap(), CardFixUi ? minHeight * FixK() : 0, keepBarRoom,
                      maxHeight * FixK());
}

Page CellPage(const Rect& area, int total, float width, float height) {
    return PagedCells(area, total, width * FixK(), height * FixK(), Gap());
}

Rect BuildingFrame(std::string_view name, const PortData& port) {
    return FullScreen(Format("{0} · {1}", name, port.name), [] {
        bld = Bld::None;
        bPage = 0;
    });
}

Showcase DrawShowcase(const Rect& area, const ShowcaseSizes& sizes) {
    // Both layouts draw the first card themselves; the description's card is drawn here, before
    // its rectangle shrinks to the inside.
    Showcase parts = Landscape() ? SideBySideShowcase(area, sizes) : StackedShowcase(area, sizes);
    CardBox(parts.description, WarmBody(), WarmEdge());
    parts.description = parts.description.Inset(Gap());
    return parts;
}

}  // namespace Korvane::GameUI
