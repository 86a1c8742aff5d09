// How the nations stand toward each other, as the server last told: each nation toward the
// player's, the whole matrix with the world's recent events, and the card of one nation. Nothing is
// sent from here.
#include "online/diplomacy.h"
#include "core/format.h"
#include "core/maths.h"
#include "engine/gui/gui.h"
#include "model/captain.h"
#include "navigation/ports.h"
#include "online/remote.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/kit/glass.h"
#include "ui/kit/hud_style.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Korvane::Hub {
namespace {

// These three tables are indexed by the number StateOf returns, so their order must follow the
// values of Wire::DiploState and all must stay equally long. A state added in one place has to be
// added in each table, in the clamp of StateOf and in the legend text of DipMatrix.
constexpr std::array<std::string_view, 6> DipStateNames{"Neutral", "Friendly", "Ally",
                                                        "Hostile", "War",      "Truce"};
constexpr std::array<std::string_view, 6> DipStateLetter{"N", "F", "A", "H", "W", "T"};
constexpr std::array<Color, 6> DipStateCols{
    Color{0.55f, 0.58f, 0.66f, 1}, Color{0.40f, 0.70f, 0.92f, 1}, Color{0.30f, 0.78f, 0.45f, 1},
    Color{0.95f, 0.62f, 0.20f, 1}, Color{0.92f, 0.27f, 0.25f, 1}, Color{0.70f, 0.55f, 0.88f, 1}};
constexpr Color Diagonal{0.08f, 0.10f, 0.16f, 0.9f};
constexpr Color Unknown{0.12f, 0.14f, 0.20f, 0.9f};
constexpr Color CodeInk{0.05f, 0.08f, 0.14f, 1};
constexpr int NationCount = int(Remote::DiploNations.size());

// A missing pair counts as state 0, Neutral, and any number outside 0 to 5 is pulled to the
// nearest end, so the result can index the state tables directly. A state of 7, for example, would
// show as 5, Truce. Callers that must tell "no report" from Neutral have to test the pointer
// themselves.
int StateOf(const Wire::DiploPair* pair) {
    return pair ? Clamp(int(pair->state), 0, 5) : 0;
}

Color StateCol(int state, float alpha) {
    Color color = DipStateCols[size_t(state)];
    color.a = alpha;
    return color;
}

// Empty when no world is loaded. DipMy then filters nothing out, and ITabDiplo leaves out the line
// naming the player's nation.
std::string MyNation() {
    return GameUI::HasWorld() ? P().culture : std::string();
}

std::string Nation(int i) {
    return std::string(Remote::DiploNations[size_t(i)]);
}

// The size at which a line of names fits its width, at most `px`.
float FitPx(std::string_view text, float px, float width) {
    // Takes text width to grow in step with its size: a line measuring 40 at size 10 gets size 5
    // for a width of 20. Shorter text stays at `px`, and the lower bound of 1 keeps empty text
    // from dividing by zero.
    return std::min(px, px * width / std::max(1.0f, WK(text, px, true)));
}

// Inside a pill, clear of its round ends.
float BadgeRoom(const Rect& badge) {
    // A 60 by 20 badge leaves 48 for its text as a glass pill and 56 as a plain box.
    return badge.width - (HudStyle::Glass ? 0.6f * badge.height : 0.2f * badge.height);
}

// On one line where it fits at a size the game can show, else on two.
void NameBesideBadge(const std::string& name, const Rect& room, float px) {
    const float least = GameUI::MinDp * U();
    // Measured at the smallest allowed size: only a name too wide even there wraps, and it is then
    // drawn at that size. Any other name is shrunk just enough to stay on one line.
    const bool wraps = WK(name, least, true) > room.width;
    TK(name, Anchor::MiddleLeft, true, wraps, room, wraps ? least : FitPx(name, px, room.width),
       Colors::White);
}

std::string PairNames(const Wire::DiploPair& pair) {
    return NationLabel(pair.a) + " - " + NationLabel(pair.b);
}

// The state badge: its colour darkened, its name.
void DipBadge(const Rect& r, int state, float px) {
    const float k = K();
    Color dark = DipStateCols[size_t(state)] * 0.45f;
    // Set after the scaling, so the opacity does not depend on what the multiplication did to it.
    dark.a = 0.92f;
    if (!HudStyle::Glass) {
        Fill(r, dark);
        Frame(r, DipStateCols[size_t(state)], std::max(1.0f, 0.2f * k));
    } else if (Gui::Repainting()) {
        GlassUi::Pill(r, dark, DipStateCols[size_t(state)]);
    }
    const std::string_view name = DipStateNames[size_t(state)];
    TK(name, Anchor::MiddleCenter, true, false, r, FitPx(name, px, BadgeRoom(r)), Colors::White);
}

void DipFlag(const Rect& r, std::string_view nat, float px) {
    const float k = K();
    Fill(r, FlagOf(nat));
    Frame(r, {1, 1, 1, 0.55f}, std::max(1.0f, 0.2f * k));
    TK(DipCode(nat), Anchor::MiddleCenter, true, false, r, px, CodeInk);
}

// Draws one nation's card and returns whether it was tapped; opening the page is left to DipMy,
// which is still inside its list at this point.
bool DipNationCard(const Rect& r, std::string_view me, std::string_view other) {
    const float k = K();
    const Wire::DiploPair* pair = Remote::DipGet(me, other);
    const int state = StateOf(pair);
    TileBox(r, iTile, StateCol(state, 0.8f), std::max(1.0f, 0.3f * k));
    const float in = 1.4f * k;
    // The flag is a square limited by the card's inner height, so it stays inside the shortest
    // cards as well.
    const float side = std::min(r.height - 2 * in, 11 * k);
    DipFlag({r.x + in, r.y + in, side, side}, other, 3 * k);
    const float left = r.x + in + side + in;
    const float space = r.Right() - in - left;
    // The badge takes at most half of the space beside the flag, which leaves the rest, less a gap
    // of k, to the name. With a space of 20k the badge gets 10k and the name 9k.
    const float badgeW = std::min(15 * k, space / 2);
    DipBadge({r.Right() - in - badgeW, r.y + in, badgeW, 4.8f * k}, state, 3 * k);
    NameBesideBadge(NationLabel(other), {left, r.y + in, space - badgeW - k, 5 * k}, 3.6f * k);
    TK(DipInfo(pair), Anchor::UpperLeft, false, true,
       Rect::FromEdges(left, r.y + in + 5.4f * k, r.Right() - in, r.Bottom() - in), 3.2f * k,
       iInfo());
    return Tap(r);
}

void DipMy(const Rect& b) {
    const float k = K();
    const float g = 1.6f * k;
    const std::string me = MyNation();
    std::vector<std::string> nations;
    for (const std::string_view nat : Remote::DiploNations) {
        if (nat != me) nations.emplace_back(nat);
    }
    // A wide area gets three columns; a tall one gets two if it is wider than 90k, otherwise one.
    const int cols = b.width > b.height ? 3 : b.width > 90 * k ? 2 : 1;
    // Rounds up so that a part-filled last row counts: 7 cards in 3 columns make (7 + 2) / 3 = 3
    // rows.
    const int rows = (int(nations.size()) + cols - 1) / cols;
    // The rows share the visible height less the gaps, but a card never gets lower than 15k or
    // higher than 24k. At the lower limit the rows can run past the area, which is why they sit in
    // a list. The inner maximum avoids dividing by zero when there are no rows.
    const float cardH =
        Clamp((b.height - g * float(rows - 1)) / float(std::max(1, rows)), 15 * k, 24 * k);
    const float cardW = (b.width - g * float(cols - 1)) / float(cols);
    const float y = BeginList("dipmy", b);
    // The tap is only remembered inside the loop. Push changes the page stack, so it waits until
    // EndList has closed the list.
    std::optional<std::string> tapped;
    for (int i = 0; i < int(nations.size()); ++i) {
        // Cards fill row by row: with three columns, card 4 lands in column 1 of row 1, both
        // counted from 0. Positions start at x 0 because they are relative to the list, not to
        // `b`.
        const Rect card{float(i % cols) * (cardW + g), y + float(i / cols) * (cardH + g), cardW,
                        cardH};
        if (DipNationCard(card, me, nations[size_t(i)])) tapped = nations[size_t(i)];
    }
    EndList("dipmy", y + float(rows) * (cardH + g));
    if (tapped) Push(W::DipNat, *tapped);
}

// Draws one tile per event from `y` down and returns the y below the last one. DipEvents and
// DipPortrait both call it between their BeginList and EndList and pass the result on as the
// height used.
float DipEventRows(float y, float w) {
    const float k = K();
    for (const std::string& event : Remote::DiploEvents) {
        // Height is measured at the same size and width the text is drawn with, plus a tenth to
        // spare and 1.2k of padding above and below. Changing one of these means changing the TK
        // call too.
        const float h = 2 * 1.2f * k + 1.1f * HK(event, 3.2f * k, w - 2.4f * k);
        TileBox({0, y, w, h}, iTile, iEdge, std::max(1.0f, 0.15f * k));
        TK(event, Anchor::UpperLeft, false, true, {1.2f * k, y + 1.2f * k, w - 2.4f * k, h},
           3.2f * k, iInfo());
        y += h + k;
    }
    return y;
}

// The key must be the same for BeginList and EndList, so it is passed in once and used for both.
void DipEvents(const Rect& r, std::string_view key) {
    const float k = K();
    float y = BeginList(key, r);
    if (Remote::DiploEvents.empty()) {
        TK("No recent events.", Anchor::UpperLeft, false, false, {0, y, r.width, 5 * k}, 3.2f * k,
           iInfo());
        y += 5 * k;
    } else {
        y = DipEventRows(y, r.width);
    }
    EndList(key, y + 1.2f * k);
}

// Draws the grid on the left and, where there is room, a panel on the right with the chosen pair,
// the legend and the events. The choice lives in hub.dipA and hub.dipB as indices into
// Remote::DiploNations.
void DipMatrix(const Rect& b) {
    const float k = K();
    const int n = NationCount;
    // One extra row and column hold the headings. The grid takes at most 56% of the width, so the
    // panel keeps the rest. With seven nations in 800 by 400, a cell is the smaller of 448 / 8 =
    // 56 and 400 / 8 = 50.
    const float cell = std::min(0.56f * b.width / float(n + 1), b.height / float(n + 1));
    // The codes of a small matrix shrink to their cells rather than run into each other.
    float codePx = std::min(3 * k, cell / 2);
    for (const std::string_view code : Remote::DiploCodes) {
        // Each pass can only lower the size, so the loop ends with one size at which even the
        // widest code fits its cell.
        codePx = FitPx(code, codePx, 0.9f * cell);
    }
    for (int i = 0; i < n; ++i) {
        // The codes are read with the index of the nation, so DiploCodes must keep the order of
        // DiploNations.
        const std::string_view code = Remote::DiploCodes[size_t(i)];
        TK(code, Anchor::MiddleCenter, true, false, {b.x + float(i + 1) * cell, b.y, cell, cell},
           codePx, iHead);
        TK(code, Anchor::MiddleCenter, true, false, {b.x, b.y + float(i + 1) * cell, cell, cell},
           codePx, iHead);
    }
    const float inset = std::max(1.0f, 0.25f * k);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const Rect r =
                Rect{b.x + float(j + 1) * cell, b.y + float(i + 1) * cell, cell, cell}.Inset(inset);
            // A nation has no relation to itself. Skipping ahead also leaves out the tap test, so
            // a tap cannot choose the same nation twice.
            if (i == j) {
                Fill(r, Diagonal);
                continue;
            }
            const Wire::DiploPair* pair = Remote::DipGet(Nation(i), Nation(j));
            const int state = StateOf(pair);
            // StateOf gives Neutral for a missing pair, so the pointer decides here: no report
            // shows "-" on the dark fill, while a reported Neutral shows "N".
            if (pair) {
                Color fill = DipStateCols[size_t(state)] * 0.6f;
                fill.a = 0.95f;
                Fill(r, fill);
            } else {
                Fill(r, Unknown);
            }
            TK(pair ? DipStateLetter[size_t(state)] : "-", Anchor::MiddleCenter, true, false, r,
               codePx, Colors::White);
            // Tested in both orders, so the mirrored cell across the diagonal is marked along with
            // the tapped one.
            const bool selected =
                (hub.dipA == i && hub.dipB == j) || (hub.dipA == j && hub.dipB == i);
            if (selected) {
                Frame(r, GlassUi::SelGold, std::max(1.0f, 0.6f * k));
            } else {
                Frame(r, StateCol(state, 0.8f), std::max(1.0f, 0.2f * k));
            }
            if (Tap(r)) {
                hub.dipA = i;
                hub.dipB = j;
            }
        }
    }

    const float left = b.x + cell * float(n + 1) + 3.2f * k;
    const float w = b.Right() - left;
    // Below 20k the panel would be too narrow to read, so only the grid is shown.
    if (w < 20 * k) return;
    const float in = 1.4f * k;
    const Rect tile{left, b.y, w, std::min(19 * k, b.height / 2)};
    TileBox(tile, iTile, iEdge, std::max(1.0f, 0.2f * k));
    const Rect inner = tile.Inset(in);
    // Indices out of range count as no choice. This test must come before Nation, which indexes
    // its array unchecked.
    const bool chosen = hub.dipA >= 0 && hub.dipA < n && hub.dipB >= 0 && hub.dipB < n;
    if (!chosen) {
        TK("Tap a cell to see the relations of a pair of nations.", Anchor::UpperLeft, false, true,
           inner, 3.2f * k, iInfo());
    } else {
        const Wire::DiploPair* pair = Remote::DipGet(Nation(hub.dipA), Nation(hub.dipB));
        const float badgeW = std::min(15 * k, 0.4f * w);
        DipBadge({inner.Right() - badgeW, inner.y, badgeW, 4.8f * k}, StateOf(pair), 3 * k);
        const std::string names =
            NationLabel(Nation(hub.dipA)) + " - " + NationLabel(Nation(hub.dipB));
        const float nameW = inner.width - badgeW - k;
        TK(names, Anchor::MiddleLeft, true, false, {inner.x, inner.y, nameW, 4.8f * k},
           FitPx(names, 3.6f * k, nameW), Colors::White);
        TK(DipInfo(pair), Anchor::UpperLeft, false, true,
           Rect::FromEdges(inner.x, inner.y + 5.6f * k, inner.Right(), inner.Bottom()), 3.2f * k,
           iInfo());
    }
    const std::string legend = "N Neutral · F Friendly · A Ally · H Hostile · W War · T Truce";
    const float legendY = tile.Bottom() + 1.6f * k;
    // The legend may wrap, so its measured height decides where the events begin.
    const float legendH = HK(legend, 3.2f * k, w);
    TK(legend, Anchor::UpperLeft, false, true, {left, legendY, w, legendH}, 3.2f * k, iDim);
    const float eventsY = legendY + legendH + 3.2f * k;
    // The heading alone uses 5.4k, so with less than 8k left there would be hardly any room for
    // events below it.
    if (b.Bottom() - eventsY < 8 * k) return;
    TK("Recent World Events", Anchor::UpperLeft, true, false, {left, eventsY, w, 5 * k}, 3.6f * k,
       iHead);
    DipEvents(Rect::FromEdges(left, eventsY + 5.4f * k, b.Right(), b.Bottom()), "dipev");
}

