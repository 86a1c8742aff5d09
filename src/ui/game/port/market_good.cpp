/*
 * Draws one good's screen and passes on the orders tapped there. Each call first builds an Offer,
 * a snapshot of stock, prices, need and quote, and the texts and buttons read from it, so they
 * agree within the frame. Button rows and refusals are then cut from the bottom of the page, and
 * the cards take what is left. A tap sends an order and leaves the Offer as it is; a later frame
 * shows the outcome.
 */
#include "ui/game/port/market_good.h"

#include "core/text.h"
#include "engine/gui/paint.h"
#include "model/access.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/goods.h"
#include "online/actions.h"
#include "online/remote.h"
#include "online/switches.h"
#include "simulation/core/assortment.h"
#include "simulation/core/market_texts.h"
#include "simulation/core/needs.h"
#include "simulation/core/port_state.h"
#include "simulation/core/prices.h"
#include "simulation/core/trade.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "stage/hub.h"
#include "ui/game/good_texts.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/trade_summary.h"
#include "ui/kit/good_icons.h"
#include "ui/kit/hud_icons.h"

namespace Korvane::GameUI {
namespace {

// LotRow makes one button for each entry and adds one more for the largest amount.
constexpr std::array Lots{1, 10, 50};
// The order that "Max" sends carries this number itself. MostToBuy serves just the line that tells
// the player how much he can buy.
constexpr int AllThatFits = 9999;
constexpr float RowHeight = 9;
constexpr int NeutralTier = 4;  // of standing; below it ports sell less
constexpr ShowcaseSizes Sizes{30, 26, 0.5f, 0.36f, 30};

// How one good stands between the player and the port, in this frame.
struct Offer {
    Offer(const PortData& market, const GoodDef& ware)
        : port(market),
          good(ware),
          held(Me().Cargo(good.id)),
          sells(Sells(Sim(), port, good)),
          banned(good.BannedIn(port.culture)),
          exported(ExportsOnly(Sim(), port, good)),
          priced(HasPrices(Sim(), port)),
          buyPrice(BuyPrice(Sim(), Me(), port, good)),
          sellPrice(SellPrice(Sim(), Me(), port, good)) {
        // With no need here, wanted stays 0; with no quote for this good, quote keeps its default
        // state.
        if (const PortNeed* need = NeedAt(Sim(), port, good)) wanted = need->qty;
        if (const QuotedGood* quoted = Sim().quote.Find(port.id, good.id)) quote = *quoted;
    }

    // This and Unsellable exclude each other, so the page has a sell row or a refusal, never both.
    // While prices are awaited, or with none of the good held, both are false.
    bool Sellable() const { return priced && held > 0 && !banned && !exported; }
    // Units in the hold that the port will not take: the screen says why in place of the sell row.
    bool Unsellable() const { return priced && held > 0 && (banned || exported); }

    // What "Max" would buy: the server's limit for this captain, cut to his purse and his hold.
    // The server prices each lot of the order; without its figure, the price of one is a guide.
    int MostToBuy() const {
        const int room = Hold(Me()) - Remote::HoldUsed(Me());
        // A price of 0 would divide by zero, so it counts as nothing affordable.
        const int affordable = buyPrice > 0 ? Me().gold / buyPrice : 0;
        // With a limit of 20, room for 12, and 500 gold at 30 each (16 units), the answer is 12; a
        // purchasable figure of 10 cuts it to 10. A missing limit counts as 0 here, which hides
        // the "up to" line, whereas WhyNotForSale does not treat it as a refusal.
        const int most = Min(quote.limit.value_or(0), Min(room, affordable));
        return quote.purchasable ? Min(most, *quote.purchasable) : most;
    }

