/*
 * Closes screens in widening circles: the fleet's windows are part of the port's, the menus take
 * in both, and CloseEverything adds dialogs, rewards and the Hub. ConnectWaysOut ties the narrower
 * circles to the hooks that the screens fire. Logout and cinema both start from the widest one and
 * then reset different state of their own.
 */
#include "ui/game/resets.h"

#include "engine/loop/engine.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "simulation/core/human_state.h"
#include "stage/directors.h"
#include "stage/hub.h"
#include "ui/game/battle_reward.h"
#include "ui/game/chat_window.h"
#include "ui/game/modal.h"
#include "ui/game/port/leaving.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/portrait_warning.h"
#include "ui/game/sea/discovery_ui.h"
#include "ui/game/ships/caravan_ui.h"
#include "ui/game/ships/crew_window.h"
#include "ui/game/ships/ship_sheet.h"
#include "ui/game/ships/ship_view_window.h"
#include "ui/game/ships/yard_state.h"
#include "ui/game/start_flow.h"
#include "ui/game/view_state.h"
#include "ui/game/ways_out.h"

namespace Korvane::GameUI {
namespace {

// The crew's window and the caravan manager.
void CloseFleetWindows() {
    DropManageCrew();
    CarUiReset();
}

void CloseShipSheet() {
    DropShipSpecs();
}

void ClosePortWindows() {
    ResetPortWindows();
    BuildingOpen = false;
    CloseShipView();
    ResetYard();
    psStack.clear();
    CloseFleetWindows();
}

// At sea the windows behind a frame's close button are panels (the world map, the autopilot's
// lists, the chat) or cards over the sea, so the button clears those too; without it the button
// would do nothing there.
void CloseMenus() {
    if (Docked() && PortWindowActive()) ClosePortWindows();
    CloseFleetWindows();
    CloseShipSheet();
    ChatClose();
    panel = Panel::None;
    CloseCards();
    Hub::CloseMenu();
}

void CloseEverything() {
    CloseMenus();
    // CloseMenus does this only in port with a window active; here the port's state has to go in
    // any case.
    ClosePortWindows();
    ClearDialogs();
    ClearBattleReward();
    DiscoveryUI::ClearNet();
    Hub::Open = false;
    // Quest cards still waiting would otherwise come up over the next screen. Offline there may be
    // no link, hence the test.
    if (RemoteWorld::I) RemoteWorld::I->announcer.QDone.clear();
}

}  // namespace

void ConnectWaysOut() {
    // This question always uses the short text; the one about a fleet left at sea is asked through
    // ExitAtSea.
    ExitPressed.Connect([] { AskYesNo(ExitAskTitle(), ExitAskBody(false), ExitNow); });
    PortExitToCity.Connect(ClosePortWindows);
    CloseMenusAll.Connect(CloseMenus);
}

std::string ExitAskTitle() {
    return Remote::On ? "Leave the game?" : "Quit the game?";
}

std::string ExitAskBody(bool atSea) {
    if (!Remote::On) return "The game will close.";
    if (!atSea) return "You will return to the sign-in screen.";
    return "Your fleet sails on by itself: to the destination of your autopilot, or, if it is off, "
           "to the nearest port that lets it in. It can meet ships on the way. You return to the "
           "sign-in screen.";
}

void ExitAtSea(Answer back) {
    AskYesNo(ExitAskTitle(), ExitAskBody(true), ExitNow, std::move(back));
}

// Offline the program ends, so nothing is reset. Online the screens are reset first and the logout
// follows. ResetForLogout is separate because the link's session reset runs it too, without
// calling Logout.
void ExitNow() {
    if (!Remote::On) return Engine::Quit();
    ResetForLogout();
    Remote::Logout();
}

void ResetForLogout() {
    ForgetWeighing();
    CloseEverything();
    ResetStartFlow();
    // The seat belongs to the world, so it is touched only if there is one.
    if (HasWorld()) HumanOf(MySeat()).nationChosen = false;
    if (RemoteWorld::I) {
        SlotChoice& slots = RemoteWorld::I->session.slots;
        slots.PickedSlot = -1;
        slots.RepickNeeded = false;
        slots.inWorld = false;
    }
}

// Unlike a logout, this leaves the nation and the captain's slot alone, so the session can go on
// afterwards. Skipping the portrait warning keeps its popup from opening during the show.
void PrepareForCinema() {
    GiveConsent(false);
    CloseEverything();
    SkipPortraitWarning();
    WizardOpen = false;
    ShipShow::Active = false;
}

}  // namespace Korvane::GameUI
