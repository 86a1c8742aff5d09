/*
 * Draws the sea screen from back to front: the HUD, then the open panel, then the port card and
 * last the fleet card or the list of fleets to pick from. What is open is read from state shared
 * with the other screens (panel, info, fleetPick, target), so nothing is kept here. InstallSea has
 * to run before touches can work the controls, as it connects RoleAt and WorkControl to the
 * pointer's signals.
 */
#include "ui/game/sea/sea_screen.h"

#include "map/fleets/fleet_labels.h"
#include "stage/battle_screen.h"
#include "stage/hub.h"
#include "ui/game/chat_window.h"
#include "ui/game/modal.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/autopilot_lists.h"
#include "ui/game/sea/chips.h"
#include "ui/game/sea/clock_panel.h"
#include "ui/game/sea/controls.h"
#include "ui/game/sea/discovery_ui.h"
#include "ui/game/sea/filter_panel.h"
#include "ui/game/sea/fleet_cards.h"
#include "ui/game/sea/hud_buttons.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/map_overlays.h"
#include "ui/game/sea/map_picture.h"
#include "ui/game/sea/minimap.h"
#include "ui/game/sea/port_card.h"
#include "ui/game/sea/weather_ui.h"
#include "ui/game/sea/wind_arrows.h"
#include "ui/game/sea/world_map.h"
#include "ui/game/sea/world_taps.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/window.h"

namespace Korvane::GameUI {
namespace {

// Windows and the Hub are glass, and the HUD would show through.
bool WindowOpen() {
    // A port card (info) is not counted, so the HUD stays drawn round it. The target is held
    // weakly: once its fleet is gone the HUD comes back by itself.
    return Hub::Open || panel != Panel::None || !fleetPick.empty() ||
           (FleetLabels::NewCard && !target.expired());
}

void DrawSeaHud() {
    // What covers the HUD is drawn after it, and would otherwise lose its taps to it.
    const TapHidden covered(Modal());
    DrawNight();
    DrawStormsMap();
    DrawMinimap();
    DrawClock();
    DrawBugButton();
    DrawChatButton(ChatBtnG());
    DrawRecButton();
    DrawWindOverlay();
    DrawControls();
    DrawChip();
    DrawWxChip();
    // MiniUp is in the pointer's coordinates, so G turns it into the GUI's, which the other four
    // already use.
    const Rect alongTheTop[] = {G(MiniUp()), ViewBtnG(), FilterBtnG(), ChatBtnG(), RecBtnG()};
    DrawNotices(alongTheTop);
}

void DrawPanel() {
    // The port card is drawn after the panel, whose buttons would otherwise take the card's taps
    // first.
    const TapHidden covered(info != nullptr);
    if (panel == Panel::World) {
        DrawWorld();
    } else if (panel == Panel::ApRegions) {
        DrawApRegions();
    } else if (panel == Panel::ApPorts) {
        DrawApPorts();
    }
}

}  // namespace

void InstallSea() {
    FilterLoad();
    PrepareMapPicture();
    BattleLive::WorldHidden.Connect(RestMapPicture);
    Classify.Connect(RoleAt);
    RoleTapped.Connect(WorkControl);
    DiscoveryUI::Install();
}

void DrawNotices(std::span<const Rect> keepClear) {
    DrawPortraitStrip();
    DrawToast(ToastPlateIn(HeaderSpare()).value_or(ToastPlate(ChipG().Bottom(), keepClear)));
}

void DrawSea() {
    if (!WindowOpen()) DrawSeaHud();
    DrawPanel();
    if (info) DrawInfo(*info);
    if (fleetPick.empty()) {
        DrawFleetCard();
    } else {
        DrawFleetPick();
    }
}

}  // namespace Korvane::GameUI
