// What the sky adds to a frame of the deck view at 1280x720. CPU time is the whole process's, the
// software renderer's threads included.
#include "render/sky/day_night.h"
#include "render/sky/weather_view.h"
#include "support/cloud_grid.h"
#include "support/map_scene.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

// Describes one sky for Frame, which applies it to a scene at sea and then times the deck view.
// The defaults are the case `fair`, and the others name just the fields in which they depart from
// it, so their times can be read against that one. The sky's switches are not part of the scene
// object, so Frame sets them all in each case.
struct Sky {
    bool drawn = true;
    float hour = 12;
    CloudCell weather{5, 3, 4};
    int quality = 1;
};

void Frame(benchmark::State& state, Sky sky) {
    MapScene scene;
    scene.PutToSea(30, -30, 160);
    scene.SetHour(sky.hour);
    DayNight::FixedMoonPhase = 0;
    DayNight::Atmo = DayNight::SkyBodies = WeatherView::Clouds = sky.drawn;
    WeatherView::SetQuality(sky.quality);
    // Centred on the fleet, so it has to follow PutToSea.
    SetWeatherAround(scene.seat.fleet.Position(), sky.weather);
    scene.SetWeather("Auto");
    scene.ShowDeck();
    scene.Frame(10);
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.Pixel(0, 0));
    }
}

void Timed(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(40)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Frame, without_sky, Sky{.drawn = false})->Apply(Timed);
// The explicit {} gives CloudCell's own defaults, not the 5, 3, 4 that Sky would fill in.
BENCHMARK_CAPTURE(Frame, cloudless, Sky{.weather = {}})->Apply(Timed);
BENCHMARK_CAPTURE(Frame, fair_low, Sky{.quality = 0})->Apply(Timed);
BENCHMARK_CAPTURE(Frame, fair, Sky{})->Apply(Timed);
BENCHMARK_CAPTURE(Frame, fair_high, Sky{.quality = 2})->Apply(Timed);
BENCHMARK_CAPTURE(Frame, starry, Sky{.hour = 3})->Apply(Timed);
BENCHMARK_CAPTURE(Frame, storm, Sky{.weather = {15, 15, 13, 13}})->Apply(Timed);

}  // namespace
}  // namespace Korvane
