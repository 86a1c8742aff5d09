#include "ui/game/screen.h"

#include "engine/gui/gui.h"
#include "engine/loop/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "navigation/seat.h"
#include "online/chat.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "protocol/command_lines.h"
#include "render/harbour/port_in_world.h"
#include "stage/directors.h"
#include "stage/game_ui.h"
#include "stage/hub.h"
#include "stage/port_harbor.h"
#include "stage/start_views.h"
#include "ui/game/battle_reward.h"
#include "ui/game/captain_draft.h"
#include "ui/game/chat_window.h"
#include "ui/game/dispatch.h"
#include "ui/game/modal.h"
#include "ui/game/pointer.h"
#include "ui/game/port/leaving.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/resets.h"
#include "ui/game/resolution.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/sea/sea_screen.h"
#include "ui/game/sea/world_taps.h"
#include "ui/game/sea/world_view.h"
#include "ui/game/ships/yard_pages.h"
#include "ui/game/shortcuts.h"
#include "ui/game/start_flow.h"
#include "ui/game/switches.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/kit/settings.h"

namespace Korvane::GameUI {
namespace {

// The autopilot is asked for full sail while it makes less than this share of it, has further than
// this to go, and was not asked this lately.
constexpr float FullSailShare = 0.9f;
constexpr float FullSailKm = 30;
constexpr double FullSailEverySeconds = 3;

void ReadPointers() {
    // The sign-in screen's taps are not the game's.
    if (TrailerDirector::BlockUi || LoginScene3D::Hide()) return ForgetPointers();
    ProcessPointers();
    if (panel == Panel::World && !info) WorldMapInput();
}

// God mode has the whole screen, and the fleet sails on unattended.
void YieldToGodMode() {
    Hub::Open = false;
    panel = Panel::None;
    CloseCards();
    bld = Bld::None;
    ForgetPointers();
    SwallowTap();
    turn = 0;
    MySeat().fleet.UiTurn = 0;
    FleetCamera::Cine = true;
}

class GameScreen final : public Component {
private:
    // After the world's tick, and before the fleet sails by the helm that is set here.
    int UpdateOrder() const override { return -500; }
    void Update() override;
    // A sped-up clock must not outlive the screen that sped it up.
    void OnDestroy() override { Time::Scale = 1; }

    void FollowDocking();
    bool GodModeTick();
    void KeepFullSail();

    GuiLayer layer{ScreenDepth, [this] {
                       if (Running()) DrawGameScreen();
                   }};
    bool wasDocked = false;
    bool godHubOff = false;  // the Hub was turned off here while god mode runs
    double fullSailT = 0;    // when full sail was last asked for
};

void GameScreen::Update() {
    ResTick();
    StartFlowTick();
    ClearTap();
    if (panel == Panel::World && (LoginScene3D::Hide() || NoWorldYet())) panel = Panel::None;
    if (!HasWorld()) return;

    FollowDocking();
    PortInWorld::Tick();
    PortInWorldTick();
    WeighingTick();
    if (GodModeTick()) return;

    turn = 0;
    ReadPointers();
    if (TapPending() && GodMode::TakesTap(TapG())) SwallowTap();
    ChatTick();
    YnTick();
    CcTick();
    if (!FleetCamera::Cine) turn = 0;
    ReadShortcuts();
    if (!Docked()) MySeat().fleet.UiTurn = turn;
    if (!ManualControls) KeepFullSail();
    // The captain being made takes every tap, his own screens or not.
    if (CharacterCreate3D::On() && panel == Panel::None) return SwallowTap();
    GiveTapToSea();
}

void GameScreen::FollowDocking() {
    if (wasDocked && !Docked()) FleetCamera::Cine = true;
    wasDocked = Docked();
    if (!Docked()) return;
    turn = 0;
    MySeat().fleet.UiTurn = 0;
    FleetCamera::Cine = PortInWorld::Active;
}

bool GameScreen::GodModeTick() {
    if (!GodMode::Active) {
        if (std::exchange(godHubOff, false)) Hub::Enable(true);
        return false;
    }
    if (Hub::Enabled()) {
        Hub::Enable(false);
        godHubOff = true;
    }
    YieldToGodMode();
    GodMode::EditorTick();
    KeepFullSail();
    return true;
}

void GameScreen::KeepFullSail() {
    if (Docked()) return;
    if (Fleet& fleet = MySeat().fleet; !Remote::On) {
        if (fleet.Auto()) fleet.AutoMode = Fleet::FullSail;
        return;
    }
    const FleetReport& report = Remote::State().fleet;
    const double now = Time::UnscaledNow();
    if (report.voyage.autopilot && report.helm.throttle < FullSailShare &&
        report.voyage.kmLeft > FullSailKm && now - fullSailT > FullSailEverySeconds) {
        fullSailT = now;
        Remote::Send(Wire::SailMode{Fleet::FullSail});
    }
}

void ListenTo(LinkEvents& link) {
    link.toast.Connect(Say);
    link.popup.Connect(Popup);
    link.dropPopup.Connect(DropPopup);
    link.battleReward.Connect(ShowBattleReward);
    link.sessionReset.Connect(ResetForLogout);
    link.showPreviewShips.Connect([](bool shown) { ShowPreviewShips = shown; });
    link.tryAskYesNo.Connect([](const YesNoQuestion& question) {
        return TryAskYesNo(question.title, question.body, question.yes, question.no);
    });
}

void AnswerTheViews() {
    IsDocked.Connect(Docked);
    Overlay.Connect(CoversWorld);
    AnyUiTouch.Connect(PointerOnControl);
    HudCovers.Connect(HudCoversG);
    Chat::WindowOpen.Connect([] { return panel == Panel::Chat; });
}

}  // namespace

void Install() {
    ResInit();
    Engine::TargetFrameRate = TargetFps;
    GameSettings::FollowUi([](const UiPreset& preset) { ShipDesignerOn = preset.shipDesigner; });
    InstallSea();

    ConnectWaysOut();
    AnswerTheViews();
    if (RemoteWorld::I) ListenTo(RemoteWorld::I->events);
    SceneObject::Create(std::string(ObjectName)).Add<GameScreen>();
    Hub::Ensure();
}

}  // namespace Korvane::GameUI
