// The shipyard's designer, offered while ShipDesignerOn: on a hull that the yard may build, the
// player chooses wood, size, rig, the share of gun decks, the crew's quarters and each deck's guns,
// starting from a preset, sees the figures and a turning view of the ship, and orders it.
#pragma once

#include "core/rect.h"
#include "model/fwd.h"
#include "model/loadout.h"
#include "model/ship_design.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
struct ShipClass;
}

namespace Korvane::GameUI {

inline constexpr std::array<std::string_view, 2> SdSubTabs = {"1. Hull & Rig", "2. Gun Decks"};

struct DesignerView {
    std::string sdCls = "caravel";
    std::string sdPortId;  // for which `sdHulls` was made
    std::optional<ShipDesign> sdDesign;
    int sdSubTab = 0;
    int sdPreset = 2;  // -1 after any change by hand
    float sdAz = 35;
    float sdEl = 16;
    bool sdDrag = false;
    bool sdWasDown = false;
    bool sdUsed = false;
    std::optional<Loadout> sdArmCache;
    std::uint32_t sdArmHash = 0;
    std::vector<const ShipClass*> sdHulls;
};

inline DesignerView designerUi;

// Call it in every frame in which the tab shows.
void DrawDesigner(const Rect& area);
// Lets the viewer go, if the designer had it.
void SdCloseNow();
void SdRefreshHulls(const PortData& port);
// Changes with the guns of the design, and only with them.
std::uint32_t SdDesignHash(std::string_view cls, const ShipDesign* design);

// The panels of the two sub-tabs.
void SdDrawHullRigPanel(const Rect& area, const ShipClass& shipClass, ShipDesign& design,
                        int yardLv);
void SdDrawGunDecksPanel(const Rect& area, const ShipClass& shipClass, ShipDesign& design,
                         const ShipDesignStats& stats);

}  // namespace Korvane::GameUI