    // These two must stay first: members are initialised in the order of declaration, and the
    // initialisers of those below read them. Both are borrowed, so an Offer must not outlive the
    // port or the good.
    const PortData& port;
    const GoodDef& good;
    int held;
    bool sells;
    bool banned;
    bool exported;
    bool priced;
    int buyPrice;
    int sellPrice;
    int wanted = 0;
    QuotedGood quote;
};

// ---- Words ----

std::string SoldOutText(const PortData& port) {
    std::string text = "Sold out: the port limits what one captain can buy and restocks over time.";
    // Standing is held by culture. A captain on tier 3 gets the second sentence; from tier 4 up,
    // the first one stands alone.
    if (const float standing = Me().Rep(port.culture); Access::TierIndex(standing) < NeutralTier) {
        text += Format(" Your standing with {0} ({1}) cuts what they sell you.",
                       port.culture.empty() ? "the nation" : Capitalized(port.culture),
                       Access::TierName(standing));
    }
    return text;
}

// Gives the first obstacle to buying a single unit, or nothing when one can be bought. Prices are
// tested first because the gold test relies on buyPrice. Whether the port sells the good at all is
// not asked here: the caller checks offer.sells.
Refusal WhyNotForSale(const Offer& offer) {
    if (!offer.priced) return "Waiting for the port's prices…";
    if (offer.quote.limit && *offer.quote.limit < 1) {
        if (offer.quote.limitReason != Wire::TradeLimit::PortTooSmall)
            return SoldOutText(offer.port);
        return "Not sold yet: this port is too small to stock " + offer.good.name + ".";
    }
    if (Me().gold < offer.buyPrice) {
        return Format("Not enough gold: {0} needed for one.", offer.buyPrice);
    }
    if (Remote::HoldUsed(Me()) >= Hold(Me())) return "Your hold is full.";
    return std::nullopt;
}

std::string WhatThePortPays(const Offer& offer) {
    if (offer.banned) return "Not traded in this culture";
    if (offer.exported) return "Port exports this good";
    return offer.priced ? Format("Port pays {0}", offer.sellPrice) : "Port pays …";
}

// The sum paid comes first: the rounded price of one, times the units, need not give it back.
std::string InHold(const Offer& offer) {
    // Three units bought for 100 have a rounded cost of 33, and 3 x 33 is 99, so the line reads
    // "paid 100, 33.3 each". The test of held also guards the division below.
    const int each = Remote::AvgCost(offer.good.id);
    if (offer.held < 1 || each < 1) return Format("In hold {0}", offer.held);
    const int paid = Remote::PaidFor(offer.good.id);
    if (paid < 1) return Format("In hold {0}  (paid {1} each)", offer.held, each);
    return Format("In hold {0}  (paid {1}, {2:0.#} each)", offer.held, paid,
                  static_cast<double>(paid) / offer.held);
}

std::string Figures(const Offer& offer) {
    std::vector<std::string> lines{!offer.sells   ? "The port does not sell this"
                                   : offer.priced ? Format("Port sells at {0}", offer.buyPrice)
                                                  : "Port sells at …",
                                   WhatThePortPays(offer), InHold(offer)};
    if (offer.good.kind == GoodDef::Rare) lines.push_back("Rare good");
    if (offer.good.kind == GoodDef::Unique) lines.push_back("Unique good");
    if (offer.wanted > 0) lines.push_back(Format("Wanted here: {0}", offer.wanted));
    if (offer.sells && offer.MostToBuy() > 0) {
        lines.push_back(Format("You can buy up to {0}", offer.MostToBuy()));
    }
    return Join(lines, "\n");
}

// "southeast_asian" reads "Southeast Asian".
std::string CultList(const GoodDef::Names& cultures) {
    return Join(cultures, ", ", [](std::string_view culture) {
        return Join(Split(culture, '_'), " ",
                    [](std::string_view word) { return Capitalized(word); });
    });
}

std::string GoodDescText(const GoodDef& good) {
    std::string text = Format("{0}\n\n", GoodText(good.id));
    const bool made = !good.makes.empty();
    if (made) text += "Made by: " + CultList(good.makes);
    if (const std::string hint = SellHint(Sim(), good); !hint.empty()) {
        text += (made ? "\n" : "") + hint;
    }
    if (!good.wants.empty()) text += "\nWanted by: " + CultList(good.wants);
    return text;
}

// Formats the text of every good, so it does this once, at the first call, and keeps the result.
// Length is counted in text, not in drawn width.
const std::string& LongestGoodDesc() {
    static const std::string longestGoodDesc = [] {
        std::string longest;
        for (const GoodDef& good : Eco::Goods()) {
            std::string text = GoodDescText(good);
            if (TextLength(text) > TextLength(longest)) longest = std::move(text);
        }
        return longest;
    }();
    return longestGoodDesc;
}

// ---- The cards ----

// Of a price that is high (1) or low (-1), or rising or falling. Which is good depends on whether
// the player would buy or sell.
Color FavourColor(const Offer& offer, int direction, const Color& neutral) {
    if (direction == 0) return neutral;
    // The port selling the good makes the player a buyer, so low or falling is green. Otherwise he
    // is a seller, and high or rising is green: direction 1 with sells false compares false with
    // false.
    return (direction < 0) == offer.sells ? Color{0.5f, 0.92f, 0.55f} : Color{1, 0.52f, 0.32f};
}

// Gives the height used: none for a price that says nothing, or a block too low to read.
float DrawPriceLevel(const Rect& area, const Offer& offer) {
    static constexpr std::string_view Levels[] = {"Low price", "Normal price", "High price"};
    static constexpr std::string_view Trends[] = {"Falling", "Steady", "Rising"};
    const float k = FixK();
    const int price = offer.sells ? offer.buyPrice : offer.sellPrice;
    // The base price is divided by below, so it must be above 0.
    if (offer.good.price <= 0 || price < 1 || area.height < 4) return 0;
    const float ratio = price / offer.good.price;
    // Gives -1, 0 or 1. A ratio of 1.2 makes 1 - 0 = 1, so Levels[2] is shown; 0.8 makes 0 - 1 =
    // -1 and Levels[0].
    const int level = (ratio > 1.08f) - (ratio < 0.92f);
    const Rect upper = area.Portion(0, 0, 1, 0.55f);
    BoldLine(upper, Levels[level + 1], Min(3.8f, 0.85f * upper.height / k),
             FavourColor(offer, level, {1, 0.9f, 0.45f}));

    // Clamped because the trend also serves as an index into Trends, after 1 is added.
    const int trend = Clamp(PriceTrend(Sim(), offer.port, offer.good), -1, 1);
    const Color color = FavourColor(offer, trend, ProseBlue);
    Rect lower = area.Portion(0, 0.55f, 1, 0.45f);
    const float side = 0.78f * lower.height;
    // Cutting the arrow's strip shrinks `lower`, so this must come before the text that is drawn
    // in the rest of it.
    HudStyle::Trend(Rect::Centered(CutLeft(lower, side / k, 0.6f).Center(), side, side), trend,
                    color);
    Line(lower, Format("{0}% of base · {1}", RoundToInt(ratio * 100), Trends[trend + 1]),
         Min(3.1f, 0.85f * lower.height / k), Lerp(ProseBlue, color, 0.6f));
    // The gap below the block is counted in, so the caller can start the figures right there.
    return area.height + 0.8f * k;
}

void DrawDescription(Rect area, const GoodDef& good) {
    // The button is the last term, so its strip is cut from the area just when the other three
    // hold. Otherwise the description has the full height.
    if (Hub::InfoUi && Remote::IntelOn && Hub::OpenIntel.Connected() &&
        Button(CutBottom(area, 7), "Buyers / Sellers", 4, mBlue)) {
        Hub::OpenIntel(good.id);
    }
    // All goods are described at the size that the longest text needs, unless this one needs less.
    const std::string text = GoodDescText(good);
    const float most = 3.4f * FixK();
    // Both sizes are needed: the longest text by length is not sure to wrap to the most lines, and
    // a good's hint can change after the longest was chosen.
    const float px = Min(FitWrap(LongestGoodDesc(), area.width, area.height, most, false),
                         FitWrap(text, area.width, area.height, most, false));
    Paragraph(area, text, px / FixK(), ProseBlue);
}

void DrawCards(const Rect& area, const Offer& offer) {
    Showcase cards = DrawShowcase(area, Sizes);
    Gui::PictureFitted(cards.picture, GoodIcons::Get(offer.good.id));
    // A reference, so moving its top edge below the price level also moves the area in which the
    // figures are written.
    Rect& figures = cards.figures;
    const float levelHeight = Min(0.4f * figures.height, 9 * FixK());
    if (offer.priced) {
        const float used =
            DrawPriceLevel({figures.x, figures.y, figures.width, levelHeight}, offer);
        figures = Rect::FromEdges(figures.x, figures.y + used, figures.Right(), figures.Bottom());
    }
    Paragraph(cards.figures, Figures(offer), 3.8f, Colors::White, Anchor::UpperLeft, true);
    DrawDescription(cards.description, offer.good);
}

// ---- The buttons ----

// Gives the units of the button that was tapped, or 0. The last button stands for `most`.
int LotRow(const Rect& row, char sign, std::string_view mostLabel, int most, const Color& color) {
    const std::vector<Rect> cells = Across(row, Count(Lots) + 1);
    int units = 0;
    for (int i = 0; i < Count(Lots); ++i) {
        if (Button(cells[i], Format("{0}{1}", sign, Lots[i]), 4.4f, color)) units = Lots[i];
    }
    return Button(cells.back(), mostLabel, 4.4f, color) ? most : units;
}

void DrawRefusal(const Rect& row, const std::string& reason) {
    Fill(row, {0.35f, 0.12f, 0.10f, 0.95f});
    Paragraph(row.Inset(Gap()), reason, 3.6f, {1, 0.82f, 0.75f}, Anchor::MiddleLeft, true);
}

void DrawBuyRow(const Rect& row, const Offer& offer) {
    // The refusal takes the place of the buttons, so an order cannot be sent from here while a
    // reason stands against it.
    if (const Refusal reason = WhyNotForSale(offer)) {
        DrawRefusal(row, *reason);
    } else if (const int units = LotRow(row, '+', "Max", AllThatFits, gGreen)) {
        Do(Actions::Buy(offer.good.id, units));
    }
}

void DrawSellRow(const Rect& row, const Offer& offer) {
    if (const int units = LotRow(row, '-', "All", offer.held, gRed)) {
        DoSell(offer.port, offer.good, units);
    }
}

}  // namespace

void MarketGood(const PortData& port, const GoodDef& good, GoodScreenFor purpose,
                const Back& back) {
    Rect body = FullScreen(good.name, back);
    // Kept to tell later whether any row was cut off the page.
    const float withoutRows = body.height;
    const Offer offer(port, good);
    const bool selling = purpose == GoodScreenFor::Selling;
    if (offer.Sellable()) DrawSellRow(CutBottom(body, RowHeight), offer);
    // Captures by reference: the strip is cut from the same body at whichever of the two places
    // calls it.
    const auto drawUnsold = [&] {
        if (!offer.Unsellable()) return;
        DrawRefusal(CutBottom(body, RowHeight), NotBoughtHere(Sim(), port, good).value_or(""));
    };
    // Rows are laid from the bottom up, so what is cut last reads first.
    if (!selling) drawUnsold();
    // For a sale, a purchase that is refused drops the whole row. For trading, the row stays and
    // gives the reason.
    if (offer.sells && !(selling && WhyNotForSale(offer)))
        DrawBuyRow(CutBottom(body, RowHeight), offer);
    if (selling) drawUnsold();
    // Above the rows the cards keep another gap, which the summary does not.
    Rect cards = body;
    if (cards.height < withoutRows) cards.height -= Gap();
    DrawCards(cards, offer);
    DrawTradeSummary(body, good);
}

}  // namespace Korvane::GameUI
