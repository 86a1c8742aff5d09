// Which other fleets the map shows. A key is a nation or a kind of fleet, and is on until it is
// switched off. The player's own fleet and caravans always show.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Korvane {

struct Captain;

namespace FleetFilter {

inline constexpr std::array<std::string_view, 13> Nations{
    "portuguese", "spanish", "english", "french",          "italian", "ottoman", "swedish",
    "dutch",      "arab",    "indian",  "southeast_asian", "chinese", "japanese"};

inline constexpr std::string_view Pirates = "pirate";
inline constexpr std::string_view Traders = "k:trader";
inline constexpr std::string_view Navies = "k:navy";
inline constexpr std::string_view Explorers = "k:explorer";

// Something is switched off.
bool Any();
bool IsOn(std::string_view key);
void Toggle(std::string_view key);
void SetAll(bool on);
void OnlyPirates();

// The keys that are off, joined by commas, for the preferences.
std::string State();
void SetState(std::string_view text);

std::string_view KindKey(const Captain& captain);
bool Hides(const Captain& captain, const Captain& me);

}  // namespace FleetFilter
}  // namespace Korvane
