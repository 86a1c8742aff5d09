// The wardrobe of the captain's tab, and the page of his costumes and gear.
#include "ui/hub/wardrobe.h"

#include "core/format.h"
#include "engine/gui/gui.h"
#include "engine/scene/time.h"
#include "model/access.h"
#include "model/avatar_catalog.h"
#include "model/avatar_state.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/items.h"
#include "online/actions.h"
#include "online/equipped_look.h"
#include "online/remote.h"
#include "online/wardrobe.h"
#include "simulation/player/crown_law.h"
#include "stage/look_preview.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/kit.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"
#include "ui/kit/item_icons.h"

#include <algorithm>

namespace Korvane::Hub {
namespace {

using AvatarCatalog::ItemDef;

constexpr std::array<std::string_view, 7> WardTabs{"Look",  "Hat",    "Coat",     "Color",
                                                   "Cloak", "Weapon", "Accessory"};
// Runs beside WardTabs, index for index, and the two must change together. Tab 0 is not looked up
// here, since ItemsOfTab gives it two lists, skins and beards.
constexpr std::array<std::string_view, 7> WardSlotOf{"",      "hat",    "coat",     "palette",
                                                     "cloak", "weapon", "accessory"};
constexpr Color SelectedEdge{0.55f, 0.8f, 1, 0.95f};
constexpr int StaleFrames = 3;

bool wardPv = false;    // a preview has been made and not yet disposed
bool wardFail = false;  // making one failed while the Hub stayed open
// Set by a press on the preview and kept until the release, so a drag that leaves the box goes on
// turning the figure.
bool wardDrag = false;
int wardFrame = -99;                 // in which it was last drawn
std::optional<std::string> wardSel;  // "slot/id"

bool BodySlot(std::string_view slot) {
    return slot == AvatarCatalog::SSkin || slot == AvatarCatalog::SBeard;
}

// The form in which a slot's choice is held, sent and given to the preview: skins and beards go by
// their place in the list, as text, the rest by id. The third beard is "2". Comparisons with the
// worn look work only in this form.
std::string WardKey(const ItemDef& item) {
    const auto indexIn = [&](std::span<const ItemDef> list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == item.id) return std::to_string(i);
        }
        // An id that is not in the list counts as the first entry.
        return std::string("0");
    };
    if (item.slot == AvatarCatalog::SSkin) return indexIn(AvatarCatalog::Skins());
    if (item.slot == AvatarCatalog::SBeard) return indexIn(AvatarCatalog::Beards());
    return item.id;
}

AvatarState WardApplied() {
    return AvatarCatalog::Equipped().value_or(AvatarState{});
}

bool WardIsApplied(const ItemDef& item) {
    return WardApplied().Get(item.slot) == WardKey(item);
}

// The online rank if there is one, else the rank by the captain's own fame; a negative online rank
// counts as none. Ranks count from 0 here.
int WardRank() {
    const int rank = Remote::MyRank();
    return Remote::On && rank >= 0 ? rank : Career::RankIndex(P().Fame());
}

// The order of the tests matters. Free items come first; skins and beards then go by rank alone,
// so no list of purchases is asked for them. For the rest the online list decides when it is in
// use, and the local catalog otherwise.
bool WardOwned(const ItemDef& item) {
    if (item.tier == AvTier::Free) return true;
    if (BodySlot(item.slot)) return item.tier == AvTier::Rank && WardRank() >= item.reqRank;
    if (Remote::On && Remote::AvatarNet) return Remote::AvatarOwned.contains(item.id);
    return AvatarCatalog::Unlocked(item, WardRank(), AvatarCatalog::Owned);
}

std::string WardBadge(const ItemDef& item) {
    std::string badge = AvatarCatalog::PriceText(item);
    // A rank item that is also sold shows its price beside the rank, such as "1,500 g"; for the
    // other tiers PriceText stands alone.
    if (item.tier == AvTier::Rank && AvatarCatalog::ServerSells(item)) {
        badge += Format(" · {0:N0} g", AvatarCatalog::BuyPrice(item));
    }
    return badge;
}

// Gives pointers, not copies. The cards' taps hold on to them, so the lists behind them must
// outlive the cards.
std::vector<const ItemDef*> ItemsOfTab(int tab) {
    std::vector<const ItemDef*> items;
    const auto add = [&](std::span<const ItemDef> list) {
        for (const ItemDef& item : list)
            items.push_back(&item);
    };
    if (tab == 0) {
        add(AvatarCatalog::Skins());
        add(AvatarCatalog::Beards());
    } else {
        add(AvatarCatalog::InSlot(WardSlotOf[size_t(tab)]));
    }
    return items;
}

// Only marks the item and dresses the preview; nothing is sent until the button in the bar is
// tapped. Without a preview the choice still works.
void WardTryOn(const ItemDef& item) {
    wardSel = item.Key();
    if (wardPv) AvatarPreview3D::SetItem(item.slot, WardKey(item));
}

