// The pickers that cover a caravan screen's tabs: a ship from the shipyard, a captain from the
// manor, the fleet or the tavern, and a ship of the home reserve for a caravan that sails already.
#include "core/format.h"
#include "core/text.h"
#include "engine/scene/time.h"
#include "model/port_data.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "online/actions.h"
#include "simulation/core/port_state.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/caravan_manning.h"
#include "simulation/player/freight.h"
#include "simulation/player/manor.h"
#include "simulation/player/reserve.h"
#include "simulation/player/tavern.h"
#include "ui/game/names.h"
#include "ui/game/page_parts.h"
#include "ui/game/ships/caravan_screens.h"
#include "ui/game/ships/fleet_size.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

constexpr float TileW = 28;
constexpr float CardMinH = 22;
// Sets how far ahead cuBuyUntil lies after a purchase in CarYardPick.
constexpr double BuyWatchSeconds = 25;
// For a person who is already chosen or reserved and so cannot be selected.
constexpr Color TakenEdge{0.3f, 0.3f, 0.35f, 0.6f};
// For a reserve ship that has not arrived yet. It can still be picked.
constexpr Color OnTheWayEdge{0.5f, 0.4f, 0.3f, 0.7f};
// A slot number is also an index into Skills::Specs, so that table must have at least this many
// entries.
constexpr int TavernSlots = 4;

bool InNationCapital() {
    const PortData* port = DockedPort();
    return port && NationCap(*port);
}

// Cuts its strip from the caller's own rectangle, so what the caller draws next starts below it.
void Header(Rect& area, std::string_view text) {
    Line(CutTop(area, 6, 0.5f), text, 3.2f, pPale);
}

// Works on a copy of the rectangle, as it stands in place of a tab's content and nothing follows
// it.
void Reason(const Rect& area, std::string_view text) {
    Rect rest = area;
    Line(CutTop(rest, 8), text, 3.4f, pPale);
}

void CloseCapPick() {
    caravanUi.cuSub = CarSub::None;
    bPage = 0;
}

// Closes the picker before its action runs, which may open it again.
void Choose(const std::string& personId) {
    CloseCapPick();
    // A copy, because the callback may call OpenCapPick, which replaces cuOnCap. Run directly from
    // there, the function would be overwritten while it is still running.
    const CaptainPick pick = caravanUi.cuOnCap;
    if (pick) pick(personId);
}

// Shows the people as cards and passes the id of the one selected to Choose. `people` must hold no
// null, which is why callers filter their lists through Present.
void PersonCards(const Rect& area, const std::vector<PersonPtr>& people, bool offerAuto) {
    const std::set<std::string> taken = CarCapsInUse(Me());
    const int total = Count(people) + (offerAuto ? 1 : 0);
    const Page page = PagedCards(area, total, Gap(), CardMinH * FixK());
    for (int i = 0; i < Count(page.cells); ++i) {
        // The automatic card takes the first place and moves the people back by one: card 0 gives
        // index -1, which means that card, and card 1 gives people[0].
        const int index = page.first + i - (offerAuto ? 1 : 0);
        if (index < 0) {
            if (Card(page.cells[i], nullptr, "*", "Best of the manor",
                     "The server takes the captain with the best skills.", gEdgeOn,
                     {"Select", true, gGreen}) == 1) {
                // "-" stands for a captain picked by the server. CarCapsInUse passes over it, so
                // several ships of a draft can use it.
                Choose("-");
            }
            continue;
        }
        const Person& person = *people[index];
        const bool isTaken = taken.contains(person.id);
        std::string info =
            Format("skill {0} · {1}", RoundToInt(person.skill() * 100), person.sk.LineTop(3));
        if (isTaken) info += "\nAlready chosen";
        // Guards against an empty name, which has no first letter.
        const std::string letter = person.name.empty() ? "?" : std::string(Left(person.name, 1));
        if (Card(page.cells[i], nullptr, letter, person.name, info, isTaken ? TakenEdge : gEdge,
                 {"Select", !isTaken, gGreen}) == 1) {
            Choose(person.id);
        }
    }
}

// Keeps the order and drops null entries, so the result may be shorter than the list it came from.
std::vector<PersonPtr> Present(std::span<const PersonPtr> people) {
    std::vector<PersonPtr> present;
    for (const PersonPtr& person : people) {
        if (person) present.push_back(person);
    }
    return present;
}

}  // namespace

// Draws nothing itself: it stores the title, the options and the callback, and the current screen
// shows CarCapPick once it sees CarSub::Captain. It starts on the manor tab, where the automatic
// card is offered.
void OpenCapPick(std::string title, bool offerAuto, CaptainPick onPick) {
    CaravanView& ui = caravanUi;
    ui.cuCapTitle = std::move(title);
    ui.cuAuto = offerAuto;
    ui.cuOnCap = std::move(onPick);
    bPage = 0;
    ui.cuSub = CarSub::Captain;
    ui.cuCapTab = 0;
}

