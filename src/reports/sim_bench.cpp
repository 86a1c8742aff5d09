/*
 * Builds a world of its own, times three things in it and gives the figures as text: a
 * regeneration step of the markets, ticks of a crowd of trading bots, and route searches with
 * nothing stored. They run in that order on one SpeedBench, so stocks, random draws and stored
 * routes carry over from one to the next. While the bots tick, the time of planning and of route
 * searches gathers in `costs`. The searches are then taken out of the tick's figure and reported
 * on a line of their own.
 */
#include "reports/sim_bench.h"

#include "core/format.h"
#include "navigation/chart.h"
#include "navigation/navigator.h"
#include "reports/sandbox.h"
#include "reports/trial_traders.h"
#include "simulation/core/distance.h"
#include "simulation/core/pace.h"
#include "simulation/core/upkeep.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/bot_tick.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"

#include <malloc.h>

namespace Korvane {
namespace {

constexpr int RegenerationRounds = 200;
constexpr int WarmUpTicks = 1200;  // of a second each
constexpr int MostTicks = 6000;
// Reading the clock at only some ticks keeps its cost out of short ones. A budget used up during
// tick 17 is noticed after tick 32.
constexpr int TicksBetweenLooks = 16;  // at the budget
constexpr int TicksPerSecondServed = 10;
constexpr int MostRoutes = 40;
constexpr int ColdSearches = 25;
constexpr int WarmUpPasses = 3;   // over the ports: the first makes their fresh states
constexpr int ShortestRoute = 2;  // points

// 0 for nothing to divide by.
double Per(double amount, double count) {
    return count > 0 ? amount / count : 0;
}

// What malloc has handed out and not yet got back. Large blocks that it maps separately are
// counted in another field and so are not seen here.
double AllocatedBytes() {
    return static_cast<double>(mallinfo2().uordblks);
}

class SpeedBench {
public:
    explicit SpeedBench(int seed) : world(seed) {
        sim.batchDays = 0;
        // Making the states now keeps that cost out of the timings, and RegressStocks walks only
        // the states that are already there.
        for (int pass = 0; pass < WarmUpPasses; ++pass) {
            for (const PortData& port : sim.ports) {
                State(sim, port);
            }
        }
    }

    // The figures are those of the built program that serves, so the header carries no factor
    // from a slower runtime to a server's speed.
    std::string Markets() {
        const Stopwatch time;
        for (int round = 0; round < RegenerationRounds; ++round) {
            // The share is small so that the rounds stay alike: after 200 of them a stock has
            // closed about 18% of its gap, since 0.999 to the power 200 is about 0.82.
            RegressStocks(sim, 0.001f);
        }
        return Format(
            "[SIMBENCH] ports {0}, CPU single thread\n  market regeneration step ({0} ports x {1} "
            "goods): {2:0} us (needs to run only ~1x per second of server time)\n",
            sim.ports.size(), Eco::GoodCount, time.Milliseconds() / RegenerationRounds * 1000);
    }

    std::string Traders(int count, double budgetSeconds) {
        const double bytesEach = MakeBots(count);
        const Stopwatch warmUp;
        // Steps of a whole second bring the bots quickly to a mixture of lying in port and
        // sailing. Twice the budget here and once below make up the limit of about three.
        for (int tick = 0; tick < WarmUpTicks && warmUp.Seconds() < 2 * budgetSeconds; ++tick) {
            BenchTick(1);
        }
        // Planning and arrivals of the warm-up must not enter the averages. The routes it found
        // stay in `benchRoutes`, so the measured part has fewer searches.
        costs = {};
        sim.shipping->stats.arrivals = 0;
        const Stopwatch time;
        int ticks = 0;
        // One tick at least is run, whatever the budget, so `ticks` can be divided by below.
        do {
            BenchTick(1.0f / TicksPerSecondServed);
            ++ticks;
        } while (ticks < MostTicks &&
                 (ticks % TicksBetweenLooks != 0 || time.Seconds() <= budgetSeconds));
        const double milliseconds = time.Milliseconds();
        // The bots that booked these cargoes are dropped when the next size is made, so their
        // bookings go too. The list keeps its length.
        sim.shipping->inbound.assign(sim.shipping->inbound.size(), {});
        return TickLine((milliseconds - costs.routeMs) / ticks) +
               PlanLine(ticks, milliseconds, bytesEach);
    }

    std::string ColdRoutes() {
        double total = 0;
        double longest = 0;
        int found = 0;
        for (int search = 0; search < ColdSearches; ++search) {
            const PortData& from = sim.rnd.Pick(sim.ports);
            const PortData& to = sim.rnd.Pick(sim.ports);
            if (&from == &to) continue;
            const Stopwatch time;
            // Search is called directly and not through RouteFor, so a route stored for the bots
            // cannot shorten the time.
            found += Search(from, to).has_value();
            total += time.Milliseconds();
            longest = Max(longest, time.Milliseconds());
        }
        return Format(
            "  cold pathfinding (Navigator.Route, random port pairs): avg {0:0.0} ms, max {1:0.0} "
            "ms ({2}/{3} found); the whole route table is ~{4} pairs\n",
            total / ColdSearches, longest, found, ColdSearches,
            sim.ports.size() * (sim.ports.size() - 1));
    }

private:
    // Gives the memory that each takes.
    double MakeBots(int count) {
        // The bots of the size before must be gone before the first reading, or the memory they
        // free would be taken off what the new ones use.
        bots.clear();
        const double before = AllocatedBytes();
        for (int made = 0; made < count; ++made) {
            Captain& bot = *bots.emplace_back(MakeTrialTrader(sim));
            // Different waits spread the first plans over about a minute, instead of all falling
            // in one tick.
            bot.dwell = sim.rnd.Range(1, 61);
        }
        return Per(AllocatedBytes() - before, count);
    }

