/*
 * Copies the current weather into a snapshot for one battle and measures what that costs.
 * BuildStart opens a timing run, Take fills the snapshot and its texts and adds its own duration,
 * and Done closes the run when the live film's camera has drawn. BuildStart has to come before
 * Take, because it zeroes the sums and AddWeather counts only while a run is open. CountFrame goes
 * on averaging the drawing cost per frame after that, and the two line functions format the latest
 * results.
 */
#include "battle/live/battle_weather_snapshot.h"

#include "battle/film/battle_film.h"
#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "model/weather_net.h"
#include "render/sky/cloud_layers.h"
#include "render/sky/storm_cells.h"
#include "render/sky/thunder.h"
#include "render/sky/viewpoint.h"
#include "render/sky/weather_view.h"
#include "stage/battle_weather.h"

#include <chrono>
#include <cmath>

namespace Korvane::BattleWeather {
namespace {

using Clock = std::chrono::steady_clock;

// Lets a layer that sits exactly on a thunder threshold pass despite rounding, and makes a
// recorded wind this small count as none.
constexpr float Tolerance = 0.0001f;
constexpr float Fifteenths = 15;

Clock::time_point buildStart;
double weatherSeconds = 0;
double frameSeconds = 0;
int frameCount = 0;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Layers run as fractions and are shown in steps of 15: 0.4 reads as 6.
int InFifteenths(float layer) {
    return RoundToInt(layer * Fifteenths);
}

}  // namespace

// Vis returns to 1, the top of the range Take allows, while the other figures go to 0. The wind
// and Ver keep their last values.
void Clear() {
    Taken = Have = Storm = Snow = false;
    Rain = Cloud = Prec = High = Mid = Low = 0;
    Vis = 1;
}

void Take(double recWindFrom, double recWind) {
    const auto started = Clock::now();
    Clear();
    // Here the snapshot stays cleared with Taken false and Ver unchanged; only the texts are set,
    // to tell which of the two switches was off.
    if (!WeatherView::BattleSnap || !WeatherView::On) {
        Summary = Short = WeatherView::BattleSnap ? "Weather off" : "Key off: not taken";
        return;
    }
    const std::optional<Vec2> place = PlayerPlace();
    Have = WeatherView::Have;
    Cloud = Clamp01(WeatherView::CloudNow);
    Rain = Clamp01(WeatherView::RainNow);
    Vis = Clamp(WeatherView::VisNow, 0.05f, 1);
    Snow = WeatherView::SnowNow;

    WeatherView::Layers layers;
    int flags = 0;
    Source = "no wx cell";
    // Test layers, when there are any, take the place of the weather cell, and its flags then stay
    // 0.
    const std::optional<WeatherView::Layers> test =
        WeatherView::Test > 0 ? WeatherView::TestLayers(WeatherView::Test) : std::nullopt;
    if (test) {
        layers = *test;
        Source = "test";
    } else if (place && Have) {
        if (const auto cell = WeatherNet::CellAt(*place)) {
            layers = {cell->low, cell->mid, cell->high, cell->precipitation};
            flags = cell->flags;
            Source = "wx cell";
        }
    }
    // Without weather data the layers, rain and cloud are zero, whatever was read above.
    if (!Have) layers = {}, Rain = Cloud = 0;
    Low = layers.low;
    Mid = layers.mid;
    High = layers.high;
    Prec = layers.precipitation;
    const bool cellSnow = (flags & WeatherGrid::Cell::SnowFlag) != 0;
    Snow = Snow || cellSnow;
    // Thunder::On gates everything and Thunder::Test then forces a storm. Otherwise it takes data,
    // enough low cloud, enough precipitation and a cell not flagged as snow.
    Storm = Thunder::On && (Thunder::Test || (Have && Low >= Thunder::LowMin - Tolerance &&
                                              Prec >= Thunder::PrecMin - Tolerance && !cellSnow));

    // Either figure above the tolerance counts as a recorded wind, so a calm with a direction is
    // kept. Only when both are about 0 is the wind sampled at the player's place, or at the origin
    // without one.
    if (recWind > Tolerance || std::abs(recWindFrom) > Tolerance) {
        const float from = static_cast<float>(recWindFrom);
        // Brings any angle into one turn: -30 becomes 330 and 725 becomes 5.
        WindFrom = Clamp(from - std::floor(from / 360) * 360, 0, 360);
        WindStr = Clamp01(static_cast<float>(recWind));
    } else {
        const WindSample wind = WeatherView::WindAt(place.value_or(Vec2(0)));
        WindFrom = wind.from;
        WindStr = Clamp01(wind.strength);
    }
    Taken = true;
    ++Ver;

    Summary = Format(
        "{0}low {1} mid {2} high {3} /15, rain {4:0.00}{5}{6}, wind {7} {8:0.00} ({9})",
        Have ? "" : "no data, ", InFifteenths(Low), InFifteenths(Mid), InFifteenths(High), Rain,
        Snow ? " snow" : "", Storm ? " thunder" : "", RoundToInt(WindFrom), WindStr, Source);
    if (Have) {
        Short =
            Format("Clouds {0}/{1}/{2}", InFifteenths(Low), InFifteenths(Mid), InFifteenths(High));
        if (Rain > 0.02f) Short += Format("{0}{1:0.0}", Snow ? ", snow " : ", rain ", Rain);
        if (Storm) Short += ", thunder";
    } else {
        Short = "No weather data at the entry";
    }
    AddWeather(SecondsSince(started));
}

// The index is not checked, so it must be a valid entry of LayerH0. With the multiplier held to
// 0.2 to 2, a base of 100 gives from 80 to 800.
float LayerM(int layer) {
    return WeatherView::LayerH0[layer] * 4 * Clamp(WeatherView::HeightMul, 0.2f, 2);
}

void BuildStart() {
    buildStart = Clock::now();
    weatherSeconds = frameSeconds = 0;
    frameCount = 0;
    Timing = true;
    // Kept so that the log and TimingLine report the setting the battle was built with, even if it
    // is switched later.
    LastKey = WeatherView::BattleSnap;
}

void AddWeather(double seconds) {
    if (Timing) weatherSeconds += seconds;
}

// Several calls may share one frame: 2 ms with newFrame true and then 1 ms with it false average
// to 3 ms. Max guards the division before any frame is counted. During a build the time also goes
// into the weather's share.
void CountFrame(double seconds, bool newFrame) {
    frameSeconds += seconds;
    if (newFrame) ++frameCount;
    FrameMs = frameSeconds * 1000 / Max(1, frameCount);
    AddWeather(seconds);
}

void Done(const Camera& camera) {
    using Battle::Director::BattleFilm;
    // Other cameras may draw first and are ignored. Clearing Timing below makes this run once for
    // each BuildStart.
    if (!Timing || !BattleFilm::LiveInstance || BattleFilm::LiveInstance->Cam() != &camera) return;
    BuildMs = SecondsSince(buildStart) * 1000;
    WeatherMs = weatherSeconds * 1000;
    // What is left of the build once the weather's share is taken out.
    BaseMs = BuildMs - WeatherMs;
    Timing = false;
    ++Builds;
    Log::Info("[BattleWeather] build {0:0} ms, weather {1:0.0} ms, key {2}, {3}", BuildMs,
              WeatherMs, LastKey ? "on" : "off", Summary);
}

std::string TimingLine() {
    if (BuildMs < 0) return "Build: no battle yet";
    return Format("Build {0:0} ms, weather {1:0.0} ms{2}", BuildMs, WeatherMs,
                  LastKey ? "" : " (off)");
}

std::string FrameLine() {
    return FrameMs > 0 ? Format("{0}, {1:0.00} ms/frame", Short, FrameMs) : Short;
}

}  // namespace Korvane::BattleWeather