// Joins two sources: the captains that CarReservedIds gives and, on the create screen, those
// chosen so far for the draft.
std::set<std::string> CarCapsInUse(const Captain& player) {
    std::set<std::string> taken;
    if (caravanUi.carUiScr == CaravanScreen::Create) {
        for (const auto& [key, personId] : caravanUi.cdCap) {
            // Neither an empty entry nor "-" names a person, so neither blocks anyone.
            if (!personId.empty() && personId != "-") taken.insert(personId);
        }
    }
    for (const std::string& id : CarReservedIds(Sim(), player)) {
        taken.insert(id);
    }
    return taken;
}

void CarYardPick(const Rect& body, const Captain& player, const PortData& port) {
    CaravanView& ui = caravanUi;
    PortState& state = State(Sim(), port);
    // Must run before state.yard is read below.
    EnsureYard(Sim(), state);
    std::vector<const ShipClass*> offer;
    for (const std::string& id : state.yard) {
        const ShipClass* shipClass = Eco::Ship(id);
        // Ids without a known class and preview ships are left out, so page indexes refer to
        // `offer` and not to state.yard.
        if (shipClass && !IsPreviewShip(id)) offer.push_back(shipClass);
    }
    Rect area = body;
    Header(area, "Shipyard of " + port.name +
                     ": the ship goes to the reserve of the nearest capital (+8% freight)");
    if (offer.empty()) {
        const float k = FixK();
        Line({body.x, body.y + 7 * k, body.width, 8 * k},
             "This shipyard has nothing for sale today.", 3.4f, pPale);
        return;
    }
    const Page page =
        PagedCells(CarClampCols(area), Count(offer), TileW * FixK(), TileH * FixK(), Gap());
    for (int i = 0; i < Count(page.cells); ++i) {
        const ShipClass& shipClass = *offer[page.first + i];
        // The cost with freight is what the button shows and what the player's gold is compared
        // with; the text on the tile gives the bare price.
        const int cost = FreightCost(shipClass.id);
        const std::string info = Format("hold {0} · crew {1}\nprice {2} + freight", shipClass.hold,
                                        shipClass.crew, shipClass.price);
        if (Tile(page.cells[i], shipClass.name, info, gEdge,
                 {Format("Buy {0}", cost), player.gold >= cost, gGreen}) != 1) {
            continue;
        }
        // The names in the reserve are noted before the order goes out, since afterwards the new
        // ship could already be among them. emplace() also discards the names kept from an earlier
        // purchase.
        ui.cuBuySnap.emplace();
        for (const ResEntry& entry : ReserveAt(player, port.id)) {
            ui.cuBuySnap->insert(entry.ship->name);
        }
        // Uses the unscaled clock, so the deadline does not depend on the speed of the game.
        ui.cuBuyUntil = Time::UnscaledNow() + BuyWatchSeconds;
        Do(Actions::BuyShipToReserve(shipClass.id));
        bPage = 0;
        ui.cuTab = 0;
        // For an existing caravan the reserve picker opens, where a ship can be added. The create
        // screen has no such step and simply returns to its tabs.
        ui.cuSub = ui.carUiScr == CaravanScreen::Edit ? CarSub::Reserve : CarSub::None;
        return;
    }
}

// Offers captains from three places under one title. The manor and fleet tabs end in Choose, while
// the tavern tab hires someone into the manor, from where he can then be selected.
void CarCapPick(const Rect& body, Captain& player) {
    CaravanView& ui = caravanUi;
    const bool inCapital = InNationCapital();
    const int free = FreeCaptains(player);
    Rect area = body;
    BoldLine(CutTop(area, 6, 0.5f), ui.cuCapTitle, 3.4f, pGold);
    // Outside a capital the fleet tab shows 0, as its captains cannot be given away there, however
    // many are free.
    const std::vector<std::string> tabs{Format("Manor {0}", Count(player.manor)),
                                        Format("In fleet {0}", inCapital ? free : 0), "Tavern"};
    float used = 0;
    const int tapped = TabRow(area, tabs, ui.cuCapTab, 7 * FixK(), Units(3.6f * FixK()), used);
    // A new tab starts at its first page. The switch below reads cuCapTab after this, so the tab
    // tapped is drawn at once.
    if (tapped >= 0 && tapped != ui.cuCapTab) {
        ui.cuCapTab = tapped;
        bPage = 0;
    }
    area = Rect::FromEdges(area.x, area.y + used, area.Right(), area.Bottom());

    switch (ui.cuCapTab) {
        case 0: {
            const std::vector<PersonPtr> manor = Present(player.manor);
            // With the automatic choice on offer, an empty manor still gets its page, with that
            // one card.
            if (manor.empty() && !ui.cuAuto) {
                return Reason(area, "The manor has no free captain: hire one at the Tavern tab.");
            }
            return PersonCards(area, manor, ui.cuAuto);
        }
        case 1: {
            if (!inCapital) {
                return Reason(
                    area,
                    "Free captains of your fleet can be given to a caravan only in a capital.");
            }
            if (free < 1) return Reason(area, "All captains of your fleet are commanding ships.");
            const std::span captains(player.captains);
            // The free captains are the last ones of the list: with 5 captains of whom 2 are free,
            // the span starts at 3 and holds entries 3 and 4. Max keeps the start from going below
            // 0.
            const int from = Max(0, Count(captains) - free);
            // No automatic card here, as it stands for the best of the manor.
            return PersonCards(area, Present(captains.subspan(from)), false);
        }
    }
    // The player may be at sea, so the port can be null; CarTavernTab answers that with a message.
    CarTavernTab(area, player, DockedPort());
}

