#include "battle/live/live_install.h"

#include "audio/battle/battle_audio.h"
#include "battle/film/battle_film.h"
#include "battle/film/film_camera.h"
#include "battle/film/film_settings.h"
#include "battle/live/arena_mode.h"
#include "battle/live/battle_compass.h"
#include "battle/live/battle_live.h"
#include "battle/live/battle_overlay.h"
#include "battle/live/battle_weather_snapshot.h"
#include "battle/live/hand_over.h"
#include "battle/live/session_screens.h"
#include "core/format.h"
#include "core/log.h"
#include "engine/gui/gui.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "online/contacts.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "render/sky/weather_view.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/battle_gateway.h"
#include "simulation/shipping/shipping_state.h"
#include "stage/battle_audio.h"
#include "stage/battle_overlay.h"
#include "stage/battle_screen.h"
#include "stage/battle_weather.h"
#include "ui/game/toast.h"
#include "ui/kit/settings.h"

#include <array>
#include <memory>

namespace Korvane::Battle::Director {
namespace {

// Every line of a live battle that the server sends.
constexpr std::array BattlePrefixes{"bseg|", "bhello|", "bres|", "bdone|",   "bnack|",
                                    "bpre|", "bbuy|",   "bgo|",  "bcancel|", "brejoin|"};

SceneHandOver handOver;

// A refusal that the gateway has told the player of itself, or that he needs no word of.
const Refusal Silently = std::string();

// The world's door into a battle: the server fights it, and the film shows it. Whoever asked, a
// battle that cannot begin is told of here, once.
class LiveGateway final : public BattleGateway {
public:
    Refusal Begin(const Encounter& encounter, BattleDone done) override {
        // The world tells the player of a battle already on screen itself.
        if (BattleScreen::Active()) return Silently;
        const Captain* player = WorldSim::I ? WorldSim::I->Player.get() : nullptr;
        const bool playerAttacks = encounter.attacker.get() == player;
        const bool fallback = BattleScreen::Legacy2DFallback && BattleLive::BeginLocal;
        // With the fallback on, a contact battle that never begins is fought on the 2D screen.
        BattleLive::OpenLocal = nullptr;
        if (fallback) {
            BattleLive::OpenLocal = [encounter, playerAttacks, done] {
                if (BattleLive::BeginLocal) BattleLive::BeginLocal(encounter, playerAttacks, done);
            };
        }
        if (BattleLive::TryContact(*encounter.attacker, *encounter.defender, playerAttacks)) {
            return std::nullopt;
        }
        BattleLive::OpenLocal = nullptr;  // no session took it
        if (fallback) {
            if (BattleLive::BeginLocal(encounter, playerAttacks, std::move(done))) {
                return std::nullopt;
            }
            return Silently;
        }
        Tell("Cannot start battle");
        return Silently;
    }

private:
    static void Tell(std::string_view text) {
        if (!BattleLive::Toast) return;
        try {
            BattleLive::Toast(text);
        } catch (const std::exception& error) {
            Log::Warn("BattleScreen: {0}", error.what());
        }
    }
};

// Runs the session before the film each frame, and draws its screens and the arena's.
class LiveDriver final : public Component {
    int UpdateOrder() const override { return -500; }

    void OnCreate() override {
        sessionLayer = std::make_unique<GuiLayer>(SessionDepth, DrawSessionScreens);
        arenaLayer = std::make_unique<GuiLayer>(ArenaMode::Depth, ArenaMode::Draw);
    }

    void OnPause(bool paused) override { BattleLive::OnPause(paused); }

    void Update() override {
        BattleLive::Reap();
        // The game screen, which picks the captain again after a reconnect, is hidden with the
        // world while a battle shows; without the pick the server would not take him back into it.
        if (BattleLive::I) Remote::RepickIfAsked();
        if (BattleLive::I) BattleLive::I->Update();
        BattleLive::Reap();
        ArenaMode::Update(BattleLive::Seconds());
        ::Korvane::BattleLive::Active = BattleLive::Active();
        BattleWeather::Active = WeatherView::BattleSnap && WeatherView::On &&
                                BattleWeather::Taken && BattleFilm::LiveInstance;
        // Each new world of the client gets the door, the first after a sign-in too.
        if (WorldSim::I && !dynamic_cast<LiveGateway*>(WorldSim::I->shipping->gateway.get())) {
            WorldSim::I->shipping->gateway = std::make_unique<LiveGateway>();
        }
    }