float DipSection(float y, float w, std::string_view head,
                 const std::vector<const Wire::DiploPair*>& pairs) {
    // An empty section returns `y` untouched, so neither a heading nor a gap appears for it.
    if (pairs.empty()) return y;
    const float k = K();
    const float in = 1.4f * k;
    TK(head, Anchor::UpperLeft, true, false, {0, y, w, 5 * k}, 3.6f * k, iHead);
    y += 5.6f * k;
    for (const Wire::DiploPair* pair : pairs) {
        const std::string info = DipInfo(pair);
        // Name row, padding above and below, then the wrapped text with a tenth to spare. The text
        // is measured at the width it is drawn with below.
        const float h = 5 * k + 2 * in + 1.1f * HK(info, 3.2f * k, w - 2 * in);
        const int state = StateOf(pair);
        TileBox({0, y, w, h}, iTile, StateCol(state, 0.8f), std::max(1.0f, 0.3f * k));
        const float badgeW = std::min(15 * k, 0.3f * w);
        DipBadge({w - in - badgeW, y + in, badgeW, 4.8f * k}, state, 3 * k);
        const float nameW = w - 2 * in - badgeW - k;
        TK(PairNames(*pair), Anchor::MiddleLeft, true, false, {in, y + in, nameW, 4.8f * k},
           FitPx(PairNames(*pair), 3.6f * k, nameW), Colors::White);
        TK(info, Anchor::UpperLeft, false, true, {in, y + in + 5.2f * k, w - 2 * in, h}, 3.2f * k,
           iInfo());
        y += h + in;
    }
    return y + k;
}

