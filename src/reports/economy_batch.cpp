/*
 * Lets a number of computer traders trade for some game days and reports what they earned, by
 * distance, goods, route and tier. RunBatch first puts the world's markets aside through
 * FreshMarkets, then drives Batch in steps of a twentieth of a day. A step moves the markets and
 * then the bots, and a bot goes back and forth between a stay in port and a voyage. Depart records
 * what a voyage starts with, Arrive settles it and adds it to the tallies, and Report reads them
 * at the end.
 */
#include "reports/economy_batch.h"

#include "core/format.h"
#include "model/sea_regions.h"
#include "reports/route_study.h"
#include "reports/sandbox.h"
#include "reports/trial_traders.h"
#include "simulation/core/distance.h"
#include "simulation/core/needs.h"
#include "simulation/core/restock.h"
#include "simulation/core/upkeep.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/voyage_costs.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr int StepsPerDay = 20;
constexpr double StepDays = 1.0 / StepsPerDay;
constexpr int DaysBetweenBenchmarks = 90;
constexpr int StartGold = 8000;       // for every bot, whatever he was made with
constexpr double LongestDwell = 0.3;  // days, beyond the least
constexpr double LeastDwell = 0.12;
constexpr float KmPerUnit = 0.9f;
constexpr int TopRoutes = 6;
constexpr std::string_view StartingRegion = Region::Iberia;
// The tallies by distance are sized from this list, so DistanceBand must give an index below its
// length.
constexpr std::array BandLabels{"<1000 km", "1000-3000", "3000-7000", ">7000 km"};

struct BatchVoyage {
    const PortData* from = nullptr;
    VoyageChoice choice;
    double eta = 0;          // days still to sail
    double t0 = 0;           // the day of departure
    double taxes = 0;        // on his wealth since then, which is not the voyage's cost
    std::int64_t gold0 = 0;  // before he bought the cargo
};

struct BatchBot {
    CaptainPtr captain;
    double dwell = 0;  // days
    // Set while he is at sea. When it is empty he is in port and `dwell` counts down instead.
    std::optional<BatchVoyage> voyage;
};

struct Tally {
    int voyages = 0;
    double profit = 0;
    double days = 0;
};
using Tallies = OrderedMap<std::string, Tally>;

template <class Measure>
std::string Ranking(const Tallies& tallies, Measure measure, int most, std::string_view format) {
    std::vector<std::pair<std::string, Tally>> ranked(tallies.begin(), tallies.end());
    // Sorts from high to low, and ties keep the map's order, so equal entries do not swap places
    // between reports.
    std::ranges::stable_sort(ranked, std::greater(),
                             [measure](const auto& entry) { return entry.second.*measure; });
    // Min keeps resize from growing the list: an added blank entry would have no voyages to divide
    // by.
    ranked.resize(Min(Count(ranked), most));
    std::string text;
    for (const auto& [key, tally] : ranked) {
        text += Format(format, key, tally.voyages, tally.profit / tally.voyages);
    }
    return text;
}

class Batch {
public:
    // A bot's gain is counted from the gold that he starts the batch with, not from what he was
    // made with, so that the tiers' gains agree with the gold that the last line reports.
    Batch(WorldSim& sim, int botCount) : sim(sim) {
        for (int made = 0; made < botCount; ++made) {
            BatchBot& bot = bots.emplace_back(BatchBot{MakeTrialTrader(sim)});
            bot.captain->gold = bot.captain->startGold = StartGold;
            // The random first wait, below 0.3 days, spreads the first departures over several
            // steps.
            bot.dwell = sim.rnd.NextDouble() * LongestDwell;
        }
    }

    void Step(int step) {
        sim.batchDays = step * StepDays;
        RegressStocks(sim, RegrPerDay * StepDays);
        // Step 0 counts as a multiple, so restocking, needs and the benchmark also run at the very
        // start. The benchmark returns every 90 * 20 = 1800 steps.
        if (step % RoundToInt(RestockDays * StepsPerDay) == 0) RestockPulse(sim);
        if (step % StepsPerDay == 0) TickNeeds(sim);
        if (step % (DaysBetweenBenchmarks * StepsPerDay) == 0) {
            benchmarks +=
                Format("  [player benchmark, day {0}] {1}\n", step / StepsPerDay, Bench(sim));
        }
        for (BatchBot& bot : bots) {
            PayRunningCosts(bot);
            // Refers to whichever countdown is running. A dwell of 0.12 goes to 0.07, 0.02 and
            // -0.03, so he leaves on the third step. Arrive clears the voyage, so `wait` must not
            // be used after that call.
            double& wait = bot.voyage ? bot.voyage->eta : bot.dwell;
            wait -= StepDays;
            if (wait > 0) continue;
            if (bot.voyage) {
                Arrive(bot);
            } else {
                Depart(bot);
            }
        }
    }

