/*
 * Lays out cards in a grid at the largest text that fits the body, and scrolls them when none
 * does. DrawFlowCards asks the builder for the cards, finds a fit through Search or takes the one
 * kept in `flowFit`, places the cards with FlowGrid and draws those in view. Measuring and drawing
 * share ItemHeight and SpaceAfter, so a new kind of item needs both its height and its drawing.
 * The fits and the scroll position outlast the call, while the cards are built anew each time.
 */
#include "ui/game/flow_cards.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/gui/scopes.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "map/fleets/fleet_names.h"
#include "model/access.h"
#include "ui/game/layout.h"
#include "ui/game/names.h"
#include "ui/game/palette.h"
#include "ui/game/pointer.h"
#include "ui/game/text.h"
#include "ui/game/widgets.h"

#include <optional>
#include <unordered_map>

namespace Korvane::GameUI {
namespace {

using Cards = std::vector<FCard>;

// In FixK.
constexpr float LargestText = 3.5f;
constexpr float TextStep = 0.2f;
constexpr float CardGap = 1.6f;  // between cards, and inside their edges
constexpr float TitleHeight = 6;
constexpr float ScrollBarWidth = 1.8f;

constexpr size_t MostChoicesKept = 64;
// Cards left undrawn for longer than this start again from the top.
constexpr int FramesToForgetScroll = 2;
constexpr Color Track{0, 0, 0, 0.55f};
constexpr Color Thumb{1, 0.85f, 0.4f, 0.85f};

// A fit found by Search: how far the builder trims its content, the text size in pixels, with FixK
// already applied, and the number of columns.
struct Choice {
    int trim = 0;
    float px = 0;
    int columns = 1;
};

std::unordered_map<std::uint32_t, Choice> flowFit;

struct {
    float scroll = 0;
    bool dragging = false;
    int screen = -1;
    int frame = -99;  // in which it was last drawn
} flow;

// ---- One card ----

float LineGap(float px) {
    return 0.55f * px;
}

float ItemHeight(const FItem& item, float width, float px) {
    const float k = FixK();
    switch (item.kind) {
        case FItem::Kind::Paragraph: return WrapH(item.text, width, px, item.bold);
        // Follows the text but stays between 5.5k and 8k. With k at 10, text of 30 gives 66
        // pixels, while text of 20 would give 44 and is raised to 55.
        case FItem::Kind::Buttons: return Clamp(2.2f * px, 5.5f * k, 8 * k);
        case FItem::Kind::Bar: return Max(2 * U(), 0.7f * px);
        case FItem::Kind::Nation: return Max(1.9f * px, 4.5f * k);
        case FItem::Kind::Gap: break;
    }
    // A gap has no height of its own; its whole extent comes from SpaceAfter.
    return 0;
}

float SpaceAfter(const FItem& item, float px) {
    if (item.kind == FItem::Kind::Gap) return item.amount * LineGap(px);
    return (item.kind == FItem::Kind::Buttons ? 0.8f : 0.6f) * LineGap(px);
}

float CardHeight(const FCard& card, float width, float px) {
    // DrawCard uses these two gaps as half above the title, 0.6 below it and 0.9 left under the
    // last item. The items' width, less one gap on either side, must equal the title's width
    // there, or paragraphs would wrap differently from how they were measured.
    const float margins = 2 * CardGap * FixK();
    float height = margins + TitleHeight * FixK();
    for (const FItem& item : card.items) {
        height += ItemHeight(item, width - margins, px) + SpaceAfter(item, px);
    }
    return height;
}

void DrawBar(const Rect& area, float share, const Color& color) {
    Fill(area, Track);
    Fill(area.Portion(0, 0, Clamp01(share), 1), color);
}

void DrawNation(const Rect& row, const FItem& item, float px) {
    const float k = FixK();
    const float gap = LineGap(px);
    const Rect chip{row.x, row.y + 0.1f * row.height, 1.2f * row.height, 0.8f * row.height};
    const Rect name{chip.Right() + gap, row.y, Min(0.34f * row.width, 24 * k), row.height};
    const float percentWidth = Min(0.22f * row.width, 14 * k);
    const Rect percent{row.Right() - percentWidth, row.y, percentWidth, row.height};
    // Fills what lies between the name and the percentage, half a gap from each, and keeps at
    // least 2k on a narrow card.
    const Rect bar{name.Right() + gap / 2, row.y + 0.3f * row.height,
                   Max(percent.x - name.Right() - gap, 2 * k), 0.4f * row.height};

    const TexturePtr flag = FleetLabels::FlagTex(item.text);
    const Color culture = Access::CultureColor(item.text);
    // Without a flag the chip is filled with the culture's own colour instead of white.
    PdChip(chip, flag ? Colors::White : culture, flag);
    Text(name, PdCulName(item.text), Units(px), Colors::White, Anchor::MiddleLeft);
    // A nation's amount is a percentage, unlike a bar's share: 45 is printed as 45.0% and fills
    // 0.45 of the bar.
    DrawBar(bar, item.amount / 100, culture);
    Text(percent, Format("{0:0.0}%", item.amount), Units(px), pGold, Anchor::MiddleRight, true);
}

void DrawButtons(const Rect& row, const FItem& item, float px, int& tapped) {
    const int count = Count(item.buttons);
    // At least one column, even for an empty list of buttons.
    const auto cells = Grid(row, count, Max(count, 1), 1.2f * FixK(), row.height);
    for (int i = 0; i < count; ++i) {
        const FButton& button = item.buttons[i];
        if (Btn(cells[i], button.label, button.enabled, button.color,
                Units(Min(px, 3.6f * FixK())))) {
            // Buttons are told apart by position: a row with id 40 and three buttons reports 40,
            // 41 or 42. Ids of other rows must keep clear of that range, and of -1, which means no
            // tap.
            tapped = item.id + i;
        }
    }
}

void DrawCard(const Rect& area, const FCard& card, float px, int& tapped) {
    const float k = FixK();
    const float gap = CardGap * k;
    const Rect title{area.x + gap, area.y + gap / 2, area.width - 2 * gap, TitleHeight * k};
    CardBox(area, WarmBody(), WarmEdge());
    Text(title, card.title, Units(4.1f * k), pGold, Anchor::MiddleLeft, true);
    Fill({title.x, title.Bottom(), title.width, Max(U(), 1)}, {0.90f, 0.74f, 0.36f, 0.60f});

    float y = title.Bottom() + 0.6f * gap;
    for (const FItem& item : card.items) {
        const Rect row{title.x, y, title.width, ItemHeight(item, title.width, px)};
        switch (item.kind) {
            case FItem::Kind::Paragraph:
                TextWrap(row, item.text, px, item.color, Anchor::UpperLeft, item.bold);
                break;
            case FItem::Kind::Buttons: DrawButtons(row, item, px, tapped); break;
            case FItem::Kind::Bar: DrawBar(row, item.amount, item.color); break;
            case FItem::Kind::Nation: DrawNation(row, item, px); break;
            case FItem::Kind::Gap: break;
        }
        y = row.Bottom() + SpaceAfter(item, px);
    }
}

// ---- The grid ----

// Where the cards go, from (0, 0). Those of a row are all as high as its highest.
std::vector<Rect> FlowGrid(const Cards& cards, float width, int columns, float px) {
    const float gap = CardGap * FixK();
    // Needs at least one column, as it divides by the number and the loop below steps by it. A
    // width of 100 with gaps of 2 and three columns gives cards of 32.
    const float cardWidth = (width - gap * (columns - 1)) / columns;
    std::vector<Rect> places;
    float y = 0;
    for (int first = 0; first < Count(cards); first += columns) {
        // The last row may be short; its cards keep the common width. Five cards in two columns
        // make rows of 2, 2 and 1.
        const int inRow = Min(columns, Count(cards) - first);
        float height = 0;
        for (int i = 0; i < inRow; ++i) {
            height = Max(height, CardHeight(cards[first + i], cardWidth, px));
        }
        for (int i = 0; i < inRow; ++i)
            places.push_back({i * (cardWidth + gap), y, cardWidth, height});
        y += height + gap;
    }
    return places;
}

// The last card will do, since cards of a row share one height and rows run downward; the gap
// after the last row isn't counted.
float HeightOf(const std::vector<Rect>& places) {
    return places.empty() ? 0 : places.back().Bottom();
}

// The column counts to try, in order of preference. A body no wider than high gets one column; a
// wide one puts up to three cards side by side, and with five tries 5 columns, then 2.
std::vector<int> FlowColsFor(const Cards& cards, const Rect& body) {
    if (body.width <= body.height) return {1};
    if (Count(cards) > 3) return {Count(cards), 2};
    return {Max(Count(cards), 1)};
}

// The largest text from `largest` down to `smallest`, both in FixK, at which the cards fit.
std::optional<Choice> LargestThatFits(const Cards& cards, int trim, const Rect& body, float largest,
                                      float smallest) {
    // The small tolerance keeps rounding in the repeated subtraction from skipping the last size.
    for (float scale = largest; scale >= smallest - 0.001f; scale -= TextStep) {
        const float px = scale * FixK();
        // Every column count is tried before the text shrinks, so larger text wins over the
        // preferred arrangement.
        for (const int columns : FlowColsFor(cards, body)) {
            if (HeightOf(FlowGrid(cards, body.width, columns, px)) <= body.height) {
                return Choice{trim, px, columns};
            }
        }
    }
    return std::nullopt;
}

Choice Search(const Rect& body, const FlowBuilder& build, int trimMax, float prefMin) {
    // Content is trimmed before text goes below prefMin. With prefMin 2.7 and trimMax 2, sizes 3.5
    // to 2.7 are tried at trims 0, 1 and 2; after that, sizes from 2.5 down are tried at trim 2
    // alone.
    for (int trim = 0; trim <= trimMax; ++trim) {
        if (const auto found = LargestThatFits(build(trim), trim, body, LargestText, prefMin)) {
            return *found;
        }
    }
    // If nothing fits, the most trimmed cards at the smallest text are used and will scroll. The
    // columns are counted from the untrimmed cards, which is why DrawFlowCards clamps them.
    return LargestThatFits(build(trimMax), trimMax, body, prefMin - TextStep, FlowSmallestText)
        .value_or(Choice{trimMax, FlowSmallestText * FixK(), FlowColsFor(build(0), body).back()});
}

std::uint32_t FlowKey(const Cards& cards, int screenId) {
    auto key = static_cast<std::uint32_t>(screenId);
    for (const FCard& card : cards)
        key = key * 31 + card.Sig();
    // The two sides weigh differently, so turning the screen changes the key: 1080x2400 adds 9960,
    // 2400x1080 adds 17880.
    return key * 31 + 7 * Screen::Width() + Screen::Height();
}

// ---- Scrolling ----

void Scroll(const Rect& body, int screenId, float most) {
    // There is one scroll state for all screens, so another screenId, or a pause in drawing,
    // resets the position and any drag.
    if (screenId != flow.screen || Time::FrameCount() - flow.frame > FramesToForgetScroll) {
        flow = {.screen = screenId};
    }
    flow.frame = Time::FrameCount();
    DragScroll(body, flow.scroll, most, flow.dragging);
}

void DrawScrollBar(const Rect& body, float contentHeight) {
    const float k = FixK();
    const float width = ScrollBarWidth * k;
    const float most = contentHeight - body.height;
    const Rect track{body.Right() - 0.6f * width, body.y, 0.45f * width, body.height};
    // The thumb's share of the track is the body's share of the content: a body of 600 over
    // content of 1200 gives 300. The lower limit keeps it visible on long content.
    const float thumbHeight = Max(TitleHeight * k, Square(body.height) / contentHeight);
    Fill(track, {0, 0, 0, 0.45f});
    // Divides by `most`, so this is for content higher than the body. In that example, a scroll of
    // 300 out of 600 puts the thumb 150 down.
    Fill({track.x, body.y + (body.height - thumbHeight) * flow.scroll / most, track.width,
          thumbHeight},
         Thumb);

    const Rect hint{body.Right() - width - 26 * k, body.Bottom() - 4.2f * k, 26 * k, 4.2f * k};
    Fill(hint, {0, 0, 0, 0.6f});
    // The arrow turns upward within the last pixel, as the scroll may stop a fraction short of the
    // end.
    Text({hint.x, hint.y, hint.width - k, hint.height},
         flow.scroll < most - 1 ? "▼ drag to scroll" : "▲ drag to scroll", Units(2.6f * k),
         Thumb.WithAlpha(0.95f), Anchor::MiddleRight);
}

}  // namespace

void FCard::Para(std::string text, const Color& color, bool bold) {
    // Empty text adds no item, and so no stray space after it; callers can pass optional text
    // unchecked.
    if (!text.empty()) items.push_back({.text = std::move(text), .color = color, .bold = bold});
}

void FCard::Gap(float factor) {
    items.push_back({.kind = FItem::Kind::Gap, .amount = factor});
}

void FCard::Bar(float share, const Color& color) {
    items.push_back({.kind = FItem::Kind::Bar, .color = color, .amount = Clamp01(share)});
}

void FCard::Flag(std::string nation, float percent) {
    items.push_back({.kind = FItem::Kind::Nation, .text = std::move(nation), .amount = percent});
}

void FCard::Btns(int id, std::vector<FButton> buttons) {
    items.push_back({.kind = FItem::Kind::Buttons, .buttons = std::move(buttons), .id = id});
}

void FCard::Btn(int id, std::string label, bool enabled, const Color& color) {
    Btns(id, {{std::move(label), enabled, color}});
}

// Counts lengths and buttons, not the words themselves: a number going from 12 to 13 keeps the
// fit, while 9 to 10 has it searched again. Amounts and colours don't change any height and are
// left out.
std::uint32_t FCard::Sig() const {
    std::uint32_t hash = 17;
    for (const FItem& item : items) {
        hash = hash * 31 + TextLength(item.text);
        if (!item.buttons.empty()) hash = hash * 31 + Count(item.buttons);
    }
    return hash * 31 + TextLength(title);
}

int DrawFlowCards(const Rect& body, const FlowBuilder& build, int trimMax, int screenId,
                  float prefMin) {
    // Built untrimmed first, because the key is made from the full cards whatever trim was chosen
    // for them.
    Cards cards = build(0);
    const std::uint32_t key = FlowKey(cards, screenId);
    if (!flowFit.contains(key)) {
        // Emptied as a whole once it holds more than 64; the fits still in use are then searched
        // again as their cards are drawn.
        if (flowFit.size() > MostChoicesKept) flowFit.clear();
        flowFit[key] = Search(body, build, trimMax, prefMin);
    }
    const Choice choice = flowFit[key];
    if (choice.trim > 0) cards = build(choice.trim);

    const int columns = Clamp(choice.columns, 1, Max(Count(cards), 1));
    auto places = FlowGrid(cards, body.width, columns, choice.px);
    // Measured anew on each call, since a kept fit may come from other text of the same length.
    // Half a pixel of excess is ignored.
    const bool scrolls = HeightOf(places) > body.height + 0.5f;
    // The scroll bar takes its width from the cards, which can wrap to a greater height, so the
    // places are worked out again before Scroll is given the range.
    if (scrolls) places = FlowGrid(cards, body.width - ScrollBarWidth * FixK(), columns, choice.px);
    Scroll(body, screenId, HeightOf(places) - body.height);

    int tapped = -1;
    {
        // A card partly scrolled out keeps its full rectangles; without this, a tap beyond the
        // body's edge could press a button that is clipped from view.
        const TapHidden outside(!TapIn(body));
        const Gui::Clipped clip(body);
        for (int i = 0; i < Count(cards); ++i) {
            const Rect place = places[i].Moved(body.x, body.y - flow.scroll);
            if (place.Overlaps(body)) DrawCard(place, cards[i], choice.px, tapped);
        }
    }
    // Drawn after the clip has ended and over the cards, so its hint stays readable.
    if (scrolls) DrawScrollBar(body, HeightOf(places));
    return tapped;
}

}  // namespace Korvane::GameUI
