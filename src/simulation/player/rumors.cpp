/*
 * Runs the tavern's rumours and the deliveries that come from them. Treating the patrons costs
 * gold, works once a day in each port and adds a few rumours to the front of the captain's list. A
 * rumour either reveals a port, offers a delivery or is mere talk. AcceptQuest copies an offer
 * into `quests`, and CheckQuests later pays it or strikes it off when he is in port.
 */
#include "simulation/player/rumors.h"

#include "core/format.h"
#include "core/lists.h"
#include "model/access.h"
#include "model/experience.h"
#include "model/gold.h"
#include "model/goods.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "simulation/core/distance.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/port_size.h"
#include "simulation/core/seats.h"
#include "simulation/core/trade.h"
#include "simulation/player/capitals.h"
#include "simulation/player/tavern.h"
#include "simulation/shipping/port_search.h"

namespace Korvane {

namespace {

// One draw picks the kind of rumour: below the first a port, below the second a delivery.
constexpr double PortRumorBelow = 0.35;
constexpr double DeliveryRumorBelow = 0.8;
// The rumour's text spells out 20 days as well, so the two must be changed together.
constexpr int DeliveryDays = 20;
constexpr int GoodRedraws = 8;
constexpr float DeliveryStanding = 3;

// Reveals the nearest port of the region that he does not know, if there is one.
std::optional<Rumor> PortRumor(const WorldSim& sim, Seat& seat, const PortData& here) {
    // The highest score wins, so the distance is negated to make the nearest port the best. An
    // empty score leaves a port out.
    const PortData* found =
        BestPort(sim, -Infinity, [&](const PortData& port) -> std::optional<float> {
            if (port.region != here.region || seat.View(port).known) return std::nullopt;
            return -DockDist(here, port);
        });
    if (!found) return std::nullopt;
    // The map changes as soon as the rumour is told. It is therefore born `taken`, with nothing
    // left to accept.
    Ports::Reveal(seat, *found, "A rumor revealed a port: " + found->name);
    return Rumor{.text = "A sailor blabbed about the port of " + found->name + " (" +
                         found->region + "). It is now marked on the map.",
                 .day = Now(sim),
                 .taken = true};
}

// Most often one that the port makes.
const GoodDef& DrawGood(Random& random, const PortData& port) {
    const GoodDef* good = &random.Pick(Eco::Goods());
    for (int redraw = 0; redraw < GoodRedraws && !Makes(port, *good); ++redraw) {
        good = &random.Pick(Eco::Goods());
    }
    return *good;
}

// Near must not be empty, as one of its ports is picked; MakeRumor sees to that.
Rumor DeliveryRumor(WorldSim& sim, const PortData& here) {
    const GoodDef& good = DrawGood(sim.rnd, here);
    const PortData& to = *sim.rnd.Pick(Near(sim, here));
    const int qty = sim.rnd.Next(10, 40);
    // The reward is half a coin per unit of distance plus nine tenths of the goods' price. 20
    // units at 50 gold over a distance of 200 pay 100 + 900 = 1000.
    const Quest quest{.id = NextId(sim, "q"),
                      .title = Format("Deliver {0} units of '{1}' in {2}", qty, good.name, to.name),
                      .from = here.id,
                      .to = to.id,
                      .good = good.id,
                      .qty = qty,
                      .reward = RoundToInt(DockDist(here, to) * 0.5f +
                                           good.price * static_cast<float>(qty) * 0.9f),
                      .deadline = Now(sim) + DeliveryDays};
    return {.text = Format("A merchant seeks a carrier: {0}. Reward {1} gold, deadline 20 days.",
                           quest.title, quest.reward),
            .quest = quest,
            .day = Now(sim)};
}

// Carries no quest and is marked `taken`, so AcceptQuest turns it down.
Rumor Gossip(WorldSim& sim) {
    const PortData& port = sim.rnd.Pick(sim.ports);
    const char* talk =
        sim.rnd.Chance(0.5) ? "they charge a lot for spices" : "are looking for brave captains";
    return {.text = "They say that in " + port.name + " now " + talk + ".",
            .day = Now(sim),
            .taken = true};
}

Rumor MakeRumor(WorldSim& sim, const Captain& captain, const PortData& here) {
    // The same draw serves both tests. Where a port can be revealed, the odds are 35% port, 45%
    // delivery and 20% gossip. Without a seat, outside a regional capital or with no unknown port
    // left, a draw below 0.35 falls through and makes it 80% delivery. With no port near, the
    // delivery's share goes to gossip.
    const double draw = sim.rnd.NextDouble();
    if (Seat* seat = SeatOf(sim, captain); seat && draw < PortRumorBelow && here.regionCapital) {
        if (const std::optional<Rumor> rumor = PortRumor(sim, *seat, here)) return *rumor;
    }
    const bool delivery = draw < DeliveryRumorBelow && !Near(sim, here).empty();
    return delivery ? DeliveryRumor(sim, here) : Gossip(sim);
}

// Takes for granted that the goods are aboard, which CheckQuests has tested.
void Deliver(const WorldSim& sim, Captain& captain, const PortData& port, const Quest& quest) {
    captain.Unload(quest.good, quest.qty);
    AddGold(captain.gold, quest.reward);
    Access::Gain(captain, port.culture, DeliveryStanding, sim.clock);
    const Seat* seat = SeatOf(sim, captain);
    // Gold and standing go to any captain; experience and messages only to one with a seat.
    if (!seat) return;

    AddXp(captain, Skill::Diplomacy, 70, sim.clock);
    AddXp(captain, Skill::Cunning, 20, sim.clock);
    AddXp(captain, Skill::Haggling, 10, sim.clock);
    const GoodDef* good = Eco::Good(quest.good);
    seat->Say(Format("Commission completed: +{0} gold", quest.reward));
    seat->Popup(
        "Commission completed",
        Format("Congratulations! You delivered {0} x {1} to {2}.\n\nThe buyer paid you {3} gold.",
               quest.qty, good ? good->name : quest.good, port.name, quest.reward));
}

}  // namespace

int TreatCost(const PortData& port) {
    return BySize(port, 400, 200, 80);
}

bool TreatedToday(WorldSim& sim, const Captain& captain, const PortData& port) {
    // -1 stands for a captain who has never treated here. The day is kept for each port, so
    // another tavern is still open to him today.
    return ValueOr(State(sim, port).treated, captain.id, -1) >= TodayDay(sim);
}

Refusal TreatAll(WorldSim& sim, Captain& captain, std::vector<Rumor>& heard) {
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    if (TreatedToday(sim, captain, *port)) {
        return "You have already treated the patrons today. Come back tomorrow.";
    }
    const int cost = TreatCost(*port);
    if (captain.gold < cost) return Format("Not enough gold: need {0}.", cost);

    captain.gold -= cost;
    State(sim, *port).treated[captain.id] = TodayDay(sim);
    for (int left = sim.rnd.Next(2, 4); left > 0; --left) {
        // Made one at a time, so a port revealed by one rumour is already known when the next is
        // drawn.
        heard.push_back(MakeRumor(sim, captain, *port));
        // The newest goes first, so the cut to MaxRumors below drops the oldest. This also shifts
        // the indexes that AcceptQuest takes.
        captain.rumors.insert(captain.rumors.begin(), heard.back());
    }
    if (Count(captain.rumors) > MaxRumors) captain.rumors.resize(MaxRumors);
    return std::nullopt;
}

// For callers who do not need the new rumours; they are still added to the captain's own list.
Refusal Treat(WorldSim& sim, Captain& captain) {
    std::vector<Rumor> heard;
    return TreatAll(sim, captain, heard);
}

Refusal AcceptQuest(WorldSim& sim, Captain& captain, int rumorIdx) {
    if (Refusal refusal; !Here(sim, captain, refusal)) return refusal;
    Rumor* rumor = HasIndex(captain.rumors, rumorIdx) ? &captain.rumors[rumorIdx] : nullptr;
    // `taken` covers both a delivery already accepted and rumours that never offered one.
    if (!rumor || !rumor->quest || rumor->taken) return "Commission unavailable.";
    if (Count(captain.quests) >= MaxDeliveries) return "Too many commissions.";

    rumor->taken = true;
    // A copy, so the commission lives on after the rumour is pushed off the list.
    captain.quests.push_back(*rumor->quest);
    return std::nullopt;
}

void CheckQuests(WorldSim& sim, Captain& captain) {
    const PortData* port = Here0(sim, captain);
    if (!port) return;
    // Backwards, because finished and expired commissions are removed during the loop.
    for (int index = Count(captain.quests) - 1; index >= 0; --index) {
        const Quest& quest = captain.quests[index];
        // Tested before the delivery, and in any port: goods that come too late earn nothing, even
        // at the right place. The deadline itself is still in time.
        if (Now(sim) > quest.deadline) {
            Notify(sim, captain, "Commission expired: " + TakeAt(captain.quests, index).title);
        } else if (quest.to == port->id && captain.Cargo(quest.good) >= quest.qty) {
            Deliver(sim, captain, *port, TakeAt(captain.quests, index));
        }
    }
}

}  // namespace Korvane