    std::string Report(int days, double milliseconds) const {
        return Format(
                   "[ECONOMY] {0} bots, {1} game days, voyages {2}, unsold cargo {3}, computation "
                   "{4:0} ms\n",
                   bots.size(), days, all.voyages, unsold, milliseconds) +
               VoyageLines() + TierLine() + benchmarks + ClosingLines();
    }

private:
    void PayRunningCosts(BatchBot& bot) {
        Captain& captain = *bot.captain;
        // Only gold above the allowance is taxed. The tax is also noted on the voyage so that
        // Arrive can add it back, while wages stay a cost of the voyage.
        const double tax = Max(captain.gold - WealthAllowance, 0) * WealthTax * StepDays;
        if (bot.voyage) bot.voyage->taxes += tax;
        captain.gold = Max(captain.gold - RoundToInt(tax + WagePerDay(captain) * StepDays), 0);
    }

    void Depart(BatchBot& bot) {
        Captain& captain = *bot.captain;
        const auto choice = LoadForVoyage(sim, captain);
        if (!choice) {
            // With nothing worth sailing for, he tries again after 0.3 days.
            bot.dwell = LongestDwell;
            return;
        }
        // Announces the cargo at its destination; Arrive takes the same quantity off again, so the
        // two calls must stay matched.
        if (choice->good) AddInbound(sim, *choice->port, *choice->good, choice->qty);
        // Leaves the captain without a port while he sails, and uses the old one to find where he
        // starts from.
        const PortData& here = *Port(sim, std::exchange(captain.dockedPort, ""));
        // Adding the cargo's cost back gives the gold before buying: 5000 in hand and 3000 spent
        // make 8000. The cost is set to 0 in the same step.
        bot.voyage = {.from = &here,
                      .choice = *choice,
                      .eta = LegDays(captain, DockDist(here, *choice->port)),
                      .t0 = sim.batchDays,
                      .gold0 = std::exchange(captain.cargoCost, 0) + captain.gold};
    }

    void Arrive(BatchBot& bot) {
        Captain& captain = *bot.captain;
        // Takes the voyage out of the bot, which puts him in port, and keeps a copy that the names
        // below refer to.
        const BatchVoyage voyage = *std::exchange(bot.voyage, std::nullopt);
        const auto& [score, port, good, qty] = voyage.choice;
        const float km = DockDist(*voyage.from, *port) * KmPerUnit;
        captain.dockedPort = port->id;
        bot.dwell = sim.rnd.NextDouble() * LongestDwell + LeastDwell;
        if (good) AddInbound(sim, *port, *good, -qty);
        // Losses come before the sale, so lost cargo earns nothing, and dues come after it. All
        // three have to precede the tallies, which read the gold that is left.
        ApplyLoss(sim, captain, km);
        SellAll(sim, captain);
        PayDues(sim, captain, *port);
        unsold += captain.CargoUsed() > 0;

        // The pointers stay good because each map gains at most one entry here, and they are used
        // before the next arrival.
        std::vector<Tally*> tallies{&all, &bands[DistanceBand(km)],
                                    &goods[good ? good->id : "ballast"],
                                    &routes[voyage.from->id + ">" + port->id]};
        if (voyage.from->region == StartingRegion && port->region == StartingRegion) {
            tallies.push_back(&startingRegion);
        }
        for (Tally* tally : tallies) {
            ++tally->voyages;
            // If 8000 became 8600 after 12.7 in taxes, the profit is 12 + 600 = 612.
            tally->profit +=
                std::trunc(voyage.taxes) + static_cast<double>(captain.gold - voyage.gold0);
            // The least stay in port is counted with the sailing time, which also keeps the
            // divisor of the profit per day above zero.
            tally->days += sim.batchDays - voyage.t0 + LeastDwell;
        }
    }

