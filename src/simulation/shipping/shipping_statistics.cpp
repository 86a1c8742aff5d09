/*
 * Gathers figures on plans, refusals, departures and arrivals, mostly as sums beside a count, from
 * which averages can be worked out. NotePlan counts an advised voyage when it starts and leaves
 * its class and month in the fleet's notes; RecordVoyage takes them out on arrival, so planned and
 * actual days meet in the same row. NoteRefusal counts the legs that the advisor turned down.
 * RecordDeparture and DiagPlan write to the world's ledgers instead, and StrategyStat prints the
 * counters of the optional strategies.
 */
#include "simulation/shipping/shipping_statistics.h"

#include "core/format.h"
#include "model/capacities.h"
#include "model/provisions.h"
#include "simulation/core/assortment.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/navigation_level.h"
#include "simulation/core/needs.h"
#include "simulation/core/supply_traders.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/trade_reach.h"
#include "simulation/shipping/voyage_choice.h"
#include "simulation/shipping/voyage_estimate.h"

namespace Korvane {

namespace {

// Enough for the reports' percentiles; a server that runs for months must not keep every voyage.
constexpr std::size_t VoyageSamples = 10'000;
// With the three goods of HasPlanLines, this comes to 36 lines in the log.
constexpr int PlanLinesPerGood = 12;

bool HasPlanLines(const GoodDef& good) {
    return good.id == "fish" || good.id == "grain" || good.id == "salt";
}

// Reads prices, stock and estimate at the moment of the call, so it shows what the plan was based
// on only if it runs before the trade changes them.
std::string PlanLine(WorldSim& sim, const Captain& trader, const PortData& here,
                     const PortData& dest, const GoodDef& good, int qty) {
    const auto makes = [&good](const PortData& port) {
        return good.MadeIn(port.id, port.region, port.culture);
    };
    // Null when the port has no need of the good, which is printed as 0.
    const PortNeed* need = NeedAt(sim, dest, good);
    return Format("  PLAN {0} {1}>{2} qty {3} buy {4:0.0} (stock {5:0}/eq {6:0}, makes {7})",
                  good.id, here.id, dest.id, qty, TaxedBuyValue(sim, trader, here, good),
                  State(sim, here).stock[good], Equil(sim, here, good), makes(here)) +
           Format(" sell {0:0.0} (stock {1:0}+inb {2}/eq {3:0}, makes {4}, sellsItself {5})",
                  TaxedSellValue(sim, trader, dest, good), State(sim, dest).stock[good],
                  Inbound(sim, dest, good), Equil(sim, dest, good), makes(dest),
                  Sells(sim, dest, good)) +
           Format(
               " need {0} supplyBot {1} bonus {2:0} ESTIMATE {3:0} minScore {4} tier {5} "
               "cash {6}\n",
               need ? need->qty : 0, IsSupply(trader), SupplyBonus(sim, trader, dest, good, qty),
               Estimate(sim, here, dest, good, qty, &trader), RouteMinScore, trader.botTier,
               trader.gold);
}

void AddToStat(VoyStat& stat, const Captain& trader) {
    const float eaten = trader.voySup0 - Supplies(trader);
    // The part of the hold that the eaten provisions took up: 20 eaten at a DailyT of 2 in a hold
    // of 80 gives 0.5, which `over50` does not yet count. Max keeps a fleet without a hold from
    // dividing by zero.
    const float share = eaten * DailyT(trader) / static_cast<float>(Max(HoldGross(trader), 1));
    ++stat.n;
    stat.dist += trader.voyDist;
    stat.days += trader.voyDays;
    stat.ideal += trader.voyIdeal;
    stat.prov += eaten;
    stat.share += share;
    stat.over50 += share > 0.5f ? 1 : 0;
    stat.over30d += trader.voyDays > 30 ? 1 : 0;
    // The sums above go on past the limit; only the samples stop. The three lists grow together,
    // so one index means one voyage in all of them.
    if (stat.d.size() < VoyageSamples) {
        stat.d.push_back(trader.voyDays);
        stat.pr.push_back(eaten);
        stat.sh.push_back(share);
    }
}

}  // namespace

// `BallastN` is printed twice, under TREND and under SELLCHECK; it is one counter, not two to be
// added.
std::string StrategyStat(const WorldSim& sim) {
    const ShippingStatistics& stats = sim.shipping->stats;
    return Format(
               "WIDE on {0} near {1} maxDays {2} minMult {3} localOk {4}: searches {5}, "
               "moved empty to a better start port {6}\n",
               WideSearch, WideNear, WideMaxDays, WideMinMult, WideLocalOk, stats.WideTried,
               stats.WideMoved) +
           Format(
               "TREND on {0} k {1} proj {2}: candidates checked {3}, "
               "penalised (weight<0.9) {4}, ballast moves {5}\n",
               TrendOn, TrendK, TrendProj, stats.TrendCalls, stats.TrendPenal, stats.BallastN) +
           Format(
               "SELLCHECK checked {0} rerouted {1} dumped(no better port) {2}; "
               "ballast moves {3}; capital spawn free {4} paid {5}\n",
               stats.SellChecked, stats.SellRerouted, stats.SellDumped, stats.BallastN,
               stats.CapFree, stats.CapPaid);
}

std::string SeaCls(const Captain& captain) {
    // A mixed fleet goes by the class of its first ship. Without ships the name ends in a blank,
    // which RecordVoyage fills with "?".
    return (AllOared(captain) ? "oared " : "sail ") +
           (captain.ships.empty() ? "" : captain.ships.front()->cls);
}

// The first use of a class and month makes its row. Two digits for the month, as in "03", keep the
// rows of a class in calendar order when sorted as text.
SeaStat& SS(WorldSim& sim, std::string_view seaClass, int month) {
    return sim.shipping->stats.seaStats[Format("{0} | {1:00}", seaClass, month)];
}

void NotePlan(WorldSim& sim, const Captain& captain, std::string_view adviceKey) {
    const PlanOut* plan = Find(sim.shipping->planInfo, adviceKey);
    // A plain key has no plan on file, so callers may pass either kind of key.
    if (!plan) return;
    const PlannedVoyage voyage{SeaCls(captain), MonthOfKey(adviceKey)};
    SeaStat& stat = SS(sim, voyage.seaClass, voyage.month);
    ++stat.planned;
    stat.plannedDays += plan->days;
    stat.calls += static_cast<float>(plan->calls);
    stat.ratio += plan->maxRatio;
    stat.risky += plan->risky ? 1 : 0;
    // Keeps the month of the plan, so a voyage that ends in a later month is still set against the
    // right row.
    NotesOn(sim, captain).planned = voyage;
}

void NoteRefusal(WorldSim& sim, const Captain& captain, std::string_view adviceKey) {
    SeaStat& stat = SS(sim, SeaCls(captain), MonthOfKey(adviceKey));
    ++stat.refused;
    // A search that failed files no plan, and a plan may give another reason; such refusals count
    // in `refused` but under neither cause.
    if (const PlanOut* plan = Find(sim.shipping->planInfo, adviceKey)) {
        stat.refProv += plan->reason == "provisions" ? 1 : 0;
        stat.refWaves += plan->reason == "waves" ? 1 : 0;
    }
}

void RecordVoyage(WorldSim& sim, const Captain& trader) {
    // Navies, caravans and voyages of no length stay out of the voyage figures. The planned voyage
    // below is settled for them all the same.
    if (!trader.isNavy && !trader.IsCaravan() && trader.voyDays > 0) {
        const std::string key =
            (trader.isPirate ? "pirate " : "") + SeaCls(trader) + (trader.ships.empty() ? "?" : "");
        AddToStat(sim.shipping->stats.voyStats[key], trader);
    }
    // Taking the record out keeps the next arrival from counting it again. A fleet that leaves the
    // world on the way loses its notes, so `arrived` can stay below `planned`.
    if (const auto planned = std::exchange(NotesOn(sim, trader).planned, std::nullopt)) {
        SeaStat& stat = SS(sim, planned->seaClass, planned->month);
        ++stat.arrived;
        stat.actualDays += trader.voyDays;
    }
}

void RecordDeparture(WorldSim& sim, const Captain& trader, const PortData& destination,
                     float distance) {
    Ledgers& ledgers = sim.ledgers;
    const int tier = LedT(trader);
    const double hold = Hold(trader);
    // A load of 60 in a hold of 80 gives 0.75; a fleet without a hold gives 0.
    const double fill = hold > 0 ? trader.CargoUsed() / hold : 0;
    const int empty = trader.CargoUsed() == 0 ? 1 : 0;
    // Without a hold a departure is left out of the tier's fill figures, though the rings and
    // navigation levels below still count it.
    if (hold > 0) {
        ledgers.LedDep[tier] += 1;
        ledgers.LedFill[tier] += fill;
        ledgers.LedEmptyDep[tier] += empty;
        for (const auto& [id, units] : trader.cargo) {
            // Cargo whose id has no definition is added to no kind.
            if (const GoodDef* good = Eco::Good(id)) {
                ledgers.LedKindFill[tier][good->kind] += units / hold;
            }
        }
    }
    const int level = NavOf(sim, trader);
    const int ring = RegLevel(destination.region);
    ledgers.LedRing[tier][ring] += 1;
    ledgers.LedRingN[level][ring] += 1;
    // The four slots are departures, distance, fill and empty departures, so the last three
    // divided by the first give averages for the level.
    ledgers.LedNavD[level][0] += 1;
    ledgers.LedNavD[level][1] += distance;
    ledgers.LedNavD[level][2] += fill;
    ledgers.LedNavD[level][3] += empty;
}

void DiagPlan(WorldSim& sim, const Captain& trader, const PortData& here, const PortData& dest,
              const GoodDef& good, int qty) {
    // A plan for no units would add nothing to the sums and use up one of the good's log lines.
    if (qty <= 0) return;
    PlannedTrade& planned = sim.ledgers.planSell[good.id];
    planned.units += qty;
    // Both values are per unit: 10 units at 4.5 add 45.
    planned.buyCost += TaxedBuyValue(sim, trader, here, good) * static_cast<float>(qty);
    planned.sellValue += TaxedSellValue(sim, trader, dest, good) * static_cast<float>(qty);
    // The totals above take in every plan that gets this far, while the 13th for salt no longer
    // writes a line.
    if (HasPlanLines(good) && sim.ledgers.dbgN[good.id] < PlanLinesPerGood) {
        ++sim.ledgers.dbgN[good.id];
        sim.ledgers.dbgLog += PlanLine(sim, trader, here, dest, good, qty);
    }
}

}  // namespace Korvane
