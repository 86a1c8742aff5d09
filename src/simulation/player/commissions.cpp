/*
 * Grants, describes and advances the crown's commission that a captain must finish before his next
 * noble rank. TakeCrownQuest checks the place, the rank and the captain, then stores what DrawUp
 * made in captain.quest, which holds one commission at most. QuestTrade and QuestPortFound add to
 * its counters, and each ignores a commission of another kind. Whenever a quest is created or
 * advanced, QuestDone is called to see whether it is finished.
 */
#include "simulation/player/commissions.h"

#include "core/format.h"
#include "model/access.h"
#include "model/goods.h"
#include "simulation/core/distance.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/shipping/commission_progress.h"

#include <algorithm>

namespace Korvane {

namespace {

int PortsNotVisited(const WorldSim& sim, const Captain& captain) {
    return static_cast<int>(std::ranges::count_if(
        sim.ports, [&](const PortData& port) { return !captain.visited.contains(port.id); }));
}

// A commission for more regions than are left could never be finished.
int RegionsNotSeen(const WorldSim& sim, const Captain& captain) {
    // A set, because several ports can share a region and each region may count only once.
    IdSet regions;
    for (const PortData& port : sim.ports) {
        if (!captain.regionsSeen.contains(port.region)) regions.insert(port.region);
    }
    return Count(regions);
}

CrownQuest DrawUp(const WorldSim& sim, const Captain& captain, int kind, int rank) {
    CrownQuest quest{.giver = Career::QuestGiver(rank, kind), .kind = kind, .level = rank};
    if (kind == TradeCommission) {
        // Both demands grow with the rank: rank 3 asks for 105 units from at least 700 km away.
        quest.km = 200 * rank + 100;
        quest.need = 25 * rank + 30;
    } else if (kind == ExplorationCommission) {
        // The captain's own unvisited ports cap the number, so rank 3 asks for 4 ports, or 2 if
        // only 2 are left to him.
        quest.need = Min(rank + 1, PortsNotVisited(sim, captain));
        // Integer division: ranks 1 and 2 ask for no region, ranks 3 to 5 for one. ExplorationText
        // leaves regions out of the text when this is zero.
        quest.need2 = Min(rank / 3, RegionsNotSeen(sim, captain));
    } else {
        quest.need = Career::NobleTier(rank);
    }
    return quest;
}

std::string ExplorationText(const CrownQuest& quest) {
    const bool regions = quest.need2 >= 1;
    std::string text = Format("Exploration: discover {0} new ports", quest.need);
    if (regions) text += Format(" and {0} new region(s)", quest.need2);
    text += Format(" — {0}/{1}", quest.got, quest.need);
    if (regions) text += Format(", regions {0}/{1}", quest.got2, quest.need2);
    return text;
}

std::string TaskText(const CrownQuest& quest) {
    if (quest.kind == TradeCommission) {
        return Format("Trade: deliver {0} units of goods brought from {1} km and farther — {2}/{3}",
                      quest.need, quest.km, quest.got, quest.need);
    }
    if (quest.kind == ExplorationCommission) return ExplorationText(quest);
    return Format("Military: repel pirate attacks ({0}) — {1}/{2}", quest.need, quest.got,
                  quest.need);
}

Refusal Unfit(const Captain& captain, const std::string& crown, const Career::NobleReq& rank) {
    if (Refusal refusal = ServesAnotherCrown(captain, crown)) return refusal;
    // A permit that reaches this rank means its commission is already done, so the captain is sent
    // to claim the rank and not given a second task.
    if (captain.permit >= rank.n) return "Commission completed: request the rank.";
    if (captain.quest) return "You already have a Crown commission.";
    if (captain.Fame() < rank.fame) {
        return Format("For {0} fame {1} is needed (you have {2}).", rank.name, rank.fame,
                      captain.Fame());
    }
    if (captain.Rep(crown) < rank.rep) {
        return Format("Reputation with {0} must be at least {1:0}.", Access::NationName(crown),
                      rank.rep);
    }
    return std::nullopt;
}

}  // namespace

std::string QuestText(const CrownQuest& quest) {
    return "Commissioned by " + quest.giver + ". " + TaskText(quest);
}

Refusal TakeCrownQuest(WorldSim& sim, Captain& captain, int kind) {
    // The kind arrives as a plain number and is checked before anything is drawn up, since DrawUp
    // treats whatever is neither trade nor exploration as military.
    if (!HasIndex(QuestKinds, kind)) return "No such commission.";
    Refusal refusal;
    const PortData* court =
        HereAtCourt(sim, captain, refusal,
                    "Commissions are granted by the Crown at the palace of its capital.");
    if (!court) return refusal;
    const auto rank = Career::NextNoble(captain);
    if (!rank) return "The noble ranks are finished: next comes the barony.";
    // The crown is the culture of the court's port, and both allegiance and reputation are judged
    // against it.
    if (Refusal unfit = Unfit(captain, court->culture, *rank)) return unfit;

    const CrownQuest& quest = captain.quest.emplace(DrawUp(sim, captain, kind, rank->n));
    // The notice reads the stored quest, so it goes out before QuestDone, which may finish the
    // commission at once.
    Notify(sim, captain, "You were received by " + quest.giver + ": " + QuestText(quest));
    // One who has seen every port has nothing left to do for it.
    QuestDone(sim, captain);
    return std::nullopt;
}

Refusal AbandonCrownQuest(WorldSim&, Captain& captain) {
    // Works anywhere and cannot fail; with no commission held, the reset does nothing.
    captain.quest.reset();
    return std::nullopt;
}

void QuestTrade(const WorldSim& sim, Captain& seller, const PortData& port, const GoodDef& good,
                int sold) {
    if (!seller.quest || seller.quest->kind != TradeCommission || sold < 1) return;
    CrownQuest& quest = *seller.quest;
    const PortData* origin = Port(sim, ValueOr(seller.cargoFrom, good.id));
    // Distance is measured from the port recorded as the source of this good to the port of sale,
    // not along the route sailed. Goods with no known source, or sold where they were bought, do
    // not count.
    if (!origin || origin == &port || DockDist(*origin, port) < static_cast<float>(quest.km))
        return;
    // Capped at the goal: with 70 of 80 units done, a sale of 25 gives 80 and not 95.
    quest.got = Min(quest.need, quest.got + sold);
    QuestDone(sim, seller);
}

void QuestPortFound(const WorldSim& sim, Captain& captain, bool newRegion) {
    if (!captain.quest || captain.quest->kind != ExplorationCommission) return;
    ++captain.quest->got;
    if (newRegion) ++captain.quest->got2;
    QuestDone(sim, captain);
}

}  // namespace Korvane
