/*
 * Moves the weather on in `Update`, then in `LateUpdate` draws it for one view: battle, harbour or
 * world, in that order of precedence. Shadows, gloom and the state text are reset before each
 * drawing, so a path that returns early leaves nothing over from the last frame. World and harbour
 * share the cloud grid, the drift and the eased weather values, while the battle draws from its
 * own snapshot with a drift and cover of its own. `DrawState` gathers what was drawn, or why
 * nothing was.
 */
#include "render/sky/weather_painter.h"

#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/player_seat.h"
#include "model/port_data.h"
#include "model/weather_net.h"
#include "navigation/seat.h"
#include "online/switches.h"
#include "render/sky/cloud_dome.h"
#include "render/sky/cloud_puffs.h"
#include "render/sky/cloud_shadows.h"
#include "render/sky/day_night.h"
#include "render/sky/precipitation.h"
#include "render/sky/weather_texture.h"
#include "render/sky/weather_view.h"
#include "stage/battle_screen.h"
#include "stage/battle_weather.h"
#include "stage/port_harbor.h"

namespace Korvane::WeatherView {
namespace {

constexpr float Trace = 0.02f;  // of cloud or rain: less is not drawn
// At or below this `alphaAll`, the world and the harbour draw no weather.
constexpr float Faded = 0.001f;
constexpr float MapAlpha = 0.3f;
constexpr float Everywhere = 1e7f;
// Snow of amount 0.5 darkens like rain of 0.15.
constexpr float SnowGloom = 0.3f;  // over that of as much rain

// The dock at which the player lies, or else where he sails.
std::optional<Vec2> WeatherPlace() {
    const Seat* seat = PlayerSeat();
    return seat && seat->Current ? seat->Current->Dock() : PlayerPlace();
}

// Builds a line such as "shadows clouds rain", in the order of drawing.
void Note(std::string_view drawn) {
    if (!DrawState.empty()) DrawState += ' ';
    DrawState += drawn;
}

class Painter final : public Component {
    int UpdateOrder() const override { return SkyUpdateOrder; }

    void Update() override {
        const std::optional<Vec2> place = WeatherPlace();
        if (Remote::WeatherOn && place) WeatherNet::RefreshWindow(*place);
        // Runs even without a place or server weather, so that what is shown can still fade. The
        // cap makes a stall of three seconds count as 0.2, so the weather does not jump.
        Advance(Clamp(Time::UnscaledDelta(), 0, 0.2f));
    }

    void LateUpdate() override {
        HideShadows();
        SetGloom(0, 0, 1);
        DrawState.clear();
        if (BattleWeather::Active) {
            // Times the battle's drawing alone, for `AddFrame`.
            const Stopwatch drawing;
            DrawBattle();
            BattleWeather::AddFrame(drawing.Seconds(), true);
        } else if (PortHarbor::Covering) {
            DrawHarbour();
        } else {
            DrawWorld();
        }
    }

    // The map's material counts too, even for views that do not use it.
    bool Ready() const { return puffs.Usable() && precipitation.Usable() && mapMaterial; }

    void DrawWorld() {
        const Camera* camera = Camera::Main();
        if (!On) return Note("off");
        if (alphaAll <= Faded) return Note("no data");
        if (!camera || BattleScreen::Active() || InPort()) return Note("hidden");
        if (!Ready()) return Note("no shader");

        // Comes before the branch to the map, since both the map and the deck go by the grid's
        // cloud and size.
        UpdateTex(PlaceOf(*camera));
        // The wind is that of the player's place and not the camera's, which serves only when
        // there is no player.
        const WindSample wind = WindAt(PlayerPlace().value_or(PlaceOf(*camera)));
        // Advanced before the map returns, so the clouds have moved on when the deck is seen
        // again.
        drift.Advance(wind, 1);
        if (!FleetCamera::Cine || camera->orthographic) return DrawMap(*camera);

        const SkyView view{*camera};
        if (Clouds && texture.HasCloud()) {
            if (ShadowsActive()) {
                ShadowGlobals(true, drift);
                Note("shadows");
            }
            DrawCloudsOver(view, SkyCentre(*camera), DayNight::HorizonDip(*camera), wind);
        }
        DrawRain(view, wind, RainNow, SnowNow, ShipScale::Rel());
        ShowGloom(CloudNow, RainNow, SnowNow, VisNow);
        // `LateUpdate` emptied the text, so it is still empty only if no shadows, clouds, rain or
        // snow were noted.
        if (DrawState.empty()) Note("clear");
    }

    void DrawMap(const Camera& camera) {
        if (!camera.orthographic || !MapCloudsKey || !MapClouds() || !texture.HasCloud()) {
            return Note("map view");
        }
        // The quad is centred on the grid, one unit beyond the near plane: with the camera at z
        // -10 and a near plane of 0.3 it lies at -8.7.
        const Vec3 centre(texture.Corner() + texture.Size() / 2.0f,
                          camera.Object().Position().z + camera.nearPlane + 1);
        // Follows the general fade: at an `alphaAll` of 0.5 the map's clouds get 0.15.
        mapMaterial->Set("_WxM", Vec4(MapAlpha * alphaAll, 0, 0, 0));
        DrawMesh(Primitives::Quad(), mapMaterial,
                 Placement(Vec3d(centre), Quat(1, 0, 0, 0), Vec3(texture.Size(), 1)),
                 {.camera = &camera});
        Note("map");
    }

