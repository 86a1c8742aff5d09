/*
 * Tests a fleet's dealings with ports: leaving, sailing, being let in or turned away, and
 * following a server's orders. Most cases give an order on a Player's seat, step time with Run so
 * that Navigate can pick up the finished plan and move the fleet, then look at the seat and at the
 * recorded toasts, hooks and sent orders. The chart is shared between seats, while what a captain
 * knows and which ports are open to him belong to his own seat. An order has no effect on the
 * sails until a frame has run after it.
 */
#include "navigation/ports.h"

#include "core/scope.h"
#include "model/captain.h"
#include "model/game_clock.h"
#include "model/provisions.h"
#include "model/ship.h"
#include "navigation/pier_plan.h"
#include "navigation/port_voyage.h"
#include "navigation/seat.h"
#include "navigation/small_sea.h"
#include "support/held_workers.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace Korvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Kind = HelmOrder::Kind;

// The headland at columns 30 to 32 stands between home and bay up to row 30, so a voyage between
// them must round its tip, close by cape. North lies straight up from home with open water all the
// way.
SmallSea Coast() {
    return SmallSea()
        .Fill({30, 0}, {32, 30})
        .Port("home", 20, 5)
        .Port("cape", 31, 36)
        .Port("bay", 45, 5, "french")
        .Port("north", 20, 70)
        .Port("far", 200, 150);
}

// A seat with a ship, and a record of all that it is told.
struct Player {
    explicit Player(const ChartPtr& chart) : seat(chart, clock, std::make_shared<Captain>()) {
        // Game time runs on the manual clock, so it moves on when Run advances it and stands still
        // between calls.
        clock.real = &realTime;
        seat.captain->ships.push_back(std::make_shared<Ship>(Ship{.cls = "carrack"}));
        // Keeps planning off the shared worker threads, so that results come at a known moment.
        // The autopilot still takes up a finished plan in Navigate, which is why tests run a frame
        // or two after giving an order.
        seat.autopilot.pool = &TaskPool::Inline();
        seat.notices.toast = [this](std::string_view text) { toasts.emplace_back(text); };
        seat.remote.send = [this](const HelmOrder& order) { sent.push_back(order.kind); };
        // Done before the portEntered hook is set, so the starting port does not appear in
        // entered.
        Ports::Enter(seat, Port("home"));
        seat.hooks.portEntered = [this](const PortData& port) { entered.push_back(port.id); };
        seat.hooks.voyageMade = [this](float units) { sailed += units; };
        seat.hooks.explorationFame = [this](int gain, const std::string&) { fame += gain; };
    }

    const PortData& Port(std::string_view id) const { return *seat.chart->ports.Find(id); }

    void Run(float seconds) {
        constexpr float Frame = 0.05f;
        // Rounding keeps the frame count right where the float division falls just short of a
        // whole number; 0.1 seconds gives 2 frames. The clock moves before Navigate, so both see
        // the same frame.
        for (int frame = 0; frame < RoundToInt(seconds / Frame); ++frame) {
            realTime.Advance(Frame);
            Navigate(seat, Frame);
        }
    }

    void OffendTheFrench() {
        seat.reputation.Penalize(*seat.captain, "french", 20, clock);
        // The lost reputation shows in the seat's view of its ports once access is worked out
        // again.
        Ports::RefreshAccess(seat);
    }

    // The order matters: the seat's constructor is handed the clock, which must exist by then. The
    // callbacks hold this, so a Player must not be copied or moved once it is built.
    ManualClock realTime;
    GameClock clock;
    Seat seat;
    std::vector<std::string> toasts;
    std::vector<std::string> entered;
    std::vector<Kind> sent;
    float sailed = 0;
    int fame = 0;
};

class PortsTest : public testing::Test {
protected:
    static const ChartPtr& SharedChart() {
        // Built once, lanes included, and used by the whole fixture. Each test has its own Player,
        // so nothing a captain learns or loses carries over to the next test.
        static const ChartPtr chart = Coast().BuildWithLanes();
        return chart;
    }

    Player player{SharedChart()};
    Seat& seat = player.seat;
    const PortData& home = player.Port("home");
    const PortData& bay = player.Port("bay");
};