// Draws a titled tile as tall as its wrapped text needs and returns the y for the next one, so
// ICardDipNat can stack the blocks by passing `y` along.
float DipBlock(float y, float w, std::string_view head, std::string_view text) {
    const float k = K();
    const float in = 1.4f * k;
    const float h = 1.1f * HK(text, 3.2f * k, w - 2 * in) + 2 * in + 4.2f * k;
    TileBox({0, y, w, h}, iTile, iEdge, std::max(1.0f, 0.2f * k));
    TK(head, Anchor::UpperLeft, true, false, {in, y + in, w - 2 * in, 4.2f * k}, 3.6f * k, iHead);
    TK(text, Anchor::UpperLeft, false, true, {in, y + in + 4.2f * k, w - 2 * in, h}, 3.2f * k,
       iInfo());
    return y + h + 1.6f * k;
}

void DipPortrait(const Rect& b) {
    const float k = K();
    std::set<std::string, std::less<>> seen;
    // These point into Remote::DiploPairs instead of copying, so they hold only while that list
    // stays unchanged, which is why they live no longer than this call.
    std::vector<const Wire::DiploPair*> wars, alliances, hostilities;
    for (const Wire::DiploPair& pair : Remote::DiploPairs) {
        const auto [lo, hi] = std::minmax(pair.a, pair.b);
        // The two names are put in order before they form the key, so A with B and B with A both
        // give "A|B". Only the first entry of such a pair is kept, and a war is not listed twice.
        if (!seen.insert(lo + "|" + hi).second) continue;
        if (pair.state == Wire::DiploState::War) wars.push_back(&pair);
        if (pair.state == Wire::DiploState::Ally) alliances.push_back(&pair);
        if (pair.state == Wire::DiploState::Hostile) hostilities.push_back(&pair);
    }
    using P = const Wire::DiploPair*;
    // Longest wars come first, then the warmest alliances and the most bitter hostilities in their
    // own lists. The stable sort keeps ties in the order received, so equal entries do not swap
    // places between draws.
    std::ranges::stable_sort(wars, [](P a, P b) { return a->warDays > b->warDays; });
    std::ranges::stable_sort(alliances, [](P a, P b) { return a->rel > b->rel; });
    std::ranges::stable_sort(hostilities, [](P a, P b) { return a->rel < b->rel; });

    float y = BeginList("dipport", b);
    y = DipSection(y, b.width, "Active Wars", wars);
    y = DipSection(y, b.width, "Alliances", alliances);
    y = DipSection(y, b.width, "Hostilities", hostilities);
    if (wars.empty() && alliances.empty() && hostilities.empty()) {
        // A narrow phone wraps the line, and the heading below must keep clear of its second line.
        constexpr std::string_view Peace = "No wars, alliances or hostilities right now.";
        const float h = std::max(6 * k, HK(Peace, 3.2f * k, b.width) + k);
        TK(Peace, Anchor::UpperLeft, false, true, {0, y, b.width, h}, 3.2f * k, iInfo());
        y += h;
    }
    TK("Recent World Events", Anchor::UpperLeft, true, false, {0, y, b.width, 5 * k}, 3.6f * k,
       iHead);
    y += 5.6f * k;
    if (Remote::DiploEvents.empty()) {
        TK("No recent events.", Anchor::UpperLeft, false, false, {0, y, b.width, 5 * k}, 3.2f * k,
           iInfo());
        y += 5 * k;
    } else {
        y = DipEventRows(y, b.width);
    }
    EndList("dipport", y + 2 * k);
}

}  // namespace

