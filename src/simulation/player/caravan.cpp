/*
 * Finds an owner's caravans, works out how many ships each may have, and parts their profit from
 * their budget. Ownership is read from the fleets in the world's list, through one shared test, so
 * the plain list and the index agree. Ship limits come from the Leadership of the captain at index
 * 0, and ships still on their way count against them.
 */
#include "simulation/player/caravan.h"

#include "core/format.h"
#include "core/lists.h"
#include "model/command.h"
#include "model/gold.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/manor.h"

#include <algorithm>

namespace Korvane {

namespace {

// A caravan without a home port, or one waiting in `removeQ`, no longer counts as his, even though
// it is still in the world's list.
bool IsCaravanOf(const WorldSim& sim, const Captain& fleet, const Captain& owner) {
    return fleet.IsCaravan() && fleet.owner.lock().get() == &owner && !fleet.homePort.empty() &&
           !CarDisbanded(sim, fleet);
}

}  // namespace

std::string CarRoleName(CaravanRole role) {
    return std::string(CarRoleNames[static_cast<std::size_t>(role)]);
}

std::vector<CaptainPtr> Caravans(const WorldSim& sim, const Captain& owner) {
    std::vector<CaptainPtr> caravans;
    for (const CaptainPtr& fleet : sim.Captains) {
        if (IsCaravanOf(sim, *fleet, owner)) caravans.push_back(fleet);
    }
    return caravans;
}

CaravanIndex::CaravanIndex(const WorldSim& sim) {
    for (const CaptainPtr& fleet : sim.Captains) {
        if (!fleet->IsCaravan()) continue;
        const CaptainPtr owner = fleet->owner.lock();
        if (owner && IsCaravanOf(sim, *fleet, *owner)) byOwner[owner.get()].push_back(fleet);
    }
}

// The shared empty list lets an owner without caravans get a valid reference too. Any other
// reference lives as long as the index.
const std::vector<CaptainPtr>& CaravanIndex::Of(const Captain& owner) const {
    static const std::vector<CaptainPtr> none;
    const auto found = byOwner.find(&owner);
    return found == byOwner.end() ? none : found->second;
}

bool CarDisbanded(const WorldSim& sim, const Captain& caravan) {
    return std::ranges::any_of(
        sim.removeQ, [&](const CaptainPtr& leaving) { return leaving.get() == &caravan; });
}

Captain* CarById(const WorldSim& sim, const Captain& owner, std::string_view caravanId) {
    for (const CaptainPtr& caravan : Caravans(sim, owner)) {
        if (caravan->id == caravanId) return caravan.get();
    }
    return nullptr;
}

// When the manager is off, that is the reason given, whether or not the caravan is his.
Captain* CarGet(const WorldSim& sim, const Captain& owner, std::string_view caravanId,
                Refusal& refusal) {
    Captain* caravan = CarMgr ? CarById(sim, owner, caravanId) : nullptr;
    refusal = caravan ? Refusal() : Refusal(CarMgr ? NotYourCaravanMsg : CarMgrOffMsg);
    return caravan;
}

// `captains` may be shorter than `ships`, so a missing entry is answered like an empty one.
PersonPtr CarCaptainOf(const Captain& caravan, int shipIdx) {
    return HasIndex(caravan.captains, shipIdx) ? caravan.captains[shipIdx] : nullptr;
}

int CarShipCount(const Captain& caravan) {
    return Count(caravan.ships) + Count(caravan.pendingIn);
}

int CarShipIndex(const Captain& caravan, std::string_view shipName) {
    return IndexWhere(caravan.ships, [&](const ShipPtr& ship) { return ship->name == shipName; });
}

std::string CarHomeName(const WorldSim& sim, const Captain& caravan) {
    const PortData* home = Port(sim, caravan.homePort);
    return home ? home->name : "its capital";
}

float CarLead(const Person* person) {
    return person ? person->sk.v[Skill::Leadership] : 0;
}

// Tries the largest fleet first and stops at the first whose demand is met. One ship needs no
// Leadership, so even a caravan without a flagship captain may have one.
int CaravanShipCapForLead(float leadPts) {
    for (int ships = Captain::FleetLimit; ships > 1; --ships) {
        if (leadPts >= LeadForFleet(ships)) return ships;
    }
    return 1;
}

int CaravanShipCap(const Captain& caravan) {
    return CaravanShipCapForLead(CarLead(CarCaptainOf(caravan, 0).get()));
}

bool CanLeadCaravan(const Person* flagCaptain, int ships) {
    return CaravanShipCapForLead(CarLead(flagCaptain)) >= ships;
}

std::string ShipsText(int ships) {
    return Format("{0} ship{1}", ships, ships == 1 ? "" : "s");
}

std::string CarCapMsg(const Person* flagCaptain, int ships) {
    const float lead = CarLead(flagCaptain);
    // The skill is rounded down and the demand up, so 39.9 against 40 reads as 39 and 40, not as
    // two equal numbers. Max(ships, 2) is there because a single ship has no demand to quote.
    return Format(
        "Flagship captain {0} (Leadership {1}) commands {2} at most: Leadership {3} is "
        "required to command {4} ships.",
        flagCaptain ? flagCaptain->name : "-", FloorToInt(lead),
        ShipsText(CaravanShipCapForLead(lead)), CeilToInt(LeadForFleet(Max(ships, 2))), ships);
}

// The fixed limit comes before the skill. A caravan with 2 ships and a captain fit for 2 is
// refused with the Leadership needed for 3.
Refusal CarFull(const Captain& caravan) {
    const int ships = CarShipCount(caravan);
    if (ships >= Captain::FleetLimit) return "The caravan already has 5 ships.";
    if (ships < CaravanShipCap(caravan)) return std::nullopt;
    return CarCapMsg(CarCaptainOf(caravan, 0).get(), ships + 1);
}

void RefreshSkipper(Captain& caravan) {
    caravan.skipper = MostSkilled(caravan.captains);
}

// Does nothing when the owner no longer exists or the text is empty.
void CarNote(const WorldSim& sim, const Captain& caravan, const std::string& text) {
    const CaptainPtr owner = caravan.owner.lock();
    if (owner && !text.empty()) Notify(sim, *owner, text);
}

void CarSweep(Captain& caravan) {
    if (!CarProfitWallet || !caravan.IsCaravan() || caravan.homePort.empty()) return;
    // Without a stake there is no line between budget and profit, and the whole purse would be
    // swept away.
    if (caravan.stake < 1 || caravan.gold <= caravan.stake) return;
    // The surplus is read from the purse, so this must come before the purse is cut back. With
    // 5,000 gold and a stake of 3,000, the wallet gains 2,000.
    AddGold(caravan.carProfit, caravan.gold - caravan.stake);
    caravan.gold = caravan.stake;
}

// May be given every fleet, since CarSweep passes over those that are not caravans.
void CarSweepAll(WorldSim& sim) {
    for (const CaptainPtr& fleet : sim.Captains) {
        CarSweep(*fleet);
    }
}

}  // namespace Korvane
