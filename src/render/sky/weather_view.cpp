/*
 * Settles what weather there should be, from a test preset, the server, the climate or a clip's
 * override, and eases the shown values towards it. `Advance` does this once for each call, and the
 * painter then draws from the results. `WindAt` and `SeaAt` give the eased wind and sea near the
 * player and the climate's elsewhere. `Have` says whether there was a target at the last step,
 * which also decides whether wind and sea ease or start afresh. The player's settings are read on
 * first use and saved when set.
 */
#include "render/sky/weather_view.h"

#include "core/format.h"
#include "engine/platform/preferences.h"
#include "map/player_seat.h"
#include "model/captain.h"
#include "model/geo_math.h"
#include "model/weather_net.h"
#include "navigation/chart.h"
#include "navigation/seat.h"
#include "online/switches.h"
#include "render/sky/day_night.h"
#include "render/sky/viewpoint.h"
#include "stage/battle_weather.h"
#include "stage/port_harbor.h"

namespace Korvane::WeatherView {
namespace {

constexpr std::string_view QualityKey = "wx_q";
constexpr std::string_view MapCloudsPreference = "wx_mapclouds";
constexpr float ShownRange = 1500;  // from the player
constexpr float FadeSeconds = 2;
// A shift of the wind by 90 degrees takes six seconds.
constexpr float VeerDegreesPerSecond = 15;

// The defaults are clear, calm weather, towards which `Advance` eases when there is no target.
struct Conditions {
    float cloud = 0;
    float rain = 0;
    float visibility = 1;
    float waveHeight = 0;
    WindSample wind{};
    bool snow = false;
};

// The same weather twice: as single values for the view, and as layers for the cells of the cloud
// grid.
struct Preset {
    Conditions conditions;
    Layers layers;
};

// In the order of `TestNames`, after the first.
constexpr std::array<Preset, 6> TestV{{
    {{0, 0, 1, 1, {0, 0.4f}}, {0, 0, 0.05f, 0}},
    {{0.9f, 0, 1, 1.5f, {0, 0.5f}}, {0.75f, 0.7f, 0.5f, 0.05f}},
    {{0.95f, 0.45f, 0.6f, 2.5f, {0, 0.6f}}, {0.9f, 0.8f, 0.6f, 0.45f}},
    {{1, 0.85f, 0.4f, 3.5f, {0, 0.75f}}, {1, 0.95f, 0.7f, 0.85f}},
    {{1, 0.9f, 0.3f, 8, {0, 1}}, {1, 1, 0.9f, 0.9f}},
    {{0.9f, 0.5f, 0.6f, 2, {0, 0.55f}, true}, {0.85f, 0.7f, 0.4f, 0.5f}},
}};

// Empty until first asked for, and again after `Reset`.
std::optional<int> quality;
std::optional<bool> mapClouds;
WindSample shownWind;
float shownHs = 0;

WindSample ClimateWind(Vec2 point) {
    const Seat* seat = PlayerSeat();
    return seat ? Wind::Now(seat->clock, point) : Wind::WithoutClock;
}

SeaState ClimateSea(Vec2 point) {
    const Seat* seat = PlayerSeat();
    return seat ? Sea::Now(seat->chart->grid, seat->clock, point) : SeaState{};
}

std::optional<Conditions> Reported() {
    const Vec2 place = PlayerPlace().value_or(Vec2(0));
    // A `Test` of 0 gives index -1 and so no preset; 1 is the first entry.
    if (HasIndex(TestV, Test - 1)) {
        Conditions preset = TestV[Test - 1].conditions;
        // The presets all hold a direction of 0, so it is replaced by the server's or else the
        // climate's.
        preset.wind.from = WeatherNet::HaveWl ? WeatherNet::WFrom : ClimateWind(place).from;
        return preset;
    }
    if (!Remote::WeatherOn || !(WeatherNet::HaveWl || WeatherNet::HaveTiles)) return std::nullopt;

    Conditions real{.cloud = WeatherNet::Cloud,
                    .rain = WeatherNet::Rain,
                    .visibility = WeatherNet::Vis,
                    .waveHeight = WeatherNet::Hs,
                    .wind = {WeatherNet::WFrom, WeatherNet::WStr},
                    .snow = WeatherNet::Snow()};
    // Tiles alone are enough for cloud and rain, but then waves and wind come from the climate.
    if (!WeatherNet::HaveWl) {
        real.waveHeight = ClimateSea(place).height;
        real.wind = ClimateWind(place);
    }
    return real;
}

// The weather that the view should come to show.
std::optional<Conditions> Targets() {
    if (!On) return std::nullopt;
    if (!ClipOverride) return Reported();
    // The clip rules only waves and wind. Without a report the rest is clear weather, so a clip
    // always has a target.
    Conditions clip = Reported().value_or(Conditions{});
    clip.waveHeight = ClipHs;
    clip.wind = {ClipWFrom, ClipWStr};
    return clip;
}

// Part steady and part easing, so that it both starts gently and arrives.
void Morph(float& value, float target, float seconds) {
    const float elapsed = seconds / Max(CloudMorphSec, 0.5f);
    // If `CloudMorphSec` is 10, one second takes a value from 0 towards 1 by a steady 0.05 and
    // then 4.8% of the rest, to about 0.095.
    value = Lerp(MoveTowards(value, target, elapsed / 2), target, (1 - std::exp(-elapsed)) / 2);
}

void FollowWindAndSea(const Conditions& target, float seconds) {
    // Still the answer of the step before, as `Advance` sets it afterwards. With no earlier
    // weather to ease from, wind and sea start at their targets.
    if (!Have) {
        shownWind = target.wind;
        shownHs = target.waveHeight;
    }
    const float veer = VeerDegreesPerSecond * seconds;
    // From 350 to 10 degrees the wind veers 20 through north, and `Repeat` brings the result back
    // under 360.
    shownWind.from = Repeat(MoveTowardsAngle(shownWind.from, target.wind.from, veer), 360);
    // The exponential makes the easing independent of the frame rate: after two seconds about 63%
    // of the gap is closed, and for the waves below after three.
    shownWind.strength = Lerp(shownWind.strength, target.wind.strength, 1 - std::exp(-seconds / 2));
    shownHs = Lerp(shownHs, target.waveHeight, 1 - std::exp(-seconds / 3));
}

// Without a player, or while nothing is shown, every point gets the climate.
bool ShownAt(Vec2 point) {
    const std::optional<Vec2> player = PlayerPlace();
    return On && Display && Have && player && Length(GeoMath::Delta(*player, point)) < ShownRange;
}

void Store(std::string_view key, int value) {
    Preferences::SetInt(key, value);
    Preferences::Save();
}

int LimitQuality(int level) {
    return Clamp(level, 0, Count(QualityNames) - 1);
}

}  // namespace

// None tells the cloud grid to use the server's data instead.
std::optional<Layers> TestLayers(int test) {
    return HasIndex(TestV, test - 1) ? std::optional(TestV[test - 1].layers) : std::nullopt;
}

int Quality() {
    if (!quality) quality = LimitQuality(Preferences::GetInt(QualityKey, 1));
    return *quality;
}

void SetQuality(int level) {
    quality = LimitQuality(level);
    Store(QualityKey, *quality);
}

bool MapClouds() {
    if (!mapClouds) mapClouds = Preferences::GetInt(MapCloudsPreference) == 1;
    return *mapClouds;
}

void SetMapClouds(bool shown) {
    mapClouds = shown;
    Store(MapCloudsPreference, shown);
}

WindSample WindAt(Vec2 point) {
    return ShownAt(point) ? shownWind : ClimateWind(point);
}

SeaState SeaAt(Vec2 point) {
    return ShownAt(point) ? SeaState{shownHs, shownWind.strength} : ClimateSea(point);
}

// A port shown within the world does not count, so the world's weather is still drawn there.
bool InPort() {
    const Seat* seat = PlayerSeat();
    return seat && !seat->captain->dockedPort.empty() && !PortInWorld::Active;
}

std::string Diag() {
    if (!Have) return "no weather data";
    return Format("cloud {0:0.00} rain {1:0.00} vis {2:0.00} hs {3:0.0} wind {4:0.00}", CloudNow,
                  RainNow, VisNow, shownHs, shownWind.strength) +
           (SnowNow ? " snow" : "");
}

void Advance(float seconds) {
    const std::optional<Conditions> targets = Targets();
    const Conditions target = targets.value_or(Conditions{});
    // Must run before `Have` is renewed, since it tells a first target from a later one. Without a
    // target, wind and sea stay as they were.
    if (targets) FollowWindAndSea(target, seconds);
    Have = targets.has_value();

    Morph(CloudNow, target.cloud, seconds);
    Morph(RainNow, target.rain, seconds);
    // With `Visibility` off the view eases back to clear instead of jumping.
    Morph(VisNow, Visibility ? target.visibility : 1, seconds);
    // Snow switches at once, while its amount goes on easing as rain.
    SnowNow = target.snow;
    alphaAll = MoveTowards(alphaAll, Have ? 1 : 0, seconds / FadeSeconds);
    // With the weather off this drops to 0 immediately, without the fade; in a battle the
    // snapshot's cloud takes the place of the eased one.
    DayNight::Cloud = !On ? 0 : Clamp01(BattleWeather::Active ? BattleWeather::Cloud : CloudNow);
}

void Reset() {
    quality.reset();
    mapClouds.reset();
    // Wind and waves need no reset: with `Have` false, the next target replaces them whole.
    Have = SnowNow = false;
    CloudNow = RainNow = alphaAll = DayNight::Cloud = 0;
    VisNow = 1;
}

}  // namespace Korvane::WeatherView