    std::string VoyageLines() const {
        std::string text;
        for (int band = 0; band < Count(bands); ++band) {
            const Tally& tally = bands[band];
            // A band without voyages is left out, as its averages would divide by zero.
            if (tally.voyages == 0) continue;
            text += Format(
                "  {0,-10} voyages {1,5}  average profit/voyage {2,8:0}  profit per day {3,7:0}\n",
                BandLabels[band], tally.voyages, tally.profit / tally.voyages,
                tally.profit / tally.days);
        }
        if (startingRegion.voyages > 0) {
            text += Format("  starting region (Iberia-Iberia): voyages {0}, profit per day {1:0}\n",
                           startingRegion.voyages, startingRegion.profit / startingRegion.days);
        }
        return text + "  goods (voyages/avg. profit): " +
               Ranking(goods, &Tally::voyages, Count(goods), "{0} {1}/{2:0}; ") +
               "\n  top routes: " + Ranking(routes, &Tally::profit, TopRoutes, "{0} {1}v/{2:0}; ") +
               "\n";
    }

    std::string TierLine() const {
        std::array<std::int64_t, TraderTiers> counts{}, gains{};
        for (const BatchBot& bot : bots) {
            ++counts[LedT(*bot.captain)];
            gains[LedT(*bot.captain)] += bot.captain->gold - bot.captain->startGold;
        }
        std::string text = "  bot tiers (common / +rare / +unique): ";
        for (int tier = 0; tier < TraderTiers; ++tier) {
            // Max spares a tier without bots the division by zero. The average is in whole gold.
            text += Format("n={0} avg gold gain {1}; ", counts[tier],
                           gains[tier] / Max(counts[tier], 1));
        }
        return text + "\n";
    }

    std::string ClosingLines() const {
        std::int64_t gold = 0;
        for (const BatchBot& bot : bots) {
            gold += bot.captain->gold;
        }
        return Format(
            "  bots' fame for bringing goods by need: {0}, port fees {1}\n"
            "  lost cargo worth {2:0}\n"
            "  bots' gold: {3} per bot (start {4})\n",
            sim.ledgers.botFame, sim.ledgers.duesTotal, sim.shipping->stats.lossValue,
            gold / Max(Count(bots), 1), StartGold);
    }

    WorldSim& sim;
    std::vector<BatchBot> bots;

    Tally all;
    Tally startingRegion;
    std::array<Tally, BandLabels.size()> bands;
    Tallies goods;
    Tallies routes;
    int unsold = 0;  // arrivals after which cargo was left
    std::string benchmarks;
};

}  // namespace

// Moves the markets and the shipping notes out of the world and leaves empty ones. The list by
// port is the exception: it keeps one slot per port, holding null.
FreshMarkets::FreshMarkets(WorldSim& sim)
    : sim(sim),
      states(std::exchange(sim.states, {})),
      stateOfPort(std::exchange(sim.stateOfPort, std::vector<PortState*>(sim.ports.size()))),
      inbound(std::exchange(sim.shipping->inbound, {})),
      unreachable(std::exchange(sim.shipping->unreachable, {})),
      seaNo(std::exchange(sim.shipping->seaNo, {})) {
    sim.batchDays = 0;
}

// Puts everything back when the batch ends, even by an exception, and drops the batch's own
// markets. Random numbers drawn meanwhile stay drawn.
FreshMarkets::~FreshMarkets() {
    sim.states = std::move(states);
    sim.stateOfPort = std::move(stateOfPort);
    sim.shipping->inbound = std::move(inbound);
    sim.shipping->unreachable = std::move(unreachable);
    sim.shipping->seaNo = std::move(seaNo);
    sim.batchDays = -1;
}

std::string RunBatch(WorldSim& sim, int days, int botCount) {
    const Stopwatch computation;
    // Declared before the batch, so that the traders are made in the fresh markets and the old
    // ones return after the batch is gone.
    const FreshMarkets fresh(sim);
    Batch batch(sim, botCount);
    for (int step = 0; step < days * StepsPerDay; ++step) {
        batch.Step(step);
    }
    std::string report = batch.Report(days, computation.Milliseconds());
    // ClosingLines reads these totals, so they are cleared once the report is written, and the
    // next batch starts from zero.
    sim.ledgers.botFame = 0;
    sim.ledgers.duesTotal = 0;
    sim.shipping->stats.lossValue = 0;
    return report;
}

}  // namespace Korvane
