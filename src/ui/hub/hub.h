// The Hub's pages and the stack that the player walks them by. Back goes down the stack, a tile or
// a tab starts it again from the home, and a window that the Hub hands the player over to gets an
// action that rebuilds the stack as it was. The open hooks of stage/hub.h come here.
#pragma once

#include "stage/hub.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Hub {

// The kinds of page. Their numbers are those that replays and frames keep.
enum class W {
    None,
    Char,
    Fleet,
    Quests,
    Caravans,
    More,
    Ship,
    Cap,
    Cargo,
    Quest,
    Caravan,
    Crown,
    Wind,
    Me,
    Guns,
    Good,
    View3D,
    GunsT,
    Form,
    Journal,
    JrCard,
    Home,
    Nation,
    Weather,
    Settings,
    Tests,
    Intel,
    Career,
    Gear,
    SkillsGrid,
    SkillCard,
    Diplo,
    DipNat,
    Roster,
    CapOv,
};

using Id = std::optional<std::string>;

// One page of the stack, with what the page below it had chosen when it was covered.
struct NavFrame {
    W w = W::None;
    Id id;  // the page's subject: a ship, a captain, a caravan, a good... (see lookups.h)
    Id shipSel;
    int iPage = 0;
    bool wardSub = false;
    int wardTab = 0;
    Id capPick;
    int flagAsk = -1;
};

using NavStack = std::vector<NavFrame>;  // the bottom first

inline constexpr int InfoTabCount = 10;
inline constexpr int SectionCount = 15;
extern const std::array<W, InfoTabCount> InfoRoots;
extern const std::array<W, SectionCount> TileRoots;
extern const std::array<std::string_view, InfoTabCount> InfoTabs;
extern const std::array<std::string_view, SectionCount> TileNames;
// -1 for a kind that roots no tab, or no section.
int InfoTabOf(W w);
int SecOf(W w);

// The Hub's own state for the whole run.
struct HubState {
    NavStack stack;
    bool retCaller = false;  // Back on the first page returns to the screen that opened the Hub
    Id shipSel = "f0";       // the ship of the ship and guns pages
    int iPage = 0;           // of the page's card grid
    bool wardSub = false;    // the captain's tab shows the wardrobe
    int wardTab = 0;
    Id capPickShip;       // the ship whose captain picker is open
    int flagAskIdx = -1;  // the ship that waits for a second tap to become the flagship
    double flagAskT = 0;  // unscaled time of the first tap
    // The journal's filter, and the page last asked of the server.
    int jKind = 0;  // of JrKinds
    int jDone = 0;  // 1 lists the entries done
    int jPage = 0;  // of the server's list
    std::string jReq;
    double jReqT = 0;
    double jDrawT = -10;  // the journal is asked again after a second away
    // The buyers and sellers of a good.
    std::string intelMode = "buy";
    std::string intelRegion;   // empty for the ports the captain knows
    bool intelRegCur = false;  // chosen as the current region
    std::string intelReq;
    int intelPage = 0;
    double intelDrawT = 0;
    bool intelPick = false;  // the region picker is open
    int intelPickPage = 0;
    bool intelFromMarket = false;
    int dipMode = 0;  // 1 shows the whole world
    int dipA = -1;    // the pair chosen in the matrix
    int dipB = -1;
    std::map<std::string, float, std::less<>> scroll;    // of each list, by its name
    std::map<std::string, float, std::less<>> contentH;  // as the list last measured it
    float vAz = 0;      // the turn of the ship in the 3D view, in degrees
    int sldId = -1;     // a slider being dragged, while which no list scrolls
    int fleetMode = 0;  // of the classic fleet window: its ships, all ships, or the captains
};
inline HubState hub;

// A world, a captain with a nation, and no battle on the screen.
bool Ready();

// ---- The stack ----

void Push(W w, Id id = {});
inline void OpenW(W w, Id id = {}) {
    Push(w, std::move(id));
}
// False with only one page left.
bool Pop();
void Root(W w);
// The home, and the page on it.
void IRoot(W w);
NavFrame Top();
void GoShip(const std::string& id);
void GoGuns(const std::string& id);
void GoTab(int tab);
void CloseAll();
void ClearScroll();
void NavSave();
void NavLoad();
// Opens the Hub again exactly here, later; none without the stack.
std::function<void()> ReturnHere();
// Makes a stack that a classic entry built into one that stands on the home.
void Normalise();
// Back on a first page closes the Hub.
bool ReturnToCaller();

// The open API of stage/hub.h.
void OpenMenuNow();
void OpenInfoNow(int tab, int ship, bool returnToCaller);
void OpenSecNow(int section, int ship, bool returnToCaller);
void OpenTabNow(int tab);
void OpenCapOvNow(std::string_view id);

// ---- Back, Close and Exit ----

void BackPressed();
void ClosePressed();

// Connects the hooks of stage/hub.h; `Ensure` then makes the Hub's scene object with its layers.
void Install();

}  // namespace Korvane::Hub
