#include "ui/game/port/leaving.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/scope.h"
#include "navigation/ports.h"
#include "navigation/remote_link.h"
#include "navigation/seat.h"
#include "online/remote.h"
#include "port_rig.h"
#include "simulation/core/world_sim.h"
#include "support/held_workers.h"
#include "ui/game/dialogs.h"
#include "ui/game/resets.h"
#include "ui/game/sea/projection.h"
#include "ui/game/sea_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Korvane::GameUI {
namespace {

constexpr int ShortOfStores = 1;    // too little for a voyage of a few days
constexpr int AmpleStores = 16000;  // all that the hold can take

// The rig has no sign-in scene: signed out, the game offers to make a new captain.
constexpr std::string_view SignedOut = "Captain's name";

std::string InDublin(int stores) {
    return Format(R"({{"port": "dublin", "knowsAllPorts": true, "captain": {{"prov": {0}}}}})",
                  stores);
}

std::string OffLisbon(int stores) {
    return Format(R"({{"atSea": [38.3, -9.7], "heading": 0, "knowsAllPorts": true,
                       "captain": {{"prov": {0}}}}})",
                  stores);
}

// The ports that courses are sent for, as the game hands them to the link.
class Courses {
public:
    Courses() : send(MySeat().remote.send) {
        MySeat().remote.send = [this](const HelmOrder& order) {
            if (order.kind == HelmOrder::Kind::Sail) ports.push_back(order.portId);
            send(order);
        };
    }
    ~Courses() { MySeat().remote.send = send; }

    bool SentFor(std::string_view port) const { return std::ranges::count(ports, port) > 0; }

private:
    std::function<void(const HelmOrder&)> send;
    std::vector<std::string> ports;
};

// What the weighing would do, had it not been given up: send the course, ask about the stores,
// and close the port's windows as it casts off.
void ExpectTheWeighingGivenUp(SignedInRig& rig, const Courses& courses,
                              std::string_view stillShown) {
    rig.Play("sleep 0.5");
    EXPECT_FALSE(courses.SentFor("sevilla"));
    EXPECT_FALSE(rig.Shows("Short of stores"));
    if (!stillShown.empty()) {
        EXPECT_TRUE(rig.Shows(stillShown)) << stillShown;
    }
    // Nor may a question that was wrongly asked stand in the next case's way.
    ClearDialogs();
}

// Seville is weighed at the pier of Dublin while the route workers are held, and the captain goes
// elsewhere before the weighing is done.
TEST(Weighing, EndsWhenHeLeavesThePierOrGivesAnotherOrder) {
    struct Way {
        std::string_view way;
        int stores;
        bool storm;  // reported after the weighing began
        std::string steps;
        std::string_view stillShown;
    };
    // From the list of ports, the window's back button goes to the regions, then to the pier's
    // first page, then out of the pier.
    const std::string back = "tap-at 58 54\n";
    // He is warned of a storm when he sets sail by hand, so that the fleet still lies at the pier
    // when the plan comes.
    const Way ways[] = {
        {"goes to the market", AmpleStores, false, back + back + back + "tap Market\nwait Market ·",
         "Market ·"},
        {"goes back to the city", ShortOfStores, false, back + back + back + "wait Back to Ship",
         "Back to Ship"},
        {"sets sail by hand, and stays for the storm", AmpleStores, true,
         back + back + "tap Set sail\nwait Sail anyway\ntap Stay", "Set sail"},
        {"chooses Corunna, and stays for the storm", ShortOfStores, true,
         "tap Corunna\nwait Sail anyway\ntap Stay", "Corunna"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.way);
        PortRig port(InDublin(way.stores));
        HeldWorkers held;
        const ScopedValue workers(MySeat().autopilot.pool, &held.pool);
        const Courses courses;
        ASSERT_TRUE(
            port.Play("tap Pier\ntap Choose destination\ntap Iberia\ntap Seville\n"
                      "wait Weighing the voyage to Seville..."));
        std::optional<ServersStormWatch> watch;
        if (way.storm) {
            watch.emplace();
            WarnOfAStorm("dublin");
        }
        ASSERT_TRUE(port.Play(way.steps));
        held.Release();
        ExpectTheWeighingGivenUp(port, courses, way.stillShown);
    }
}

// At sea the voyage is weighed as the intelligence page's "Sail" asks, and another order is given
// before it is done.
TEST(Weighing, EndsWithAnotherOrderAtSea) {
    struct Way {
        std::string_view way;
        int stores;
        bool underWay;  // for Corunna, before the weighing began
        std::function<void()> leave;
        std::string steps;  // that follow
    };
    const Way ways[] = {
        {"sails for Corunna from its card", AmpleStores, false,
         [] { info = Port(Sim(), "coruna"); },
         "tap Autopilot: sail to port\nwait Plotting a course..."},
        {"picks Corunna from the autopilot's list", ShortOfStores, false,
         [] { panel = Panel::ApRegions; }, "tap Iberia\ntap Corunna\nwait Plotting a course..."},
        {"plots a course to a point of the sea", AmpleStores, false,
         [] {
             PlotCourse(WorldOfLatLon({37.5f, -10.5f}));
         },
         "wait Plotting course..."},
        {"stops the autopilot", ShortOfStores, true, {}, "tap Stop"},
        {"signs out", ShortOfStores, false, ExitNow, "wait " + std::string(SignedOut)},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.way);
        AtSeaRig sea(OffLisbon(way.stores));
        if (way.underWay) {
            Ports::Sail(MySeat(), *Port(Sim(), "coruna"));
            ASSERT_TRUE(sea.Play("wait → Corunna"));
        }
        HeldWorkers held;
        const ScopedValue workers(MySeat().autopilot.pool, &held.pool);
        const Courses courses;
        IntelSail("sevilla");
        ASSERT_TRUE(sea.Play("wait Weighing the voyage to Seville..."));
        if (way.leave) way.leave();
        ASSERT_TRUE(sea.Play(way.steps));
        held.Release();
        ExpectTheWeighingGivenUp(sea, courses, "");
    }
}

}  // namespace
}  // namespace Korvane::GameUI