TEST(PortRegistry, ReadsTheListWithItsDefaults) {
    const auto ports = PortRegistry::Parse(
        R"({"ports":[{"id":"a","type":"hamlet","extra":1},{"id":"b","type":"capital","dockX":7.5}]})");

    ASSERT_EQ(ports.Count(), 2);
    // An unknown type falls back to City and an unknown key is ignored. A negative exit heading
    // means that the list gave none.
    EXPECT_EQ(ports.At(0).type, PortType::City);
    EXPECT_LT(ports.At(0).exitHeading, 0);
    EXPECT_EQ(ports.Find("b")->index, 1);
    EXPECT_EQ(ports.Find("b")->type, PortType::Capital);
    EXPECT_EQ(ports.Find("c"), nullptr);
    // Empty text, a wrong outer shape, a missing list and an id that is not text all give an empty
    // registry, not an exception.
    for (const char* text : {"", "[1]", "{}", R"({"ports":[{"id":5}]})"}) {
        EXPECT_EQ(PortRegistry::Parse(text).Count(), 0) << text;
    }
}

TEST(PortReach, ZoneStopsAtAHeadlandAndTheExitFacesOpenWater) {
    const auto chart = SmallSea()
                           .Fill({100, 0}, {100, 60})
                           .Port("sheltered", 102, 20)
                           .Port("inland", -10, 20)
                           .Port("corner", 1, 1)
                           .Build();
    const auto inZone = [&](int port, int column, int row) {
        return chart->reach.InZone(chart->ports.At(port), SmallSea::At(column, row), 60);
    };

    // The dock is at column 102, so a radius of 60 takes in 5 columns and leaves out 7. Column 98
    // is just 4 away, yet it is out because the headland at column 100 lies between.
    EXPECT_TRUE(inZone(0, 107, 20));
    EXPECT_FALSE(inZone(0, 109, 20));
    EXPECT_TRUE(inZone(0, 100, 20)) << "drawn on the coast";
    EXPECT_FALSE(inZone(0, 98, 20)) << "behind the headland";
    // A port with no sea at its dock has no zone to measure, which -1 reports. InZone still
    // answers for it, and a point 5 columns away counts as near.
    EXPECT_EQ(chart->reach.ZoneCells(chart->ports.At(1), 60), -1);
    EXPECT_TRUE(inZone(1, -5, 20));
    // Land lies to the left of and below the first column and row, so the way out of the corner
    // must point between the two open sides.
    EXPECT_THAT(chart->reach.ExitHeading(chart->ports.At(2)),
                testing::AllOf(testing::Gt(0), testing::Lt(90)));
}

TEST_F(PortsTest, TwoSeatsSailDockAndDiscoverEachOnItsOwn) {
    Player other(SharedChart());
    const PortData& north = player.Port("north");
    seat.autopilot.pool = other.seat.autopilot.pool = &TaskPool::Shared();
    Ports::Sail(seat, bay);
    Ports::Sail(other.seat, north);
    // Both plans are finished before the first frame, so the thread timing cannot change how far
    // the fleets get in the 300 seconds.
    TaskPool::Shared().WaitIdle();
    for (int second = 0; second < 300; ++second) {
        player.Run(1);
        other.Run(1);
    }

    EXPECT_EQ(seat.Current, &bay);
    EXPECT_EQ(seat.fleet.Position(), bay.Dock());
    EXPECT_THAT(player.entered, ElementsAre("bay"));
    // The voyage is credited with the straight distance between the docks, 25 columns or 250
    // units, and not with the longer way round the headland.
    EXPECT_FLOAT_EQ(player.sailed, 250);
    EXPECT_THAT(player.toasts, Contains("Port found: Cape"));
    EXPECT_EQ(player.fame, 30);
    // The chart is common to both seats, but a port found by one stays unknown to the other.
    EXPECT_FALSE(seat.View(north).known);

    EXPECT_EQ(other.seat.Current, &north);
    EXPECT_THAT(other.entered, ElementsAre("north"));
    EXPECT_FALSE(other.seat.View(bay).known);
}

TEST(Ports, SailsByAPlainCourseWhileTheLanesAreNotReady) {
    Player player(Coast().Build());
    Ports::Sail(player.seat, player.Port("north"));
    player.Run(300);

    // Home and north are 65 rows apart, which makes the 650 km told here.
    EXPECT_THAT(player.toasts, Contains("North: 650 km, en route ~0.9 min of game time."));
    EXPECT_THAT(player.entered, ElementsAre("north"));
}

