/*
 * Gathers what a client needs to draw its player's whole situation. StateBlock starts a block with
 * the holdings and lets one helper after another add its lines to it, ending with those of the
 * port when he lies in one. MarketLine and CaptainsLine make single lines that are not part of
 * that block. Shared records are copied into the lines, so these stay as they were made when the
 * world moves on. The player must have a seat, which is read without a check.
 */
#include "server/state_block.h"

#include "model/capacities.h"
#include "model/career.h"
#include "model/crew.h"
#include "model/provisions.h"
#include "navigation/seat.h"
#include "protocol/captain_lines.h"
#include "protocol/command_lines.h"
#include "protocol/fleet_lines.h"
#include "protocol/palace_lines.h"
#include "protocol/quest_lines.h"
#include "server/player.h"
#include "server/port_growth.h"
#include "server/quest_report.h"
#include "simulation/core/assortment.h"
#include "simulation/core/buy_limits.h"
#include "simulation/core/port_state.h"
#include "simulation/core/prices.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/trade.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/manor.h"
#include "simulation/player/rumors.h"
#include "simulation/player/ship_orders.h"
#include "simulation/player/tavern.h"
#include "simulation/shipping/voyage_costs.h"

namespace Korvane::Server {
namespace {

// Null entries are left out, so the result can be shorter than the source, and a place in it need
// not be the same place there.
template <class Record>
std::vector<Record> Copies(const std::vector<std::shared_ptr<Record>>& shared) {
    std::vector<Record> copies;
    for (const auto& record : shared) {
        if (record) copies.push_back(*record);
    }
    return copies;
}

Wire::State Holdings(const Player& player) {
    const Captain& captain = *player.captain;
    Wire::State line{.id = player.Number(),
                     .name = captain.name,
                     .cargo = {captain.cargo.begin(), captain.cargo.end()},
                     .hold = Hold(captain),
                     .holdUsed = captain.CargoUsed(),
                     .crew = Crew(captain),
                     .crewMax = CrewMax(captain),
                     .repairCost = RepairCost(captain),
                     .supplyDayCost = SupplyCost(captain, 1),
                     .wrecks = Copies(captain.wrecks),
                     .provisions = {{ProvAmt(captain), DailyRations(captain), ProvCap(captain)}}};
    line.ships = Copies(captain.ships);
    for (const auto& [good, cost] : player.profile.avgCost) {
        const int held = captain.Cargo(good);
        // The profile can hold an average for a good that is no longer aboard; without this test
        // it would be listed as held.
        if (held < 1) continue;
        line.avgCost.emplace_back(good, RoundToInt(cost));
        // Multiplied before rounding: 10 units at 3.4 were paid for with 34, while the rounded
        // average of 3 would give 30.
        line.paid.emplace_back(good, RoundToInt(cost * held));
    }
    return line;
}

void AddCaptain(Wire::Block& block, const Player& player) {
    const Captain& captain = *player.captain;
    // The chat id is the same number that Holdings sends as the player's id, so both must go on
    // coming from Number.
    block.Add(Wire::Identity{.dress = captain.dress,
                             .female = captain.female,
                             .name = captain.name,
                             .skills = captain.skills,
                             .wardrobe = captain.wardrobe,
                             .gear = captain.gear,
                             .shipCount = Count(captain.ships),
                             .chatId = player.Number()});
    // The values of the standing are set by their place and not by name, so a changed order would
    // compile and still send the wrong ones.
    block.Add(Wire::Titles{.title = captain.title,
                           .rank = Career::RankIndex(captain.Fame()),
                           .standing = {{captain.fameTrade, captain.fameCombat, captain.fameExplore,
                                         captain.noble, captain.permit, captain.titleCrown}}});
    block.Add(Wire::Fame{captain.fameTrade, captain.fameCombat, captain.fameExplore,
                         captain.guildRank, captain.guildPts});
    block.Add(Wire::Debt{captain.debt, captain.debtInterest});
    block.Add(Wire::Law::Of(captain));
}

void AddPreferences(Wire::Block& block, const Player& player) {
    const Profile& profile = player.profile;
    block.Add(Wire::Doctrine{profile.stance, profile.form, profile.fire});
    block.Add(Wire::Formation{profile.formation});
    Wire::Avatar avatar{.look = player.captain->avatarCfg};
    for (const std::string& key : profile.clothes) {
        // Keeps what follows the first slash: "hat/red" becomes "red". A key without a slash stays
        // whole, because npos + 1 wraps round to 0.
        avatar.owned.push_back(key.substr(key.find('/') + 1));
    }
    block.Add(avatar);
    const std::vector<ShipPtr>& ships = player.captain->ships;
    for (int index = 0; index < Count(ships); ++index) {
        // Ships without decoration are skipped but still counted, so the index sent is the ship's
        // place in the fleet. If only the third is decorated, one line goes out, with index 2.
        if (Wire::DecoEmpty(*ships[index])) continue;
        block.Add(Wire::Decoration{index, Wire::DecoOf(*ships[index])});
    }
}

// The two lists have different keepers: the ports known come from the seat's view of each port,
// the ports visited from the captain himself.
void AddPortsKnown(Wire::Block& block, const WorldSim& sim, const Seat& seat) {
    Wire::KnownPorts known;
    for (const PortData& port : sim.ports) {
        if (seat.View(port).known) known.ids.push_back(port.id);
    }
    block.Add(known).Add(Wire::VisitedPorts{seat.captain->visited.values_container()});
}

void AddShipsAshore(Wire::Block& block, const WorldSim& sim, const Captain& captain) {
    // The key of an order for an empty port id is the bare mark with which the keys of orders
    // begin. Taking it from OrderKey keeps this code in step with how the keys are made.
    const std::string orderMark = OrderKey("");
    Wire::ReserveShips reserve{.capacity = Career::ReserveCap(captain)};
    Wire::YardOrders orders;
    for (const auto& [key, entries] : captain.reserve) {
        for (const ResEntry& entry : entries) {
            const Ship& ship = *entry.ship;
            // A ship that has already arrived counts as 0 days away, not as a negative number.
            const double days = Max(entry.arrive - Now(sim), 0);
            // The reserve keeps two kinds of ships under its keys: those on order, whose key is
            // the mark and then the port, and those laid up, whose key is sent as it stands.
            if (key.starts_with(orderMark)) {
                // Turned into calendar days before rounding up. With a multiplier of 3, 1.5 days
                // would become 4.5 and show as 5; rounding first would make it 6.
                orders.rows.push_back({key.substr(orderMark.size()),
                                       CeilToInt(days * GameClock::CalendarMul), ship.cls,
                                       ship.name});
            } else {
                // Rounded up, so a ship still on its way shows at least 1 day, and 0 means that it
                // is there.
                reserve.rows.push_back({key, ship.cls, ship.name, CeilToInt(days), ship.royal});
            }
        }
    }
    block.Add(reserve).Add(orders);
}

void AddQuests(Wire::Block& block, const Captain& captain) {
    Wire::Rumors rumors;
    for (const Rumor& rumor : captain.rumors) {
        rumors.rows.push_back({.taken = rumor.taken, .text = rumor.text});
    }
    // The jobs go through Copies, which leaves out null ones; the cards are passed on as the
    // captain holds them.
    block.Add(rumors).Add(Wire::Jobs{Copies(captain.jobs)}).Add(Wire::Cards{captain.cards});
}

void AddTavern(Wire::Block& block, WorldSim& sim, Captain& captain, const PortData& port) {
    const PortState& state = State(sim, port);
    // The number of sailors can have a fraction; it is rounded down, so that 7.9 offers the 7 who
    // are really there.
    block.Add(Wire::Tavern{.sailors = FloorToInt(state.sailors),
                           .treatCost = TreatCost(port),
                           .treated = TreatedToday(sim, captain, port),
                           .captains = TotalCaptains(sim, captain),
                           .captainCap = Career::ManorCap(captain),
                           .officers = Count(captain.officers),
                           .recruits = Copies(state.recruits)});
    Wire::Candidates candidates{.port = port.id, .refreshCost = RefreshCost(sim, captain, port)};
    for (int specialty = 0; specialty < Count(Skills::Specs); ++specialty) {
        // There is at most one candidate for each specialty. Where none is on offer the specialty
        // gets no row, so the rows cannot be matched to specialties by counting.
        if (const PersonPtr person = Candidate(sim, captain, port, specialty)) {
            // Cuts the port id and the one character after it from the key, since the line names
            // its port already. For a port "rona", a key such as "rona:3" is sent as "3". A change
            // to the form of CandidateKey has to be followed here.
            candidates.rows.push_back(
                {CandidateKey(port.id, specialty).substr(port.id.size() + 1), *person});
        }
    }
    block.Add(candidates);
}

void AddPort(Wire::Block& block, WorldSim& sim, Captain& captain, const PortData& port) {
    AddTavern(block, sim, captain, port);
    block.Add(
        Wire::PortLock{.port = port.id, .region = port.region, .level = PortLevel(sim, port)});
    block.Add(GovernorLine(sim, port));
    // Whether it is his own nation's port goes by the port's owner, while the culture sent beside
    // it is a separate value of the port.
    block.Add(Wire::Palace{
        .port = port.id, .culture = port.culture, .ownNation = port.owner == captain.culture});
}

}  // namespace

Wire::Block StateBlock(WorldSim& sim, const Player& player) {
    const Seat& seat = *player.seat;
    Wire::Block block;
    block.Add(Holdings(player));
    AddCaptain(block, player);
    AddPreferences(block, player);
    AddPortsKnown(block, sim, seat);
    AddShipsAshore(block, sim, *player.captain);
    AddQuests(block, *player.captain);
    AddBoardsAndLadder(block, *player.seat);
    // At sea there is no current port, and the block ends without the lines of tavern, governor
    // and palace.
    if (seat.Current) AddPort(block, sim, *player.captain, *seat.Current);
    return block;
}

Wire::Market MarketLine(WorldSim& sim, Captain& captain, const PortData& port) {
    Wire::Market line{.port = port.id, .portName = port.name};
    // The free hold is the same for every good, so it is worked out once before the loop.
    const int freeHold = FreeHold(captain);
    for (const GoodDef& good : Eco::Goods()) {
        // Locked means that the port deals in the good but has not opened it yet. A good in which
        // it does not deal at all is not locked, and its limit carries no reason.
        const bool locked = Sells(sim, port, good) && !IsOpen(sim, port, good);
        // Worked out once and used twice, so that the limit shown and the test for what he can
        // purchase rest on the same number.
        const int most = MaxBuy(sim, captain, port, good);
        // Every good gets a quote, even one that the port does not sell, since he may have it
        // aboard and want its selling price. The stock is rounded down to whole units.
        line.quotes.push_back(
            {.good = good.id,
             .name = good.name,
             .buy = BuyPrice(sim, captain, port, good),
             .sell = SellPrice(sim, captain, port, good),
             .stock = FloorToInt(State(sim, port).stock[good]),
             .limit = {{.most = most, .reason = locked ? Wire::TradeLimit::PortTooSmall : 0}},
             .trend = PriceTrend(sim, port, good),
             .purchasable = Purchasable(sim, captain, port, good, most, freeHold)});
    }
    for (const PortNeed& need : State(sim, port).needs) {
        // Needs outside their time stay in the port's state and are only left out of the line.
        if (need.IsOpenOn(Days(sim))) {
            line.wants.push_back({.good = need.good->id, .qty = need.qty, .urgent = need.urgent});
        }
    }
    return line;
}

// Both lists are copied without their null entries and filled in by place: first the hired
// captains, then those of the manor.
Wire::HiredCaptains CaptainsLine(const Captain& captain) {
    return {Copies(captain.captains), Copies(captain.manor)};
}

}  // namespace Korvane::Server
