/*
 * Loads the chart on first use and keeps it behind a mutex, so that later calls, port lookups
 * among them, share it.
 */
#include "support/baked_chart.h"

#include "core/files.h"
#include "model/geo_math.h"
#include "navigation/work_clock.h"

#include <mutex>
#include <stdexcept>

namespace Korvane {

namespace {

std::mutex loading;
ChartPtr chart;

}  // namespace

const ChartPtr& BakedChart() {
    const std::lock_guard lock(loading);
    if (!chart) {
        const RouteFinderOptions finder{
            .LockFree = 2, .GoalCacheMax = 128, .clock = &WorkClock::Shared()};
        const auto loaded = LoadChart(AssetsFolder(), {.finder = finder});
        loaded->lanes.AwaitBuild();
        // Set only once the lanes are built, so a load that throws leaves `chart` null and the
        // next call tries again.
        chart = loaded;
    }
    return chart;
}

void ForgetBakedChart() {
    const std::lock_guard lock(loading);
    // A reference that BakedChart gave out names this same variable, so it turns null too.
    chart = nullptr;
}

const PortData& BakedPort(std::string_view id) {
    const PortData* port = BakedChart()->ports.Find(id);
    if (port == nullptr) {
        throw std::invalid_argument("no port " + std::string(id));
    }
    return *port;
}

Vec2 AtLatLon(float lat, float lon) {
    return {GeoMath::XOfLon(lon), GeoMath::YOfLat(lat)};
}

}  // namespace Korvane
