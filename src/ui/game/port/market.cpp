/*
 * Draws the market window anew on each call from the live world, captain and server figures. What
 * lasts between calls is one shared struct holding the stack of screens, the tab and the page.
 * With an empty stack the main list of goods is shown, otherwise the top entry decides the screen.
 * Taps found while drawing push an entry and the back action pops one, so the next call shows the
 * change.
 */
#include "ui/game/port/market.h"

#include "engine/gui/paint.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/goods.h"
#include "online/remote.h"
#include "simulation/core/assortment.h"
#include "simulation/core/needs.h"
#include "simulation/core/port_state.h"
#include "simulation/core/prices.h"
#include "simulation/core/trade.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "stage/hub.h"
#include "ui/game/lock_banner.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/market_good.h"
#include "ui/kit/good_icons.h"

namespace Korvane::GameUI {
namespace {

using Goods = std::vector<const GoodDef*>;

// Eight fills both layouts that Columns() gives: four columns by two rows in landscape, two by
// four otherwise.
constexpr int TilesToAPage = 8;
constexpr float QuoteOverMid = 1.08f;  // about what a port adds to its mid price
constexpr Color RareBlue{0.4f, 0.8f, 1};
constexpr Color UniqueViolet{0.75f, 0.5f, 1};
constexpr Color EmptyListGrey{0.7f, 0.75f, 0.85f};

// The order must match Names in CutMarketTabs, since the tapped index is stored as the tab.
// PriceTab is never stored: it opens a screen instead.
enum Tab { BuyTab, SellTab, PriceTab };

// A screen over the main one.
struct MS {
    enum class Screen { Groups, Table, Good };
    Screen scr;
    // An index into Eco::Groups, read just for the Table screen.
    int grp = 0;
    // Borrowed, and dereferenced without a check by DrawMarketFull, so an entry for the Good
    // screen must carry one.
    const GoodDef* good = nullptr;
    // The good was picked on the Sell tab: its screen puts the sale first.
    bool toSell = false;
};

// Not tied to a port, so the tab and page chosen in one port are still there in the next.
// MarketMain clamps the page, which makes a number left over from a longer list harmless.
struct {
    std::vector<MS> mStack;
    int mTab = BuyTab;
    int marketPage = 0;
} market;

// Handed to the screens as their back action. On the main list nothing is left to pop, so it
// leaves the building instead.
void GoBack() {
    if (market.mStack.empty()) {
        bld = Bld::None;
    } else {
        market.mStack.pop_back();
    }
}

void OpenOnTap(const Rect& area, const GoodDef& good, bool toSell = false) {
    if (HitRect(area)) {
        market.mStack.push_back({.scr = MS::Screen::Good, .good = &good, .toSell = toSell});
    }
}

// Keeps the order of Eco::Goods(), so tiles hold their places from frame to frame. The pointers
// aim into that list, which must stay where it is while they are used.
template <class Test>
Goods GoodsWhere(Test passes) {
    Goods goods;
    for (const GoodDef& good : Eco::Goods()) {
        if (passes(good)) goods.push_back(&good);
    }
    return goods;
}

Goods GoodsOfGroup(int group) {
    return GoodsWhere([group](const GoodDef& good) { return good.group == group; });
}

int Columns() {
    return Landscape() ? 4 : 2;
}

// ---- A good's tile ----

Color PriceTint(const PortData& port, const GoodDef& good) {
    // With Remote::On the quoted price is brought back near the mid price before it is compared
    // with the base. For a base of 100, a quote of 108 gives a ratio of 1.0 and stays white, while
    // 90 gives about 0.83 and turns green.
    const float price =
        Remote::On ? BuyPrice(Sim(), Me(), port, good) / QuoteOverMid : Price(Sim(), port, good);
    const float ratio = price / good.price;
    if (ratio < 0.85f) return GoodGreen;
    return ratio > 1.15f ? rwRed : Colors::White;
}

// A good of the hold that the port will not take has no price to colour.
bool RefusedHere(const PortData& port, const GoodDef& good) {
    return market.mTab == SellTab &&
           (good.BannedIn(port.culture) || ExportsOnly(Sim(), port, good));
}

// Grey covers two cases: the port's prices have not come yet, or the port refuses the good on the
// Sell tab.
Color LineTint(const PortData& port, const GoodDef& good) {
    return HasPrices(Sim(), port) && !RefusedHere(port, good) ? PriceTint(port, good) : HintGrey;
}

// A need outranks rarity for the edge. The rarity is not lost, as MarkRarity still frames the
// icon.
Color TileEdge(const GoodDef& good, bool wanted) {
    if (wanted) return WantedGold.WithAlpha(0.8f);
    if (good.kind == GoodDef::Unique) return UniqueViolet.WithAlpha(0.8f);
    return good.kind == GoodDef::Rare ? RareBlue.WithAlpha(0.7f) : gEdge;
}

void MarkRarity(const Rect& icon, const GoodDef& good) {
    if (good.kind == GoodDef::Common) return;
    const Color color = good.kind == GoodDef::Rare ? RareBlue : UniqueViolet;
    const float side = Max(6 * U(), 0.22f * icon.width);
    // The badge overhangs the icon's top right corner by a fifth of its side. On an icon 100 wide,
    // with a side of 22, it sticks out 4.4 to the right and 4.4 above.
    const Rect badge{icon.Right() - 0.8f * side, icon.y - 0.2f * side, side, side};
    Frame(icon, color, Max(1.4f * U(), 2));
    Fill(badge, color);
    Frame(badge, Colors::White.WithAlpha(0.9f), Max(0.8f * U(), 1));
}

std::string PriceLine(const PortData& port, const GoodDef& good) {
    const bool priced = HasPrices(Sim(), port);
    if (market.mTab == BuyTab) {
        return priced ? Format("Buy {0}", BuyPrice(Sim(), Me(), port, good)) : "Buy …";
    }
    // The refusals are tested before the prices are looked at, so they show even while the prices
    // are still awaited.
    if (good.BannedIn(port.culture)) return "Not traded";
    // Short, as "Not traded" is; the good's own screen says the rest.
    if (ExportsOnly(Sim(), port, good)) return "Port exports";
    return priced ? Format("Sell {0}", SellPrice(Sim(), Me(), port, good)) : "Sell …";
}

std::string HeldLine(const GoodDef& good) {
    if (market.mTab == BuyTab) return "";
    const int paid = Remote::AvgCost(good.id);
    // An average cost below 1 is not shown. The pattern then has no place for the third argument,
    // which goes unused.
    return Format(paid >= 1 ? "x{0}  (paid {1})" : "x{0}", Me().Cargo(good.id), paid);
}

void GoodTile(const Rect& area, const PortData& port, const GoodDef& good) {
    const PortNeed* need = NeedAt(Sim(), port, good);
    const Rect icon = PicTile(area, GoodIcons::Get(good.id),
                              need ? Format("{0} *{1}", good.name, need->qty) : good.name,
                              PriceLine(port, good), HeldLine(good), LineTint(port, good),
                              TileEdge(good, need != nullptr), need ? WantedGold : Colors::White);
    MarkRarity(icon, good);
    // The purpose is fixed at the tap, from the tab that is open then, and travels with the entry
    // on the stack.
    OpenOnTap(area, good, market.mTab == SellTab);
}

// ---- The main screen ----

void CutMarketTabs(Rect& body) {
    static const std::string Names[] = {"Buy", "Sell", "Price"};
    const float k = FixK();
    float used = 0;
    const int tapped = TabRow(body, Names, market.mTab, 8 * k, Units(4.6f * k), used);
    // TabRow reports the height it used in screen units, while CutTop takes multiples of k.
    CutTop(body, used / k, 0);
    // Price opens a screen over the list and leaves mTab alone, so going back returns to the same
    // tab and page.
    if (tapped == PriceTab) {
        market.mStack.push_back({MS::Screen::Groups});
    } else if (tapped >= 0) {
        market.mTab = tapped;
        // The two lists differ in length, so a new tab starts at its first page. Tapping the open
        // tab also returns to the first page.
        market.marketPage = 0;
    }
}

void DrawStatusLine(const Rect& area, const PortData& port) {
    std::string text =
        Format("Hold {0}/{1}   Gold {2}", Remote::HoldUsed(Me()), Hold(Me()), Me().gold);
    if (Remote::On && Remote::QuestQtyTotal() > 0) {
        text += Format("   Quest cargo {0} (not for sale)", Remote::QuestQtyTotal());
    }
    const std::string needs = market.mTab == BuyTab ? NeedsText(Sim(), port) : "";
    if (!needs.empty()) text += "   Wanted: " + needs;
    BoldLine(area, text, 3.2f, StatusBlue);
    // Without this switch the line is plain text. The frame below marks it as something to tap, so
    // the two go together.
    if (!Hub::InfoUi) return;
    Frame(area, gEdge, Max(0.8f * U(), 1));
    if (HitRect(area)) Hub::OpenCargo(true);
}

void MarketMain(const PortData& port) {
    Rect body = FullScreen("Market · " + port.name, GoBack);
    CutMarketTabs(body);
    // The Sell list holds everything in the hold, refused goods too: their tiles say why instead
    // of giving a price.
    const Goods goods =
        market.mTab == BuyTab
            ? Assortment(Sim(), port)
            : GoodsWhere([](const GoodDef& good) { return Me().Cargo(good.id) > 0; });
    // Rounds up: 17 goods give (17 + 7) / 8 = 3 pages. An empty list still counts as one page,
    // which keeps the clamp's upper bound at 0 and not at -1.
    const int pages = Max((Count(goods) + TilesToAPage - 1) / TilesToAPage, 1);
    // The list can shrink while a late page is open. When 17 held goods become 16, the third page
    // is gone and the second is shown.
    market.marketPage = Clamp(market.marketPage, 0, pages - 1);

    Rect status = CutTop(body, 5.5f, 0.7f);
    // Cut off even when there is a single page, so the status line keeps its width.
    const Rect pageBar = CutRight(status, PageBarW, 2);
    if (pages > 1) DrawPageBar(pageBar, market.marketPage, pages);
    DrawStatusLine(status, port);
    if (goods.empty()) {
        Line(CutTop(body, 10),
             market.mTab == BuyTab ? "Nothing is for sale here." : "Your hold is empty.", 3.8f,
             EmptyListGrey);
    }
    const int first = market.marketPage * TilesToAPage;
    const float k = FixK();
    Page page{first, GridFixed(body, TilesToAPage, Columns(), Gap(), 22.4f * k, 12 * k)};
    // The last page may be part full: with 17 goods, its first index is 16 and one cell remains.
    // The clamp above keeps this count from going negative.
    page.cells.resize(Min(TilesToAPage, Count(goods) - first));
    DrawPage(page, goods,
             [&](const Rect& cell, const GoodDef* good) { GoodTile(cell, port, *good); });
}

// ---- The prices of all goods ----

void GroupCard(const Rect& card, int group) {
    const float k = FixK();
    CardBox(card, mTile, gEdge.WithAlpha(0.7f));
    const float side = Min(card.height - 2 * k, 0.4f * card.width);
    const Rect icon{card.x + k, card.Center().y - side / 2, side, side};
    // The first good of the group lends the card its picture; an empty group shows its name alone.
    if (const Goods goods = GoodsOfGroup(group); !goods.empty()) {
        Gui::PictureFitted(icon, GoodIcons::Get(goods.front()->id));
    }
    const Rect name{icon.Right() + 1.6f * k, card.y, card.width - side - 2.2f * k, card.height};
    BoldLine(name, Eco::Groups[group], 3.6f, Colors::White);
    if (HitRect(card)) market.mStack.push_back({MS::Screen::Table, group});
}

void MarketGroups() {
    const Rect body = FullScreen("Prices", GoBack);
    const auto cards = Grid(body, Count(Eco::Groups), Columns(), Gap(), 24 * FixK());
    for (int group = 0; group < Count(cards); ++group)
        GroupCard(cards[group], group);
}

// The heading and the rows both take their columns from these two functions, so they stay aligned.
Rect SellsColumn(const Rect& row) {
    return row.Portion(0.5f, 0, 0.25f, 1);
}

Rect BuysColumn(const Rect& row) {
    return row.Portion(0.75f, 0, 0.25f, 1);
}

void PriceCell(const Rect& cell, const PortData& port, bool traded, int price) {
    // A dash means that the port does not trade the good this way; an ellipsis means that it does,
    // but its price has not come yet.
    const std::string text = !traded ? "—" : HasPrices(Sim(), port) ? ToText(price) : "…";
    BoldLine(cell, text, 4, Colors::White.WithAlpha(traded ? 1 : 0.4f), Anchor::MiddleCenter);
}

void PriceRow(const Rect& row, const PortData& port, const GoodDef& good) {
    const float k = FixK();
    const float side = row.height - 1.6f * k;
    const Rect icon{row.x + 0.8f * k, row.Center().y - side / 2, side, side};
    Gui::PictureFitted(icon, GoodIcons::Get(good.id));
    const Rect name =
        Rect::FromEdges(icon.Right() + 2 * k, row.y, row.Center().x - 2.4f * k, row.Bottom());
    BoldLine(name, good.name, 3.5f, Colors::White);
    PriceCell(SellsColumn(row), port, Sells(Sim(), port, good), BuyPrice(Sim(), Me(), port, good));
    PriceCell(BuysColumn(row), port, !good.BannedIn(port.culture),
              SellPrice(Sim(), Me(), port, good));
    OpenOnTap(row, good);
}

void MarketTable(const PortData& port, int group) {
    constexpr float RowGap = 0.8f;
    Rect body = FullScreen(Eco::Groups[group], GoBack);
    const Rect header = CutTop(body, 6, RowGap);
    BoldLine(Rect::FromEdges(header.x + 11 * FixK(), header.y, header.Center().x, header.Bottom()),
             "Good", 3.2f, pGold);
    BoldLine(SellsColumn(header), "Port sells", 3.2f, pGold, Anchor::MiddleCenter);
    BoldLine(BuysColumn(header), "Port buys", 3.2f, pGold, Anchor::MiddleCenter);

    const Goods goods = GoodsOfGroup(group);
    const auto rows = Grid(body, Count(goods), 1, RowGap * FixK(), 15 * FixK());
    for (int i = 0; i < Count(goods); ++i) {
        Fill(rows[i], mTile.WithAlpha(i % 2 == 0 ? 0.95f : 0.8f));
        PriceRow(rows[i], port, *goods[i]);
    }
}

}  // namespace

void DrawMarketFull(const PortData& port) {
    // The lock comes before the stack and leaves it untouched, so the screen that was open returns
    // once the lock is lifted.
    if (RegionLocked()) return DrawLockBanner(BuildingFrame("Market", port), true);
    if (market.mStack.empty()) return MarketMain(port);
    // A copy, because a tap or the back action inside these screens changes the stack while they
    // draw, and a reference to its last entry could dangle.
    switch (const MS top = market.mStack.back(); top.scr) {
        case MS::Screen::Groups: return MarketGroups();
        case MS::Screen::Table: return MarketTable(port, top.grp);
        case MS::Screen::Good:
            return MarketGood(port, *top.good,
                              top.toSell ? GoodScreenFor::Selling : GoodScreenFor::Trading, GoBack);
    }
}

void ResetMarket() {
    market.mStack.clear();
}

}  // namespace Korvane::GameUI
