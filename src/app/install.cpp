/*
 * Starts the game's parts in stages, each relying on the ones before it: services, then the world,
 * its views and the screens, and last the directors and the splash. Most of the calls set up state
 * that belongs to other modules and return nothing, so a dependency shows only in the order of the
 * lines. What differs between runs comes from GameOptions, whose optional fields change a setting
 * only when they were given.
 */
#include "app/install.h"

#include "app/game_options.h"
#include "audio/music/music_player.h"
#include "audio/sea/sea_audio.h"
#include "battle/live/live_install.h"
#include "core/development_build.h"
#include "core/files.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene.h"
#include "legacy/battle_screen_2d.h"
#include "legacy/portview/port_scene.h"
#include "legacy/prototypes/ui_proto.h"
#include "map/map_install.h"
#include "map/sea/sea_waves.h"
#include "map/terrain/landscape.h"
#include "model/game_clock.h"
#include "navigation/chart.h"
#include "online/content/content_store.h"
#include "online/content/full_download.h"
#include "online/game_link.h"
#include "online/signin/sign_in.h"
#include "render/characters/helm_fleet.h"
#include "render/characters/helm_view.h"
#include "render/characters/look_preview.h"
#include "render/characters/start_scenes.h"
#include "render/characters/studio_splash.h"
#include "render/harbour/harbour.h"
#include "render/ships/ships_install.h"
#include "render/sky/day_night.h"
#include "render/sky/sky_install.h"
#include "render/towns/towns.h"
#include "simulation/player/expansions.h"
#include "stage/battle_screen.h"
#include "tools/frame_diag.h"
#include "tools/god_mode.h"
#include "tools/lets_play.h"
#include "tools/trailer_director.h"
#include "ui/game/client_world.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/screen.h"
#include "ui/game/sea/helm_cards.h"
#include "ui/game/ships/caravan_ui.h"
#include "ui/game/ships/paint_tab.h"
#include "ui/game/ships/yard_install.h"
#include "ui/game/shortcuts.h"
#include "ui/hub/hub.h"
#include "ui/kit/settings.h"

namespace Korvane {
namespace {

// What the rest reads as it starts: the settings, the content and the server link.
void InstallServices(const GameOptions& options) {
    GameClock::AllowSpeedup = DevelopmentBuild;
    TestShop = DevelopmentBuild;
    GameSettings::Install();
    ContentStore::Boot();
    // Ties the store's pausing to the battle screen, whose Active answers for it.
    ContentStore::PausedNow.Connect(BattleScreen::Active);
    // The host may be empty here. Game has then already let LocalServer's constructor put the
    // address of its own server in DefaultHost::Address.
    Remote::Install(options.host);
}

// The world's map and what lies on it.
void InstallWorld() {
    GameUI::InstallClientWorld(LoadChart(AssetsFolder(), {.dataFolder = Folders::Data()}));
    InstallMap();
    InstallLand();
}

// What shows the world or makes it heard.
void InstallViews(const GameOptions& options) {
    InstallSky();
    InstallShips();
    Towns::Install();
    PortHarbor::Install();
    StartScenes::Install();
    HelmView3D::Install();
    HelmView3D::InstallFleet();
    AvatarPreview3D::Install();
    SeaAudio::Boot();
    MusicPlayer::Boot();
    // Tests whether an hour was given, not its value, so 0 fixes the sky at midnight.
    if (options.hour) DayNight::FixedHour = *options.hour;
    if (options.developerKeys) GameUI::DevelopmentKeys = true;
    // An explicit false passes this test too and overrides the player's choice, while an unset
    // option leaves that choice alone.
    if (options.idleCinema) TrailerDirector::SetIdleForRun(*options.idleCinema);
}

void InstallScreens() {
    GodMode::Install();
    FrameDiag::Install();
    FrameDiag::Boot();
    Hub::Install();  // before the game screen, which makes it
    GameUI::Install();
    GameUI::InstallPort();
    GameUI::InstallYard();
    GameUI::InstallCaravans();
    GameUI::InstallPaintShop();
    HelmView3D::InstallCards();
    SignIn::Install();
    Battle::Director::Install();
    BattleScreen::Local::Install();
    PortScene3D::Install();
}

}  // namespace

void InstallGame(const GameOptions& options) {
    SeaWaves::ResetStatics();  // before anything reads the sea's quality or the render scale
    InstallServices(options);
    // Runs after the services, so that the settings and the server link exist before the chart is
    // loaded and the map is built from it.
    Scene::Load(InstallWorld);
    InstallViews(options);
    InstallScreens();
    // InstallViews has already passed on the run's idle choice by the time this boots.
    TrailerDirector::Boot();
    LetsPlayDirector::Boot();
    StudioSplash::Boot();
    if (options.mockup) UiProto::Place();
}

}  // namespace Korvane
