/*
 * Shows the shop as shelves of tiles or as the page of one item, depending on whether shopSel is
 * set. A tap on a tile sets it, the next frame draws the item's page, and closing that page calls
 * ResetShop. Ownership, dress and purse are read from the captain afresh in each frame, so labels
 * and buttons follow a purchase without further bookkeeping.
 */
#include "ui/game/port/shop.h"

#include "engine/gui/paint.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/items.h"
#include "online/actions.h"
#include "simulation/player/crown_law.h"
#include "ui/game/open_windows.h"
#include "ui/game/page_parts.h"
#include "ui/kit/item_icons.h"

namespace Korvane::GameUI {
namespace {

constexpr ShowcaseSizes Sizes{34, 30, 0.7f, 0.34f, 40};

// Null while the shelves are shown. It points at the item that ItemTile was handed, so the list of
// goods must stay in place while one is selected.
const ItemDef* shopSel = nullptr;

bool IsDress(const ItemDef& item) {
    return item.kind == ItemDef::Kind::Dress;
}

// Clothing is looked up in the wardrobe by its dress, everything else among the gear by item id.
bool Owned(const ItemDef& item) {
    return IsDress(item) ? Me().wardrobe.contains(item.dress) : Me().HasGear(item.id);
}

bool Worn(const ItemDef& item) {
    return IsDress(item) && Owned(item) && Me().dress == item.dress;
}

bool Affordable(const ItemDef& item) {
    return Me().gold >= item.price;
}

std::string_view OwnedWord(const ItemDef& item) {
    return Worn(item) ? "Worn" : "Owned";
}

void ItemTile(const Rect& area, const ItemDef& item) {
    const bool owned = Owned(item);
    // Seen just on goods not yet owned; an owned item is green whatever the purse holds.
    const Color priceColor = Affordable(item) ? Colors::White : rwRed;
    PicTile(area, ItemIcons::Get(item.id), item.name,
            owned ? std::string(OwnedWord(item)) : Format("{0} gold", item.price),
            IsDress(item) ? "clothing" : "gear", owned ? GoodGreen : priceColor,
            owned ? gEdgeOn : gEdge);
    if (HitRect(area)) shopSel = &item;
}

void DrawItemButton(const Rect& area, const ItemDef& item) {
    constexpr float Size = 4.4f;
    if (!Owned(item)) {
        if (Button(area, Format("Buy {0}", item.price), Size, gGreen, Affordable(item))) {
            Do(Actions::BuyItem(item.id));
        }
    } else if (!IsDress(item) || Worn(item)) {
        // Gear cannot be put on, and a worn dress needs no second tap, so the button is a mere
        // label here and its result is dropped.
        Button(area, OwnedWord(item), Size, gGreen, false);
    } else if (Button(area, "Wear", Size, mBlue)) {
        Do(Actions::Equip(item.dress));
        RefreshStanding(Sim(), Me());
    }
}

std::string Figures(const ItemDef& item) {
    return Format("Price {0}\n{1}{2}{3}\nYour gold {4}", item.price,
                  IsDress(item) ? "Clothing" : "Gear", Owned(item) ? "\nYou own it" : "",
                  Worn(item) ? "\nWorn now" : "", Me().gold);
}

void DrawItemDetail(const ItemDef& item) {
    Rect body = FullScreen(item.name, ResetShop);
    // Cut off before the showcase is laid out, which then shares what is left of the body.
    DrawItemButton(CutBottom(body, 9), item);
    Showcase cards = DrawShowcase(body, Sizes);
    Gui::PictureFitted(cards.picture, ItemIcons::Get(item.id));
    Frame(cards.picture, WantedGold.WithAlpha(0.8f), Max(U(), 1));
    // The hint takes its strip from the figures before their text is laid out, so the two do not
    // overlap. Without a connected viewer there is neither hint nor tap.
    if (OpenItemView.Connected()) {
        Line(CutBottom(cards.figures, 4, 0), "Tap the picture: 3D view", 2.6f, WantedGold,
             Anchor::LowerLeft);
        if (HitRect(cards.picture)) OpenItemView(item.id);
    }
    Paragraph(cards.figures, Figures(item), 3.8f, Colors::White, Anchor::UpperLeft, true);
    Paragraph(cards.description, item.desc, 3.4f, ProseBlue);
}

}  // namespace

void DrawShopFull(const PortData& port) {
    // The item's page replaces the whole window, so the shop's frame is not drawn under it.
    if (shopSel) return DrawItemDetail(*shopSel);
    Rect body = BuildingFrame("Shop", port);
    BoldLine(CutTop(body, 6),
             Format("Gold {0}   Wearing: {1}", Me().gold, Access::DressName(Me().dress)), 3.2f,
             StatusBlue);
    DrawPage(CellPage(body, Count(Eco::Items()), 22.4f, 12), Eco::Items(), ItemTile);
}

void ResetShop() {
    shopSel = nullptr;
}

}  // namespace Korvane::GameUI
