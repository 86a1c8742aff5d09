// How many ships the player may command, and what to tell him when the next one cannot join. The
// shipyard, the reserve, the court's fleet cards and the caravan pickers all ask here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {
struct Captain;
}

namespace Korvane::GameUI {

// On: Leadership alone sets the size of the fleet. Off: so do the hired captains.
inline bool FleetCapFix = true;

// Shown in the yard for a look, and never sold.
inline constexpr std::array<std::string_view, 2> PreviewShipIds = {"frigate_early", "line_rate2"};
bool IsPreviewShip(std::string_view cls);

// Ships that his Leadership allows.
int LeadCapOf(const Captain& captain);
int EffMaxShips(const Captain& captain);
// Leadership would allow one more ship, but nobody is there to command it.
bool NoCaptainForShip(const Captain& captain);
bool FleetRoom(const Captain& captain);
// Leadership is what keeps the next ship out.
bool LeadBlocks(const Captain& captain);
// " · needs Leadership 60", or nothing.
std::string LeadTag(const Captain& captain);
// Why no ship can join.
std::string FleetFullMsg(const Captain& captain);
// "Fleet 2/3" and the tag.
std::string FleetHdr(const Captain& captain);
// Why a ship that costs `price` cannot join the fleet now, or nothing when it can.
std::optional<std::string> WhyNoNewShip(const Captain& captain, int price);

}  // namespace Korvane::GameUI