    void DrawHarbour() {
        // Noted before the checks, so the state names the harbour even when nothing is drawn in
        // it.
        Note("harbour");
        const Camera* camera = PortHarbor::Cam();
        if (!PortHarbor::LiveWeather || !On || !camera || alphaAll <= Faded || !Ready()) return;

        const SkyView view{*camera, PortHarbor::Layer};
        const Vec2 dock = WeatherPlace().value_or(Vec2(0));
        const WindSample wind = WindAt(dock);
        if (PortHarbor::LiveClouds && Clouds && SkyLayer) {
            // The grid follows the map's camera, as it does at sea, so that leaving port finds
            // it in place.
            if (const Camera* main = Camera::Main()) UpdateTex(PlaceOf(*main));
            if (texture.HasCloud()) {
                // The same drift as at sea, so the clouds carry on from where they were on
                // entering and leaving port.
                drift.Advance(wind, 1);
                DrawCloudsOver(view, dock, 0, wind);
            }
        }
        DrawRain(view, wind, RainNow, SnowNow, BattleWeather::RelB);
        ShowGloom(CloudNow, RainNow, SnowNow, VisNow);
    }

    void DrawBattle() {
        namespace Snapshot = BattleWeather;
        Note("battle:");
        if (!Snapshot::Have) return Note("no data");

        // The length with the heading in place. If it has not grown by the end, nothing was noted.
        const size_t heading = DrawState.size();
        const Camera* camera = Snapshot::Cam();
        if (camera && !camera->orthographic && Ready()) {
            const SkyView view{*camera};
            const WindSample wind{Snapshot::WindFrom, Snapshot::WindStr};
            battleDrift.Advance(wind, Snapshot::M);
            // The three layers are summed, so 0.01 in each is enough to draw clouds.
            if (Clouds && Snapshot::Low + Snapshot::Mid + Snapshot::High > Trace) {
                DrawCloudsBattle(view, wind);
            }
            DrawRain(view, wind, Snapshot::Rain, Snapshot::Snow, Snapshot::RelB);
            ShowGloom(Snapshot::Cloud, Snapshot::Rain, Snapshot::Snow, Snapshot::Vis);
        }
        if (DrawState.size() == heading) Note("clear");
    }

    // A tighter cap than that in `Update`: one slow frame eases the cells by at most 0.1 seconds.
    void UpdateTex(Vec2 viewer) { texture.Update(viewer, Clamp(Time::UnscaledDelta(), 0, 0.1f)); }

    // Shared by the world and the harbour. The cover reaches at least the first tile radius, and
    // farther if the grid's longer side times `SkyEdgeK` is more.
    void DrawCloudsOver(const SkyView& view, Vec2 centre, float dip, WindSample wind) {
        DrawClouds({.view = view,
                    .centre = centre,
                    .dip = dip,
                    .wind = wind,
                    .visibility = VisNow,
                    .alpha = alphaAll,
                    .sizeScale = WorldScale(),
                    .coverRadius =
                        Max(TileRadii()[0], SkyEdgeK * Max(texture.Size().x, texture.Size().y))},
                   drift);
    }

    void DrawCloudsBattle(const SkyView& view, WindSample wind) {
        namespace Snapshot = BattleWeather;
        // The exchange stores the new version and yields the old, so the cover is rebuilt only
        // when the snapshot changes. The second test builds the first cover even if its version
        // equals the initial 0.
        if (std::exchange(battleCoverVersion, Snapshot::Ver) != Snapshot::Ver || !battleCover) {
            // Every texel holds the same value, so the battle has even cover wherever it is
            // sampled.
            Image cover(2, 2);
            cover.Fill({Snapshot::Low, Snapshot::Mid, Snapshot::High, Snapshot::Prec});
            battleCover = Texture::Create(std::move(cover), {.filter = Filter::Nearest});
            battleCover->name = "WxBattle";
        }
        DrawClouds({.view = view,
                    .centre = PlaceOf(view.camera),
                    .dip = DayNight::BattleActive ? DayNight::Dip : 0,
                    .wind = wind,
                    .visibility = Snapshot::Vis,
                    .sizeScale = Snapshot::KS,
                    .distanceScale = Snapshot::M,
                    .coverRadius = Everywhere,
                    .evenCover = battleCover},
                   battleDrift);
    }

    void DrawClouds(const CloudScene& scene, const CloudDrift& carried) {
        // Set before drawing; without the sky layer the dip is 0 whatever the scene asks for.
        SkyDipNow = SkyLayer ? scene.dip : 0;
        // The dome needs both switches and its own readiness; otherwise the puffs draw, and only
        // they are handed the drift.
        SkyLayer&& CloudsV2&& dome.Ready() ? dome.Draw(scene) : puffs.Draw(scene, carried);
        Note("clouds");
    }

    void DrawRain(const SkyView& view, WindSample wind, float amount, bool snow, float scale) {
        if (!Precip || amount <= Trace) return;
        precipitation.Draw(view, wind, amount, snow, scale);
        Note(snow ? "snow" : "rain");
    }

    static void ShowGloom(float cloud, float rain, bool snow, float visibility) {
        SetGloom(cloud, snow ? rain * SnowGloom : rain, visibility);
    }

    WeatherTexture texture;
    CloudDome dome;
    CloudPuffs puffs;
    CloudDrift drift;
    Precipitation precipitation;
    MaterialPtr mapMaterial = Material::Create("Game/WeatherMap");

    // Kept apart so that a battle's wind and scale do not shift the clouds at sea.
    CloudDrift battleDrift;
    TexturePtr battleCover;
    int battleCoverVersion = 0;
};

Handle<Painter> inst;

}  // namespace

void Boot() {
    // A second call finds `inst` set and does nothing.
    BootOnce(inst, "WeatherView");
}

}  // namespace Korvane::WeatherView