    std::unique_ptr<GuiLayer> sessionLayer;
    std::unique_ptr<GuiLayer> arenaLayer;
};

void ConnectSession() {
    BattleLive::RemoteSend = [](std::string line) { Remote::SendLine(std::move(line)); };
    BattleLive::BattleReady = [] { return Remote::BattleReady(); };
    BattleLive::LinkUp = [] { return RemoteWorld::I && RemoteWorld::I->Connected(); };
    BattleLive::SignedInElsewhere = [] { return RemoteWorld::I && RemoteWorld::I->PushedOut(); };
    BattleLive::ContactNo = [](const Captain& foe) -> int64_t {
        const Contact* contact = Remote::ContactOf(foe);
        return contact ? contact->key : -1;
    };
    BattleLive::Toast = [](std::string_view text) { GameUI::Say(text); };
    BattleLive::GpuName = Window::GraphicsDevice;
    BattleLive::GraphicsInterface = Window::GraphicsInterface;
    BattleLive::ScreenSize = [] { return Format("{0}x{1}", Screen::Width(), Screen::Height()); };
    BattleLive::BuildScene = [](BattleLive& session) { handOver.Build(session); };
    BattleLive::RestoreScene = [](BattleLive&) { handOver.Restore(); };
    BattleFilm::LiveBooted = [](BattleFilm& film) {
        if (BattleFilm::BattleHudV2) BattleOverlay::Attach(film, film.Rec());
        if (BattleFilm::WindCompass3D) BattleCompass3D::Attach(film, film.Rec());
        // The battle is heard from its camera.
        if (Camera* camera = film.Cam())
            BattleFilm::Sounds = &BattleAudio::Create(camera->Object(), &film);
    };
    // The film frames the battle as the HUD's camera buttons say and leaves the HUD's controls
    // alone; the compass hides with the HUD.
    ::Korvane::BattleOverlay::CamMode.Connect([] { return BattleOverlay::CamMode(); });
    BattleCompass3D::HudShown = [] { return BattleOverlay::UiState() != 2; };
    BattleCompass3D::ControlsTop = [] { return BattleOverlay::controlsTop; };
    BattleCompass3D::OrderPanelShown = [] { return !BattleOverlay::DrillMode(); };
    FilmCamera::Link.camMode = [] { return BattleOverlay::CamMode(); };
    FilmCamera::Link.hitUi = [](Vec2 point) { return BattleOverlay::HitUi(point); };
    FilmCamera::Link.ordersOn = [] { return BattleOverlay::OrdersOn; };
    FilmCamera::Link.uiState = [] { return BattleOverlay::UiState(); };
    FilmCamera::Link.goClearedT = [] { return ::Korvane::BattleOverlay::GoClearedT; };
    FilmCamera::Link.controlsTop = [] { return BattleOverlay::controlsTop; };
    // What the HUD asks of the film: its user camera back, and when it last took a move order.
    ::Korvane::BattleOverlay::ResetUserCam.Connect([] {
        if (BattleFilm::LiveInstance) BattleFilm::LiveInstance->ResetUserCam();
    });
    ::Korvane::BattleOverlay::WaterOrderStamp.Connect([] { return BattleFilm::WaterOrderStamp; });
    FilmCamera::Link.canOrder = [] { return BattleLive::CanOrder(); };
    FilmCamera::Link.drillOn = [] { return BattleLive::DrillOn(); };
    FilmCamera::Link.sendGoto = [](double x, double y, double hdg) {
        BattleLive::SendGoto(x, y, hdg);
    };
    BattleLive::FilmSinking = [] {
        return BattleFilm::LiveInstance && BattleFilm::LiveInstance->AnySinking();
    };
}

void ConnectArena() {
    ArenaMode::Open.Connect(ArenaMode::Enter);
    ArenaMode::Connected = [] { return RemoteWorld::I && RemoteWorld::I->Connected(); };
    ArenaMode::Connecting = [] { return RemoteWorld::I && RemoteWorld::I->Connecting(); };
    ArenaMode::Connect = [] {
        if (RemoteWorld::I) RemoteWorld::I->Connect(ConnectMode::Arena);
    };
    ArenaMode::Disconnect = [] {
        if (RemoteWorld::I) RemoteWorld::I->ArenaLeave();
    };
    ArenaMode::Send = [](std::string line) {
        if (RemoteWorld::I) RemoteWorld::I->Cmd(std::move(line));
    };
}

// The world's sound hears the film's clock and its volleys.
void ConnectSound() {
    BattleAudio::FilmClock.Connect([]() -> std::optional<double> {
        if (!BattleFilm::LiveInstance) return std::nullopt;
        return BattleFilm::LiveInstance->NowT();
    });
    BattleAudio::FilmVolleys.Connect([]() -> const std::vector<BattleAudio::HeardVolley>* {
        return BattleFilm::LiveInstance ? &BattleFilm::LiveInstance->Heard() : nullptr;
    });
}

void ConnectWeather() {
    BattleWeather::Cam.Connect(
        [] { return BattleFilm::LiveInstance ? BattleFilm::LiveInstance->Cam() : nullptr; });
    BattleWeather::AddFrame.Connect(BattleWeather::CountFrame);
    Camera::AfterRender.Connect([](Camera& camera) { BattleWeather::Done(camera); });
}

void ListenToTheServer() {
    if (!RemoteWorld::I) return;
    for (const char* prefix : BattlePrefixes) {
        RemoteWorld::I->dispatcher.OnPrefix(prefix, [](std::string_view message) {
            BattleLive::OnMsg(message);
            return true;
        });
    }
    RemoteWorld::I->dispatcher.OnPrefix("arena_", [](std::string_view message) {
        ArenaMode::OnMsg(message);
        return true;
    });
}

}  // namespace

void FollowSettings() {
    FollowFilmSettings();
    GameSettings::FollowVisual([](const VisualProfile& profile) {
        BattleAudio::MixRulesOn = profile.audio.mixRules;
        BattleAudio::MultiBarrelOn = profile.audio.multiBarrelBlast;
    });
    GameSettings::FollowUi([](const UiPreset& preset) {
        BattleLive::KnbFuseUi = preset.battleHud.knbFuseUi;
        BattleOverlay::DirectOrderV3 = preset.battleHud.directOrderV3;
    });
}

std::unique_ptr<BattleGateway> MakeGateway() {
    return std::make_unique<LiveGateway>();
}

void Install() {
    ConnectSession();
    ConnectArena();
    ConnectWeather();
    ConnectSound();
    FollowSettings();
    ListenToTheServer();

    SceneObject& object = SceneObject::Create("BattleLive");
    object.persistent = true;
    object.Add<LiveDriver>();
}

}  // namespace Korvane::Battle::Director
