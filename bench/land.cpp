// What the land costs a frame at 1280x720, off a wooded, mountainous coast. Compare the cases' CPU
// columns, which count the software renderer's threads too.
#include "map/geo/geo_settings.h"
#include "map/terrain/scenery_props.h"
#include "online/content/content_store.h"
#include "support/content_host.h"
#include "support/map_scene.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

constexpr float SumatraLat = -2.2f;
constexpr float SumatraLon = 100.45f;

void Coast(benchmark::State& state, bool terrain, bool trees, float mapSize) {
    const ContentHost host;
    MapScene scene;
    ContentStore::Boot();
    Geo::Layers = terrain;
    Geo::Forests = trees;
    scene.PutToSea(SumatraLat, SumatraLon, 70);
    mapSize > 0 ? scene.ShowMap(mapSize) : scene.ShowDeck();
    if (!SettleLand()) state.SkipWithError("The tiles did not arrive");
    scene.Frame(3);
    for (auto _ : state)
        scene.Frame();
}

#define COAST(name, ...)                        \
    BENCHMARK_CAPTURE(Coast, name, __VA_ARGS__) \
        ->Unit(benchmark::kMillisecond)         \
        ->MeasureProcessCPUTime()               \
        ->Iterations(60)

COAST(Flat, false, false, 0);
COAST(Terrain, true, false, 0);
COAST(TerrainAndTrees, true, true, 0);
COAST(MapView, true, true, 150);

// Happens within one frame, each time that the fleet has sailed 150 units.
void PlaceSaharanProps(benchmark::State& state) {
    MapScene scene(64, 64);
    scene.Frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlaceProps(AtLatLon(32, 18), *BakedChart()));
}
BENCHMARK(PlaceSaharanProps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Korvane