    void BenchTick(float dt) {
        for (const CaptainPtr& bot : bots) {
            // Wages are reckoned in days and `dt` is in seconds. They are paid in port and at sea
            // alike.
            PayWages(sim, *bot, dt / DayLenSec);
            if (bot->state != CaptainState::Docked) {
                TickBot(sim, *bot, dt);
                continue;
            }
            bot->dwell -= dt;
            if (bot->dwell > 0) continue;
            const Stopwatch planning;
            BenchPlan(*bot);
            costs.planMs += planning.Milliseconds();
            ++costs.plans;
        }
    }

    void BenchPlan(Captain& bot) {
        SellAll(sim, bot);
        // Set before the choice, so a bot that finds no voyage waits this long and then tries
        // again.
        bot.dwell = IdleDwell;
        const auto choice = LoadForVoyage(sim, bot);
        if (!choice) return;
        const PortData& here = world.PortOf(bot.dockedPort);
        const PortData& destination = *choice->port;
        const Course* route = RouteFor(here, destination);
        if (!route) {
            // The bot stays in port and plans again after a second. What it bought for this voyage
            // goes through SellAll first.
            sim.shipping->unreachable.insert(PlainKey(here, destination));
            bot.dwell = 1;
            return;
        }
        if (choice->good) BookInbound(sim, bot, destination, *choice->good);
        // The distance, port and key are those of the chosen pair, even when RouteFor has lent the
        // course of another.
        bot.voyDist = DockDist(here, destination);
        bot.destPort = destination.id;
        bot.routeKey = PlainKey(here, destination);
        StartRoute(sim, bot, *route);
    }

    // Only the sailing is measured, so once there are routes enough any of them will do.
    const Course* RouteFor(const PortData& from, const PortData& to) {
        const std::string key = PlainKey(from, to);
        if (const Course* known = Find(benchRoutes, key)) return known;
        if (Count(benchRoutes) >= MostRoutes) {
            return &sim.rnd.Pick(benchRoutes.values_container()).second;
        }
        const Stopwatch time;
        const std::optional<Course> route = Search(from, to);
        costs.routeMs += time.Milliseconds();
        ++costs.routeMiss;
        // A failed search is counted as a miss but not stored, so the same pair would be searched
        // again.
        if (!route || Count(*route) < ShortestRoute) return nullptr;
        return &(benchRoutes[key] = sim.chart->finder.FromStart(from.Dock(), *route));
    }

    std::optional<Course> Search(const PortData& from, const PortData& to) const {
        return Navigator::Route(*sim.chart, from.Dock(), to.Dock()).route;
    }

    std::string TickLine(double tickMs) const {
        int ships = 0;
        int atSea = 0;
        for (const CaptainPtr& bot : bots) {
            ships += Count(bot->ships);
            atSea += bot->state == CaptainState::Sailing;
        }
        const int count = Count(bots);
        // A tick of 2 ms at ten a second takes 20 ms, which is 2% of a core. If 1000 bots were
        // ticked, a core would hold 1000 * 1000 / 20 = 50000 of them.
        const double msPerSecond = tickMs * TicksPerSecondServed;
        return Format(
            "  N={0,6} bots ({1} ships, {2}% at sea): tick {3:0.000} ms = {4:0.00} us/bot = "
            "{5:0.00} us/ship; at 10 Hz {6:0.0} ms CPU per second ({7:0.0}% of one core); bots per "
            "core at 10 Hz ~ {8:0}\n",
            count, ships, atSea * 100 / Max(count, 1), tickMs, Per(tickMs * 1000, count),
            Per(tickMs * 1000, ships), msPerSecond, msPerSecond / 10,
            Per(count * 1000.0, msPerSecond));
    }

    // The heap keeps no generations, so there are no quick collections to count.
    std::string PlanLine(int ticks, double milliseconds, double bytesEach) const {
        // 1000 bots over 600 ticks at ten a second make 1000 bot-minutes.
        const double botMinutes = Count(bots) * (ticks / 60.0 / TicksPerSecondServed);
        return Format(
            "           plans {0} (avg {1:0.000} ms each, in total {2:0} of {3:0} ms), route-cache "
            "misses {4} ({5:0.0} ms each), arrivals/bot/min {6:0.00}, memory {7:0} B/bot, measured "
            "{8} ticks in {9:0} ms\n",
            costs.plans, Per(costs.planMs, costs.plans), costs.planMs - costs.routeMs,
            milliseconds - costs.routeMs, costs.routeMiss, Per(costs.routeMs, costs.routeMiss),
            Per(static_cast<double>(sim.shipping->stats.arrivals), botMinutes), bytesEach, ticks,
            milliseconds);
    }

    Sandbox world;
    // Must stay below `world`, since members are initialised in the order they are declared.
    WorldSim& sim = world.sim;
    std::vector<CaptainPtr> bots;
    // Kept from one size to the next, so later sizes in a run have fewer misses than the first.
    OrderedMap<std::string, Course> benchRoutes;
    struct {
        double routeMs = 0;
        int routeMiss = 0;
        double planMs = 0;  // the searches included
        int plans = 0;
    } costs;
};

}  // namespace

std::string SimBench(const std::vector<int>& sizes, double budgetSecPerSize, int seed) {
    SpeedBench bench(seed);
    std::string text = bench.Markets();
    for (const int size : sizes) {
        text += bench.Traders(size, budgetSecPerSize);
    }
    return text + bench.ColdRoutes();
}

}  // namespace Korvane
