/*
 * Shows a small offline world through the real map, sky and ship views. The constructor points the
 * global views at its own world and clock, loads the scene and puts the player to sea; after that
 * a component sails his seat a little with each update. The other helpers set global view state,
 * which the destructor puts back because the world and clock it refers to die with the scene.
 */
#include "support/map_scene.h"

#include "core/text.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "map/fleets/fleet_filter.h"
#include "map/fleets/fog.h"
#include "map/geo/geo_tiles.h"
#include "map/map_install.h"
#include "map/sea/sea_waves.h"
#include "map/terrain/landscape.h"
#include "render/ships/ships_install.h"
#include "render/sky/day_night.h"
#include "render/sky/sky_install.h"
#include "render/sky/weather_view.h"
#include "support/content_host.h"

namespace Korvane {
namespace {

// When the sun sets at six. The sky's year is twelve days long.
constexpr std::int64_t SpringEquinox = TicksPerDay * 213 / 100;

// Sails the player's seat. The rest of the world stands still, so that pictures repeat.
class Voyage final : public Component {
public:
    // Refers to a seat that the MapScene's world owns, so the scene must be cleared before that
    // world goes.
    explicit Voyage(Seat& sailed) : seat(sailed) {}

private:
    int UpdateOrder() const override { return -200; }
    void Update() override {
        Navigate(seat, Time::Delta(), seat.helm);
        // Navigate moves the fleet; the captain's position is a copy, and taken any earlier it
        // would be the last update's.
        seat.captain->pos = seat.fleet.Position();
    }

    Seat& seat;
};

}  // namespace

MapScene::MapScene(int width, int height)
    : OffscreenEngine(width, height),
      seat(world.AddHuman()),
      skyClock(DayNight::Base.Ticks() + SpringEquinox) {
    WorldSim::I = &world.sim;
    world.sim.Player = seat.captain;
    seat.fleet.SetShips(Count(seat.captain->ships));
    FleetCamera::Cine = true;
    FleetFilter::SetAll(true);
    Fog::Unload();
    SeaWaves::ResetStatics();
    Scene::Load([this] {
        SceneObject::Create("Voyage").Add<Voyage>(seat);
        InstallMap();
        InstallLand();
    });
    InstallSky();
    InstallShips();
    DayNight::RealClock = &skyClock;
    SetHour(12);
    PutToSea(38.4f, -9.8f, 0);
}

MapScene::~MapScene() {
    // Goes first, while the seat that Voyage refers to is still alive.
    Scene::Clear();
    Fog::Unload();
    WorldSim::I = nullptr;
    DayNight::RealClock = &Clock::System();
    DayNight::FixedHour = -1;
    WeatherView::Test = 0;
    WeatherView::ShownSea.Disconnect();
    WeatherView::ShownWind.Disconnect();
}

void MapScene::PutToSea(Vec2 position, float heading) {
    seat.fleet.SetHeading(heading);
    world.PutToSea(seat, position);
}

void MapScene::PutToSea(float lat, float lon, float heading) {
    PutToSea({GeoMath::XOfLon(lon), GeoMath::YOfLat(lat)}, heading);
}

CaptainPtr MapScene::AddFleet(Vec2 offset, std::string_view culture) {
    const CaptainPtr trader = world.AddTrader(world.sim.ports.front().id);
    trader->culture = culture;
    // The trader is made in a port, so he has to be taken out of it before he can lie at sea.
    trader->dockedPort.clear();
    trader->state = CaptainState::Sailing;
    trader->pos = seat.fleet.Position() + offset;
    // An offset may cross the edge where the chart's east meets its west.
    trader->pos.x = GeoMath::WrapX(trader->pos.x);
    return trader;
}

void MapScene::ShowDeck(float yaw, float pitch, float distance) {
    // By way of the map view, so that the camera takes the fleet's heading at once.
    for (const bool deck : {false, true}) {
        FleetCamera::Cine = deck;
        Frame();
    }
    // Set after the last frame here, so the orbit shows from the caller's next frame.
    FleetCamera::SetOrbit({yaw, pitch, distance});
}

void MapScene::ShowMap(float halfHeight) {
    FleetCamera::Cine = false;
    FleetCamera::SetMapSize(halfHeight);
}

void MapScene::SetHour(float hour) {
    DayNight::FixedHour = hour;
}

void MapScene::SetWeather(std::string_view preset) {
    const auto& names = WeatherView::TestNames;
    // The preset must be one of the names, since the test weather is chosen by its index among
    // them.
    WeatherView::Test = static_cast<int>(std::ranges::find(names, preset) - names.begin());
    WeatherView::Advance(1000);
}

void MapScene::SetSea(float waveHeight, float windStrength, float windFrom) {
    // The handlers ignore the place they are asked about, so sea and wind are the same everywhere.
    // They hold copies of the arguments, as they outlive this call.
    WeatherView::ShownSea.Connect([=](Vec2) { return SeaState{waveHeight, windStrength}; });
    WeatherView::ShownWind.Connect([=](Vec2) { return WindSample{windFrom, windStrength}; });
    SeaWaves::ResetStatics();
}

bool SettleLand() {
    const auto undrawn = [] {
        Scene::Update(0.05);
        Rendering::EndFrame();
        Scene::EndFrame();
    };
    constexpr int enoughToPlant = 150;
    int calmFrames = 0;
    return RunUntil(undrawn, [&] {
        // One frame with tiles asked for starts the count again. It takes 151 calm frames in a
        // row, or 7.55 seconds of scene time, for the land to count as settled.
        calmFrames = Contains(GeoTiles::Status(), "asked 0") ? calmFrames + 1 : 0;
        return calmFrames > enoughToPlant;
    });
}

}  // namespace Korvane