TEST_F(PortsTest, LeavingRunsOutAndAnchorsUnlessTheHelmIsTaken) {
    Ports::Leave(seat);
    player.Run(10);
    EXPECT_THAT(player.toasts, ElementsAre("Anchor dropped: choose a course."));
    // The run out ends by itself about 15 units from the dock, with the anchor down.
    EXPECT_NEAR(Ports::Dist(seat, home), 15, 2);

    Ports::Sail(seat, home);
    EXPECT_EQ(seat.Current, &home) << "from its own waters, at once";
    Ports::Leave(seat);
    // Setting the sails during the run out ends it, so the later anchoring must not undo the
    // captain's choice.
    seat.fleet.SetMode(3);
    player.Run(5);
    EXPECT_EQ(seat.fleet.Mode(), 3);
}

TEST_F(PortsTest, AVoyageFromPortSetsFullSailAndOneFromSeaKeepsTheCaptainsSail) {
    Ports::Sail(seat, bay);
    player.Run(1);
    ASSERT_TRUE(seat.fleet.Auto());
    EXPECT_EQ(seat.fleet.ShownMode(), Fleet::FullSail) << "not the sail of the run out";

    // Taking the sails by hand at sea makes this the captain's own setting, which the next voyage
    // has to keep.
    seat.fleet.SetMode(1);
    Ports::Sail(seat, player.Port("north"));
    player.Run(1);
    ASSERT_TRUE(seat.fleet.Auto());
    EXPECT_EQ(seat.fleet.ShownMode(), 1);
}

TEST_F(PortsTest, ACaptainHearsWhenTheStoresAboardRunOutBeforeTheLegEnds) {
    const PortData& far = player.Port("far");
    // The port called far is 180 columns and 145 rows away. One unit of supplies cannot last the
    // leg, while 400 can, so just the first pass should warn.
    for (const float aboard : {1.0f, 400.0f}) {
        SetSupplies(*seat.captain, aboard);
        Ports::Sail(seat, far);
        player.Run(1);
        ASSERT_TRUE(seat.fleet.Auto());
        const bool warned =
            player.toasts.back().find("provisions last ~1: stock up") != std::string::npos;
        EXPECT_EQ(warned, aboard < 10) << player.toasts.back();
        // Back to port, so that the second pass also starts from a dock.
        Ports::Enter(seat, home);
    }
}

TEST_F(PortsTest, TheStoresShortfallIsToldInPortBeforeCastingOff) {
    const PortData& far = player.Port("far");
    ASSERT_EQ(seat.Current, &home);
    for (const float aboard : {1.0f, 400.0f}) {
        SetSupplies(*seat.captain, aboard);
        PierPlanner planner;
        planner.Plan(seat, far);
        // No frame is run here: the planner hands over its result by itself, without Navigate, and
        // the fleet stays where it is.
        const std::optional<PierPlan> made = planner.Take();
        ASSERT_TRUE(made && made->plan);
        EXPECT_EQ(made->dock, &home);
        const std::string told = StoresShortfall(seat, *made->plan);
        EXPECT_EQ(told.find("provisions last ~1: stock up") != std::string::npos, aboard < 10)
            << told;
        EXPECT_EQ(seat.Current, &home) << "still in port, where stores are sold";
        EXPECT_FALSE(seat.fleet.Auto());
    }
}

// A captain who changes his mind while the first plan is still being made has the last port that
// he chose planned, once the search under way has ended; and one who gives it up has none.
TEST_F(PortsTest, OnlyTheLastVoyageAskedForAtThePierIsPlanned) {
    for (const bool givenUp : {false, true}) {
        // Holds back the search for far, so the two later choices arrive while it is still
        // waiting.
        HeldWorkers workers;
        seat.autopilot.pool = &workers.pool;
        PierPlanner planner;
        for (const char* port : {"far", "north", "cape"}) {
            planner.Plan(seat, player.Port(port));
        }
        if (givenUp) planner.Drop();
        // Dropping clears the busy state at once, even though the held search has yet to run.
        EXPECT_EQ(planner.Busy(), !givenUp);
        EXPECT_FALSE(planner.Take()) << "the search has not run";
        workers.Release();
        // The search for far has been overtaken and its result must not leak out. The wait that
        // follows is for the search for cape, the last port chosen.
        EXPECT_FALSE(planner.Take()) << "the first search is thrown away";
        workers.pool.WaitIdle();
        const std::optional<PierPlan> made = planner.Take();
        EXPECT_EQ(made.has_value(), !givenUp);
        if (made) {
            EXPECT_EQ(made->port->id, "cape");
            ASSERT_TRUE(made->plan);
            EXPECT_LT(Distance(made->plan->route.back(), player.Port("cape").Dock()),
                      Ports::enterRadius);
        }
        EXPECT_FALSE(planner.Busy());
        EXPECT_FALSE(planner.Take());
    }
}

