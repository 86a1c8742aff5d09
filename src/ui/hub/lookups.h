// The short ids by which the Hub's pages name what they show, and the words every page uses.
//
//   "f2"    ship 2 of the fleet, "f0" the flagship      "w1"    wreck 1
//   "p"     the player                                 "c0"    captain 0, of fleet ship 1
//   "m3"    person 3 at the estate                     "k1"    the skipper of caravan 1
//   "j1_0"  the captain of ship 0 of caravan 1         "1"     caravan 1
//
// Each reads the live world at every call, and an id that names nothing gives none.
#pragma once

#include "core/color.h"
#include "engine/render/fwd.h"
#include "model/fwd.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct GunSpec;
enum class QBoard;
struct QJob;
struct Skills;

namespace Hub {

// The sides of a ship's guns, in the order of a loadout.
inline constexpr std::array<std::string_view, 4> SectorNames{"Bow", "Port", "Starboard", "Stern"};

Captain& P();
std::vector<CaptainPtr> MyCaravans();

ShipPtr ShipOf(std::string_view id);
CaptainPtr CarOf(std::string_view id);
std::string CarTitle(const Captain* caravan);
// "j" caravan "_" ship.
bool ParseJ(std::string_view id, int& caravan, int& ship);
PersonPtr PersonOf(std::string_view id);
// The captain of fleet ship `ship`, which must be an escort.
PersonPtr CapOfShip(int ship);

struct CapDetails {
    std::string name = "?";
    TexturePtr portrait;
    std::string service;
    const Skills* skills;  // all at 0 for an id that names nobody
};
CapDetails CapInfo(std::string_view id);

// "1 ship", "2 ships", "0 ships".
std::string Counted(int n, std::string_view word);

std::string PortName(std::string_view id);
std::string GoodName(std::string_view id);
std::string ShipName(const Ship& ship);
TexturePtr ShipTex(const Ship& ship);
TexturePtr PortraitOfPerson(const Person& person);
TexturePtr PortraitOfPlayer();
// Without "the ", so "Netherlands".
std::string NationLabel(std::string_view nation);

// At sea: short of supplies or of crew; anywhere: a ship badly holed.
bool FleetAlert();
// A crown hunts the player.
bool CrownAlert();

// A board's name for the player: "Tavern", "Trade Guild"...
std::string BoardName(QBoard board);
// One to three lines on a quest job the player has taken.
std::string JobLine(const QJob& job);

std::string GunStats(const GunSpec& gun);
std::string CrewMaxText(const Ship& ship, const ShipClass* cls);

// Online, whether the server has sent the fleet's captains, and the caravans.
bool CapsGot();
bool CarsGot();

}  // namespace Hub
}  // namespace Korvane