void Preview(const Rect& box, float k) {
    TileBox(box, iTile, iEdge, std::max(1.0f, 0.2f * k));
    const TexturePtr texture = wardPv ? AvatarPreview3D::Texture() : nullptr;
    if (!texture) {
        constexpr std::string_view Note =
            "The 3D preview is not available here. You can still pick and equip items.";
        const Rect inner = box.Inset(1.6f * k);
        float px = 3.8f * k;
        // Shrinks the wrapped note in steps of 0.2 K until its height fits, and gives up at about
        // 2 K.
        while (px > 2 * k && HK(Note, px, inner.width) > inner.height)
            px -= 0.2f * k;
        TK(Note, Anchor::UpperLeft, false, true, inner, px, {0.75f, 0.8f, 0.9f, 1});
        return;
    }
    const GuiEvent event = Gui::Event();
    if (event.type == GuiEvent::Type::Press && Gui::PointerIn(box)) wardDrag = true;
    if (event.type == GuiEvent::Type::Release) wardDrag = false;
    if (wardDrag && event.type == GuiEvent::Type::Drag) {
        AvatarPreview3D::Drag(event.delta.x);
        Gui::Consume();
    }
    // Leaves 4 K at the bottom for the caption, which is 3.6 K high and ends 0.4 K above the edge.
    const Rect picture{box.x, box.y, box.width, box.height - 4 * k};
    // The function runs for input events too; the picture is wanted only when the event is a
    // repaint.
    if (Gui::Repainting()) Img(picture, texture);
    TK("Drag to rotate", Anchor::MiddleCenter, false, false,
       {box.x, box.Bottom() - 3.6f * k - 0.4f * k, box.width, 3.6f * k}, 2.8f * k, iDim);
}

// The most pills to a row that still hold the widest label.
int PillsPerRow(float width, float k) {
    const float gap = 1.6f * k, px = TabK * k;
    float widest = 0;
    for (const std::string_view name : WardTabs)
        widest = std::max(widest, WK(name, px, true));
    for (int rows = 1; rows <= int(WardTabs.size()); ++rows) {
        // Rounds up, so the seven pills go 7, 4, 3, 2, 2, 2 and 1 to a row as rows are added. The
        // first split whose pills hold the widest label and a gap of padding is taken, which is
        // the one with the fewest rows.
        const int n = (int(WardTabs.size()) + rows - 1) / rows;
        if (widest + gap <= (width - gap * float(n - 1)) / float(n)) return n;
    }
    return 1;
}

// Tells whether the preview goes beside the rest or above it. FitScale and IWardrobe both ask
// here, so that the space measured is the space used.
bool Wide(const Rect& area) {
    return area.width >= 1.1f * area.height;
}

// The pills, a row of cards and the bar must fit beside or under the preview: on a low screen the
// whole wardrobe shrinks.
float FitScale(const Rect& area) {
    float scale = 1;
    // The second pass measures again at the scale the first one found, because smaller pills may
    // need fewer rows and so less height.
    for (int pass = 0; pass < 2; ++pass) {
        const float k = K() * scale, gap = 1.6f * k;
        // This width and the 0.6 of the height below must match the split made in IWardrobe, or
        // the scale is worked out for another layout.
        const float previewW = std::min(0.38f * area.width, 0.8f * area.height);
        const float width = Wide(area) ? area.width - previewW - gap : area.width;
        const float height = Wide(area) ? area.height : 0.6f * area.height - gap;
        const int perRow = PillsPerRow(width, k);
        const int rows = (int(WardTabs.size()) + perRow - 1) / perRow;
        // Under the pills: a summary of up to two lines, a row of cards, and the bar.
        const float needK = float(rows) * 8 + 2 * 6.8f + CardHK + 9 + 4 * 1.6f;
        // Divides by the full K(), not the shrunk k, so the second pass replaces the first scale
        // instead of multiplying it. With two rows of pills the need is 45 + CardHK. The scale
        // never enlarges and never goes below 0.4.
        scale = std::clamp(height / (needK * K()), 0.4f, 1.0f);
    }
    return scale;
}

// Gives the bottom of the pills.
float Tabs(const Rect& area, float k) {
    const float gap = 1.6f * k, px = TabK * k;
    const int perRow = PillsPerRow(area.width, k);
    const float pillW = (area.width - gap * float(perRow - 1)) / float(perRow);
    float bottom = area.y;
    for (int j = 0; j < int(WardTabs.size()); ++j) {
        // A row takes 8 K: 6.4 for the pill and 1.6 for the gap under it.
        const Rect pill{area.x + float(j % perRow) * (pillW + gap),
                        area.y + float(j / perRow) * 8 * k, pillW, 6.4f * k};
        bottom = pill.Bottom();
        // SubPill comes first in the test, so the current pill is drawn as well. A change of tab
        // also goes back to the first page and drops the chosen item, which belonged to the old
        // tab.
        if (SubPill(pill, WardTabs[size_t(j)], j == hub.wardTab, px) && j != hub.wardTab) {
            hub.wardTab = j;
            hub.iPage = 0;
            wardSel.reset();
        }
    }
    return bottom;
}

