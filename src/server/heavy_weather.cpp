/*
 * Works out once a tick what the weather does to a player's fleet, and writes the lines that tell
 * him of it. MeetWeather takes the storm at the fleet's place, lessens its waves by the shelter
 * there, and keeps the outcome in the player's weatherFlags and stormMode; the human state gets
 * the waves, the share of damage and the speed. The flags of one tick are read again in the next,
 * so they are state and not just a report. The player's orders change stormMode between ticks, and
 * the weather line shows both.
 */
#include "server/heavy_weather.h"

#include "model/geo_math.h"
#include "model/wind.h"
#include "navigation/chart.h"
#include "navigation/sea.h"
#include "navigation/seat.h"
#include "protocol/actions.h"
#include "server/player.h"
#include "server/weather.h"
#include "simulation/core/human_state.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Server {
namespace {

using WeatherNet::Flag;

// Strictly below: a ship rated 0.7 exactly is not small.
constexpr float SmallBelowRating = 0.7f;
constexpr float StormSailsFromForce = 0.3f;
constexpr float StormSailsSpeed = 0.8f;
constexpr float HoveToSpeed = 0.1f;
// The share of the sea's damage that a fleet still takes while hove to.
constexpr float HoveToDamage = 0.2f;
constexpr float DriftKmPerSecond = 0.6f;

// One small ship makes the whole fleet count as small, and a captain without ships is not small.
bool IsSmall(const Captain& captain) {
    return std::ranges::any_of(captain.ships, [](const ShipPtr& ship) {
        return Sea::Rating(ship->cls) < SmallBelowRating;
    });
}

// A storm's wind goes round its eye: against the clock in the north, and with it in the south.
WindSample WindAt(const GameClock& clock, const StormAtPoint& storm, Vec2 point) {
    // The point's own wind, which is the whole answer where there is no storm and the start of the
    // blend where there is one.
    const WindSample fair = Wind::Now(clock, point);
    if (storm.force <= 0) return fair;
    // With the eye at bearing 90, the wind comes from 0 in the north and from 180 in the south.
    const float from = GeoMath::Bearing(point, storm.eye) - 90 * Sign(GeoMath::LatOfY(point.y));
    // The direction turns twice as fast as the strength rises: at force 0.5 it is already the
    // storm's, while the strength is halfway from the fair wind's to 1.
    return {GeoMath::WrapDegrees(LerpAngle(fair.from, from, 2 * storm.force)),
            Lerp(fair.strength, 1, storm.force)};
}

// Shelter depends on where the wind comes from, so it is reckoned with the storm's wind and not
// the fair one.
float ShelteredWaves(const Seat& seat, const StormAtPoint& storm) {
    if (storm.force <= 0) return 0;
    const Vec2 position = seat.fleet.Position();
    const float from = WindAt(seat.clock, storm, position).from;
    return storm.waves * Sea::Shelter(seat.chart->grid, position, from);
}

float SafeWaves(const Captain& captain) {
    return WeatherNet::SafeShareOfCapacity * Sea::Capacity(Sea::FleetRating(captain));
}

// By class there is no choice yet, so the client asks for one.
StormOrder ModeByRule(const Player& player) {
    // A standing order to heave to holds only for a small fleet; a larger one pushes through
    // instead.
    const StormOrder rule = player.profile.stormRule;
    return rule == StormOrder::HeaveTo && !IsSmall(*player.captain) ? StormOrder::PushThrough
                                                                    : rule;
}

// Until a choice is made, a small fleet heaves to and a larger one pushes through.
bool HeavesTo(const Player& player) {
    return player.stormMode == StormOrder::ByClass ? IsSmall(*player.captain)
                                                   : player.stormMode == StormOrder::HeaveTo;
}

// False when the fleet has been driven against the land.
bool DriftDownwind(Seat& seat, const StormAtPoint& storm, float seconds) {
    const Vec2 position = seat.fleet.Position();
    const Vec2 km =
        Wind::BlowsTo(WindAt(seat.clock, storm, position).from) * DriftKmPerSecond * seconds;
    // The drift is reckoned in km, 0.3 of them in half a second, and turned into map units at the
    // fleet's own latitude.
    return seat.fleet.Drift(GeoMath::KmToUnits(km.x, km.y, GeoMath::LatOfY(position.y)));
}

// Returns the fleet's flags.
int RideOut(Player& player, const StormAtPoint& storm, float waves, float seconds) {
    // Once the seas are too much they stay so until they are safe, or the question would flicker.
    const bool wasTooRough = (player.weatherFlags & Flag::TooRough) != 0;
    const float safe = SafeWaves(*player.captain);
    // Dividing by the share gives back the full capacity. Were the share 0.8 and the capacity 5,
    // trouble would begin above 5 and end only at 4.
    const bool tooRough = waves > (wasTooRough ? safe : safe / WeatherNet::SafeShareOfCapacity);
    const int sails = storm.force >= StormSailsFromForce ? Flag::StormSails : 0;
    if (!tooRough) return Flag::InStorm | sails;

    // The rule is applied only on the tick when the seas become too much. Applied on each tick, it
    // would overwrite what the player chose since.
    if (!wasTooRough) player.stormMode = ModeByRule(player);
    if (!HeavesTo(player)) return Flag::InStorm | Flag::TooRough | sails;
    // In battle the fleet is not moved by the drift, and so cannot be found aground here.
    const bool afloat = player.captain->inBattle || DriftDownwind(*player.seat, storm, seconds);
    return Flag::InStorm | Flag::TooRough | Flag::HoveTo | (afloat ? 0 : Flag::Aground);
}

// Keeps numbers from the client inside the enumeration before they are cast; PushThrough is taken
// as its last value.
std::optional<StormOrder> OrderOf(int number) {
    if (number < 0 || number > static_cast<int>(StormOrder::PushThrough)) return std::nullopt;
    return StormOrder(number);
}

}  // namespace

