#include "core/format.h"
#include "model/geo_math.h"
#include "model/provisions.h"
#include "navigation/chart.h"
#include "navigation/pier_plan.h"
#include "navigation/ports.h"
#include "navigation/sea_routes.h"
#include "navigation/seat.h"
#include "protocol/notice_lines.h"
#include "protocol/port_lines.h"
#include "protocol/reputation_line.h"
#include "protocol/sea_lines.h"
#include "protocol/weather_lines.h"
#include "server/pace.h"
#include "server/player.h"
#include "server/server_fixture.h"
#include "simulation/player/shipyard.h"
#include "simulation/shipping/player_attack.h"
#include "support/baked_chart.h"
#include "support/held_workers.h"
#include "support/scoped_environment.h"

namespace Korvane::Server {
namespace {

using Wire::Snapshot;

constexpr const char* OffPortugal = R"({"atSea": [38, -11]})";

class Voyage : public ServerFixture {
protected:
    Voyage() { timeScale = 20; }

    static Wire::FleetStatus StatusNow(LineClient& client) {
        client.Send("ping|0");
        client.Await("pong");
        return client.Await<Snapshot>().status;
    }

    // Whether a message read since the first `from` holds `text`.
    static bool ToldSince(const LineClient& client, std::size_t from, std::string_view text) {
        return std::any_of(client.read.begin() + from, client.read.end(), [&](const auto& message) {
            return message.find(text) != std::string::npos;
        });
    }

    // Steps the world until the voyage out of port that he asked for last has been planned and
    // settled, however long the search keeps the route worker busy.
    void RunUntilPlanned(const LineClient& client, TaskPool& workers) {
        constexpr int MostSteps = 100;  // each plan is taken at the step after its search
        const PierPlanner& planner = PlayerOf(client).client->pierPlanner;
        for (int step = 0; planner.Busy(); ++step) {
            ASSERT_LT(step, MostSteps) << "the plan was never taken";
            workers.WaitIdle();
            Run(StepSeconds);
        }
    }