// With a label alone, as in {"Equipped"}, the button is disabled and does nothing.
struct Action {
    std::string label;
    bool enabled = false;
    enum { None, Wear, Buy } kind = None;
};

// The first case that fits wins. Worn comes before owned, and a missing rank before the sale, so a
// rank item is not offered for gold until its rank is reached.
Action ActionFor(const ItemDef& item) {
    const int price = AvatarCatalog::BuyPrice(item);
    if (WardIsApplied(item)) return {"Equipped"};
    if (WardOwned(item)) return {"Equip", true, Action::Wear};
    if (item.tier == AvTier::Rank && WardRank() < item.reqRank) {
        // reqRank counts from 0 and the text from 1: 4 reads "Reach Rank 5".
        return {Format("Reach Rank {0}", item.reqRank + 1)};
    }
    if (item.tier == AvTier::Premium) return {"Premium Store - Coming Soon"};
    if (AvatarCatalog::ServerSells(item)) {
        // Gold equal to the price is enough: at 500 g a captain with 500 may buy, and one with 499
        // reads "Need 500 g".
        if (P().gold < price) return {Format("Need {0:N0} g", price)};
        return {Format("Buy · {0:N0} g", price), true, Action::Buy};
    }
    return {"Not sold yet"};
}

void WardAction(const Rect& bar, const ItemDef* item, float k) {
    TileBox(bar, iTile, iEdge, std::max(1.0f, 0.2f * k));
    const Rect text{bar.x + 1.6f * k, bar.y, bar.width - 3.2f * k, bar.height};
    if (!item) {
        return TK("Select an item to equip or buy it.", Anchor::MiddleLeft, false, false, text,
                  InfoK * k, iDim);
    }
    const Action action = ActionFor(*item);
    // The button takes up to 48 K but no more than half the bar; the item's title gets what is
    // left, less a gap of 1 K.
    const float bw = std::min(0.5f * bar.width, 48 * k);
    const Rect button{bar.Right() - 1.6f * k - bw, bar.y + 0.8f * k, bw, bar.height - 1.6f * k};
    TK(item->title + " · " + (item->tier == AvTier::Free ? "Free" : WardBadge(*item)),
       Anchor::MiddleLeft, true, false, {text.x, text.y, button.x - text.x - k, text.height},
       InfoK * k, Colors::White);
    if (!Btn(button, action.label, action.enabled ? iGold : iBlue, TabK * k, action.enabled))
        return;
    // Sends the request and does not touch the worn look itself. Only a purchase that could not be
    // sent is answered with a toast here.
    if (action.kind == Action::Wear) {
        Remote::SendAvatarWear(item->slot, WardKey(*item));
    } else if (action.kind == Action::Buy && !Remote::SendAvatarBuy(item->id)) {
        Toast("Cannot buy " + item->title + ".");
    }
}

}  // namespace

// Any dress but the formal and the eastern one falls to the casual item. DressUseOf chooses in the
// same way.
std::string_view DressItemOf(Dress dress) {
    if (dress == Dress::EuropeanFormal) return "dress_formal";
    return dress == Dress::Eastern ? "dress_eastern" : "dress_casual";
}

std::string_view DressUseOf(Dress dress) {
    if (dress == Dress::EuropeanFormal) return "Lets you into European ports";
    return dress == Dress::Eastern ? "Lets you into Muslim ports" : "Sailor's work clothes";
}

// A second call disposes nothing, as wardPv is cleared. wardFail is left alone, so disposing does
// not by itself allow another try at a preview that failed.
void WardDispose() {
    if (wardPv) AvatarPreview3D::Dispose();
    wardPv = false;
    wardSel.reset();
    wardDrag = false;
}

void WardTick() {
    if (wardPv) AvatarPreview3D::Tick(-1);
}

void WardKeep() {
    // Drops the preview at once when the Hub is closed, or when the wardrobe has gone undrawn for
    // more than three frames: last drawn in frame 100, it is kept in 103 and dropped in 104.
    if (wardPv && (!Open || Time::FrameCount() - wardFrame > StaleFrames)) {
        WardDispose();
        if (!Open) hub.wardSub = false;
    }
    // Stands outside the block above because after a failure there is no preview and that block is
    // skipped. Clearing it here gives the next opening a new try.
    if (!Open) wardFail = false;
}

