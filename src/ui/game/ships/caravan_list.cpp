// The manager's frame, and its first screen: the player's caravans, and the card that founds one.
#include "core/format.h"
#include "core/scope.h"
#include "model/career.h"
#include "model/command.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "ui/game/page_parts.h"
#include "ui/game/ships/caravan_screens.h"
#include "ui/game/window.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/metrics.h"
#include "ui/kit/settings.h"

namespace Korvane::GameUI {
namespace {

// The least height asked for a card, before FixK() scales it.
constexpr float CardMinH = 25;

// `caravan` is null on the list and the create screen and is used only for Edit, where
// DrawCaravanUI has made sure that it was found.
std::string Title(const Captain* caravan) {
    switch (caravanUi.carUiScr) {
        case CaravanScreen::Create: {
            const PortData* port = DockedPort();
            return port ? "Create caravan · " + port->name : "Create caravan";
        }
        case CaravanScreen::Edit: return CarLbl(caravan);
        case CaravanScreen::List: break;
    }
    return "Caravans";
}

std::string CardInfo(const Captain& player, const Captain& caravan, bool badge,
                     const std::string& pend) {
    const int cap = CarShipCapOf(caravan);
    std::string info = RoleNm(static_cast<int>(caravan.carRole)) +
                       Format(" · Ships {0}", Count(caravan.ships)) +
                       (cap >= 1 ? Format("/{0}", cap) : "");
    // escortOf is a weak link: if the captain it pointed to is gone, lock() gives null and the
    // caravan does not count as part of the armada.
    if (caravan.escortOf.lock().get() == &player) info += " · IN ARMADA";
    info += Format("\n{0} · voyages {1}\nBudget {2} / {3} g · Profit {4} g", CarWhere(caravan),
                   caravan.voyagesDone, caravan.gold, caravan.stake, caravan.carProfit);
    if (badge) info += "\nPENDING: " + pend;
    if (caravan.carFunds == CaravanFunds::Out) info += "\nOUT OF FUNDS";
    if (caravan.carFunds == CaravanFunds::Low) info += "\nLow funds";
    return info;
}

// Draws one caravan and acts on its taps. `caravan` must not be null.
void CaravanCard(const Rect& area, const Captain& player, const CaptainPtr& caravan) {
    const std::string pend = CarPendText(*caravan);
    // With the setting off, waiting orders change neither the text nor the edge.
    const bool badge = !pend.empty() && GameSettings::CarPendingBadge;
    const bool inArmada = caravan->escortOf.lock().get() == &player;
    // Waiting orders come before membership in the armada, so a caravan with both has an orange
    // edge.
    const Color edge = badge ? pOrange : inArmada ? pGold : gEdge;
    const std::string role = RoleNm(static_cast<int>(caravan->carRole));
    // There is nothing to collect below 1 gold, and the label then stays empty.
    const std::string collect =
        caravan->carProfit >= 1 ? Format("Collect +{0} g", caravan->carProfit) : "";
    const int tapped = Card(area, nullptr, role.substr(0, 1), CarLbl(caravan.get()),
                            CardInfo(player, *caravan, badge, pend), edge, {"Manage", true, gSteel},
                            {collect, true, gGreen});
    // Tested before the tap on the whole card, so that collecting the profit does not open the
    // caravan's page as well.
    if (tapped == 2) return CarDoCollect(player, *caravan);
    if (tapped == 1 || HitRect(area)) CarUiGo(CaravanScreen::Edit, caravan->id);
}

// `why` holds the reason why no caravan can be founded now, and is empty when one can. It replaces
// the text, dims the edge and disables the button.
void CreateCard(const Rect& area, const std::optional<std::string>& why) {
    const int tapped =
        Card(area, nullptr, "+", "Create caravan",
             why ? *why : "Pick ships from the reserve, captains, a role and the starting gold.",
             why ? gEdge : gEdgeOn, {"Create", !why, gGreen});
    if (tapped == 1) return CarUiGo(CaravanScreen::Create, {});
    if (!HitRect(area)) return;
    // The button is disabled here, so a tap elsewhere on the card still answers with the reason.
    if (why) return Say(*why);
    CarUiGo(CaravanScreen::Create, {});
}

}  // namespace

// Draws the manager once: it checks that the state is still valid, sets the scale, draws the
// frame, and passes the body to the current screen.
void DrawCaravanUI() {
    if (!HasWorld() || !Sim().Player) return CarUiReset();
    Captain& player = *Sim().Player;
    CaravanView& ui = caravanUi;
    CaptainPtr caravan;
    if (ui.carUiScr == CaravanScreen::Edit) {
        // The view keeps an id, not a pointer, and looks the caravan up at each drawing. One that
        // has vanished leads back to the list, and the stack is emptied so that no back step
        // returns to its page. This must precede Title, which needs the caravan on the edit
        // screen.
        caravan = CarFind(player, ui.carUiId);
        if (!caravan) {
            ui.carUiScr = CaravanScreen::List;
            ui.carUiId.clear();
            ui.cuSub = CarSub::None;
            ui.carUiStack.clear();
        }
    }
    // The manager is drawn at the scale of the port's windows, so that a row of tiles with the tabs
    // above it and the create row below fits on a phone held either way.
    const ScopedValue cap(uCap, WindowUnit());
    // These objects put the old values back when the function ends, so they need names that live
    // until then.
    const ScopedValue rows(kCap, WindowK());
    // The window's backdrop sets the cards' alpha; the screens after it must not inherit that.
    const ScopedValue glass(HudStyle::GlassAlpha, HudStyle::GlassAlpha);
    const Rect body = FullScreen(Title(caravan.get()), CarUiBackStep);
    // FullScreen was handed the back step, which can close the manager; in that case no screen is
    // drawn any more.
    if (!carUiOn) return;
    switch (ui.carUiScr) {
        case CaravanScreen::Create: return CarCreateScreen(body, player);
        case CaravanScreen::Edit: return CarEditScreen(body, player, caravan);
        case CaravanScreen::List: return CarListScreen(body, player);
    }
}

// One card for each caravan and, after the last, the card that founds a new one: with 2 caravans,
// index 2 is the create card.
void CarListScreen(const Rect& body, const Captain& player) {
    Rect area = body;
    // A copy of the list, so that an action started by a card cannot shift the indexes while the
    // loop still runs.
    const std::vector<CaptainPtr> caravans = Caravans(Sim(), player);
    BoldLine(CutTop(area, 7, 0),
             Format("Caravans {0}/{1} · Admiral Armada {2}/{3} fleets", Count(caravans),
                    Career::CaravanSlots(player), Remote::ArmadaNow(Sim(), player),
                    ArmadaCap(FloorToInt(Remote::LeadPts(player)))),
             3.4f, pGold);
    std::string notice;
    // Until the server has sent the caravans, an empty list says nothing about what the player
    // owns, so this notice goes first. Otherwise CarCanEdit fills in its reason, and its answer is
    // not needed here.
    if (Remote::On && !Remote::State().caravans) {
        notice = "The server has not sent your caravans yet.";
    } else {
        CarCanEdit(notice);
    }
    if (!notice.empty()) Line(CutTop(area, 5.6f, 0), notice, 3, pOrange);
    area = Rect::FromEdges(area.x, area.y + Gap(), area.Right(), area.Bottom());

    // Worked out once for the page, as it does not depend on the card.
    const std::optional<std::string> why = CarCreateWhy(player);
    const Page page = PagedCards(area, Count(caravans) + 1, Gap(), CardMinH * FixK());
    for (int i = 0; i < Count(page.cells); ++i) {
        const int index = page.first + i;
        if (index < Count(caravans)) {
            CaravanCard(page.cells[i], player, caravans[index]);
        } else {
            CreateCard(page.cells[i], why);
        }
    }
}

}  // namespace Korvane::GameUI
