/*
 * Picks the one voyage a trader will sail out of all those scored from a port. ChooseVoyage has
 * them ranked, lets OrderForSkill push some of the best to the back, and walks the list until a
 * leg proves sailable; the answers about legs sit in the shared shipping state, so known ones cost
 * no request. ChooseVoyageWide runs that choice for the trader's own port and, when the prospects
 * are poor, again for ports near by, so ChooseVoyage must also work for a port where the trader is
 * not.
 */
#include "simulation/shipping/voyage_choice.h"

#include "simulation/core/pace.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/legs.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/trade_reach.h"

namespace Korvane {

namespace {

constexpr int AdvisorRequestsPerChoice = 4;

// A poor bargainer overlooks the best voyages, and comes to them last.
void OrderForSkill(WorldSim& sim, const Captain& trader, std::vector<VoyageChoice>& ranked) {
    if (!SkillGrades || trader.IsCaravan()) return;
    // This counts on the list being sorted from best to worst, so that the profitable voyages are
    // its first entries.
    const auto profitable = static_cast<int>(
        std::ranges::count_if(ranked, [](const VoyageChoice& choice) { return choice.score > 0; }));
    if (profitable <= 1) return;
    float haggling = trader.Sk(Skill::Haggling);
    if (GradeFrozen) haggling = NotesOn(sim, trader).botHag0.value_or(haggling);
    const int grade = Clamp(FloorToInt(haggling * 5), 0, 4);
    // With the default tables, Haggling 0.5 gives grade 2, and the draw lies between 0.15 and 0.15
    // + 0.85 * 0.6 = 0.66. Of 10 profitable voyages he then starts at index 1 to 6.
    const float skipped =
        std::pow(sim.rnd.NextFloat(), GradeK) * (1 - GradeLo[grade]) * GradeSp[grade] +
        GradeLo[grade];
    const int start = Min(FloorToInt(skipped * static_cast<float>(profitable)), profitable - 1);
    // The skipped voyages land behind the losing ones, still in order. As start stays below the
    // profitable count, the first entry is still a profit.
    std::ranges::rotate(ranked, ranked.begin() + start);
}

// The nearest first.
PortList WideNeighbours(const WorldSim& sim, const Captain& trader, const PortData& here,
                        const Legs& legs) {
    PortList neighbours = PortsWhere(sim, [&](const PortData& port) {
        return &port != &here && TradeAllowed(sim, trader, here, port) &&
               Admits(sim, port, trader) &&
               legs.DaysInStillAir(port) * SeaDaysPerGameDay <= WideMaxDays;
    });
    std::ranges::stable_sort(neighbours, {},
                             [&legs](const PortData* port) { return legs.DaysInStillAir(*port); });
    // Min keeps resize from growing a short list with null ports.
    neighbours.resize(Min(Count(neighbours), WideNear));
    return neighbours;
}

// Makes a full choice from each neighbour, so each one draws random numbers and may spend its own
// advisor requests. The score is discounted by distance: with the defaults, a port 15 of the 30
// days away counts 1 - 0.9 * 0.5 = 0.55 of its prospect. On a tie the nearer port stays.
const PortData* BetterStartingPort(WorldSim& sim, Captain& trader, const PortData& here,
                                   float worthToBeat) {
    const Legs legs(sim, trader, here);
    const PortData* best = nullptr;
    for (const PortData* neighbour : WideNeighbours(sim, trader, here, legs)) {
        const auto prospect = ChooseVoyage(sim, trader, *neighbour);
        if (!prospect) continue;
        const float remoteness = legs.DaysInStillAir(*neighbour) * SeaDaysPerGameDay / WideMaxDays;
        const float worth = (1 - (1 - WideMinMult) * remoteness) * prospect->score;
        if (worth > worthToBeat) {
            worthToBeat = worth;
            best = neighbour;
        }
    }
    return best;
}

}  // namespace

std::optional<VoyageChoice> ChooseVoyage(WorldSim& sim, Captain& trader, const PortData& here) {
    ShippingState& shipping = *sim.shipping;
    trader.routeAttacks = 0;
    const AdviceTerms advice(sim, trader);
    std::vector<VoyageChoice> ranked = ScoreVoyages(sim, trader, here, advice);
    OrderForSkill(sim, trader, ranked);

    const bool asksFirst = IsFreeBot(trader) && SeaRoutes::Usable(*sim.chart);
    int requests = 0;
    for (const VoyageChoice& choice : ranked) {
        if (choice.score <= RouteMinScore) continue;
        if (!asksFirst) return choice;
        const std::string key = advice.KeyOf(here, *choice.port);
        if (shipping.seaNo.contains(key)) continue;
        if (shipping.routes.contains(key)) return choice;
        // Refused and known legs have been dealt with above and are not counted. The fifth unknown
        // leg ends the search, even if a known route stands further down.
        if (++requests > AdvisorRequestsPerChoice) break;
        if (AskAdvisor(sim, trader, advice, here, *choice.port)) return choice;
        ++shipping.stats.traffic[choice.port->index].RefPort;
        ++shipping.stats.traffic[here.index].RefFrom;
    }
    return std::nullopt;
}

std::optional<VoyageChoice> ChooseVoyageWide(WorldSim& sim, Captain& trader, const PortData& here) {
    const std::optional<VoyageChoice> local = ChooseVoyage(sim, trader, here);
    // The local choice is made before these tests, as each way out but the last returns it.
    if (!WideSearch || !Led(trader) || trader.CargoUsed() > 0 || trader.recall) return local;
    // Never twice in a row, or he might wander for ever.
    if (std::exchange(NotesOn(sim, trader).wideHop, false)) return local;
    if (local && local->score >= WideLocalOk) return local;

    ++sim.shipping->stats.WideTried;
    const PortData* better = BetterStartingPort(sim, trader, here, local ? local->score : 0);
    if (!better) return local;
    ++sim.shipping->stats.WideMoved;
    NotesOn(sim, trader).wideHop = true;
    // With no good set, PlanAfresh sails him there without buying.
    return VoyageChoice{.port = better};
}

}  // namespace Korvane
