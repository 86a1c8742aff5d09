/*
 * Draws the shipyard's design tab and places orders for custom ships. DrawDesigner runs the whole
 * pass: it checks the port, settles on a hull, clamps the design, works out its figures, then
 * draws the preview, the figures, the rows of controls and the order button. What lasts between
 * frames lies in designerUi, which the rows and panels change directly, so a tap in one row can
 * affect what is drawn after it in the same frame. Offline, OrderButton charges for a clamped copy
 * of the design and puts the new ship in the captain's reserve.
 */
#include "ui/game/ships/designer.h"

#include "core/format.h"
#include "core/scope.h"
#include "core/text.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "model/captain.h"
#include "model/gold.h"
#include "model/port_data.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/remote.h"
#include "render/ships/ship_viewer.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/reserve.h"
#include "simulation/player/ship_orders.h"
#include "ui/game/page_parts.h"
#include "ui/game/ships/fleet_size.h"
#include "ui/game/ships/paint_preview.h"
#include "ui/game/ships/paint_tab.h"
#include "ui/kit/glass.h"
#include "ui/kit/metrics.h"

#include <algorithm>
#include <cmath>

namespace Korvane::GameUI {
namespace {

constexpr float GapC = 1.4f;  // in FixK: this tab's gap
constexpr int BalancedPreset = 2;
constexpr float DesignerRowsK = 80;    // the controls' height, in FixK, at which they read well
constexpr float PortraitBand = 0.38f;  // of the height: the preview and the figures, in portrait
constexpr float LockRowsK = 34;        // the lock card's height, in FixK
constexpr float LockShare = 0.6f;      // of the tab's height: the most that the lock card takes
constexpr Color LockFill{0.16f, 0.08f, 0.08f, 0.9f};
constexpr Color LockRim{0.95f, 0.58f, 0.28f, 0.95f};
constexpr Color LockedPlate{0.22f, 0.1f, 0.08f, 0.85f};
constexpr Color PreviewFill{0.04f, 0.07f, 0.12f, 0.86f};
constexpr Color ErrorRed{1, 0.45f, 0.4f};

// A capital passes at level 1 too, which is why DrawDesigner raises the yard's level to at least 2
// before using it.
bool Builds(const PortData& port, int level) {
    return port.type == PortType::Capital || level >= 2;
}

// After a change by hand sdPreset is -1, which is no index. A new hull then starts from the
// balanced preset, while sdPreset stays -1 and no preset button lights up.
int PresetOrBalanced() {
    return designerUi.sdPreset < 0 ? BalancedPreset : designerUi.sdPreset;
}

void DrawLockCard(const Rect& area, const PortData& port, int level) {
    // On a low screen the card shrinks as a whole: held to 0.6 of the height at the window's unit,
    // its rows would lie on one another.
    const float k = Min(FixK(), LockShare * area.height / LockRowsK);
    const float width = Min(96 * k, 0.92f * area.width);
    const float height = Min(LockRowsK * k, LockShare * area.height);
    // Of the spare height 35% goes above the card: with 200 to spare it starts 70 down and leaves
    // 130 below.
    const Rect card{area.x + (area.width - width) / 2, area.y + 0.35f * (area.height - height),
                    width, height};
    GlassUi::Panel(card, LockFill, LockRim, 2.8f * k);
    const Rect inner = card.Inset(2.6f * k);
    GlassUi::Txt({inner.x, inner.y, inner.width, 6 * k}, "Custom Shipyard Locked", 4.2f * k,
                 GlassUi::TitleGold);
    GlassUi::Txt({inner.x, inner.y + 6.5f * k, inner.width, 9 * k},
                 "Custom shipbuilding requires a Major City (L2+) or Capital shipyard.", 3.5f * k,
                 GlassUi::Amber, Anchor::UpperLeft, true, true);
    GlassUi::Txt({inner.x, inner.Bottom() - 8 * k, inner.width, 8 * k},
                 Format("Current port: {0} ({1}, Port Lv.{2}). Ready-made ships remain available "
                        "in \"For sale\".",
                        port.name, PortTypeName(port.type), level),
                 3 * k, GlassUi::Ice, Anchor::UpperLeft, false, true);
}

void SdPreview(const Rect& pv, const ShipClass& shipClass, const ShipDesign& design) {
    DesignerView& view = designerUi;
    const float k = FixK();
    GlassUi::Panel(pv, PreviewFill, GlassUi::Gold, 2.2f * k);
    Rect image = pv.Inset(k);
    // Leaves a strip of 4.2 * k for the caption. The floor of 1 keeps the height above zero when
    // the panel is very low.
    image.height = Max(1.0f, image.height - 4.2f * k);
    // Turns the view before the request, so that a drag in this frame already counts in the
    // picture asked for.
    DragToTurn(image, view.sdAz, view.sdEl, view.sdDrag, view.sdWasDown);
    ShipViewer::Request(shipClass.id, view.sdAz, view.sdEl, 1,
                        view.sdArmCache ? &*view.sdArmCache : nullptr, design.hullScale);
    // Tells SdCloseNow that the designer has the viewer and must let it go.
    view.sdUsed = true;
    const TexturePtr texture = ShipViewer::Tex();
    if (texture) Gui::PictureFitted(image, texture);
    // The status is also written over an existing picture when it does not start with "ok".
    if (!texture || !ShipViewer::Status.starts_with("ok")) {
        GlassUi::Txt(image, "3D: " + ShipViewer::Status, 2.9f * k, ErrorRed, Anchor::MiddleCenter);
    }
    const int wood = Clamp(design.wood, 0, Count(ShipDesign::Woods) - 1);
    GlassUi::Txt({pv.x, image.Bottom(), pv.width, 4.2f * k},
                 Format("{0} · {1:0}% · {2} (drag to rotate)", shipClass.name,
                        design.hullScale * 100, ShipDesign::Woods[wood].name),
                 2.6f * k, GlassUi::Ice, Anchor::MiddleCenter, false);
}

void SdStatsCard(const Rect& card, const ShipDesignStats& stats) {
    const float k = FixK();
    const float p = 1.2f * k;
    GlassUi::Panel(card, GlassUi::Navy, GlassUi::Gold, 2.2f * k);
    GlassUi::Txt({card.x + p, card.y + 0.6f * p, card.width - 2 * p, 4.2f * k},
                 "Calculated Characteristics", 3.1f * k, GlassUi::TitleGold);
    struct Pair {
        std::string_view label;
        std::string value;
        Color color;
    };
    // Read by row and side below, so the order here is the order on the card. The draught turns
    // amber from 5.5 m.
    const Pair rows[6][2] = {
        {{"Speed", Format("{0:0.0} kn", stats.speedKn), Colors::White},
         {"Turn", Format("{0:0.00}", stats.turnK), Colors::White}},
        {{"Draught", Format("{0:0.00} m", stats.draughtM),
          stats.draughtM >= 5.5f ? GlassUi::Amber : Colors::White},
         {"Armor", Format("{0:0.0} cm", stats.oakCm), GlassUi::Cream}},
        {{"Hull HP", Format("{0:0}", stats.hullMax), GlassUi::OkGreen},
         {"Rig HP", Format("{0:0}", stats.rigMax), GlassUi::Ice}},
        {{"Cargo", Format("{0} t", stats.cargoT), Colors::White},
         {"Crew", Format("{0} (min {1})", stats.crewMax, stats.crewMin), Colors::White}},
        {{"Broadside", Format("{0:0.#} lb", stats.broadsideLb), GlassUi::SelGold},
         {"Guns", Format("{0} ({1:0.0}t)", stats.totalGuns, stats.totalGunWeightT),
          GlassUi::SelGold}},
        {{"Build", Format("{0} days", stats.buildDays), GlassUi::Ice},
         {"Cost", Format("{0} g", stats.costGold), GlassUi::TitleGold}},
    };
    // Starts where the title ends: the same offset and height as the title's rectangle above.
    const float top = card.y + 0.6f * p + 4.2f * k;
    // The floor keeps the rows' height above zero when the card is too low for its title.
    const float rowH = Max(10.0f, card.Bottom() - p - top) / 6;
    const float columnW = (card.width - 3 * p) / 2;
    for (int row = 0; row < 6; ++row) {
        for (int side = 0; side < 2; ++side) {
            const Pair& pair = rows[row][side];
            const Rect cell{card.x + p + static_cast<float>(side) * (columnW + p),
                            top + static_cast<float>(row) * rowH, columnW, rowH};
            GlassUi::Txt(cell.Portion(0, 0, 0.48f, 1), pair.label, 2.65f * k, GlassUi::Ice,
                         Anchor::MiddleLeft, false);
            GlassUi::Txt(cell.Portion(0.48f, 0, 0.52f, 1), pair.value, 2.85f * k, pair.color,
                         Anchor::MiddleRight);
        }
    }
}

struct Layout {
    Rect preview;
    Rect card;
    Rect controls;
};

// In portrait the preview and the figures stand side by side above the controls; otherwise the
// preview stands over the figures, with the controls to their right at full height. For a
// landscape area of 1000 by 600 and a gap of 10, the preview is 420 by 300, the card runs from 310
// to 600 down, and the controls start 430 across.
Layout Arrange(const Rect& area) {
    const float c = GapC * FixK();
    if (Screen::Width() < Screen::Height()) {
        const Rect preview{area.x, area.y, 0.46f * area.width, PortraitBand * area.height};
        return {preview,
                Rect::FromEdges(preview.Right() + c, area.y, area.Right(), preview.Bottom()),
                Rect::FromEdges(area.x, preview.Bottom() + c, area.Right(), area.Bottom())};
    }
    const Rect preview{area.x, area.y, 0.42f * area.width, 0.5f * area.height};
    return {preview, Rect::FromEdges(area.x, preview.Bottom() + c, preview.Right(), area.Bottom()),
            Rect::FromEdges(preview.Right() + c, area.y, area.Right(), area.Bottom())};
}

// Replaces the whole design, so changes made by hand are lost. It leaves sdPreset alone; PresetRow
// sets that itself.
void UsePreset(std::string_view cls, int preset, int yardLv) {
    designerUi.sdDesign = ShipDesign::Preset(cls, preset, yardLv);
}

// Draws the hull's name between two arrows that step through sdHulls. It then cuts its own height
// off `controls`, as the two rows after it do, so the order of the calls is the order on the
// screen.
void HullRow(Rect& controls, const ShipClass& shipClass, int yardLv, bool locked, int maxTier) {
    DesignerView& view = designerUi;
    const float k = FixK();
    const Rect row{controls.x, controls.y, controls.width, 6.2f * k};
    const bool several = Count(view.sdHulls) > 1;
    const auto step = [&](int by) {
        // Looks the hull up by address. One that is not in the list counts as the first.
        const auto at = std::ranges::find(view.sdHulls, &shipClass);
        const int index =
            at == view.sdHulls.end() ? 0 : static_cast<int>(at - view.sdHulls.begin());
        // FloorMod wraps at both ends: with five hulls, a step of -1 from index 0 gives 4, and a
        // step of 1 from index 4 gives 0.
        const ShipClass& next = *view.sdHulls[FloorMod(index + by, Count(view.sdHulls))];
        // `shipClass` still names the old hull for the rest of this frame; DrawDesigner compares
        // the two to notice the step.
        view.sdCls = next.id;
        UsePreset(next.id, PresetOrBalanced(), yardLv);
    };
    if (PdBtn({row.x, row.y, 8.5f * k, row.height}, "<", 4.2f * k, several)) step(-1);
    if (PdBtn({row.Right() - 8.5f * k, row.y, 8.5f * k, row.height}, ">", 4.2f * k, several)) {
        step(1);
    }
    // 9.34 * k is an arrow's 8.5 * k plus a gap of 0.84 * k.
    const Rect plate =
        Rect::FromEdges(row.x + 9.34f * k, row.y, row.Right() - 9.34f * k, row.Bottom());
    GlassUi::Panel(plate, locked ? LockedPlate : GlassUi::Navy,
                   locked ? GlassUi::Amber : GlassUi::Gold, 2 * k);
    const std::string tail = locked ? " [Locked: Yard max " + Eco::TierLabel(maxTier) + "]"
                                    : Format(" · Yard L{0}", yardLv);
    GlassUi::Txt(plate, shipClass.name + " · " + Eco::TierLabel(shipClass.shipTier) + tail,
                 3.2f * k, locked ? GlassUi::Amber : GlassUi::TitleGold, Anchor::MiddleCenter);
    controls =
        Rect::FromEdges(controls.x, row.Bottom() + 1.12f * k, controls.Right(), controls.Bottom());
}

void PresetRow(Rect& controls, int yardLv) {
    DesignerView& view = designerUi;
    const float k = FixK();
    const float gap = 0.84f * k;
    // Sized for four buttons and three gaps, while the loop follows PresetNames; a change in the
    // number of presets needs a change here.
    const float width = (controls.width - 3 * gap) / 4;
    for (int preset = 0; preset < Count(ShipDesign::PresetNames); ++preset) {
        const Rect button{controls.x + static_cast<float>(preset) * (width + gap), controls.y,
                          width, 5.4f * k};
        // After a change by hand sdPreset is -1 and matches no button.
        const bool chosen = preset == view.sdPreset;
        GlassUi::Panel(button, chosen ? GlassUi::TabSel : GlassUi::TabOff,
                       chosen ? GlassUi::SelRim : GlassUi::GoldDim, 1.8f * k);
        GlassUi::Txt(button, ShipDesign::PresetNames[preset], 2.75f * k,
                     chosen ? GlassUi::Cream : Colors::White, Anchor::MiddleCenter);
        if (HitRect(button)) {
            view.sdPreset = preset;
            UsePreset(view.sdCls, preset, yardLv);
        }
    }
    controls = Rect::FromEdges(controls.x, controls.y + 5.4f * k + 1.12f * k, controls.Right(),
                               controls.Bottom());
}

void SubTabRow(Rect& controls) {
    DesignerView& view = designerUi;
    const float k = FixK();
    // Half the width less half the gap, so that two buttons and the 0.84 * k between them fill the
    // row exactly.
    const float width = controls.width / 2 - 0.42f * k;
    for (int tab = 0; tab < Count(SdSubTabs); ++tab) {
        const Rect button{controls.x + static_cast<float>(tab) * (width + 0.84f * k), controls.y,
                          width, 5.4f * k};
        const bool chosen = tab == view.sdSubTab;
        GlassUi::Panel(button, chosen ? Color(0.14f, 0.26f, 0.4f, 0.92f) : GlassUi::TabOff,
                       chosen ? GlassUi::Gold : GlassUi::GoldDim, 1.8f * k);
        GlassUi::Txt(button, SdSubTabs[tab], 3 * k, chosen ? GlassUi::TitleGold : GlassUi::Ice,
                     Anchor::MiddleCenter);
        if (HitRect(button)) view.sdSubTab = tab;
    }
    controls = Rect::FromEdges(controls.x, controls.y + 5.4f * k + 1.12f * k, controls.Right(),
                               controls.Bottom());
}

// Offline the yard lays the keel at once; online the server does not take such orders yet.
void OrderButton(const Rect& button, Captain& player, const PortData& port,
                 const ShipClass& shipClass, const ShipDesignStats& stats, bool locked, int maxTier,
                 int yardLv) {
    const std::string order =
        Format("Order Custom {0} · {1} g ({2} d)", shipClass.name, stats.costGold, stats.buildDays);
    std::string label = order;
    bool enabled = true;
    // The first reason that applies gives the label. Online only the lock counts: the order and
    // gold tests are for offline play, where a press really spends the gold.
    if (locked) {
        label = "Locked · Requires Shipyard " + Eco::TierLabel(shipClass.shipTier) +
                " (this yard max " + Eco::TierLabel(maxTier) + ")";
        enabled = false;
    } else if (!Remote::On && !Orders(player, port.id).empty()) {
        label = "An order is already being built at this shipyard";
        enabled = false;
    } else if (!Remote::On && player.gold < stats.costGold) {
        label = Format("Need {0} gold (you have {1})", stats.costGold, player.gold);
        enabled = false;
    }
    if (!Btn(button, label, enabled, locked ? gSteel : gGreen, Units(3.4f * FixK()))) return;
    if (Remote::On) return Say("Custom ship orders coming in next server sync");

    // The panel may have changed the design since the clamp at the start of the frame. The copy is
    // clamped and calculated again, and the price, crew, guns and stored design all come from it,
    // so they agree with one another.
    ShipDesign copy = *designerUi.sdDesign;
    copy.ClampToLimits(shipClass.id, yardLv);
    const ShipDesignStats built = copy.Calc(shipClass.id);
    AddGold(player.gold, -built.costGold);
    auto ship = std::make_shared<Ship>();
    ship->cls = shipClass.id;
    ship->name = "Custom " + shipClass.name;
    ship->crewCap = built.crewMax;
    ship->arm = std::make_shared<Loadout>(copy.ToLoadout(shipClass.id));
    ship->design = std::make_shared<ShipDesign>(copy);
    // The world's clock counts 30 days as 1, so 45 days add 1.5. The cast keeps the fraction,
    // which a division of whole numbers would drop.
    const double arrive = Now(Sim()) + static_cast<double>(built.buildDays) / 30;
    Reserve(player, OrderKey(port.id)).push_back({ship, nullptr, arrive});
    Say(Format("Custom {0} ordered ({1} days, {2} g)!", shipClass.name, built.buildDays,
               built.costGold));
}

}  // namespace

// Draws nothing without a world or a docked port. The steps depend on one another: the hull must
// be settled before the design, the design clamped before its figures, and the loadout made before
// the preview asks for it.
void DrawDesigner(const Rect& area) {
    if (!HasWorld()) return;
    const PortData* port = DockedPort();
    if (!port) return;
    const int level = PortLevel(Sim(), *port);
    // The lock card keeps the window's unit: only the designer's own rows need to shrink.
    if (!Builds(*port, level)) return DrawLockCard(area, *port, level);
    // The controls' rows and four deck cards must fit their height: on a low screen all shrinks.
    // In portrait the controls have what the preview's band leaves.
    const bool portrait = Screen::Width() < Screen::Height();
    // In portrait the controls get 0.62 of the height and must hold 80 units of rows plus a gap of
    // 1.4. A height of 814 gives 0.62 * 814 / 81.4 = 6.2 for a unit; in landscape a height of 800
    // gives 10.
    const float fitted = portrait ? (1 - PortraitBand) * area.height / (DesignerRowsK + GapC)
                                  : area.height / DesignerRowsK;
    // A cap already in force can only be lowered here. A kCap of zero or less means that there is
    // none, and FixK gives the unit to start from.
    const ScopedValue fit(kCap, kCap > 0 ? Min(kCap, fitted) : Min(FixK(), fitted));
    DesignerView& view = designerUi;
    Captain& player = Me();
    // A capital of level 1 counts as 2 here, and a level above 4 as 4.
    const int yardLv = Clamp(level, 2, 4);

    // The hulls depend on the port, so the list is made again when the port changes, or when it is
    // empty.
    if (view.sdPortId != port->id || view.sdHulls.empty()) {
        view.sdPortId = port->id;
        SdRefreshHulls(*port);
    }
    const auto at = std::ranges::find_if(
        view.sdHulls, [&](const ShipClass* hull) { return hull->id == view.sdCls; });
    // A hull that this port does not offer gives way to the first in the list. The design is kept
    // and only clamped to the new hull below.
    if (!view.sdHulls.empty()) view.sdCls = (at == view.sdHulls.end() ? view.sdHulls[0] : *at)->id;
    const ShipClass* known = Eco::Ship(view.sdCls);
    if (!known && view.sdHulls.empty()) return;
    const ShipClass& shipClass = known ? *known : *view.sdHulls[0];

    if (!view.sdDesign) UsePreset(view.sdCls, PresetOrBalanced(), yardLv);
    // Needed in each frame, because the panels may leave values outside the limits. It comes
    // before Calc and ToLoadout so that both see the clamped design.
    view.sdDesign->ClampToLimits(view.sdCls, yardLv);
    ShipDesignStats stats = view.sdDesign->Calc(view.sdCls);
    const std::uint32_t key = SdDesignHash(view.sdCls, &*view.sdDesign);
    // The loadout is made again only when the key changes, so a change of wood alone keeps the
    // cached one.
    if (!view.sdArmCache || view.sdArmHash != key) {
        view.sdArmCache = view.sdDesign->ToLoadout(view.sdCls);
        view.sdArmHash = key;
    }
    const int maxTier = MaxShipTier(Sim(), *port);
    // A locked hull can still be viewed and changed; the lock disables just the order.
    const bool locked = YardTierOn && shipClass.shipTier > maxTier;

    const Layout layout = Arrange(area);
    SdPreview(layout.preview, shipClass, *view.sdDesign);
    SdStatsCard(layout.card, stats);

    const float k = FixK();
    Rect controls = layout.controls;
    HullRow(controls, shipClass, yardLv, locked, maxTier);
    PresetRow(controls, yardLv);
    SubTabRow(controls);
    // Held to the bottom edge; the panel gets what lies between the rows and this button.
    const Rect button{controls.x, controls.Bottom() - 6.6f * k, controls.width, 6.6f * k};
    const Rect panel{controls.x, controls.y, controls.width,
                     Max(10.0f, button.y - GapC * k - controls.y)};
    // A step to another hull in this frame replaced the design; its panel waits for the next.
    const ShipClass* shown = Eco::Ship(view.sdCls);
    if (shown == &shipClass) {
        if (view.sdSubTab == 0) {
            SdDrawHullRigPanel(panel, shipClass, *view.sdDesign, yardLv);
        } else {
            SdDrawGunDecksPanel(panel, shipClass, *view.sdDesign, stats);
        }
        // The panel may have changed the design, so the figures are taken again for the price on
        // the order button. The card above shows the new ones in the next frame.
        stats = view.sdDesign->Calc(view.sdCls);
    }
    OrderButton(button, player, *port, shipClass, stats, locked, maxTier, yardLv);
}

// Does nothing unless SdPreview has run since the last close, so it can be called again without
// closing a viewer that the designer does not have.
void SdCloseNow() {
    if (!designerUi.sdUsed) return;
    designerUi.sdUsed = false;
    ShipViewer::Close();
}

// Fills sdHulls with pointers to the entries of Eco::Ships(), which must therefore stay in place
// as long as the list is used. It does not set sdPortId; DrawDesigner does.
void SdRefreshHulls(const PortData& port) {
    std::vector<const ShipClass*>& hulls = designerUi.sdHulls;
    hulls.clear();
    for (const ShipClass& shipClass : Eco::Ships()) {
        if (shipClass.unique || shipClass.variant != "m" || IsPreviewShip(shipClass.id)) continue;
        if (YardRegionAllows(port, shipClass)) hulls.push_back(&shipClass);
    }
    // Lowest tier first, then the cheapest; hulls equal in both keep their order from
    // Eco::Ships(). The first entry is also the hull that DrawDesigner falls back on.
    std::ranges::stable_sort(hulls, [](const ShipClass* a, const ShipClass* b) {
        return std::tie(a->shipTier, a->price) < std::tie(b->shipTier, b->price);
    });
    // Keeps the designer usable at a port that allows none of the hulls. The list stays empty if
    // there is no caravel either, which DrawDesigner checks for.
    if (hulls.empty()) {
        if (const ShipClass* caravel = Eco::Ship("caravel")) hulls.push_back(caravel);
    }
}

// Mixes the class, each deck's gun count and gun type, and the gun deck share into one key. No
// design gives 0.
std::uint32_t SdDesignHash(std::string_view cls, const ShipDesign* design) {
    if (!design) return 0;
    std::uint32_t key = cls.empty() ? 17 : Fnv1a(cls);
    for (const GunDeck deck : GunDecks) {
        // Multiplying before each addition makes the order count, so the same guns on other decks
        // generally give another key. Unsigned overflow simply wraps.
        key = key * 31 + static_cast<std::uint32_t>(design->count[deck]);
        key = key * 31 + Fnv1a(design->gun[deck]);
    }
    // Taken in whole percent, so shares of 0.5 and 0.504 both count as 50.
    return key * 31 + static_cast<std::uint32_t>(RoundToInt(design->gunDeckShare * 100));
}

}  // namespace Korvane::GameUI