void IWardrobe(const Rect& area) {
    // The scale is worked out from the K() in force before it, and k is read only afterwards, so
    // these two lines must keep their order.
    const KScale fit(FitScale(area));
    const float k = K(), gap = 1.6f * k;
    // Tells WardKeep that the wardrobe is still on show; without it the preview would be dropped.
    wardFrame = Time::FrameCount();
    // Makes the preview at the first draw, in the look now worn. A failure is remembered, so it is
    // not tried again at every draw.
    if (!wardPv && !wardFail) {
        wardPv = AvatarPreview3D::Make(WardApplied());
        wardFail = !wardPv;
    }
    Rect box, rest;
    if (Wide(area)) {
        const float w = std::min(0.38f * area.width, 0.8f * area.height);
        box = {area.x, area.y, w, area.height};
        rest = Rect::FromEdges(box.Right() + gap, area.y, area.Right(), area.Bottom());
    } else {
        box = {area.x, area.y, area.width, 0.4f * area.height};
        rest = Rect::FromEdges(area.x, box.Bottom() + gap, area.Right(), area.Bottom());
    }
    Preview(box, k);
    const float tabsBottom = Tabs(rest, k);

    const auto items = ItemsOfTab(hub.wardTab);
    const ItemDef* chosen = nullptr;
    for (const ItemDef* item : items) {
        // The choice is kept as a key and found again at each draw. If the tab does not hold it,
        // it is dropped below.
        if (wardSel == item->Key()) chosen = item;
    }
    if (!chosen) wardSel.reset();
    std::vector<ICardE> cards;
    for (const ItemDef* item : items) {
        const std::string state = WardIsApplied(*item) ? "Equipped"
                                  : WardOwned(*item)   ? "Owned"
                                                       : "Locked";
        std::string info = (item->tier == AvTier::Free ? "Free" : WardBadge(*item)) + " · " + state;
        if (!item->note.empty()) info += "\n" + item->note;
        std::optional<Color> edge;
        if (WardIsApplied(*item)) edge = cGoldEdge;
        // Set after the gold edge, so an item both worn and chosen shows the edge of the chosen
        // one.
        if (chosen == item) edge = SelectedEdge;
        // Captures the pointer by value, so each card keeps its own item after the loop has moved
        // on.
        cards.push_back(E(
            item->title, info, nullptr, [item] { WardTryOn(*item); }, edge));
    }
    // The bar takes the bottom 9 K, and the page of cards gets what is left between it and the
    // pills.
    const Rect bar{rest.x, rest.Bottom() - 9 * k, rest.width, 9 * k};
    IPage(Rect::FromEdges(rest.x, tabsBottom + gap, rest.Right(), bar.y - gap),
          Format("Tap an item to try it on · Gold {0}", P().gold), cards);
    // `chosen` was looked up before the cards were made, so a card tapped in this draw reaches the
    // bar at the next one.
    WardAction(bar, chosen, k);
}

void ICardGear(const Rect& body) {
    Captain& me = P();
    std::vector<ICardE> cards;
    for (const Dress dress : {Dress::EuropeanFormal, Dress::EuropeanCasual, Dress::Eastern}) {
        // The costumes keep this fixed order, and those the captain does not have get no card.
        if (!me.wardrobe.contains(dress)) continue;
        const bool worn = me.dress == dress;
        ICardE card =
            E(Access::DressName(dress) + (worn ? " (worn)" : ""),
              std::string(DressUseOf(dress)) + "\n" + (worn ? "You wear it now" : "Tap to wear it"),
              ItemIcons::Get(DressItemOf(dress)));
        if (worn) {
            card.edge = cGoldEdge;
        } else {
            card.tap = [dress] {
                // The worn costume gets no such tap. Standing is refreshed after the change of
                // dress, and P() is asked again at the tap instead of holding on to `me`.
                Do(Actions::Equip(dress));
                RefreshStanding(GameUI::Sim(), P());
            };
        }
        cards.push_back(std::move(card));
    }
    bool anyGear = false;
    for (const auto& item : Eco::Items()) {
        // Dresses already have their cards above. The full name is needed because ItemDef alone
        // means the avatar catalog's type in this file.
        if (item.kind == Korvane::ItemDef::Kind::Dress || !me.HasGear(item.id)) continue;
        anyGear = true;
        cards.push_back(E(item.name, item.desc, ItemIcons::Get(item.id),
                          [&item] { Toast(item.name + ": " + item.desc); }));
    }
    // Costumes do not count as gear, so a captain with costumes alone still gets this card.
    if (!anyGear)
        cards.push_back(
            E("No gear yet", "Spyglass, sextant, sabre and more are sold in port shops"));
    IPage(body, "Wearing: " + Access::DressName(me.dress) + " · tap a costume to wear it", cards);
}

}  // namespace Korvane::Hub
