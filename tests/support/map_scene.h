// The world's views over an offline world, with no server and no screens, for tests and pictures:
//
//     MapScene scene;
//     scene.PutToSea(38.6f, -9.8f, 0);
//     scene.SetHour(18);
//     scene.Frame(30);
//     scene.SavePicture("dusk");
//
// Needs the target `baked`.
#pragma once

#include "support/offscreen_engine.h"
#include "support/test_world.h"

namespace Korvane {

class MapScene : public OffscreenEngine {
public:
    // A Portuguese player lies off Lisbon in the deck view. Only his fleet moves with the frames.
    explicit MapScene(int width = 1280, int height = 720);
    ~MapScene();

    // Stopped, on a compass heading.
    void PutToSea(Vec2 position, float heading);
    void PutToSea(float lat, float lon, float heading);
    // A trader who lies still at that offset from the player.
    CaptainPtr AddFleet(Vec2 offset, std::string_view culture = "english");

    void ShowDeck(float yaw = 0, float pitch = 18, float distance = 21.25f);
    void ShowMap(float halfHeight);
    void SetHour(float hour);
    // One of WeatherView::TestNames, at once. "Auto" shows what WeatherNet holds.
    void SetWeather(std::string_view preset);
    // Holds the waves at a height in metres, under a wind of strength 0 to 1.
    void SetSea(float waveHeight, float windStrength, float windFrom = 300);

    TestWorld world;
    Seat& seat;
    ManualClock skyClock;
};

// Runs the scene, undrawn, until the tiles that it wants are in and the land is built from them.
// Needs a ContentHost and a booted content store.
[[nodiscard]] bool SettleLand();

}  // namespace Korvane
