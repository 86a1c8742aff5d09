/*
 * Chooses what is drawn over a port while the fleet is docked, and keeps the open window in step
 * with the camera. The shared `bld` names the open building, and a ship's view goes before it.
 * PortInWorldTick turns a building that the camera has reached into an open window, and a closed
 * window into a return to the town. DrawPort then draws one of the port's views or the window.
 */
#include "ui/game/port/port_layer.h"

#include "core/scope.h"
#include "engine/platform/screen.h"
#include "model/port_data.h"
#include "navigation/seat.h"
#include "render/harbour/port_art.h"
#include "render/harbour/port_in_world.h"
#include "stage/directors.h"
#include "stage/port_harbor.h"
#include "ui/game/dialogs.h"
#include "ui/game/modal.h"
#include "ui/game/open_windows.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/governor.h"
#include "ui/game/port/guilds_bank.h"
#include "ui/game/port/market.h"
#include "ui/game/port/palace.h"
#include "ui/game/port/pier.h"
#include "ui/game/port/port_panel.h"
#include "ui/game/port/shop.h"
#include "ui/game/port/tavern.h"
#include "ui/game/port/trade_summary.h"
#include "ui/game/window.h"
#include "ui/kit/hud_style.h"

namespace Korvane::GameUI {
namespace {

Bld piwLastBld = Bld::None;  // what was open at the end of the last tick

// The market has a design of its own for a screen held upright.
Vec2 WindowDesign() {
    return bld == Bld::Market && !Landscape() ? Vec2(460, 800) : WideDesign;
}

void DrawYard(const PortData& port) {
    // The shipyard's window is drawn by whatever is connected here; with nothing connected, a card
    // says that it is not available.
    if (DrawYardFull.Connected()) return DrawYardFull();
    Rect body = BuildingFrame("Shipyard", port);
    TextCard(CutTop(body, 16), NotInThisVersion, gEdge);
}

// A window is handed its port, because it goes on drawing after a tap has taken the fleet out.
void DrawPortInner(const PortData& port) {
    BuildingOpen = bld != Bld::None;
    if (!viewShip.empty()) return DrawShipView();
    switch (bld) {
        case Bld::Tavern: return DrawTavernFull(port);
        case Bld::Shop: return DrawShopFull(port);
        case Bld::Market: return DrawMarketFull(port);
        case Bld::Yard: return DrawYard(port);
        case Bld::Pier: return DrawPierFull(port);
        case Bld::Palace: return DrawPalaceFull(port);
        case Bld::View: return DrawViewFull(port);
        case Bld::Guild: return DrawGuildsFull(port);
        case Bld::Bank: return DrawBankFull(port);
        case Bld::Governor: return DrawGovernorFull(port);
        case Bld::None: return;
    }
}

void FollowCamera() {
    // Reading the request also clears it, so it opens a window once. That holds in god mode too,
    // where it is dropped and not kept for later.
    const Bld reached = ElemBld(std::exchange(PortInWorld::PendingOpen, PortElem::None));
    if (GodMode::Active) {
        bld = Bld::None;
    } else if (reached != Bld::None) {
        // Rewound before the window opens, so the building starts on its first page and tab and
        // not where the last one was left.
        RewindPortWindows();
        bld = reached;
    } else if (piwLastBld != Bld::None && bld == Bld::None &&
               PortInWorld::Mode() == PortInWorld::View::Building && !MySeat().Dest) {
        // Reached when the window was open at the last tick and is closed now, with the camera
        // still at the building. Without piwLastBld, a building whose window has not opened yet
        // would look the same. A fleet with a destination keeps its camera.
        PortInWorld::GoCity();
    }
}

}  // namespace

void InstallPort() {
    PortInWorld::Install();
    PortHarbor::InputFree.Connect(HarborInputFree);
    WatchForRefusedSales();
}

void PortInWorldTick() {
    if (PortInWorld::Active) FollowCamera();
    // Noted after FollowCamera, so a window it has just opened counts as open, and noted even when
    // the port is not shown on the map, so no old value is left to act on.
    piwLastBld = bld;
}

void DrawPort() {
    const PortData* port = DockedPort();
    if (!port) return;
    // Stands before the returns below, so it is done whichever view gets drawn. A ship's view over
    // the palace counts as leaving it.
    if (bld != Bld::Palace || !viewShip.empty()) ForgetPalaceInfo();
    // Taken once, before anything is drawn, so a tap that closes the window does not change the
    // course of this draw.
    const bool windowOpen = bld != Bld::None || !viewShip.empty();
    if (PortInWorld::Active && !windowOpen) return DrawPortInWorld(*port);
    // The old view stands only where the port is not shown on the map itself.
    if (!PortInWorld::Active && DrawLegacyPort(*port)) return;
    if (!windowOpen) {
        if (!PortInWorld::Enabled) {
            // No view of the port itself: its painted picture stands in.
            const Rect screen = Screen::Bounds();
            PortArt::Draw(port->culture, PortArt::TypeOf(*port), screen.x, screen.y, screen.width,
                          screen.height);
        }
        return;
    }
    {
        // These four hold only inside the block. The medals below are drawn after it, with the
        // earlier scale and style back in place.
        const ScopedValue cap(uCap, WindowUnit(WindowDesign()));
        const ScopedValue rows(kCap, WindowK());
        const ScopedValue glass(HudStyle::GlassAlpha, 1);
        const ScopedValue accent(HudStyle::Accent, Colors::Clear);
        DrawPortInner(*port);
    }
    if (GlassWin()) DrawLegacyMedals();
}

// A place without a window gives None, which FollowCamera takes as nothing reached.
Bld ElemBld(PortElem place) {
    switch (place) {
        case PortElem::Market: return Bld::Market;
        case PortElem::Pier: return Bld::Pier;
        case PortElem::Tavern: return Bld::Tavern;
        case PortElem::Shop: return Bld::Shop;
        case PortElem::Yard: return Bld::Yard;
        case PortElem::Guild: return Bld::Guild;
        case PortElem::Palace: return Bld::Palace;
        default: return Bld::None;
    }
}

bool HarborInputFree() {
    // Any one of these is enough to keep input from the harbour; mcIdx leaves it free only while
    // negative.
    return !PortWindowActive() && !Asking() && !PopupShown() && !CoversWorld() && mcIdx < 0 &&
           !carUiOn;
}

// Leaves `bld` alone, as well as the palace's room, which therefore survives a move to another
// building. bPage is cleared here because ResetPier does not do it.
void RewindPortWindows() {
    ResetMarket();
    ResetPier();
    bPage = 0;
    bTab = 0;
}

void ResetPortWindows() {
    bld = Bld::None;
    RewindPortWindows();
    ResetGovernor();
    ResetPalace();
    ResetTavern();
    ResetShop();
}

}  // namespace Korvane::GameUI
