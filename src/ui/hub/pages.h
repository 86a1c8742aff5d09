// The Hub's pages, each drawn into the body under the header for the page on top of the stack.
// An id that names nothing gives the page's own empty note.
#pragma once

#include "core/rect.h"
#include "model/fwd.h"
#include "ui/hub/kit.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Hub {

// The captain's pages are cards; without them the profile is a short list.
inline bool CapCards = true;

// The captain.
void ITabCaptain(const Rect& body);
void ICardCaptain(const Rect& body, std::string_view id);
void ICardCareer(const Rect& body, std::string_view id);
void ICardSkillsGrid(const Rect& body, std::string_view id);
void ICardSkill(const Rect& body, std::string_view arg);
void ICardGear(const Rect& body);

// The fleet.
void ITabFleet(const Rect& body);
void ITabShip(const Rect& body);
void ICardView(const Rect& body, std::string_view id);
void ITabGuns(const Rect& body);
void ICardGuns(const Rect& body, std::string_view id);
void ITabFormation(const Rect& body);
void ITabCargo(const Rect& body);
void ICardGood(const Rect& body, std::string_view good);
void ITabRoster(const Rect& body);
void ICardCapOv(const Rect& body, std::string_view id);
void ITabCaravans(const Rect& body);
void ICardCaravan(const Rect& body, std::string_view id);

// ---- Shared by the pages ----

// A captain's name by id, "?" for nobody.
std::string CapName(std::string_view id);
// The `count` best skills, "Gunnery 55 · Rowing 55".
std::string TopSkills(const Skills& skills, int count);

// Cards and words of the ship page that other pages use.
std::string GunLine(const Loadout& arm);
// Closes the Hub, and opens a window of the game screen that brings the player back here; does
// nothing while no such window is there.
void HandOver(bool windowThere, const std::function<void(std::function<void()>)>& open,
              std::function<void()> fallback);
// Closes the Hub and opens a ship's characteristics; with `own` also the ship itself.
void OpenSpecsOf(const ShipPtr& ship, bool own);
// Closes the Hub and opens the caravan manager, on one caravan or on the list.
void OpenCarMgr(std::optional<std::string> caravanId);

// Where a captain is: "In port Lisbon", "At sea -> Funchal".
std::string LocOf(const Captain& captain);

// One row of the captains' roster.
struct RosterCapRow {
    std::string id;
    std::string name;
    std::string assign;
    std::string role;
    std::string loc;
    std::optional<std::string> shipId;
    PersonPtr p;
    ShipPtr ship;
    int car = -1;
    bool fleet = false;
};
std::vector<RosterCapRow> RosterRows();
std::optional<RosterCapRow> RosterRow(std::string_view id);

}  // namespace Korvane::Hub