TEST_F(PortsTest, WithTheReentryLockAFleetMustFirstStandClearOfThePortItLeft) {
    // The lock is a global setting; the scoped value puts it back at the end, so other tests do
    // not inherit it.
    const ScopedValue locked(Ports::ReenterLock, true);
    Ports::Leave(seat);
    EXPECT_FALSE(Ports::CanEnter(seat, home));
    Ports::Sail(seat, home);
    EXPECT_EQ(player.toasts.back(), "First sail away from the port.");
    EXPECT_EQ(seat.Current, nullptr);

    seat.autopilot.GoTo(SmallSea::At(20, 10));  // still in the approach zone
    player.Run(20);
    // Five rows from the dock is past 0.6 of the entry radius. That is clear enough to be let in
    // again, although the fleet has not left the approach zone.
    EXPECT_GT(Ports::Dist(seat, home), 0.6f * Ports::enterRadius);
    EXPECT_TRUE(Ports::CanEnter(seat, home));
    Ports::Sail(seat, home);
    EXPECT_EQ(seat.Current, &home);
}

TEST_F(PortsTest, RunOutStartsWhereThePilotLetsGo) {
    std::function<void(bool)> pilotDone;
    // Returning true means the pilot has taken the fleet. The run out then waits for the callback,
    // so leaveFrom stays unset until pilotDone is called.
    seat.hooks.pilotOut = [&](const PortData&, std::function<void(bool)> after) {
        pilotDone = std::move(after);
        return true;
    };
    Ports::Leave(seat);
    EXPECT_FALSE(seat.leaveFrom);

    seat.fleet.PilotPose(SmallSea::At(20, 9), 0, 0.5f);
    pilotDone(true);
    player.Run(10);
    // The pilot lets go 4 rows, or 40 units, from the dock, and the usual run out of 15 starts
    // there: 40 + 15 = 55.
    EXPECT_NEAR(Ports::Dist(seat, home), 55, 2);
}

TEST_F(PortsTest, ClosedPortTurnsAwayOnlyTheCaptainItIsClosedTo) {
    player.OffendTheFrench();
    EXPECT_TRUE(Player(SharedChart()).seat.View(bay).open);
    Ports::Sail(seat, bay);
    // Refused before casting off, so the fleet is still at home.
    EXPECT_EQ(seat.Current, &home);

    seat.servesClient = true;  // who has asked the player whether to go anyway
    Ports::Sail(seat, bay);
    player.Run(300);
    // The voyage is allowed, but entry is not: the fleet ends in the port's waters with no
    // destination left, and so it will not keep trying.
    EXPECT_TRUE(Ports::InZone(seat, bay));
    EXPECT_EQ(seat.Current, nullptr);
    EXPECT_EQ(seat.Dest, nullptr);
    EXPECT_EQ(player.toasts.back(), "Bay: the port is closed. " + seat.View(bay).closedReason);
}

TEST_F(PortsTest, OutlawIsRefusedOnArrivalAndOnAskingAgain) {
    const PortData& north = player.Port("north");
    seat.captain->outlawUntil = 5;
    Ports::Sail(seat, north);
    player.Run(300);
    Ports::Sail(seat, north);

    // One refusal comes on arrival and one from asking again on the spot. More than two would mean
    // that it is repeated from frame to frame.
    EXPECT_EQ(std::ranges::count(player.toasts,
                                 "You are marked as a pirate: the port of North is closed to you."),
              2);
    EXPECT_FALSE(Ports::CanEnter(seat, north));
    EXPECT_THAT(player.entered, IsEmpty());
}

TEST_F(PortsTest, OnlineOnlyTheMirrorMovesTheFleet) {
    seat.remote.On = true;
    Ports::Sail(seat, home);
    Ports::Sail(seat, bay);
    Ports::Leave(seat);
    Ports::Enter(seat, bay);
    seat.autopilot.GoTo(SmallSea::At(50, 50));
    // Asking for the port one is already in is answered locally and sends nothing. The rest go out
    // as orders and leave the fleet in place.
    EXPECT_THAT(player.toasts, ElementsAre("You are already in Home.", "Plotting a course..."));
    EXPECT_EQ(seat.Current, &home);

    // Marks what follows as the server's own moves, which are carried out here and not sent back
    // as new orders.
    seat.remote.Applying = true;
    Ports::Leave(seat);
    Ports::Enter(seat, bay);
    EXPECT_EQ(seat.Current, &bay);
    // Sailing to bay, leaving, entering and GoTo give these four in turn. The second Sail stands
    // for Enter, which online goes out as a request to sail there.
    EXPECT_THAT(player.sent, ElementsAre(Kind::Sail, Kind::Leave, Kind::Sail, Kind::GoTo));
    EXPECT_THAT(player.entered, IsEmpty()) << "the server has charged the dues";
}

