/*
 * Puts together a line of time, weather and wind, and keeps it between draws. PortClockLine
 * rebuilds it when it is empty or half a second old, and otherwise hands out the kept string by
 * reference, so the caller's text changes with the next rebuild. The kept line is not tied to a
 * port: after a change of port it is replaced at the next refresh.
 */
#include "ui/game/port/port_clock.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/scene/time.h"
#include "model/port_data.h"
#include "render/sky/day_night.h"
#include "render/sky/weather_view.h"
#include "stage/weather_view.h"

namespace Korvane::GameUI {
namespace {

constexpr double RefreshSeconds = 0.5;
constexpr float StormWind = 0.75f;

std::string portClockS;
double portClockT = 0;

std::string TimeOfDay() {
    if (!DayNight::Active) return "";
    const float hour = Repeat(DayNight::Hour, 24);
    // Both parts are rounded down: 14.09 gives 14:05, as 0.09 of an hour is 5.4 minutes. The
    // remainder keeps an hour of 24 from showing.
    return Format("{0:00}:{1:00}", FloorToInt(hour) % 24, FloorToInt(Fraction(hour) * 60));
}

std::string WeatherWord() {
    using namespace WeatherView;
    if (!On || !Have) return "";
    // The first match wins, so the tests run from the heaviest weather to the lightest: rain of
    // 0.6 is a downpour whatever the clouds are.
    if (SnowNow && RainNow > 0.05f) return "Snow";
    if (RainNow > 0.55f) return "Downpour";
    if (RainNow > 0.08f) return "Rain";
    if (VisNow < 0.55f) return "Fog";
    if (VisNow < 0.8f) return "Mist";
    if (CloudNow > 0.75f) return "Overcast";
    if (CloudNow > 0.35f) return "Cloudy";
    return DayNight::Active && DayNight::SunEl < -3 ? "Clear night" : "Clear";
}

std::string ClockLineNow(const PortData& port) {
    const WindSample wind = WeatherView::WindAt(port.Dock());
    std::string weather = WeatherWord();
    // The capital is for a storm that opens the weather part, when there is no other word for it.
    if (wind.strength >= StormWind) weather += weather.empty() ? "Storm" : ", storm";
    std::vector parts{TimeOfDay(), weather, "Wind " + Wind::Describe(wind.from, wind.strength)};
    // Empty parts are dropped before joining, or they would leave separators with nothing between
    // them.
    std::erase(parts, "");
    return Join(parts, "  ·  ");
}

}  // namespace

const std::string& PortClockLine(const PortData& port) {
    if (portClockS.empty() || Time::UnscaledNow() - portClockT >= RefreshSeconds) {
        portClockS = ClockLineNow(port);
        portClockT = Time::UnscaledNow();
    }
    return portClockS;
}

}  // namespace Korvane::GameUI
