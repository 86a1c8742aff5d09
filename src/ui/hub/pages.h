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
// The fleet page offers the battle doctrine, and a ship's page the picker of her captain.
inline constexpr bool FleetDocUi = true;
inline constexpr bool CaptainPickUi = true;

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

// The settings page, and its cards that other pages share.
void ITabSettings(const Rect& body);
// The bold title line of a card. A title too long for its line on a narrow card shrinks until it
// fits, and breaks into lines if it still does not; gives the bottom of what it drew.
float CardTitleLine(const Rect& card, std::string_view title, float widthShare = 1);
// A card with a title over up to four options, two to a row, the current one lit; `chosen` gets
// the index tapped. A current index outside the options lights none.
void Card2x2(const Rect& card, std::string_view title, const std::vector<std::string_view>& options,
             int current, const std::function<void(int)>& chosen);
// A volume slider under its title, with a mute button. `live` follows the drag, `save` is called
// once when the drag ends, `toggleMute` on the button. `id` names the slider while it is dragged.
void VolCard(const Rect& card, int id, std::string_view title, float level, bool muted,
             const std::function<void(float)>& live, const std::function<void()>& save,
             const std::function<void()>& toggleMute);
void DrawWxQuality(const Rect& card);
void DrawWxShadows(const Rect& card);
void DrawWxMap(const Rect& card);
void DrawCinemaIdle(const Rect& card);
void DrawFleetLabelsToggle(const Rect& card);
void DrawVideoRecMode(const Rect& card);
void DrawSfxSlider(const Rect& card);
void DrawMusicSlider(const Rect& card);
void DrawShantiesSlider(const Rect& card);
void DrawAccountLink(const Rect& card);
// The director's: the cinema, recording, playback and trailer plans, with its status.
void DrawTrailerCard(const Rect& card);

// The developer's switches of the sky, the sea, the ships and the HUD, a card for each.
void ITabTests(const Rect& body);
// The cards of that page that the More page shows too.
void AddTestCards(std::vector<ICardE>& cards);
void DrawCurveScaleTest(const Rect& card);
void DrawTimeOfDay(const Rect& card);
void DrawMoonTest(const Rect& card);
void DrawCloudTest(const Rect& card);
void DrawWxTest1(const Rect& card);
void DrawWxTest2(const Rect& card);
void DrawThunderTest(const Rect& card);
void DrawStatusCoinsTest(const Rect& card);
void DrawBattleWeather(const Rect& card);
void DrawSeatTest(const Rect& card);
void DrawRealSeaTest(const Rect& card);
void DrawFrameTest(const Rect& card);
void DrawSkyLayers(const Rect& card);
void DrawSkyLayers2(const Rect& card);
void DrawSkyNum1(const Rect& card);
void DrawSkyNum2(const Rect& card);
// The title and `n` of the sky's layer switches from `first`, two to a row; gives the bottom of the
// last row, or the top of the rows when there are none.
float SkyButtons(const Rect& card, std::string_view title, int first, int n);
// "255,128,0": each part clamped to 0..1 and rounded to a whole 255th, halves to even.
std::string Rgb(const Color& color);

// The player's standing with each crown, and what the crown of his port will do for him.
struct CrownRow {
    std::string label;
    bool enabled = true;
    std::function<Refusal()> act;
};
void WinCrown(const Rect& body);
// What the port he lies in offers him with that nation; nothing at sea.
std::vector<CrownRow> CrownRows(std::string_view nation);
// Wanted, hunted, fined or shut out; empty for none of them.
std::string CrownStatus(std::string_view nation);
// The wind and sea where the fleet is, and the waters it sails.
void WinWind(const Rect& body);
std::string WindLine();
std::string SeaLine();
// Links to the two pages above, the fleet's storm orders when the server sends weather, then the
// weather and sound settings and the developer's switches of the sky and the sea.
void ITabMore(const Rect& body);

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
