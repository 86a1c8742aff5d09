/*
 * Routes each GUI event of the game screen. Events other than a repaint reach just the helm view
 * and the god-mode editor. On a repaint the tap is first offered to the modal layers from the top
 * down, then one main screen is drawn, and the layers are painted over it from the bottom up.
 */
#include "ui/game/dispatch.h"

#include "engine/gui/gui.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/start_views.h"
#include "ui/game/battle_reward.h"
#include "ui/game/chat_window.h"
#include "ui/game/dialogs.h"
#include "ui/game/modal.h"
#include "ui/game/net_panel.h"
#include "ui/game/pointer.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/portrait_warning.h"
#include "ui/game/quest_reward.h"
#include "ui/game/sea/filter_panel.h"
#include "ui/game/sea/helm_cards.h"
#include "ui/game/sea/sea_screen.h"
#include "ui/game/sea/weather_ui.h"
#include "ui/game/ships/caravan_ui.h"
#include "ui/game/ships/crew_window.h"
#include "ui/game/ships/ship_sheet.h"
#include "ui/game/start_flow.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/window.h"
#include "ui/kit/settings.h"

namespace Korvane::GameUI {
namespace {

// False when the sea is to be seen.
bool DrawWindowOrPort() {
    // The order is the priority: an open window hides the port, and the sea is left for when none
    // of these applies.
    if (panel == Panel::Chat) {
        DrawChat();
    } else if (panel == Panel::Net) {
        DrawNet();
    } else if (specOn) {
        DrawShipSpecs();
    } else if (carUiOn) {
        DrawCaravanUI();
    } else if (mcIdx >= 0) {
        DrawManageCrew();
    } else if (Docked()) {
        DrawPort();
    } else {
        return false;
    }
    return true;
}

void DrawMain() {
    if (!HasWorld()) return;
    WeatherTick();
    if (DrawStartFlow()) return;

    PortraitWarnTick();
    // In port the filter panel gives way, and DrawWindowOrPort goes on to choose what shows.
    if (panel == Panel::Filter && !Docked()) {
        DrawFilter();
    } else if (DrawWindowOrPort()) {
        DrawNotices();
    } else {
        DrawSea();
    }
}

// From the topmost down: the first that is up swallows the tap.
void GiveTapToModalLayers() {
    AskTap();
    BattleRewardTap();
    RewardTap();
    PopupTap();
}

}  // namespace

void DrawGameScreen() {
    if (TrailerDirector::HideUi || LoginScene3D::Hide() || !GameSettings::ShowHud) return;
    // A battle's screens, or the arena's, cover the world's.
    if (BattleScreen::Active() || ArenaMode::Active) return;
    // Set before anything is drawn, since the battle reward has to lie above the Hub.
    Gui::SetDepth(BattleRewardVisible() ? BattleRewardDepth : ScreenDepth);
    if (!Gui::Repainting()) {
        HelmView3D::DrawGUI();
        return GodMode::DrawEditor();
    }

    // Comes before DrawMain, so that a swallowed tap can't also press a button underneath.
    GiveTapToModalLayers();
    DrawMain();
    // From here to DrawAsk the order is the reverse of GiveTapToModalLayers; change both together,
    // or a hidden layer would take the tap.
    DrawPopup();
    DrawReward();
    HelmView3D::DrawGUI();
    DrawBattleRewardModal();
    DrawAsk();
    GodMode::DrawEditor();
    TrailerDirector::DrawTapFlashes();
    VeilIfStillOpen();
}

}  // namespace Korvane::GameUI
