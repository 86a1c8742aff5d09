// The Hub's pages, each drawn into the body under the header for the page on top of the stack.
// An id that names nothing gives the page's own empty note.
#pragma once

#include "core/rect.h"
#include "core/vector.h"
#include "model/fwd.h"
#include "protocol/report_lines.h"
#include "ui/hub/kit.h"

#include <array>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
struct Skills;
struct QJob;
namespace WeatherNet {
struct StormIcon;
}
}  // namespace Korvane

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

// Tasks: the jobs taken, the journal the server keeps, and one entry of it.
inline constexpr std::array<std::string_view, 3> JrKinds{"rumor", "quest", "commission"};
inline constexpr std::array<std::string_view, 3> JrKindNames{"Rumors", "Quests", "Commissions"};
void ITabQuests(const Rect& body);
void ITabJournal(const Rect& body);
void ICardJournal(const Rect& body, std::string_view id);
// One job the player has taken, whole: its story, steps and rewards.
void ICardJob(const Rect& body, const std::optional<std::string>& id);
std::string JobText(const QJob& job);
// The player's job of that id; none for none.
QJobPtr JobOf(const std::optional<std::string>& id);
const Wire::JournalEntry* JrRow(std::string_view id);
// "Entry" for an entry the last page did not hold.
std::string JrTitle(std::string_view id);
// "07 Mar 14:05" in local time, whatever the device's language; empty for no time.
std::string JrDate(std::string_view unix);

// Who buys and sells a good, as the server knows it.
void ICardIntel(const Rect& body, std::string_view good);
void IntelRegionPicker(const Rect& list, float bh, float gap, float px, bool land);
// Of the port the captain is in, else as the server names it, else of the nearest port.
std::string CurRegion();
void OpenIntelNow(std::string_view good);

// How the nations stand toward each other, and one nation's card.
void ITabDiplo(const Rect& body);
void ICardDipNat(const Rect& body, std::string_view nat);
// "+7", "0", "-5".
std::string DipRel(int rel);
// "ENG"; a nation the table lacks gives its first letters.
std::string DipCode(std::string_view nat);
// "No reports yet." for no pair.
std::string DipInfo(const Wire::DiploPair* pair);

// Wind, sea, the fleet's speed and the storms about it; and the fleet's storm orders.
void ITabWeather(const Rect& body);
void DrawStormRule(const Rect& card);
// "320 km NE of your fleet\nWas moving W".
std::string StormCardLine(const WeatherNet::StormIcon& storm, Vec2 fleet);
std::string StormTitle(const WeatherNet::StormIcon& storm);
// A card with a title over up to four options, two to a row, the current one lit.
void Card2x2(const Rect& card, std::string_view title, const std::vector<std::string_view>& options,
             int current, const std::function<void(int)>& chosen);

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