// Zero and negative values go through to_string, which writes the minus itself: 5 gives "+5", 0
// gives "0" and -3 gives "-3".
std::string DipRel(int rel) {
    return rel >= 1 ? Format("+{0}", rel) : std::to_string(rel);
}

std::string DipCode(std::string_view nat) {
    for (int i = 0; i < NationCount; ++i) {
        if (Remote::DiploNations[size_t(i)] == nat)
            return std::string(Remote::DiploCodes[size_t(i)]);
    }
    // A nation outside the known list gets its first three bytes in capitals. A shorter name is
    // used whole, and an empty one gives an empty code.
    std::string code(nat.substr(0, 3));
    for (char& c : code)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

// A null pair is allowed and gives a fixed sentence. Otherwise, a war with relations at -40 on its
// twelfth day reads "Relations -40 · war day 12", with the reason, if there is one, on a new line.
// Callers must therefore draw it with wrapping and room for several lines.
std::string DipInfo(const Wire::DiploPair* pair) {
    if (!pair) return "No reports yet.";
    std::string text = "Relations " + DipRel(pair->rel);
    if (pair->state == Wire::DiploState::War && pair->warDays > 0) {
        text += Format(" · war day {0}", pair->warDays);
    }
    if (!pair->reason.empty()) text += "\n" + pair->reason;
    return text;
}

// Draws the two tabs and hands the area below to one view: the cards in mode 0, otherwise the
// matrix where the area is wider than tall and the list view where it is not.
void ITabDiplo(const Rect& b) {
    const float k = K();
    const float g = 1.6f * k;
    const float tabW = std::min(32 * k, (b.width - g) / 2);
    const Rect mine{b.x, b.y + 0.5f * g, tabW, 6.5f * k};
    const Rect global = mine.Moved(tabW + g, 0);
    // The mode is compared as well, so pressing the tab already open does not throw away the
    // scroll position.
    if (SubPill(mine, "My Nation", hub.dipMode == 0, 3.6f * k) && hub.dipMode != 0) {
        hub.dipMode = 0;
        ClearScroll();
    }
    if (SubPill(global, "Global", hub.dipMode == 1, 3.6f * k) && hub.dipMode != 1) {
        hub.dipMode = 1;
        ClearScroll();
    }
    const std::string me = MyNation();
    // Shown only if more than 30k is free to the right of the tabs, so it cannot be squeezed on a
    // narrow screen.
    if (hub.dipMode == 0 && !me.empty() && b.Right() - global.Right() > 30 * k) {
        TK("Your nation: " + NationLabel(me), Anchor::MiddleLeft, false, false,
           Rect::FromEdges(global.Right() + 2 * g, mine.y, b.Right(), mine.Bottom()), 3.2f * k,
           iDim);
    }
    const Rect content = Rect::FromEdges(b.x, b.y + 6.5f * k + 2 * g, b.Right(), b.Bottom());
    // Tested after the tabs are drawn, so these stay usable while there is nothing to report.
    if (!Remote::On || Remote::DiploPairs.empty()) {
        return IEmptyNote(content, "Diplomatic reports are not available yet.");
    }
    if (hub.dipMode == 0) return DipMy(content);
    if (content.width > content.height) return DipMatrix(content);
    DipPortrait(content);
}

void ICardDipNat(const Rect& b, std::string_view nat) {
    const float k = K();
    const float in = 1.4f * k;
    const std::string me = MyNation();
    float y = BeginList("dipnat", b);
    const float w = b.width;
    TileBox({0, y, w, 14 * k}, iTile, iEdge, std::max(1.0f, 0.2f * k));
    const float side = 14 * k - 2 * in;
    DipFlag({in, y + in, side, side}, nat, 3.4f * k);
    const float left = in + side + 2 * in;
    TK(NationLabel(nat), Anchor::MiddleLeft, true, false, {left, y + in, w - left - in, 5.5f * k},
       TitleK * 0.85f * k, Colors::White);
    // The player's own nation has no relation to show, so it gets a plain line instead of a badge.
    if (nat == me) {
        TK("Your nation", Anchor::UpperLeft, false, false, {left, y + 7 * k, w - left - in, 4 * k},
           3.2f * k, iInfo());
    } else {
        const Wire::DiploPair* pair = Remote::DipGet(me, nat);
        const Rect badge{left, y + 7.2f * k, 15 * k, 4.8f * k};
        DipBadge(badge, StateOf(pair), 3 * k);
        TK("to your nation" + (pair ? ", " + DipRel(pair->rel) : std::string()), Anchor::MiddleLeft,
           false, false, {badge.Right() + k, badge.y, w - badge.Right() - k - in, badge.height},
           3.2f * k, iInfo());
    }
    y += 14 * k + 1.6f * k;

    std::vector<std::string> allies, wars, hostile, truces;
    for (const Wire::DiploPair& pair : Remote::DiploPairs) {
        // The nation may stand on either side of a pair; the other side is the name that gets
        // listed.
        if (pair.a != nat && pair.b != nat) continue;
        const std::string other = NationLabel(pair.a == nat ? pair.b : pair.a);
        switch (pair.state) {
            case Wire::DiploState::Ally: allies.push_back(other); break;
            case Wire::DiploState::War:
                // The length is added only from the first day on, as in "Name (12 d)".
                wars.push_back(pair.warDays >= 1 ? Format("{0} ({1} d)", other, pair.warDays)
                                                 : other);
                break;
            case Wire::DiploState::Hostile: hostile.push_back(other); break;
            case Wire::DiploState::Truce: truces.push_back(other); break;
            // Neutral and Friendly pairs are left out of the card.
            default: break;
        }
    }
    const auto joined = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : ", ") + name;
        return text.empty() ? std::string("None") : text;
    };
    // Counting ports needs a world to look in, so without one the card shows 0.
    const int ports = GameUI::HasWorld() ? int(Ports::PortsOf(GameUI::MySeat(), nat).size()) : 0;
    y = DipBlock(y, w, "Ports", std::to_string(ports));
    y = DipBlock(y, w, "Allies", joined(allies));
    y = DipBlock(y, w, "At war with", joined(wars));
    y = DipBlock(y, w, "Hostile to", joined(hostile));
    // The blocks above show "None" when empty, while a truce is mentioned only if there is one.
    if (!truces.empty()) y = DipBlock(y, w, "Truce with", joined(truces));
    EndList("dipnat", y);
}

}  // namespace Korvane::Hub