void CarTavernTab(const Rect& area, Captain& player, const PortData* port) {
    if (!port) return Reason(area, "Dock in a port to hire a captain at its tavern.");
    Rect rest = area;
    Header(rest, TavernName(*port) + " of " + port->name +
                     ": a hired captain joins the manor (see the Manor tab in a moment)");
    const Page page = PagedCards(rest, TavernSlots, Gap(), CardMinH * FixK());
    for (int i = 0; i < Count(page.cells); ++i) {
        const int slot = page.first + i;
        // A slot can be empty. Its card is still drawn, with the button disabled, so the others
        // keep their places.
        const PersonPtr candidate = Candidate(Sim(), player, *port, slot);
        const std::string info = candidate ? Format("{0} · price {1}\n{2}", candidate->name,
                                                    candidate->price, candidate->sk.LineTop(3))
                                           : "Nobody suitable today.";
        const std::string hire = candidate ? Format("Hire {0}", candidate->price) : "Hire ";
        if (Card(page.cells[i], nullptr, "T", Skills::Specs[slot], info, gEdge,
                 {hire, candidate && player.gold >= candidate->price, gGreen}) == 1) {
            Do(Actions::HireCandidate(slot));
            // Goes to the manor tab, where the hired captain will appear; hiring alone does not
            // give him to the ship.
            caravanUi.cuCapTab = 0;
        }
    }
}

// The first of two steps: a ship is picked here, then its captain in CarCapPick, and only then is
// the order sent. The tile after the last ship is the shipyard.
void CarReservePick(const Rect& body, const Captain& player, const Captain& caravan) {
    CaravanView& ui = caravanUi;
    const std::vector<ResEntry> reserve = ReserveAt(player, caravan.homePort);
    Rect area = body;
    Header(area, "Reserve of " + PortNm(caravan.homePort) + ": choose the ship to add to " +
                     caravan.name);
    const Page page =
        PagedCells(CarClampCols(area), Count(reserve) + 1, TileW * FixK(), TileH * FixK(), Gap());
    for (int i = 0; i < Count(page.cells); ++i) {
        const int index = page.first + i;
        const Rect& cell = page.cells[i];
        if (index == Count(reserve)) {
            const PortData* port = DockedPort();
            // The shipyard opens from here just when the player is docked in the caravan's own
            // home port and that port is a capital. Elsewhere the tile has no button and only
            // informs.
            if (port && NationCap(*port) && port->id == caravan.homePort) {
                if (YardTile(cell, *port)) {
                    bPage = 0;
                    ui.cuSub = CarSub::Yard;
                }
            } else {
                Tile(cell, "Shipyard", "Buy ships at the shipyard of the capital", gEdge);
            }
            continue;
        }
        const ResEntry& entry = reserve[index];
        // Affects only the colour of the edge: a ship still on the way can be picked as well.
        const bool ready = IsReady(Sim(), entry);
        if (Tile(cell, (entry.ship->royal ? "★ " : "") + entry.ship->name, ReserveTileInfo(entry),
                 ready ? gEdge : OnTheWayEdge, {"Pick", true, gGreen}) != 1) {
            continue;
        }
        // The order needs a position, but positions can shift while the player chooses a captain.
        // The key is kept instead, with copies of the ids, since none of the references here last
        // until the callback runs.
        const std::string key = ShipKey(entry);
        const std::string caravanId = caravan.id;
        const std::string homePort = caravan.homePort;
        OpenCapPick("Captain for " + entry.ship->name, true,
                    [key, caravanId, homePort](const std::string& personId) {
                        // Looks for the ship again in the reserve as it is now. If it was at
                        // position 2 and a ship before it has gone, 1 is sent. If it is no longer
                        // there, the player gets a message and no order goes out.
                        const std::vector<ResEntry>& now = ReserveAt(Me(), homePort);
                        const auto found = std::ranges::find_if(
                            now, [&](const ResEntry& entry) { return ShipKey(entry) == key; });
                        if (found == now.end()) {
                            Say("The reserve has changed. Open it again.");
                        } else {
                            Do(Actions::CarAddShip(caravanId, static_cast<int>(found - now.begin()),
                                                   found->ship->cls, personId));
                        }
                        caravanUi.cuSub = CarSub::None;
                        bPage = 0;
                    });
    }
}

}  // namespace Korvane::GameUI
