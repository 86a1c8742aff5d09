/*
 * Gives a replay numbered controls in place of raw taps. LpTargets lists what can be pressed,
 * depending on what covers the sea, and LpAct carries out a kind by calling the camera, the Hub,
 * the fleet or a panel. The panel functions and the port card functions read and write the same
 * `panel` and `info` that the screens use, so a replay and a player change one shared state.
 */
#include "ui/game/replay_hooks.h"

#include "engine/platform/screen.h"
#include "map/camera/fleet_camera.h"
#include "navigation/seat.h"
#include "render/characters/helm_view.h"
#include "simulation/core/world_sim.h"
#include "stage/battle_screen.h"
#include "stage/game_ui.h"
#include "stage/hub.h"
#include "ui/game/chat_window.h"
#include "ui/game/pointer.h"
#include "ui/game/sea/helm_replay.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/world_view.h"
#include "ui/game/switches.h"

namespace Korvane::GameUI {
namespace {

// Once the camera has come in to the deck, the helm view has the screen.
bool HelmCovers() {
    namespace Helm = HelmView3D;
    // While the helm is on, the sea counts as uncovered only in the state AtHelm, before arrival
    // and with no exit under way.
    return Helm::On && (Helm::exiting || Helm::State != Helm::AtHelm || Helm::arrived);
}

// Something other than the plain sea view has the screen.
bool SeaCovered() {
    return Docked() || panel != Panel::None || Hub::Open || BattleScreen::Active() || HelmCovers();
}

}  // namespace

// The order of the cases matters. The open world map and the helm view both make SeaCovered true,
// so they have to be handled before that test, or their own targets would never be offered.
std::vector<LpTarget> LpTargets() {
    if (!HasWorld()) return {};
    const float width = Screen::Width();
    const float height = Screen::Height();
    if (panel == Panel::World && !Docked()) {
        // Both areas are shares of the screen and carry the same kind. On a screen of 1000 by 500
        // the corner is 280 by 90, and the button starts at 780 and is 220 by 70.
        return {{"World close (corner)", {0, 0, 0.28f * width, 0.18f * height}, KWorldClose},
                {"World close (button)",
                 {0.78f * width, 0, 0.22f * width, 0.14f * height},
                 KWorldClose}};
    }
    if (HelmCovers() && !Docked() && !Hub::Open) {
        std::vector<LpTarget> targets;
        HelmView3D::LpTargets(targets);
        return targets;
    }
    if (SeaCovered()) return {};

    std::vector<LpTarget> targets{{"Map", ViewBtnG(), KMap}, {"Filter", FilterBtnG(), KFilter}};
    if (ChatButtonShown()) targets.push_back({"Chat", ChatBtnG(), KChat});
    targets.push_back({"Compass", CompassHitG(), KCompass});
    targets.push_back({"Minimap", G(MiniUp()), KMini});
    if (ManualControls && FleetCamera::Cine) {
        targets.push_back({"Sail up", G(SailUpUp()), KSailUp});
        targets.push_back({"Sail down", G(SailDownUp()), KSailDown});
    }
    return targets;
}

// Only the kind counts here, not whether LpTargets offers it at the moment; the chat alone checks
// again that its button is shown.
void LpAct(int kind) {
    if (!HasWorld()) return;
    switch (kind) {
        case KMap: FleetCamera::ToggleCine(); break;
        case KFilter: panel = Panel::Filter; break;
        case KChat:
            if (ChatButtonShown()) OpenChat();
            break;
        case KCompass: Hub::OpenFromCompass(); break;
        case KMini: OpenWorld(); break;
        case KSailUp: MySeat().fleet.StepMode(1); break;
        case KSailDown: MySeat().fleet.StepMode(-1); break;
        case KWorldClose: panel = Panel::None; break;
        default: break;
    }
}

std::optional<Panel> LpPanelFor(int kind) {
    switch (kind) {
        case KFilter: return Panel::Filter;
        case KChat: return Panel::Chat;
        case KMini: return Panel::World;
        default: return std::nullopt;
    }
}

void LpOpenPanel(Panel wanted) {
    if (Docked() || wanted == panel) return;
    if (wanted == Panel::World) OpenWorld();
    if (wanted == Panel::Chat && ChatButtonShown()) OpenChat();
    if (wanted == Panel::Filter) panel = Panel::Filter;
}

void LpClosePanel() {
    // The chat has its own way of closing, so clearing `panel` directly is left to the other
    // panels.
    if (panel == Panel::Chat) return ChatClose();
    panel = Panel::None;
}

std::string LpInfoPort() {
    return info ? info->id : "";
}

void SetLpInfoPort(std::string_view id) {
    // The simulation is asked for the port only when there is a world.
    info = HasWorld() ? Port(Sim(), id) : nullptr;
}

}  // namespace Korvane::GameUI
