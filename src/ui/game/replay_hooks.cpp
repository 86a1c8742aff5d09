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

// As recordings number them.
enum TapKind {
    ViewTap = 10,
    FilterTap = 11,
    ChatTap = 12,
    CompassTap = 13,
    MinimapTap = 14,
    SailUpTap = 15,
    SailDownTap = 16,
    WorldCloseTap = 17,
};

// Once the camera has come in to the deck, the helm view has the screen.
bool HelmCovers() {
    namespace Helm = HelmView3D;
    return Helm::On && (Helm::exiting || Helm::State != Helm::AtHelm || Helm::arrived);
}

// Something other than the plain sea view has the screen.
bool SeaCovered() {
    return Docked() || panel != Panel::None || Hub::Open || BattleScreen::Active() || HelmCovers();
}

}  // namespace

std::vector<LpTarget> LpTargets() {
    if (!HasWorld()) return {};
    const float width = Screen::Width();
    const float height = Screen::Height();
    if (panel == Panel::World && !Docked()) {
        return {{"World close (corner)", {0, 0, 0.28f * width, 0.18f * height}, WorldCloseTap},
                {"World close (button)",
                 {0.78f * width, 0, 0.22f * width, 0.14f * height},
                 WorldCloseTap}};
    }
    if (HelmCovers() && !Docked() && !Hub::Open) {
        std::vector<LpTarget> targets;
        HelmView3D::LpTargets(targets);
        return targets;
    }
    if (SeaCovered()) return {};

    std::vector<LpTarget> targets{{"Map", ViewBtnG(), ViewTap},
                                  {"Filter", FilterBtnG(), FilterTap}};
    if (ChatButtonShown()) targets.push_back({"Chat", ChatBtnG(), ChatTap});
    targets.push_back({"Compass", CompassHitG(), CompassTap});
    targets.push_back({"Minimap", G(MiniUp()), MinimapTap});
    if (ManualControls && FleetCamera::Cine) {
        targets.push_back({"Sail up", G(SailUpUp()), SailUpTap});
        targets.push_back({"Sail down", G(SailDownUp()), SailDownTap});
    }
    return targets;
}

void LpAct(int kind) {
    if (!HasWorld()) return;
    switch (kind) {
        case ViewTap: FleetCamera::ToggleCine(); break;
        case FilterTap: panel = Panel::Filter; break;
        case ChatTap:
            if (ChatButtonShown()) OpenChat();
            break;
        case CompassTap: Hub::OpenFromCompass(); break;
        case MinimapTap: OpenWorld(); break;
        case SailUpTap: MySeat().fleet.StepMode(1); break;
        case SailDownTap: MySeat().fleet.StepMode(-1); break;
        case WorldCloseTap: panel = Panel::None; break;
        default: break;
    }
}

std::optional<Panel> LpPanelFor(int kind) {
    switch (kind) {
        case FilterTap: return Panel::Filter;
        case ChatTap: return Panel::Chat;
        case MinimapTap: return Panel::World;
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
    if (panel == Panel::Chat) return ChatClose();
    panel = Panel::None;
}

std::string LpInfoPort() {
    return info ? info->id : "";
}

void SetLpInfoPort(std::string_view id) {
    info = HasWorld() ? Port(Sim(), id) : nullptr;
}

}  // namespace Korvane::GameUI
