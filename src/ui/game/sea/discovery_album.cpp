/*
 * Shows the captain's discovery cards over the whole screen, either as a grid of tiles under
 * category tabs or as one card in detail. The state between draws is held in `album`: an albumSel
 * that names one of the captain's cards brings up the detail, otherwise the grid appears.
 * ShowAlbum opens the album and starts it afresh, and a tap on a tab goes through it as well.
 * DrawAlbum does not check whether the album is open, so its caller has to ask AlbumOpen first.
 */
#include "ui/game/sea/discovery_album.h"

#include "core/format.h"
#include "engine/gui/widgets.h"
#include "engine/platform/screen.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/quest_text.h"
#include "quests/discoveries.h"
#include "ui/game/sea/discovery_windows.h"
#include "ui/game/view_state.h"
#include "ui/kit/glass.h"

#include <algorithm>

namespace Korvane::DiscoveryUI {
namespace {

using GameUI::Me;
using GlassUi::Dp;
using GlassUi::Txt;

// Categories run from 0 to 3, and a tab's place in the row is its category.
constexpr int Categories = 4;

// In Dp.
constexpr Vec2 TileSize{230, 96};
constexpr float TileGap = 10;

// Outlives the single draw; the rest is worked out anew from the captain's cards.
struct {
    bool albumOpen = false;
    int albumCat = 0;
    std::string albumSel;  // the id of the card that is shown in detail
    float albumScroll = 0;
} album;

// The best first.
std::vector<const DiscCard*> CardsOf(int category) {
    // The pointers lead into the captain's own list, so they hold just as long as that list is
    // unchanged; DrawTiles fetches them again for each draw. Higher ranks come first, then names
    // in order, and cards equal in both keep the captain's order.
    std::vector<const DiscCard*> cards;
    for (const DiscCard& card : Me().cards) {
        if (card.cat == category) cards.push_back(&card);
    }
    std::ranges::stable_sort(cards, [](const DiscCard* a, const DiscCard* b) {
        return a->rank != b->rank ? a->rank > b->rank : a->name < b->name;
    });
    return cards;
}

// Either use is enough: a card shown at court or given to a title quest counts as used up.
bool Spent(const DiscCard& card) {
    return card.presented || card.titleUsed;
}

std::string_view StatusLine(const DiscCard& card) {
    // A card may carry both marks; the palace then takes precedence, here as in StatusWord.
    if (card.presented) return "Shown at the palace: it can no longer serve a title quest.";
    if (card.titleUsed) return "Used for a Crown title quest.";
    return Career::CardWarns(card.rank) ? "Not shown yet: can serve a Crown title quest."
                                        : "Not shown yet.";
}

std::string_view StatusWord(const DiscCard& card) {
    if (Spent(card)) return card.presented ? "shown at court" : "title quest";
    // The origin is told just for cards not yet spent; after that their use replaces it.
    return card.fromLog ? "logbook" : "new";
}

void DrawDetail(const Rect& area, const DiscCard& card) {
    const float dp = Dp();
    Txt({area.x, area.y, area.width, 34 * dp}, card.name, 22 * dp, GlassUi::Cream);
    Txt({area.x, area.y + 38 * dp, area.width, 26 * dp},
        QText::Cat(card.cat) + " · rank " + QText::Rank(card.rank) +
            (card.where.empty() ? "" : " · " + card.where),
        16 * dp, QText::RankColor(card.rank));

    // An empty text becomes a dash, so that the logbook's note below still has something to
    // follow.
    std::string text = card.text.empty() ? "—" : card.text;
    if (card.fromLog) text += "\n\nNoted in the logbook by the officer of the watch.";
    // Ends 50 dp above the bottom, which keeps long texts clear of the status line that begins at
    // 40.
    Txt(Rect::FromEdges(area.x, area.y + 70 * dp, area.Right(), area.Bottom() - 50 * dp), text,
        16 * dp, GlassUi::Ice, Anchor::UpperLeft, false, true);
    Txt({area.x, area.Bottom() - 40 * dp, area.width, 30 * dp}, StatusLine(card), 14 * dp,
        Spent(card) ? GlassUi::NoRed : GlassUi::OkGreen);
}

void DrawTile(const Rect& tile, const DiscCard& card) {
    const float dp = Dp();
    // Turns a place given in dp from the tile's corner into one on the canvas, so the layout below
    // can use plain numbers.
    const auto part = [&](const Rect& inDp) {
        return Rect(tile.x + inDp.x * dp, tile.y + inDp.y * dp, inDp.width * dp, inDp.height * dp);
    };
    GlassUi::Panel(tile, GlassUi::Navy.WithAlpha(0.85f),
                   card.presented ? GlassUi::GoldDim : GlassUi::Gold, 10 * dp);
    Txt(part({10, 6, 60, 30}), QText::Rank(card.rank), 20 * dp, QText::RankColor(card.rank));
    Txt(part({70, 6, 150, 44}), card.name, 14 * dp, GlassUi::Cream, Anchor::UpperLeft, true, true);
    Txt(part({10, 66, 210, 24}), StatusWord(card), 12 * dp,
        Spent(card) ? GlassUi::GoldDim : GlassUi::OkGreen);
    // Just notes the choice. DrawAlbum has looked up its card by then, so the detail appears with
    // the next draw.
    if (Gui::Tapped(tile)) album.albumSel = card.id;
}

void DrawTiles(const Rect& area) {
    const float dp = Dp();
    const std::vector<const DiscCard*> cards = CardsOf(album.albumCat);
    if (cards.empty()) {
        return Txt(area,
                   "No cards of this kind yet. Discoveries are made at sea (the lookout), on the "
                   "coast and in the quests of the Explorers' Guild.",
                   15 * dp, GlassUi::Ice, Anchor::UpperLeft, false, true);
    }
    // A tile together with the gap after it.
    const Vec2 pitch = (TileSize + TileGap) * dp;
    // The last column needs no gap after it, so one gap is added to the width. At 710 dp this
    // gives 720 / 240 = 3 columns, where 710 / 240 would give just 2. A narrow area still gets one
    // column, which also keeps the divisions below from meeting zero.
    const int columns = Max(FloorToInt((area.width + TileGap * dp) / pitch.x), 1);
    // Rounds up, so that a part-filled row counts: 7 cards in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = (Count(cards) + columns - 1) / columns;
    const Gui::ScrollView view(area, album.albumScroll, rows * pitch.y);
    for (int i = 0; i < Count(cards); ++i) {
        // Measured from the start of the scrolled content, not from the screen. With 3 columns,
        // card 4 is in column 1 of row 1, at 240 by 106 dp.
        const Vec2 corner = pitch * Vec2(i % columns, i / columns);
        DrawTile({corner.x, corner.y, TileSize.x * dp, TileSize.y * dp}, *cards[i]);
    }
}

void DrawGrid(const Rect& area) {
    const float dp = Dp();
    // The labels carry the number of cards in each category, spent ones included.
    std::vector<std::string> names;
    for (int category = 0; category < Categories; ++category)
        names.push_back(Format("{0} {1}", QText::Cat(category),
                               std::ranges::count(Me().cards, category, &DiscCard::cat)));

    float used = 0;
    // TabRow reports in `used` the height its tabs took, and the tiles begin 8 dp below that. A
    // negative result means no tab was tapped.
    const int chosen = GlassUi::TabRow(area, names, album.albumCat, 40 * dp, 15 * dp, used);
    // Also returns the scroll to the top. As it comes before DrawTiles, the new category shows in
    // this same draw.
    if (chosen >= 0) ShowAlbum(chosen);
    DrawTiles(Rect::FromEdges(area.x, area.y + used + 8 * dp, area.Right(), area.Bottom()));
}

}  // namespace

void ShowAlbum(int category) {
    // Replaces the whole state, so no earlier selection or scroll carries over, and brings a
    // category out of range to the nearest valid one.
    album = {true, Clamp(category, 0, Categories - 1), {}, 0};
}

bool AlbumOpen() {
    return album.albumOpen;
}

void CloseAlbum() {
    // Just the flag changes; the selection and the scroll remain until ShowAlbum resets them.
    album.albumOpen = false;
}

void DrawAlbum() {
    const float dp = Dp();
    const Rect glass = Screen::Bounds().Inset(10 * dp);
    const Rect inner = glass.Inset(16 * dp);
    const Rect back{inner.x, glass.y + 0.6f * 16 * dp, 110 * dp, 44 * dp};
    // Null when nothing is selected or the id is not among the captain's cards; both lead to the
    // grid.
    const DiscCard* chosen = Discovery::CardOf(Me(), album.albumSel);

    Backdrop(glass);
    if (GlassUi::PillBtn(back, "Back", 16 * dp)) {
        // Back goes one step at a time: from a card to the grid, and from the grid out of the
        // album. The return ends this draw, so the view that was just left is not painted again.
        if (!chosen) CloseAlbum();
        album.albumSel.clear();
        return;
    }
    Txt(Rect::FromEdges(back.Right() + 14 * dp, back.y, inner.Right(), back.Bottom()),
        Format("Discovery cards · {0} · shown at court {1}", Count(Me().cards),
               std::ranges::count_if(Me().cards, &DiscCard::presented)),
        19 * dp, GlassUi::TitleGold, Anchor::MiddleLeft, true, true);

    const Rect content =
        Rect::FromEdges(inner.x, back.Bottom() + 10 * dp, inner.Right(), inner.Bottom());
    if (chosen) {
        DrawDetail(content, *chosen);
    } else {
        DrawGrid(content);
    }
}

}  // namespace Korvane::DiscoveryUI