    // How the captain is found after so long without his player.
    Wire::FleetStatus StatusAfterAbsence(LineClient& client, double seconds) {
        Drop(client);
        Run(seconds);
        EXPECT_TRUE(server->realm.sim.seats.empty());
        EXPECT_TRUE(server->realm.roster.All().empty());
        LineClient& back = Connect();
        back.Resume(authLine);
        return back.Last<Snapshot>().status;
    }
};

TEST_F(Voyage, BadHelmOrdersChangeNothing) {
    LineClient& ana = Play(OffPortugal);
    const Vec2 start = StatusNow(ana).pos;
    for (const char* line : {"sail|atlantis", "sail|", "leave", "goto|NaN|5", "goto|5|1e30",
                             "goto|5|-1", "mode|4", "mode|-2147483648", "thr|inf", "thr|-3",
                             "turn|x", "cfm|1", "flagship|3", "ship_skin|-1|x"}) {
        ana.Send(line);
        const Wire::FleetStatus status = StatusNow(ana);
        EXPECT_EQ(status.pos, start) << line;
        EXPECT_FALSE(status.voyage->autopilot) << line;
    }
}

TEST_F(Voyage, SailingUncoversTheFogForGood) {
    LineClient& ana = Play(OffPortugal);
    const Vec2 goal = AtLatLon(38, -16);
    const auto seen = [&](const LineClient& client) {
        return FogGrid::Decode(client.Last<Wire::FogOfWar>().payload).Seen(goal);
    };
    EXPECT_FALSE(seen(ana));
    ana.Send(Format("goto|{0}|{1}", goal.x, goal.y));
    ana.AwaitWhere<Snapshot>(
        [&](const auto& snap) { return Distance(snap.status.pos, goal) < 30; });
    EXPECT_TRUE(seen(ana));

    // No more than half a minute is lost, even in a crash.
    Run(30);
    Crash();
    LineClient& back = Connect();
    back.Resume(authLine);
    EXPECT_TRUE(seen(back));
    EXPECT_LT(Distance(back.Last<Snapshot>().status.pos, goal), 100);
}

TEST_F(Voyage, AnAbsentCaptainSailsOnToHisDestination) {
    LineClient& ana = Play(OffPortugal);
    ana.Send("sail|ceuta");
    EXPECT_EQ(StatusAfterAbsence(ana, 60).dock, "ceuta");
}

// At anchor in Lisbon's approaches, where a word would take her in, or far out at sea: without a
// course she waits there, as she was.
TEST_F(Voyage, WithoutACourseSheLiesWhereHeLeftHer) {
    for (const char* scene : {R"({"name": "Rui", "atSea": [38.45, -9.45]})", OffPortugal}) {
        LineClient& ana = Play(scene);
        const Vec2 anchored = StatusNow(ana).pos;
        const Wire::FleetStatus found = StatusAfterAbsence(ana, 60);
        EXPECT_EQ(found.dock, "") << scene;
        EXPECT_LT(Distance(found.pos, anchored), 0.5f) << scene;
    }
}

TEST_F(Voyage, ADangerousCourseWaitsForThePlayersWord) {
    LineClient& ana = Play(OffPortugal);
    Seat& seat = *PlayerOf(ana).seat;
    const auto plotRiskyCourse = [&] {
        seat.fleet.StartRoute({AtLatLon(38, -12), AtLatLon(38, -13)});
        seat.Dest = &BakedPort("ceuta");
        seat.hooks.riskyVoyage({.risky = true, .maxRatio = 0.9f});
        return ana.Await<Wire::Warning>().seq;
    };
    const std::string declined = plotRiskyCourse();
    EXPECT_FALSE(StatusNow(ana).voyage->autopilot);
    ana.Send("cnl|" + declined);
    ana.Send("cfm|" + declined);
    EXPECT_FALSE(StatusNow(ana).voyage->autopilot);

    ana.Send("cfm|" + plotRiskyCourse());
    EXPECT_EQ(StatusNow(ana).voyage->destination, "ceuta");
}

TEST_F(Voyage, TheAdvisorsRoughCourseIsPutToThePlayer) {
    LineClient& ana = Play(R"({"port": "lisboa"})");
    const auto sailsFor = [&](const char* port) {
        const std::size_t before = ana.read.size();
        ana.Send(Format("sail|{0}", port));
        const Wire::FleetStatus status = StatusNow(ana);
        const bool warned = std::any_of(ana.read.begin() + before, ana.read.end(),
                                        [](const auto& text) { return text.starts_with("wrn|"); });
        EXPECT_FALSE(warned) << port;
        return status.voyage->autopilot ? status.voyage->destination : "";
    };
    EXPECT_EQ(sailsFor("ceuta"), "ceuta") << "a carrack takes the autumn's waves";

    ana.Send("stop");
    ana.Send("sail|lisboa");
    ana.AwaitWhere<Snapshot>([](const Snapshot& snap) { return snap.status.dock == "lisboa"; });
    // The same seas in November are too much for a galley to take lightly.
    PlayerOf(ana).captain->ships = {LaunchShip(server->realm.sim, "galley")};
    const auto warned = [&] {
        ana.Send("sail|ceuta");
        const Wire::Warning warning = ana.Await<Wire::Warning>();
        EXPECT_EQ(warning.kind, Wire::Warning::Waves);
        EXPECT_EQ(warning.text, "Nov");
        EXPECT_FALSE(StatusNow(ana).voyage->autopilot) << "sailing before he says so";
        return warning.seq;
    };
    const std::string declined = warned();
    ana.Send("cnl|" + declined);
    ana.Send("cfm|" + declined);
    EXPECT_FALSE(StatusNow(ana).voyage->autopilot);

    ana.Send("cfm|" + warned());
    const Wire::FleetStatus status = StatusNow(ana);
    EXPECT_TRUE(status.voyage->autopilot);
    EXPECT_EQ(status.voyage->destination, "ceuta");
}

// London to Lisbon in January takes a new English captain through seas rougher than his ships
// take. He is asked while he lies at the pier, where the question costs him nothing; his "No", and
// the cancel of a question that his game never showed, leave him there, and his "Yes" sails.
TEST_F(Voyage, ADangerousVoyageIsPutToThePlayerAtThePier) {
    const ScopedEnvironment january("ELLOWMERE_SEASON", "1");
    LineClient& ana = Play(R"({"nation": "english", "port": "londres"})");
    const auto asked = [&] {
        ana.Send("sail|lisboa");
        EXPECT_EQ(ana.Await<Wire::Warning>().kind, Wire::Warning::Waves);
        return ana.Last<Wire::Warning>().seq;
    };
    const auto expectAtThePier = [&](const char* when) {
        const Wire::FleetStatus status = StatusNow(ana);
        EXPECT_EQ(status.dock, "londres") << when;
        EXPECT_FALSE(status.voyage->autopilot) << when;
        return status;
    };

    const std::string declined = asked();
    const Wire::FleetStatus before = expectAtThePier("asked");
    Run(60);
    const Wire::FleetStatus waited = expectAtThePier("while he reads");
    EXPECT_EQ(waited.supplyDays, before.supplyDays) << "nothing is eaten at the pier";
    EXPECT_EQ(waited.seaDays, before.seaDays);
    ana.Send("cnl|" + declined);
    expectAtThePier("declined");

    const std::string risked = asked();
    const std::size_t answered = ana.read.size();
    ana.Send("cfm|" + risked);
    Run(10);
    const Wire::FleetStatus sailing = StatusNow(ana);
    EXPECT_EQ(sailing.dock, "");
    EXPECT_TRUE(sailing.voyage->autopilot);
    EXPECT_EQ(sailing.voyage->destination, "lisboa");
    EXPECT_GT(sailing.speed, 0);
    EXPECT_GT(Distance(sailing.pos, BakedPort("londres").Dock()), 10) << "under way";
    const std::vector<Vec2> course = ana.Last<Wire::Route>().points;
    ASSERT_FALSE(course.empty());
    EXPECT_LT(Distance(course.back(), BakedPort("lisboa").Dock()), Ports::enterRadius);
    EXPECT_TRUE(std::none_of(ana.read.begin() + answered, ana.read.end(), [](const auto& text) {
        return text.find("wrn|") != std::string::npos;
    })) << "his word is not asked again at sea";
}

// The route workers that the world gives his seat are held busy, so that a search waits for them.
// His sail is answered at once, and the world steps on, while the fleet lies at the pier; the
// question comes once the workers are free. A plan made on the world's own thread, in the line's
// handler, would ask at once.
TEST_F(Voyage, AVoyageOutOfPortIsPlannedOnTheRouteWorkers) {
    const ScopedEnvironment january("ELLOWMERE_SEASON", "1");
    LineClient& ana = Play(R"({"nation": "english", "port": "londres"})");
    HeldWorkers held;
    PlayerOf(ana).seat->autopilot.pool = &held.pool;

    const std::size_t before = ana.read.size();
    ana.Send("sail|lisboa");
    Run(5);
    const Wire::FleetStatus waiting = StatusNow(ana);
    EXPECT_EQ(waiting.dock, "londres");
    EXPECT_FALSE(waiting.voyage->autopilot);
    const auto toldSince = [&](std::string_view key) {
        return std::any_of(ana.read.begin() + before, ana.read.end(),
                           [&](const auto& text) { return text.find(key) != std::string::npos; });
    };
    EXPECT_TRUE(toldSince("Plotting a course..."));
    EXPECT_FALSE(toldSince("wrn|")) << "planned before the workers were free";

    held.Release();
    EXPECT_EQ(ana.Await<Wire::Warning>().kind, Wire::Warning::Waves);
    EXPECT_EQ(StatusNow(ana).dock, "londres");
}

// While the first voyage is still being planned he asks for another, or gives it up: the first
// plan is thrown away, and the fleet does only what he asked last.
TEST_F(Voyage, ANewOrderAtThePierDropsThePlanUnderWay) {
    const ScopedEnvironment january("ELLOWMERE_SEASON", "1");
    struct Case {
        const char* order;
        const char* dock;  // where the fleet lies, once it is settled
        const char* destination;
        const char* captain;
    };
    for (const Case& test : {Case{"sail|amsterdam", "", "amsterdam", "Anne"},
                             Case{"stop", "londres", "", "Bess"}, Case{"leave", "", "", "Cath"}}) {
        LineClient& ana = Play(
            Format(R"({{"name": "{0}", "nation": "english", "port": "londres"}})", test.captain));
        HeldWorkers held;
        PlayerOf(ana).seat->autopilot.pool = &held.pool;
        const std::size_t before = ana.read.size();
        ana.Send("sail|lisboa");
        ana.Send(test.order);
        held.Release();
        RunUntilPlanned(ana, held.pool);
        const Wire::FleetStatus settled = StatusNow(ana);
        EXPECT_EQ(settled.dock, test.dock) << test.order;
        EXPECT_EQ(settled.voyage->destination, test.destination) << test.order;
        EXPECT_TRUE(std::none_of(ana.read.begin() + before, ana.read.end(),
                                 [](const auto& text) {
                                     return text.find("wrn|") != std::string::npos ||
                                            text.find("Lisbon") != std::string::npos;
                                 }))
            << test.order << ": the first plan was told";
    }
}

// He reads the question about the waves for a while, and the world goes on meanwhile: at sea the
// crew eat, and a storm that she rides out works her hull; at the pier nothing is eaten or worn.
// None of that makes another voyage, so his "Yes" sails the course that he was asked about and
// nothing more is asked. A hold filled at the pier makes a slower fleet, and a month turned at sea
// other seas: that voyage is planned again, and he is asked again before it sails.
TEST_F(Voyage, AYesGivenAfterReadingSailsForThePortAsked) {
    enum class Meanwhile { Nothing, RideOutAStorm, FillTheHold, TurnTheMonth };
    struct Case {
        const char* captain;
        const char* place;  // the scene's keys
        const char* month;
        const char* port;
        Meanwhile meanwhile = Meanwhile::Nothing;
    };
    constexpr double ReadingSeconds = 5;
    const char* offLondon = R"("atSea": [51.4, 1.8])";
    const char* atTheLondonPier = R"("port": "londres")";
    const auto fillTheHold = [](LineClient& client) {
        const auto quotes = client.Last<Wire::Market>().quotes;
        const auto onSale =
            std::ranges::find_if(quotes, [](const auto& quote) { return quote.limit->most > 0; });
        EXPECT_EQ(client.Act(Format("Buy|{0}|{1}", onSale->good, onSale->limit->most)), "");
    };
    for (const Case& test : {Case{"Anne", offLondon, "11", "stjohns"},
                             Case{"Bess", R"("atSea": [48, -10], "stormWaves": 9)", "11", "stjohns",
                                  Meanwhile::RideOutAStorm},
                             Case{"Cath", atTheLondonPier, "1", "lisboa"},
                             Case{"Dora", R"("port": "londres", "captain": {"gold": 100000})", "1",
                                  "lisboa", Meanwhile::FillTheHold},
                             Case{"Edith", offLondon, "11", "stjohns", Meanwhile::TurnTheMonth}}) {
        const ScopedEnvironment season("ELLOWMERE_SEASON", test.month);
        LineClient& ana = Play(
            Format(R"({{"name": "{0}", "nation": "english", {1}}})", test.captain, test.place));
        const Captain& captain = *PlayerOf(ana).captain;
        const bool atSea = PlayerOf(ana).seat->Current == nullptr;
        ana.Send(Format("sail|{0}", test.port));
        const std::string asked = ana.Await<Wire::Warning>().seq;

        const float stores = Supplies(captain);
        const float hull = captain.ships[0]->hull;
        const float speed = SeaRoutes::ProfileOf(captain).speedMul;
        switch (test.meanwhile) {
            case Meanwhile::Nothing: break;
            // Pushing through, she lies where she was asked, and the seas wear her in full.
            case Meanwhile::RideOutAStorm: EXPECT_EQ(ana.Act("StormMode|2"), ""); break;
            case Meanwhile::FillTheHold: fillTheHold(ana); break;
            case Meanwhile::TurnTheMonth: season.Set("12"); break;
        }
        Run(ReadingSeconds);
        if (atSea) {
            EXPECT_LT(Supplies(captain), stores) << test.captain << ": the crew eat";
        }
        if (test.meanwhile == Meanwhile::RideOutAStorm) {
            EXPECT_LT(captain.ships[0]->hull, hull) << test.captain << ": the seas wear her";
        }
        if (test.meanwhile == Meanwhile::FillTheHold) {
            EXPECT_LT(SeaRoutes::ProfileOf(captain).speedMul, speed) << test.captain;
        }

        std::size_t answered = ana.read.size();
        ana.Send("cfm|" + asked);
        if (test.meanwhile == Meanwhile::FillTheHold || test.meanwhile == Meanwhile::TurnTheMonth) {
            const std::string again = ana.Await<Wire::Warning>().seq;
            EXPECT_NE(again, asked) << test.captain;
            EXPECT_TRUE(ToldSince(ana, answered, "Plotting a course...")) << test.captain;
            answered = ana.read.size();
            ana.Send("cfm|" + again);
        }
        Run(10);
        const Wire::FleetStatus sailing = StatusNow(ana);
        EXPECT_EQ(sailing.dock, "") << test.captain;
        EXPECT_TRUE(sailing.voyage->autopilot) << test.captain;
        EXPECT_EQ(sailing.voyage->destination, test.port) << test.captain;
        EXPECT_GT(sailing.speed, 0) << test.captain;
        const std::vector<Vec2> course = ana.Last<Wire::Route>().points;
        ASSERT_FALSE(course.empty()) << test.captain;
        EXPECT_LT(Distance(course.back(), BakedPort(test.port).Dock()), Ports::enterRadius)
            << test.captain;
        EXPECT_FALSE(ToldSince(ana, answered, "wrn|")) << test.captain << ": asked after his Yes";
    }
}

// He is asked about the waves to Lisbon, and before he answers he buys a galley, which no plan
// takes through January's Biscay. His "Yes" was for the fleet that he had: the voyage is planned
// again, refused, and he stays at the pier.
TEST_F(Voyage, AYesAfterTheFleetHasChangedIsPlannedAgain) {
    const ScopedEnvironment january("ELLOWMERE_SEASON", "1");
    LineClient& ana = Play(R"({"nation": "english", "port": "londres"})");
    ana.Send("sail|lisboa");
    const std::string seq = ana.Await<Wire::Warning>().seq;
    Captain& captain = *PlayerOf(ana).captain;
    captain.ships.push_back(LaunchShip(server->realm.sim, "galley"));
    ana.Send("cfm|" + seq);
    const Wire::Toast told = ana.AwaitWhere<Wire::Toast>(
        [](const Wire::Toast& toast) { return toast.text.starts_with("No safe route in Jan"); });
    Run(10);
    const Wire::FleetStatus after = StatusNow(ana);
    EXPECT_EQ(after.dock, "londres");
    EXPECT_FALSE(after.voyage->autopilot);

    // Sold again, the fleet is the one he was asked about in the first place, and asked again.
    captain.ships.pop_back();
    ana.Send("sail|lisboa");
    ana.Send("cfm|" + ana.Await<Wire::Warning>().seq);
    Run(2);
    EXPECT_EQ(StatusNow(ana).voyage->destination, "lisboa");
}

// Lisbon closes to him before his voyage there sets out: he changes into clothes too informal for
// a European port while it is planned, or while he reads its question. He chose the port open, so
// it is not sailed for: he hears that it is closed, in the words of any refusal, and the fleet lies
// at the pier with nothing asked. Chosen again, closed as it is, it is planned and put to him.
TEST_F(Voyage, APortThatClosesBeforeTheVoyageSetsOutIsNotSailedFor) {
    const ScopedEnvironment january("ELLOWMERE_SEASON", "1");
    for (const bool whilePlanned : {true, false}) {
        LineClient& ana =
            Play(Format(R"({{"name": "{0}", "nation": "english", "port": "londres"}})",
                        whilePlanned ? "Anne" : "Bess"));
        const char* when = whilePlanned ? "while planned" : "while asked";
        HeldWorkers held;
        if (whilePlanned) PlayerOf(ana).seat->autopilot.pool = &held.pool;
        ana.Send("sail|lisboa");
        const std::string asked = whilePlanned ? "" : ana.Await<Wire::Warning>().seq;
        EXPECT_EQ(ana.Act("Equip|1"), "");
        Run(2);
        const std::size_t closed = ana.read.size();
        held.Release();
        if (!whilePlanned) ana.Send("cfm|" + asked);
        const Wire::Toast told = ana.AwaitWhere<Wire::Toast>(
            [](const Wire::Toast& toast) { return toast.text.starts_with("Lisbon: the port is"); });
        EXPECT_EQ(told.text,
                  "Lisbon: the port is closed. Appearance too informal for a European port")
            << when;
        Run(5);
        const Wire::FleetStatus after = StatusNow(ana);
        EXPECT_EQ(after.dock, "londres") << when;
        EXPECT_FALSE(after.voyage->autopilot) << when;
        EXPECT_FALSE(ToldSince(ana, closed, "wrn|")) << when;

        ana.Send("sail|lisboa");
        EXPECT_EQ(ana.Await<Wire::Warning>().kind, Wire::Warning::Waves) << when;
    }
}

// No galley takes November's seas across the Biscay to A Coruna. Her captain hears so, with the
// months when she could go, while she lies at the Lisbon pier; there she stays, and nothing is
// spent.
TEST_F(Voyage, AVoyageThatThePlanRefusesLeavesHimAtThePier) {
    LineClient& ana =
        Play(R"({"port": "lisboa", "captain": {"ships": [{"cls": "galley", "crew": 60}]}})");
    const Wire::FleetStatus before = StatusNow(ana);
    ana.Send("sail|coruna");
    const Wire::Toast told = ana.AwaitWhere<Wire::Toast>(
        [](const Wire::Toast& toast) { return toast.text.starts_with("No safe route in Nov"); });
    EXPECT_THAT(told.text, testing::HasSubstr("Possible in May"));
    Run(60);
    const Wire::FleetStatus after = StatusNow(ana);
    EXPECT_EQ(after.dock, "lisboa");
    EXPECT_FALSE(after.voyage->autopilot);
    EXPECT_EQ(after.supplyDays, before.supplyDays);
    EXPECT_EQ(after.seaDays, before.seaDays);
}

TEST_F(Voyage, ASettledBattleIsToldOnItsCard) {
    LineClient& ana = Play(OffPortugal);
    Captain& captain = *PlayerOf(ana).captain;
    WorldSim& sim = server->realm.sim;
    // A pirate whose crew has all but left him. Beaten, he leaves the world.
    const CaptainPtr pirate = *std::ranges::find_if(sim.Captains, &Captain::isPirate);
    pirate->ships = {LaunchShip(sim, "fluyt")};
    pirate->ships[0]->crew = 8;
    const int gold = captain.gold;
    const int fame = captain.Fame();
    captain.quest = CrownQuest{.kind = 2, .level = 1, .need = 1};
    const std::size_t before = ana.read.size();
    DebugBattle(sim, captain);
    const auto card = ana.Await<Wire::BattleReward>();
    EXPECT_EQ(card.outcome, "victory");
    EXPECT_EQ(card.enemy, pirate->name);
    EXPECT_EQ(std::tuple(card.sunk, card.captured, card.lost), std::tuple(0, 1, 0))
        << "with so few men he strikes, and his ship is taken afloat";
    EXPECT_GT(card.fame, 0);
    EXPECT_EQ(card.fame, captain.Fame() - fame);
    EXPECT_THAT(card.note, testing::StartsWith("Crown commission completed!"));
    EXPECT_EQ(card.bounty + card.loot, Max(captain.gold - gold, 0));
    EXPECT_TRUE(std::none_of(ana.read.begin() + before, ana.read.end(), [](const auto& text) {
        return text.starts_with("popup|Victory");
    })) << "the card takes the popup's place";
}

TEST_F(Voyage, OnlyFleetsInSightAreContacts) {
    Play(R"({"name": "Near", "atSea": [38, -12]})");
    const std::string near = authLine;
    Play(R"({"name": "Far", "atSea": [38, -25]})");
    const std::string far = authLine;
    LineClient& ana = Play(OffPortugal);
    Connect().Resume(near);
    Connect().Resume(far);
    Connect().StartCaptain("Docked");
    StatusNow(ana);

    std::vector<std::string> humans;
    const auto contacts = *ana.Last<Snapshot>().contacts;
    for (const Wire::ContactRow& row : contacts) {
        if (row.number >= Wire::FirstHumanContact) humans.push_back(row.name);
    }
    EXPECT_THAT(humans, testing::ElementsAre("Near"));
}

TEST_F(Voyage, AnAttackerIsKeptOutOfPortForAWhileAndWearsCoins) {
    timeScale = 1;
    LineClient& ana = Play("{}");
    ana.Send("leave");
    ana.Send("thr|0");
    PlayerOf(ana).captain->attackLockUntil = Now(server->realm.sim) + AttackLockDays;
    Run(1);
    ana.Send("sail|lisboa");
    EXPECT_EQ(StatusNow(ana).dock, "");
    EXPECT_NEAR(ana.Last<Wire::Reputation>().banSeconds, 30, 2);
    EXPECT_EQ(ana.Last<Wire::Coins>().fleets.at(0).mask, 0b100001);

    Run(30);
    ana.Send("sail|lisboa");
    EXPECT_EQ(StatusNow(ana).dock, "lisboa");
}

using Storms = Voyage;

TEST_F(Storms, HeavingToTradesWayForSafety) {
    timeScale = 1;
    struct Outcome {
        float damage;
        float distance;
    };
    const auto rideOut = [&](const char* name, int mode) {
        LineClient& client = Play(Format(
            R"({{"name": "{0}", "atSea": [38, -20], "stormWaves": 9, "world": {{"day": 0.3}}}})",
            name));
        const auto weather = client.Last<Wire::LocalWeather>();
        EXPECT_TRUE(weather.flags & WeatherNet::TooRough);
        EXPECT_EQ(weather.mode, 0);
        EXPECT_NEAR(weather.waveHeight, 9, 0.1);
        EXPECT_EQ(client.Act(Format("StormMode|{0}", mode)), "");
        client.Send("mode|3");
        const Captain& captain = *PlayerOf(client).captain;
        const Vec2 start = captain.pos;
        Run(20);
        return Outcome{1 - captain.ships.back()->hull, GeoMath::Km(start, captain.pos)};
    };
    const Outcome hoveTo = rideOut("Prudent", 1);
    const Outcome pushing = rideOut("Bold", 2);
    EXPECT_GT(hoveTo.damage, 0);
    EXPECT_LT(hoveTo.damage, pushing.damage / 3);
    EXPECT_GT(hoveTo.distance, 5);  // it drifts
    EXPECT_LT(hoveTo.distance, pushing.distance);
}

TEST_F(Storms, APortIsWarnedAndItsSkyThunders) {
    LineClient& ana = Play(R"({"stormWaves": 9})");
    EXPECT_EQ(ana.Last<Wire::StormWarning>().portId, "lisboa");
    EXPECT_EQ(ana.Last<Wire::Storms>().storms.size(), 1u);
    EXPECT_EQ(ana.Act("StormMode|1"), "The fleet is in no danger now.");
    EXPECT_EQ(ana.Act("StormRule|2"), "");
    EXPECT_EQ(ana.Last<Wire::LocalWeather>().rule, 2);

    const auto line = ana.Last<Wire::WeatherTiles>();
    WeatherNet::ApplyWxt(line.step, line.tiles);
    WeatherNet::RefreshWindow(BakedPort("lisboa").Dock());
    const WeatherGrid::Cell sky = WeatherNet::CellAt(BakedPort("lisboa").Dock()).value();
    WeatherNet::Reset();
    EXPECT_GE(sky.low, 11.0f / 15);
    EXPECT_GE(sky.precipitation, 9.0f / 15);
}

TEST(Climate, HurricanesKeepToTheirSeason) {
    const auto inTheCaribbean = [](int month) {
        Random random(1);
        int count = 0;
        for (int day = 0; day < 1000; ++day) {
            for (const Storm& storm : FormStorms(BakedChart()->grid, month, random)) {
                EXPECT_FALSE(BakedChart()->grid.IsBlocked(storm.eye));
                const bool hurricane = storm.type == StormType::Hurricane;
                EXPECT_FALSE(hurricane && std::abs(GeoMath::LatOfY(storm.eye.y)) > 30);
                count += hurricane && GeoMath::LonOfX(storm.eye.x) < 0;
            }
        }
        return count;
    };
    EXPECT_EQ(inTheCaribbean(3), 0);
    EXPECT_GT(inTheCaribbean(9), 10);
}

TEST(Climate, TheSkyIsMostlyDryVariesAndHasNoSeam) {
    GameClock clock;
    const Weather weather(BakedChart()->grid, clock, 1);
    int cells = 0, clear = 0, raining = 0;
    for (float y = 3000; y < 16000; y += 300) {
        for (float x = 0; x < GeoMath::WorldWidth; x += 300, ++cells) {
            const WeatherGrid::Cell sky = weather.SkyAt({x, y});
            clear += sky.Cloud() < 0.3f;
            raining += sky.precipitation > 0.1f;
        }
        EXPECT_NEAR(weather.SkyAt({0, y}).low, weather.SkyAt({39999, y}).low, 0.02);
    }
    EXPECT_THAT(100 * clear / cells, testing::AllOf(testing::Gt(25), testing::Lt(70)));
    EXPECT_THAT(100 * raining / cells, testing::AllOf(testing::Gt(3), testing::Lt(20)));
}

}  // namespace
}  // namespace Korvane::Server
