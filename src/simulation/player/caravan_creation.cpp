/*
 * Turns ships of the capital's reserve, captains and the owner's gold into a new caravan, either
 * from lists typed on a form or by taking as many ready ships as can be manned. Both ways make
 * their checks first, and taking the gold is the point from which nothing may fail. Ships then
 * pass from the reserve through the caravan's `pendingIn` list, and those that are ready move on
 * into `ships`. The order of the picks matters, because the first to join becomes the flagship.
 */
#include "simulation/player/caravan_creation.h"

#include "core/format.h"
#include "core/lists.h"
#include "core/parse.h"
#include "core/text.h"
#include "model/ship_classes.h"
#include "simulation/core/names.h"
#include "simulation/core/upkeep.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_manning.h"
#include "simulation/player/reserve.h"
#include "simulation/shipping/bot_parts.h"

#include <algorithm>
#include <set>

namespace Korvane {

namespace {

constexpr float FirstDwellSeconds = 3;
constexpr int BudgetWageDays = 30;

// One line of the form: a ship of the reserve and the captain chosen for her.
struct Pick {
    ResEntry entry;
    PersonPtr captain;
};

// The capital whose admiralty equips the owner's caravan.
const PortData* HereAtPalace(const WorldSim& sim, const Captain& owner, Refusal& refusal) {
    const PortData* capital =
        HereInCapital(sim, owner, refusal, "Caravans are equipped at the capital's palace.");
    // Asked only when there is a capital, so the reason for being elsewhere is not overwritten.
    // Callers return `refusal` as it stands, so a null result must come with a reason.
    if (capital) refusal = AdmiraltyShut(owner);
    return refusal ? nullptr : capital;
}

Refusal NoCaravanSlot(const WorldSim& sim, const Captain& owner) {
    const int slots = Career::CaravanSlots(owner);
    if (slots == 0) return "Crown caravans are open with your first court rank.";
    if (Count(Caravans(sim, owner)) < slots) return std::nullopt;
    return "No free slots: raise your rank or get a title.";
}

// Fills `picks` with the ready ships first, and then those still on their way.
Refusal PickShips(const WorldSim& sim, const Captain& owner, const PortData& capital,
                  std::string_view list, std::vector<Pick>& picks) {
    // Refuses an index listed twice, which would otherwise put one ship in the caravan two times.
    std::set<int> seen;
    for (const std::string_view item : SplitNonEmpty(list, ',')) {
        if (item == "-") continue;
        // An item such as "3:brig" gives index 3 and class "brig"; without exactly two fields the
        // index stays empty and the whole list is refused.
        const auto fields = Split(item, ':');
        const std::optional<int> index = fields.size() == 2 ? TryParseInt(fields[0]) : std::nullopt;
        if (!index || !ReserveHolds(owner, capital.id, *index, fields[1]) ||
            !seen.insert(*index).second) {
            return Refusal(ReserveChangedMsg);
        }
        picks.push_back({.entry = ReserveAt(owner, capital.id)[*index]});
    }
    if (picks.empty()) return "Pick at least one ship from the reserve.";
    if (Count(picks) > Captain::FleetLimit) return "A caravan has at most 5 ships.";
    // PutInService stops at the first ship that is not ready, so the ready ones must lead. If
    // picks 0 and 2 are ready and 1 is not, the order becomes 0, 2, 1; being stable, it makes the
    // first ready ship listed the flagship.
    std::ranges::stable_partition(picks,
                                  [&](const Pick& pick) { return IsReady(sim, pick.entry); });
    if (IsReady(sim, picks.front().entry)) return std::nullopt;
    return "Pick at least one ready ship: the others are still on the way.";
}

Refusal PickCaptains(const WorldSim& sim, const Captain& owner, std::string_view list,
                     std::vector<Pick>& picks) {
    const auto ids = Split(list, ',');
    // Starts from the captains promised by queued orders and grows with each choice, so that two
    // ships cannot get the same man, even when both ask for the best.
    IdSet taken = CarReservedIds(sim, owner);
    for (int index = 0; index < Count(picks); ++index) {
        Refusal refusal;
        // A list shorter than the picks gives the rest an empty id, which CarPick reads as the
        // best captain.
        const std::string_view id = HasIndex(ids, index) ? ids[index] : "";
        picks[index].captain = CarPick(owner, id, true, taken, refusal);
        if (refusal) return refusal;
        taken.insert(picks[index].captain->id);
    }
    const Person* flagCaptain = picks.front().captain.get();
    if (CanLeadCaravan(flagCaptain, Count(picks))) return std::nullopt;
    return CarCapMsg(flagCaptain, Count(picks));
}

// Takes the budget and the crews' hire from the owner.
Refusal PayForPicks(Captain& owner, CaravanRole role, int budget, const std::vector<Pick>& picks) {
    std::vector<ShipPtr> ships;
    int crewCost = 0;
    for (const Pick& pick : picks) {
        ships.push_back(pick.entry.ship);
        crewCost += ManningCost(*pick.entry.ship);
    }
    if (const int least = CarMinGold(role, ships); budget < least) {
        return Format(role == CaravanRole::Trade
                          ? "Need at least {0} gold of working capital."
                          : "Need at least {0} gold of development budget (30 days of wages).",
                      least);
    }
    // For trade, two ships need a budget of at least 1000 + 1500 * 2 = 4000; with that and 300 for
    // crew, the owner must hold 4300.
    if (owner.gold < budget + crewCost) {
        return Format("Need {0} gold: {1} for the caravan and {2} for crew.", budget + crewCost,
                      budget, crewCost);
    }
    owner.gold -= budget + crewCost;
    return std::nullopt;
}

CaptainPtr NewCaravan(WorldSim& sim, Captain& owner, const PortData& home, CaravanRole role,
                      int budget) {
    const std::string word = role == CaravanRole::Trade ? "Caravan" : CarRoleName(role);
    const CaptainPtr caravan =
        NewBot(sim, "car", word + " '" + RandShipName(sim) + "'", owner.culture);
    // A weak reference, so the caravan does not keep its owner alive. The owner must himself be
    // held by a shared pointer for it to be of use.
    caravan->owner = owner.weak_from_this();
    caravan->homePort = home.id;
    caravan->carRole = role;
    caravan->stake = caravan->gold = budget;
    return caravan;
}

// The enlisted ships that are ready make up the fleet; the others join at a later refit.
void PutInService(WorldSim& sim, const CaptainPtr& caravan, const PortData& home) {
    while (!caravan->pendingIn.empty() && IsReady(sim, caravan->pendingIn.front())) {
        CarJoin(*caravan, TakeAt(caravan->pendingIn, 0));
    }
    RefreshSkipper(*caravan);
    ReadyInPort(*caravan, home, FirstDwellSeconds);
    sim.Captains.push_back(caravan);
}

}  // namespace

int CaravanCost(int ships) {
    return 1000 + 1500 * ships;
}

int CarMinGold(CaravanRole role, const std::vector<ShipPtr>& ships) {
    if (role == CaravanRole::Trade) return CaravanCost(Count(ships));
    float wages = 0;
    for (const ShipPtr& ship : ships) {
        if (const ShipClass* shipClass = Eco::Ship(ship->cls)) {
            // A class that is not found adds no wages. A crew of 20 and a price of 5000 give 20 *
            // 1.5 + 5000 * 0.002 = 40 a day, thus 1200 for 30 days before WageMul.
            wages += static_cast<float>(shipClass->crew) * 1.5f +
                     static_cast<float>(shipClass->price) * 0.002f;
        }
    }
    return CeilToInt(wages * WageMul * BudgetWageDays);
}

Refusal CarCreate(WorldSim& sim, Captain& owner, int role, std::string_view gold,
                  std::string_view ships, std::string_view captains) {
    if (!CarMgr) return Refusal(CarMgrOffMsg);
    const std::optional<int> asked = TryParseInt(gold);
    if (!asked || *asked < 0) return "Enter the starting gold.";
    Refusal refusal;
    const PortData* home = HereAtPalace(sim, owner, refusal);
    if (!home) return refusal;
    if (!HasIndex(CarRoleNames, role)) return Refusal(UnknownRoleMsg);

    const auto chosenRole = static_cast<CaravanRole>(role);
    // An amount outside the limits is moved to the nearer one, not refused; the least for the role
    // is tested later, on this clamped figure.
    const int budget = Clamp(*asked, CarBudgetMin, CarBudgetMax);
    std::vector<Pick> picks;
    // PayForPicks stands last because it is the one step of this chain that takes anything from
    // the owner.
    refusal = NoCaravanSlot(sim, owner);
    if (!refusal) refusal = PickShips(sim, owner, *home, ships, picks);
    if (!refusal) refusal = PickCaptains(sim, owner, captains, picks);
    if (!refusal) refusal = PayForPicks(owner, chosenRole, budget, picks);
    if (refusal) return refusal;

    const CaptainPtr caravan = NewCaravan(sim, owner, *home, chosenRole, budget);
    for (const Pick& pick : picks) {
        // Found by ship, not by the index from the form, because each removal shifts the entries
        // behind it.
        std::erase_if(Reserve(owner, home->id),
                      [&](const ResEntry& entry) { return entry.ship == pick.entry.ship; });
        CarCommitPick(owner, pick.captain);
        CarEnlist(*caravan, pick.entry, pick.captain);
    }
    PutInService(sim, caravan, *home);
    return std::nullopt;
}

Refusal LaunchCaravan(WorldSim& sim, Captain& owner) {
    Refusal refusal;
    const PortData* home = HereAtPalace(sim, owner, refusal);
    if (!home) return refusal;
    if (Refusal noSlot = NoCaravanSlot(sim, owner)) return noSlot;
    const int ready = ReserveReady(sim, owner, home->id);
    if (ready == 0) return "There are no ready ships in the capital's reserve.";
    if (owner.manor.empty()) {
        return "Captains are needed: hire them at the tavern, they will settle at the manor.";
    }
    // At least 1, as neither count is zero here. With 7 ready ships and 3 captains it is 3, and
    // the budget is 1000 + 1500 * 3 = 5500.
    const int ships = std::min({Captain::FleetLimit, ready, Count(owner.manor)});
    const int budget = CaravanCost(ships);
    const int crewCost = CrewCost(sim, owner, home->id, ships);
    if (owner.gold < budget + crewCost) {
        return Format("Need {0} gold: {1} for cargo and {2} for crew.", budget + crewCost, budget,
                      crewCost);
    }

    owner.gold -= budget + crewCost;
    const CaptainPtr caravan = NewCaravan(sim, owner, *home, CaravanRole::Trade, budget);
    CarEnlistReady(sim, owner, *caravan, ships);
    PutInService(sim, caravan, *home);
    return std::nullopt;
}

}  // namespace Korvane