TEST_F(PortsTest, OnlineThePlayerIsAskedBeforeSailingToAClosedPort) {
    Question question;
    seat.notices.ask = [&](Question asked) { question = std::move(asked); };
    seat.remote.On = true;
    seat.View(bay) = {.open = false, .closedReason = "Plague."};
    Ports::Sail(seat, bay);
    EXPECT_EQ(question.body, "Bay is closed to you: Plague.\nSail there anyway?");
    // Nothing may reach the server until the player has accepted.
    EXPECT_THAT(player.sent, IsEmpty());

    question.onAccept();
    EXPECT_THAT(player.sent, ElementsAre(Kind::Sail));
    EXPECT_THAT(player.toasts, ElementsAre(HasSubstr("but the port will not let you in.")));
}

TEST_F(PortsTest, ServerFlagsOverrideOwnersAndVisitedPortsAreFoundInSilence) {
    seat.remote.On = true;
    seat.remote.PortFlags = {{"bay", ""}, {"far", "english"}};
    // The flag of bay is now empty and far is english, so french is gone from the list and the
    // remaining ports keep their spanish default.
    EXPECT_THAT(Ports::Nations(seat), ElementsAre("english", "spanish"));
    EXPECT_THAT(Ports::PortsOf(seat, ""), ElementsAre(&bay));

    seat.remote.Visited = {"bay"};
    Ports::Reveal(seat, bay);
    Ports::Reveal(seat, player.Port("far"), "A rumor");
    // A port the server already counts as visited becomes known without a toast, while far
    // announces its own text. Neither gives fame online.
    EXPECT_TRUE(seat.View(bay).known);
    EXPECT_THAT(player.toasts, ElementsAre("A rumor"));
    EXPECT_EQ(player.fame, 0);
}

TEST_F(PortsTest, AutopilotAnswersEachAcceptedRequestOnce) {
    std::vector<float> answers;
    const auto note = [&](float km) { answers.push_back(Round(km / 100)); };
    seat.autopilot.GoTo(SmallSea::At(20, 55), note);
    seat.autopilot.GoTo(SmallSea::At(20, 15), note);  // ignored: the first is still being planned
    // GoTo casts off at once, before a plan exists.
    EXPECT_EQ(seat.Current, nullptr);
    player.Run(0.1f);
    seat.autopilot.GoTo({NotSet, 0}, note);
    player.Run(0.1f);

    // The first answer is 50 rows, or 500 km, rounded in hundreds to 5. The ignored request gets
    // no answer, and the goal that is not set gets one of zero or less.
    EXPECT_THAT(answers, ElementsAre(5, testing::Le(0)));
    EXPECT_NEAR(seat.autopilot.RemainingKm(), 500, 2) << "a failure leaves the route alone";
}

TEST_F(PortsTest, PlanThatFailsOrIsCancelledStartsNoRoute) {
    Ports::Sail(seat, bay);
    // The plan has not been taken up yet, so cancelling must also discard the result that is
    // waiting for the next frame.
    seat.autopilot.Cancel();
    player.Run(0.1f);
    EXPECT_FALSE(seat.fleet.Auto());
    EXPECT_EQ(seat.Dest, nullptr);

    bool toldOfFailure = false;
    // An exception inside the task does not escape into the game loop; the callback receives an
    // empty plan instead.
    seat.autopilot.GoToPlan([]() -> std::optional<PlanOut> { throw std::runtime_error("lost"); },
                            [&](const std::optional<PlanOut>& plan) { toldOfFailure = !plan; });
    player.Run(0.1f);
    EXPECT_TRUE(toldOfFailure);

    // A plan begins where the fleet lies: one point of it is no voyage, two are.
    for (const int points : {1, 2}) {
        Course route{seat.fleet.Position(), SmallSea::At(20, 55)};
        route.resize(points);
        // The route is captured by value, so the task owns its copy whenever it runs. An empty
        // callback is allowed.
        seat.autopilot.GoToPlan([route] { return PlanOut{.route = route}; }, {});
        player.Run(0.1f);
        EXPECT_EQ(seat.fleet.Auto(), points == 2) << points << " points";
    }
}

}  // namespace
}  // namespace Korvane
