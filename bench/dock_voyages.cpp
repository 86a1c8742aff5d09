// What the docks give a captain, on the chart baked beside the program: whether every port is
// reached along the lanes, how many voyages a new captain's fleet may plan in each month, and the
// days and prices of a sample of routes; --harbours, --pairs and --route say more. The program
// reads the assets folder next to its own folder, so to compare two builds' docks, copy it into
// DIR/bin with a copy of each build's assets in DIR/assets (a copy, since a chart whose lanes do
// not fit rewrites them), and run both.
#include "core/format.h"
#include "core/log.h"
#include "map/coast_map.h"
#include "map/harbour/shore.h"
#include "map/terrain/biome.h"
#include "model/goods.h"
#include "navigation/chart.h"
#include "navigation/lane_routing.h"
#include "navigation/ports.h"
#include "navigation/sea_statistics.h"
#include "navigation/voyage_planner.h"
#include "reports/sandbox.h"
#include "simulation/core/lane_prices.h"
#include "simulation/shipping/trade_reach.h"
#include "simulation/shipping/voyage_estimate.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Korvane {
namespace {

// A new captain's fleet, manned as he is given it.
Captain MakeNewFleet() {
    Captain captain = TestCaptain("sample", {"carrack", "caravel", "caravel"});
    captain.ships[0]->crew = 60;
    captain.ships[1]->crew = 22;
    captain.ships[2]->crew = 22;
    return captain;
}

const Captain NewFleet = MakeNewFleet();
constexpr int SampleMonth = 11;  // November, the tests' held month
constexpr int Lot = 10;

struct Sample {
    const char* from;
    const char* to;
    const char* good;
};

// Ports whose docks moved little and much, in every sea, each with a good that the first sells.
constexpr Sample Samples[] = {
    {"lisboa", "ceuta", "cork"},
    {"lisboa", "sevilla", "cork"},
    {"lisboa", "funchal", "cork"},
    {"lisboa", "londres", "cork"},
    {"lisboa", "goa", "cork"},
    {"sevilla", "havana", "wine"},
    {"londres", "amberes", "linen"},
    {"londres", "leith", "linen"},
    {"dublin", "londres", "linen"},
    {"amsterdam", "danzig", "linen"},
    {"stockholm", "kalmar", "copper"},
    {"marsella", "genova", "grain"},
    {"venezia", "constantinopla", "glass"},
    {"constantinopla", "smyrna", "grain"},
    {"salonica", "alexandria", "grain"},
    {"ceuta", "tunis", "grain"},
    {"nombre_dios", "cartagena", "silver"},
    {"panama", "callao", "silver"},
    {"macau", "nagasaki", "silk"},
    {"guangzhou", "manila", "silk"},
};

// On three threads, as the machine is shared.
void OnThreads(int count, const std::function<void(int)>& work) {
    constexpr int Threads = 3;
    std::vector<std::jthread> threads;
    for (int first = 0; first < Threads; ++first) {
        threads.emplace_back([&, first] {
            for (int index = first; index < count; index += Threads)
                work(index);
        });
    }
}

VoyageTerms Terms(int month) {
    // As a player's voyage is planned: for the stores that the fleet can carry.
    return {.month = month,
            .profile = SeaRoutes::ProfileOf(NewFleet),
            .provisionDays = SupplyReach(NewFleet)};
}

// Every port from every other along the lanes, and every voyage of a new fleet between two ports
// in each month, as the lanes plan it.
void Reach(const Chart& chart) {
    const int count = chart.ports.Count();
    std::atomic<int> unreached = 0;
    OnThreads(count, [&](int from) {
        for (int to = 0; to < count; ++to) {
            if (!Lanes::Route(chart, chart.ports.At(from).Dock(), chart.ports.At(to).Dock())) {
                ++unreached;
            }
        }
    });
    std::printf("lane nodes %d; pairs of ports with no lane route %d of %d\n",
                chart.lanes.NodeCount(), unreached.load(), count * count);
    std::printf("stores for %.0f days; month  refused  risky  (of %d voyages between ports)\n",
                SupplyReach(NewFleet), count * (count - 1));
    for (int month = 1; month <= 12; ++month) {
        std::atomic<int> refused = 0;
        std::atomic<int> risky = 0;
        OnThreads(count, [&](int from) {
            for (int to = 0; to < count; ++to) {
                if (to == from) continue;
                const PlanOut plan = SeaRoutes::Advise(chart, from, to, Terms(month), 0, true);
                if (plan.refuse) {
                    ++refused;
                } else if (plan.risky) {
                    ++risky;
                }
            }
        });
        std::printf("%s  %7d  %5d\n", std::string(SeaRoutes::MonthName(month)).c_str(),
                    refused.load(), risky.load());
    }
}

void Routes(Sandbox& world) {
    const Chart& chart = *world.sim.chart;
    std::printf("\n%-30s %8s %6s %5s %7s %7s %9s  %s\n", "route", "km", "days", "calls", "buy",
                "sell", "estimate", "good");
    for (const Sample& sample : Samples) {
        const PortData& from = world.PortOf(sample.from);
        const PortData& to = world.PortOf(sample.to);
        const GoodDef& good = *Eco::Good(sample.good);
        const SeaRoutes::ChosenPlan chosen =
            SeaRoutes::PlanAny(chart, {from.Dock(), to.index, Terms(SampleMonth)});
        const auto& plan = chosen.plan;
        const float buy = TaxedBuyValue(world.sim, NewFleet, from, good);
        const float sell = TaxedSellValue(world.sim, NewFleet, to, good);
        const float estimate = Estimate(world.sim, from, to, good, Lot, &NewFleet);
        const std::string route = Format("{0} > {1}", from.name, to.name);
        if (!plan || plan->refuse) {
            std::printf("%-30s %8s %6s %5s %7.0f %7.0f %9.0f  %s  (%s)\n", route.c_str(), "-", "-",
                        "-", buy, sell, estimate, sample.good,
                        plan ? plan->message.c_str() : "no plan");
            continue;
        }
        std::printf("%-30s %8.0f %6.1f %5d %7.0f %7.0f %9.0f  %s  (%s)\n", route.c_str(), plan->km,
                    plan->days, plan->calls, buy, sell, estimate, sample.good, chosen.step.c_str());
    }
    std::printf("\nlane km of the sample:");
    for (const Sample& sample : Samples) {
        std::printf(" %.0f", LaneKm(world.sim, world.PortOf(sample.from), world.PortOf(sample.to)));
    }
    std::printf("\n");
}

// With --pairs: each month, every voyage between two ports that is refused, and why, or risky.
void Refusals(const Chart& chart) {
    const int count = chart.ports.Count();
    for (int month = 1; month <= 12; ++month) {
        std::vector<std::string> reasons(count * count);
        OnThreads(count, [&](int from) {
            for (int to = 0; to < count; ++to) {
                if (to == from) continue;
                const PlanOut plan = SeaRoutes::Advise(chart, from, to, Terms(month), 0, true);
                if (plan.refuse) {
                    reasons[from * count + to] = "refused " + plan.reason;
                } else if (plan.risky) {
                    reasons[from * count + to] = Format("risky {0:0.00}", plan.maxRatio);
                }
            }
        });
        for (int pair = 0; pair < count * count; ++pair) {
            if (reasons[pair].empty()) continue;
            std::printf("%d %s %s %s\n", month, chart.ports.At(pair / count).id.c_str(),
                        chart.ports.At(pair % count).id.c_str(), reasons[pair].c_str());
        }
    }
}

// With --route FROM TO: the advice for that voyage in each month.
void Advice(Sandbox& world, std::string_view from, std::string_view to) {
    const Chart& chart = *world.sim.chart;
    for (int month = 1; month <= 12; ++month) {
        const PlanOut plan = SeaRoutes::Advise(chart, world.PortOf(from).index,
                                               world.PortOf(to).index, Terms(month));
        std::printf(
            "%2d %s km %.0f days %.1f calls %d ratio %.2f refuse %d reason %s via %s: %s %s\n",
            month, plan.refuse ? "refused" : "planned", plan.km, plan.days, plan.calls,
            plan.maxRatio, plan.refuse, plan.reason.c_str(), plan.via.c_str(), plan.message.c_str(),
            plan.warning.c_str());
    }
}

// With --harbours: for every port, its approach marks and what the pilot and the towns find at
// its dock: the buoys (of 12) that stand on water in its zone, the rings drawn, whether the shore
// is found and the town stands at it, and the lanes in and out.
void Harbours(const Chart& chart) {
    using namespace HarborPilot;
    Biome::LoadSdf(CoastMap::Field());
    int totals[6] = {};
    std::printf("%-18s %5s %5s %6s %5s %6s %4s %4s %6s %6s %6s\n", "port", "buoys", "rings",
                "shore", "town", "apart", "in", "out", "dock", "coast", "water");
    for (const PortData& port : chart.ports.All()) {
        int buoys = 0;
        for (int i = 0; i < 12; ++i) {
            const Vec2 point =
                port.Dock() + Rotated(Vec2(0.97f * Ports::enterRadius, 0), 360.0f * i / 12);
            buoys +=
                !chart.grid.IsBlocked(point) && chart.reach.InZone(port, point, Ports::enterRadius);
        }
        const float apart = PortReach::DistUnits(port.Dock(), port.Town());
        const int rings = apart > 0.25f * Ports::enterRadius ? 2 : 1;
        const Shore shore = ShoreOf(port);
        const bool atShore = CityAtShore(port);
        const int in = Count(Lane(port, LaneSide::Inbound, LaneLen));
        // Out of port the pilot lays a shorter lane than the one in.
        const int out = Count(Lane(port, LaneSide::Outbound, Max(OutRun, 2 * LaneStep)));
        // How far the town stands from the coast, and from the nearest open point of the grid.
        float water = 999;
        for (int dy = -80; dy <= 80; ++dy) {
            for (int dx = -80; dx <= 80; ++dx) {
                const Vec2 point = port.Town() + Vec2(dx, dy);
                if (!chart.grid.IsBlocked(point)) water = Min(water, Length(Vec2(dx, dy)));
            }
        }
        std::printf("%-18s %5d %5d %6s %5s %6.1f %4d %4d %6.1f %6.1f %6.1f\n", port.id.c_str(),
                    buoys, rings, shore.ok ? "found" : "guess", atShore ? "shore" : "apart",
                    PortReach::DistUnits(port.Town(), shore.point), in, out, apart,
                    CoastMap::Inland(port.Town()), water);
        totals[0] += buoys;
        totals[1] += rings;
        totals[2] += shore.ok;
        totals[3] += atShore;
        totals[4] += in > 0;
        totals[5] += out > 0;
    }
    std::printf(
        "all: buoys %d, rings %d, shores found %d, towns at the shore %d, lanes in %d, "
        "out %d\n",
        totals[0], totals[1], totals[2], totals[3], totals[4], totals[5]);
    Biome::Unload();
}

}  // namespace
}  // namespace Korvane

int main(int argc, char** argv) {
    using namespace Korvane;
    Log::SetConsoleLevel(Log::Level::Warning);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Sandbox world;
    if (argc > 1 && std::string_view(argv[1]) == "--pairs") {
        Refusals(*world.sim.chart);
        return 0;
    }
    if (argc > 1 && std::string_view(argv[1]) == "--harbours") {
        Harbours(*world.sim.chart);
        return 0;
    }
    if (argc > 3 && std::string_view(argv[1]) == "--route") {
        Advice(world, argv[2], argv[3]);
        return 0;
    }
    Reach(*world.sim.chart);
    Routes(world);
}
