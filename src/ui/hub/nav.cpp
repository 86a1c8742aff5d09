/*
 * Keeps the Hub's stack of pages, whose last frame is the page shown, and opens, moves and closes
 * it. The selections of the current page live in the shared hub state; with NavStackV2, Push saves
 * them into the frame being left and Pop loads them from the frame uncovered. With the tile menu
 * the stack stands on Home, without it on a single root page, and Normalise rebuilds a stack that
 * does not fit. The openers test Ready before they change anything.
 */
#include "stage/battle_screen.h"
#include "stage/ui_proto.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/wardrobe.h"
#include "ui/kit/settings.h"

#include <algorithm>

namespace Korvane::Hub {

// A tab's number is its index both here and in InfoTabs, so the two arrays must keep the same
// order.
const std::array<W, InfoTabCount> InfoRoots{W::Char,  W::Fleet, W::Form,   W::Ship,     W::Journal,
                                            W::GunsT, W::Cargo, W::Quests, W::Caravans, W::More};
// Indexed by section, in step with TileNames and with TabOfSection below.
const std::array<W, SectionCount> TileRoots{
    W::Char,     W::Fleet,  W::Form,    W::Ship,     W::GunsT, W::Cargo, W::Journal, W::Quests,
    W::Caravans, W::Nation, W::Weather, W::Settings, W::Tests, W::Diplo, W::Roster};
const std::array<std::string_view, InfoTabCount> InfoTabs{
    "Captain", "Fleet", "Formation", "Ship",     "Journal",
    "Guns",    "Cargo", "Quests",    "Caravans", "More"};
const std::array<std::string_view, SectionCount> TileNames{
    "Captain",  "Fleet",  "Formation", "Ship",     "Guns",  "Cargo",     "Journal", "Quests",
    "Caravans", "Nation", "Weather",   "Settings", "Tests", "Diplomacy", "Captains"};

namespace {

// Without the tiles, sections fold onto the tabs; every one from the tenth on is More.
constexpr std::array<int, 10> TabOfSection{0, 1, 2, 3, 5, 6, 4, 7, 8, 9};

template <size_t N>
int IndexOf(const std::array<W, N>& roots, W w) {
    const auto found = std::ranges::find(roots, w);
    return found == roots.end() ? -1 : int(found - roots.begin());
}

bool IsSectionRoot(W w) {
    return SecOf(w) >= 0;
}

bool IsShipPage(W w) {
    return w == W::Ship || w == W::GunsT;
}

// Sets the flags only; the caller still has to put a page on the stack.
void Opened(bool returnToCaller) {
    hub.retCaller = returnToCaller;
    Open = true;
}

void FreshPage() {
    hub.iPage = 0;
    ClearScroll();
}

}  // namespace

int InfoTabOf(W w) {
    return IndexOf(InfoRoots, w);
}

int SecOf(W w) {
    return IndexOf(TileRoots, w);
}

bool Ready() {
    return GameUI::HasWorld() && GameUI::NationChosen() && !BattleScreen::Active() &&
           !UiProto::Active;
}

void ClearScroll() {
    hub.scroll.clear();
    hub.contentH.clear();
}

void Push(W w, Id id) {
    NavStack& stack = hub.stack;
    if (!NavStackV2) {
        stack.push_back({.w = w, .id = std::move(id)});
        return;
    }
    if (!stack.empty() && stack.back().w == w) {
        // A ship page shows hub.shipSel, which may have changed since its frame was pushed, so the
        // request is compared with that and not with the frame's id. With "f2" selected, pushing
        // the page with "f2" or with no id does nothing, while "f3" adds a frame.
        if (IsShipPage(w) ? !id || id == hub.shipSel : id == stack.back().id) return;
    }
    // Must run before shipSel changes, or the frame being left would store the new ship and Pop
    // would come back to the wrong one.
    NavSave();
    if (IsShipPage(w) && id) hub.shipSel = id;
    stack.push_back({.w = w, .id = std::move(id)});
    hub.capPickShip.reset();
    hub.wardSub = false;
    hub.flagAskIdx = -1;
    FreshPage();
}

bool Pop() {
    // The last frame stays; false tells the caller there is nothing to go back to.
    if (hub.stack.size() <= 1) return false;
    hub.stack.pop_back();
    if (NavStackV2) NavLoad();
    ClearScroll();
    return true;
}

void Root(W w) {
    hub.stack.assign(1, {.w = w});
}

void IRoot(W w) {
    // With tiles a section lies on top of Home, so one Pop from it leads to the tiles. Home itself
    // is put there once only.
    if (!(InfoUi && TileMenu)) return Root(w);
    hub.stack.assign(1, {.w = W::Home});
    if (w != W::Home) hub.stack.push_back({.w = w});
}

NavFrame Top() {
    return hub.stack.empty() ? NavFrame{} : hub.stack.back();
}

void GoShip(const std::string& id) {
    // Push sets shipSel itself, after saving the old one, so it must not be set here first.
    if (NavStackV2) return Push(W::Ship, id);
    hub.shipSel = id;
    IRoot(W::Ship);
    FreshPage();
}

void GoGuns(const std::string& id) {
    if (NavStackV2) return Push(W::GunsT, id);
    hub.shipSel = id;
    IRoot(W::GunsT);
    FreshPage();
}

void GoTab(int tab) {
    if (tab < 0 || tab >= InfoTabCount) return;
    if (NavStackV2 && TileMenu) return Push(InfoRoots[tab]);
    IRoot(InfoRoots[tab]);
    FreshPage();
}

void CloseAll() {
    hub.stack.clear();
    Open = false;
    hub.retCaller = false;
    ExitAskOpen = false;
}

// The counterpart of NavLoad: a field added to one has to be added to the other.
void NavSave() {
    if (hub.stack.empty()) return;
    NavFrame& top = hub.stack.back();
    top.shipSel = hub.shipSel;
    top.iPage = hub.iPage;
    top.wardSub = hub.wardSub;
    top.wardTab = hub.wardTab;
    top.capPick = hub.capPickShip;
    top.flagAsk = hub.flagAskIdx;
}

void NavLoad() {
    if (hub.stack.empty()) return;
    const NavFrame& top = hub.stack.back();
    // A frame that was never saved has no ship, and then the current selection stays.
    if (top.shipSel) hub.shipSel = top.shipSel;
    // Compared before wardSub is overwritten, since the wardrobe is disposed of only when going
    // from it to a page without it.
    if (hub.wardSub && !top.wardSub) WardDispose();
    hub.iPage = top.iPage;
    hub.wardSub = top.wardSub;
    hub.wardTab = top.wardTab;
    hub.capPickShip = top.capPick;
    hub.flagAskIdx = top.flagAsk;
}

// Captures copies, so the way back survives CloseAll. Without NavStackV2 the function is empty,
// and a caller has to test it before calling.
std::function<void()> ReturnHere() {
    if (!NavStackV2) return {};
    NavSave();
    return
        [stack = hub.stack, retCaller = hub.retCaller, shipSel = hub.shipSel, iPage = hub.iPage] {
            // Tested again because the call may come much later, when the world or the screen has
            // changed.
            if (!Ready() || stack.empty()) return;
            hub.retCaller = retCaller;
            Open = true;
            hub.stack = stack;
            hub.shipSel = shipSel;
            hub.iPage = iPage;
            NavLoad();
            ClearScroll();
        };
}

void Normalise() {
    NavStack& stack = hub.stack;
    if (stack.empty()) return TileMenu ? IRoot(W::Home) : Root(W::Char);
    // A copy, because IRoot and Root replace the stack while the frame is still needed.
    const NavFrame top = stack.back();
    const auto keepShip = [&] {
        if (IsShipPage(top.w) && top.id) hub.shipSel = top.id;
    };
    if (TileMenu) {
        const bool unrooted = stack.front().w != W::Home;
        const bool tooDeep = !NavStackV2 && stack.size() > 2 && IsSectionRoot(top.w);
        if (!unrooted && !tooDeep) return;
        const W bottom = stack.front().w;
        // The page on top is kept if it is a section, else the one at the bottom, else Home: Fleet
        // with CapOv above it becomes Home with Fleet above it.
        const W target = IsSectionRoot(top.w) ? top.w : IsSectionRoot(bottom) ? bottom : W::Home;
        keepShip();
        IRoot(target);
        FreshPage();
    } else if (stack.size() > 1 && InfoTabOf(top.w) >= 0) {
        keepShip();
        Root(top.w);
        FreshPage();
    }
}

bool ReturnToCaller() {
    return hub.retCaller && GameSettings::MuReturnCaller;
}

void OpenMenuNow() {
    if (!Ready()) return;
    Opened(false);
    IRoot(W::Home);
    FreshPage();
}

void OpenInfoNow(int tab, int ship, bool returnToCaller) {
    if (tab < 0 || tab >= InfoTabCount || !Ready()) return;
    // A negative ship keeps the current selection; 2 selects "f2".
    if (ship >= 0) hub.shipSel = "f" + std::to_string(ship);
    Opened(returnToCaller);
    const W root = InfoRoots[tab];
    IRoot(TileMenu && root == W::More ? W::Home : root);
    FreshPage();
}

void OpenSecNow(int section, int ship, bool returnToCaller) {
    if (section < 0 || section >= SectionCount || !Ready()) return;
    if (!(InfoUi && TileMenu)) {
        // Section 4, Guns, goes to tab 5, and section 10, Weather, lies past the table and goes to
        // More.
        const int tab = section < int(TabOfSection.size()) ? TabOfSection[section] : TabMore;
        return OpenInfoNow(tab, ship, returnToCaller);
    }
    if (ship >= 0) hub.shipSel = "f" + std::to_string(ship);
    Opened(returnToCaller);
    IRoot(TileRoots[section]);
    FreshPage();
}

void OpenTabNow(int tab) {
    // These tabs have a numbering of their own: 2 is Quests here but Formation in InfoRoots.
    constexpr std::array<W, 5> ClassicTabs{W::Char, W::Fleet, W::Quests, W::Caravans, W::More};
    if (tab < 0 || tab >= int(ClassicTabs.size()) || !Ready()) return;
    Opened(false);
    Root(ClassicTabs[tab]);
}

void OpenCapOvNow(std::string_view id) {
    if (!Ready() || !(NavStackV2 && InfoUi && TileMenu)) return;
    Opened(true);
    IRoot(W::Roster);
    // Lies on Roster, so going back leads to the list and then to Home.
    hub.stack.push_back({.w = W::CapOv, .id = std::string(id)});
    FreshPage();
}

}  // namespace Korvane::Hub
