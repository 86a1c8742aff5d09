// A human's fleet in the weather. In a storm that is too much for it, it pushes through and takes
// the full damage, or heaves to: it then makes almost no way and takes little damage, but drifts
// downwind and may run aground. Computer fleets feel only the climate's seas.
#pragma once

#include "model/refusal.h"
#include "protocol/weather_lines.h"

namespace Korvane {
class WorldSim;
}

namespace Korvane::Server {

class Weather;
struct Player;

// Call before each tick of `seconds`, for a player with a seat.
void MeetWeather(const Weather& weather, Player& player, float seconds);

// Both take a StormOrder's number: the first for the present storm, the second for all to come.
[[nodiscard]] Refusal ChooseStormMode(Player& player, int mode);
[[nodiscard]] Refusal SetStormRule(Player& player, int rule);

Wire::LocalWeather WeatherLine(const Weather& weather, const Player& player);

// None at sea, or when no storm threatens his port.
std::optional<Wire::StormWarning> WarningLine(const WorldSim& sim, const Weather& weather,
                                              const Player& player);

}  // namespace Korvane::Server
