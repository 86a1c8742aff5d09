/*
 * Turns the counters of a world that has run into short lines of text and into totals; the world
 * is taken as const throughout. The money reports read a port's fund through FundOf or straight
 * from the port states, and add up amounts by name with Total. The report on needs puts the sale
 * figures of SaleDaysStat in front of its own. Labels and the arrays they describe are matched by
 * position alone, so their orders must agree.
 */
#include "reports/fund_reports.h"

#include "core/format.h"
#include "core/text.h"
#include "simulation/core/supply_traders.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane {
namespace {

// A fund below this counts as dry in RegionFunds; one of exactly 1000 does not.
constexpr double DryFund = 1000;
constexpr int RegionNameLength = 8;
constexpr std::array SaleLabels{"<5", "5-10", "10-20", "20-40", "40-80", ">80"};
// By TickSection.
constexpr std::array SectionNames{"markets", "pre-vis", "visTick", "bots",    "titles", "marks",
                                  "needs",   "restock", "crown",   "pirNavy", "zones"};

// A port may have no state; its fund then counts as 0, so RegionFunds finds it dry.
double FundOf(const WorldSim& sim, const PortData& port) {
    const PortState* state = sim.stateOfPort[port.index];
    return state ? state->devFund : 0;
}

double Total(const OrderedMap<std::string, double>& amounts) {
    double total = 0;
    for (const auto& [nation, amount] : amounts) {
        total += amount;
    }
    return total;
}

// The share of the need that was met: 30 done of 40 asked gives "75% (30/40)". Where nothing was
// asked, a dash avoids a division by 0. NeedCover labels class 0 as capital, 1 as own and 2 as
// other.
std::string FillText(const Ledgers& ledgers, int portClass) {
    const double asked = ledgers.NeedAsked[portClass];
    const double done = ledgers.NeedDone[portClass];
    return asked > 0 ? Format("{0:0}% ({1:0}/{2:0})", done * 100 / asked, done, asked) : "-";
}

}  // namespace

std::string SaleDaysStat(const WorldSim& sim) {
    std::string text =
        Format("provPaid {0} saleDays(units/avgPrice) ", sim.shipping->stats.ProvPaid);
    for (int bucket = 0; bucket < Count(SaleLabels); ++bucket) {
        const std::int64_t units = sim.ledgers.SaleUnits[bucket];
        // The second figure is the mean price, money over units; a bucket without sales prints 0
        // instead of dividing by 0.
        text += Format("{0}={1}/{2} ", SaleLabels[bucket], units,
                       units >= 1 ? sim.ledgers.SaleMoney[bucket] / units : 0);
    }
    return text;
}

std::string NeedCover(const WorldSim& sim) {
    const Ledgers& ledgers = sim.ledgers;
    const auto supplyBots = std::ranges::count_if(
        sim.Captains, [](const CaptainPtr& captain) { return IsSupply(*captain); });
    return SaleDaysStat(sim) + "; " +
           Format(
               "fulfil calls {0} noNeed {1} noFrom {2} noPort {3}; supplyBots {4}; needSales {5} "
               "noOrigin {6}; needFilled capital {7} own {8} other {9}; supplyDeliv capital {10:0} "
               "own {11:0} other {12:0}",
               ledgers.FfCalls, ledgers.FfNoNeed, ledgers.FfNoFrom, ledgers.FfNoPort, supplyBots,
               ledgers.NeedSalesAny, ledgers.NeedSalesNoOrigin, FillText(ledgers, 0),
               FillText(ledgers, 1), FillText(ledgers, 2), ledgers.SupplyDeliv[0],
               ledgers.SupplyDeliv[1], ledgers.SupplyDeliv[2]);
}

std::string CapitalTraffic(const WorldSim& sim) {
    return Join(OwnedCapitals(sim), " ", [&sim](const PortData* port) {
        const PortTraffic traffic = ValueOr(sim.shipping->stats.traffic, port->index);
        return Format("{0}={1}/{2}/ref{3}to{4}from", port->id, traffic.ArrPort, traffic.CandPort,
                      traffic.RefPort, traffic.RefFrom);
    });
}

std::string RegionFunds(const WorldSim& sim) {
    struct Funds {
        double sum = 0;
        int ports = 0;
        int dry = 0;
    };
    OrderedMap<std::string, Funds> regions;
    for (const PortData& port : sim.ports) {
        // The first port of a region makes its entry, which starts from zeros. Ports without a
        // region gather under "?".
        Funds& funds = regions[port.region.empty() ? "?" : port.region];
        funds.sum += FundOf(sim, port);
        ++funds.ports;
        funds.dry += FundOf(sim, port) < DryFund;
    }
    return Join(regions, " ", [](const auto& region) {
        const auto& [name, funds] = region;
        // Spaces go before the cut, so that all eight places hold letters of the name. Funds of
        // 400 and 2600 in "New Spain" print as "NewSpain=3000/2p/1dry".
        return Format("{0}={1:0}/{2}p/{3}dry", Left(Replace(name, " ", ""), RegionNameLength),
                      funds.sum, funds.ports, funds.dry);
    });
}

std::string CapitalFunds(const WorldSim& sim, bool major) {
    // The comparison with `major` turns the ownership test round, so the calls with true and with
    // false together cover each capital once.
    const PortList capitals = PortsWhere(
        sim, [major](const PortData& port) { return IsCapital(port) && IsOwnPort(port) != major; });
    return Join(capitals, " ", [&sim](const PortData* port) {
        return Format("{0}={1:0}/{2:0}", port->id, FundOf(sim, *port),
                      Total(ValueOr(sim.inflation.accounts, port->id).infl));
    });
}

double PortFundTotal(const WorldSim& sim) {
    double total = 0;
    // Walks the states and not the ports, so a port without a state adds nothing, which agrees
    // with the 0 of FundOf.
    for (const PortState& state : sim.states) {
        total += state.devFund;
    }
    return total;
}

double NationTreasuryTotal(const WorldSim& sim) {
    return Total(sim.NationTreasury);
}

std::string SecText(const WorldSim& sim) {
    const TickTimings& timings = sim.timings;
    std::string text = Format("slowestBot {0:0}ms [{1}] 2nd {2:0}ms bots>5ms {3} | sec",
                              timings.bmMax, timings.bmInfo, timings.bmMax2, timings.bmCount);
    // The number of names sets how many sections are printed: a new TickSection shows up only once
    // it has its name at the same place in SectionNames.
    for (int section = 0; section < Count(SectionNames); ++section) {
        text += Format(" {0} {1:0}", SectionNames[section], timings.SecMs[TickSection(section)]);
    }
    return text;
}

}  // namespace Korvane