void MeetWeather(const Weather& weather, Player& player, float seconds) {
    Seat& seat = *player.seat;
    // A docked fleet meets a default storm, not the one over its port.
    const StormAtPoint storm =
        seat.Current ? StormAtPoint() : weather.StormAt(seat.fleet.Position());
    const float waves = ShelteredWaves(seat, storm);
    // RideOut reads the flags of the tick before, so they must not be cleared ahead of this call.
    player.weatherFlags = storm.force > 0 ? RideOut(player, storm, waves, seconds) : 0;

    const auto is = [&](Flag flag) { return (player.weatherFlags & flag) != 0; };
    // A choice lasts only as long as the danger; the next time the seas are too much, the rule
    // decides afresh.
    if (!is(Flag::TooRough)) player.stormMode = StormOrder::ByClass;
    HumanState& human = HumanOf(seat);
    human.stormWaves = waves;
    // A fleet that is aground takes the full damage although it is hove to. The value is written
    // on each tick, so it goes back to 1 by itself.
    human.seaDamageShare = is(Flag::HoveTo) && !is(Flag::Aground) ? HoveToDamage : 1;
    human.speed.weather = is(Flag::StormSails) ? StormSailsSpeed : 1;
    // Comes after the storm sails so that it replaces their 0.8; the two are not multiplied.
    if (is(Flag::HoveTo)) human.speed.weather = HoveToSpeed;
}

Refusal ChooseStormMode(Player& player, int mode) {
    const std::optional<StormOrder> order = OrderOf(mode);
    if (!order || order == StormOrder::ByClass) return Refusal(ActionDispatcher::BadArguments);
    // Out of danger the next MeetWeather would reset the mode, so the choice is refused and not
    // silently lost.
    if ((player.weatherFlags & Flag::TooRough) == 0) return "The fleet is in no danger now.";
    player.stormMode = *order;
    return std::nullopt;
}

Refusal SetStormRule(Player& player, int rule) {
    const std::optional<StormOrder> order = OrderOf(rule);
    if (!order) return Refusal(ActionDispatcher::BadArguments);
    player.profile.stormRule = *order;
    // A new rule also takes effect in the present storm, over an earlier choice. ByClass leaves
    // the present mode as it is.
    if (order != StormOrder::ByClass) player.stormMode = ModeByRule(player);
    return std::nullopt;
}

Wire::LocalWeather WeatherLine(const Weather& weather, const Player& player) {
    const Seat& seat = *player.seat;
    const Vec2 position = seat.fleet.Position();
    const StormAtPoint storm = weather.StormAt(position);
    const WeatherGrid::Cell sky = weather.SkyAt(position);
    const WindSample wind = WindAt(seat.clock, storm, position);
    SeaState sea = Sea::Now(seat.chart->grid, seat.clock, position);
    // The storm's waves do not add to the climate's: the higher of the two counts, also for the
    // wave ratio below.
    sea.height = Max(sea.height, ShelteredWaves(seat, storm));
    // Full precipitation leaves a visibility of 0.25. With a low of 1 and storm waves of 3, the
    // pressure is 1022 - 18 - 12 = 992.
    return {{.cloud = sky.Cloud(),
             .rain = sky.precipitation,
             .visibility = 1 - 0.75f * sky.precipitation,
             .waveHeight = sea.height,
             .windFrom = wind.from,
             .windStrength = wind.strength,
             .flags = player.weatherFlags | (sky.Snow() ? Flag::Snowing : 0) |
                      (IsSmall(*player.captain) ? Flag::CanHeaveTo : 0),
             .mode = static_cast<int>(player.stormMode),
             .rule = static_cast<int>(player.profile.stormRule),
             .waveRatio = Sea::Ratio(sea, Sea::FleetRating(*player.captain)),
             .tempC = sky.tempC,
             .hPa = 1022 - 18 * sky.low - 4 * storm.waves,
             .safeWaveHeight = SafeWaves(*player.captain)}};
}

std::optional<Wire::StormWarning> WarningLine(const WorldSim& sim, const Weather& weather,
                                              const Player& player) {
    const PortData* port = player.seat->Current;
    if (!port) return std::nullopt;
    Wire::StormWarning line{{.portId = port->id, .safeHs = SafeWaves(*player.captain)}};
    for (const Storm& storm : weather.storms) {
        // The harbour master knows what a young storm will grow to; the client's own watch cannot.
        WeatherNet::StormIcon forecast = storm.Icon();
        // Of a storm that lives 8 days, one aged 3 is forecast at intensity 1, and one aged 4 as
        // it is.
        if (storm.age < storm.lifeDays / 2) forecast.I = 1;
        // The forecast looks no further than the storm will live: with 2 days left, at most 2 days
        // ahead.
        const float days = Min(WeatherNet::WarnDays, storm.lifeDays - storm.age);
        if (auto threat = WeatherNet::ThreatTo(forecast, port->Dock(), line.safeHs, days)) {
            // The storm is named to the player by the port nearest its eye, which need not be the
            // threatened one.
            threat->place = sim.zones.NearestPort(storm.eye)->name;
            line.threats.push_back(std::move(*threat));
        }
    }
    return line.threats.empty() ? std::nullopt : std::optional(std::move(line));
}

}  // namespace Korvane::Server
