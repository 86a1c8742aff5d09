/*
 * Fights whole battles through BattleHost and compares what the simulation ended with against the
 * recording it gave out on the way. A test takes the setup of a numbered scenario, sometimes
 * altered, and sends orders as text through Order, whose result is false when the order was
 * accepted. NextSegment then carries the battle on and returns the next piece of the recording,
 * until Over. Several tests rest on the battle being fully determined by its setup, seed and
 * orders.
 */
#include "battle/host/battle_host.h"

#include "battle/host/ending.h"
#include "battle/host/scenarios.h"
#include "battle/recording/battle_recording.h"
#include "core/text.h"

#include <gmock/gmock.h>

#include <future>

namespace Korvane::Battle {
namespace {

using Director::BattleRecording;
using Director::CtlNum;

constexpr int CaravanIntercept = 2;
constexpr int FlagshipDuel = 3;
constexpr int Drill = 6;

BattleSetup SetupOf(int scenario, std::uint64_t seed = 1) {
    return MakeScenario(scenario, seed)->setup;
}

// Appends the segments in the order they come. Segments that the caller took from the host earlier
// are missing from the result, so a check of the whole battle needs a host that has not yet given
// out any.
BattleRecording FightOut(BattleHost& host) {
    BattleRecording recording;
    while (!host.Over()) {
        const std::string segment = host.NextSegment();
        EXPECT_FALSE(Contains(segment, "null")) << "NaN is written as null";
        recording.Append(segment);
    }
    return recording;
}

void ExpectRecordingAgrees(const BattleRecording& recording, const BattleRun& run) {
    // Thirty frames a turn and two besides: a battle of 4 turns has 122.
    EXPECT_EQ(Count(recording.frames), 30 * run.turn + 2);
    EXPECT_EQ(Count(recording.volleys), run.tuning.VolleyCount);
    EXPECT_EQ(Count(recording.turns), run.turn);
    EXPECT_EQ(Count(recording.finfo), run.turn);
    for (const BMShip& ship : run.ships) {
        // A ship's id doubles as her place in the recording's list.
        const Director::RecShip& listed = recording.ships[ship.id];
        const Director::RecPose pose = recording.PoseAt(ship.id, recording.Duration());
        EXPECT_NEAR(pose.x, ship.st.x, 0.01);
        // Half a point of slack leaves room for values rounded to whole numbers.
        EXPECT_NEAR(pose.sStb, (*ship.sections)[Sector::Starboard].sectHp, 0.51);
        EXPECT_EQ(pose.hull > BattleRecording::LostHull && CrewFrac(listed, pose) > 0.1,
                  ship.Alive());
        EXPECT_EQ(pose.mastMask, ship.geo.MastMask());
        EXPECT_EQ(listed.mounts.size(), ship.mounts.size());
    }
}

TEST(BattleHost, EveryScenarioEndsAndItsRecordingHoldsAllThatHappened) {
    // Adding zero still creates the entry, so something looked for that never happens in any
    // scenario remains in the map at 0 and fails the last loop.
    std::map<std::string, int> seen;
    for (int scenario = 1; scenario <= ScenarioCount; ++scenario) {
        SCOPED_TRACE(scenario);
        BattleHost host(SetupOf(scenario));
        if (scenario == CaravanIntercept) {
            ASSERT_FALSE(host.Order("bc_cmd|112|-1|-1|-11|0|0|4"));  // Board the convoy.
        }
        if (scenario != CaravanIntercept && scenario != Drill) {
            ASSERT_FALSE(host.Order("bc_cmd|112|-1|-1|-1|0|0|4"));  // Close to board.
        }
        const BattleRecording recording = FightOut(host);
        ExpectRecordingAgrees(recording, host.Run());
        for (const auto& volley : recording.volleys) {
            seen["hits"] += volley.hits;
            seen["ricochets"] += volley.ricochets;
            seen["chain"] += volley.ammo;
            for (const auto& ball : volley.perBall)
                seen["misses"] += ball.HasWorldVel();
        }
        for (const BMShip& ship : host.Run().ships) {
            seen["fallen masts"] += ship.geo.MastMask() != 0;
            seen["fires"] += ship.fireStarts;
            seen["boardings"] += ship.v2.struck;
            seen["sinkings"] += ship.structure <= 0;
        }
        for (int team = 0; team < TeamCount; ++team) {
            const SideDiagnostics& side = host.Diagnostics()[team];
            seen["range samples"] += side.distN;
            seen["losses placed in a line"] += side.firstLostRank.has_value();
        }
    }
    for (const auto& [what, count] : seen)
        EXPECT_GT(count, 0) << what;
}

TEST(BattleHost, TheSameSeedAndOrdersGiveTheSameBytesBesideOtherBattles) {
    const auto fight = [](int scenario, std::uint64_t seed) {
        BattleHost host(SetupOf(scenario, seed));
        std::string bytes = host.NextSegment();
        // Given after the first segment, so the comparison also covers an order that arrives in
        // the middle of a battle.
        EXPECT_FALSE(host.Order("bc_cmd|doc|2|1|2"));
        for (int turn = 0; turn < 6 && !host.Over(); ++turn)
            bytes += host.NextSegment();
        return bytes.substr(bytes.find("frames"));  // The seed itself stands before them.
    };
    const std::string alone = fight(FlagshipDuel, 5);
    auto same = std::async(std::launch::async, fight, FlagshipDuel, 5);
    auto reseeded = std::async(std::launch::async, fight, FlagshipDuel, 6);
    // Fought on this thread while the other two may still be running. State shared between hosts
    // could show up as different bytes.
    fight(Drill, 5);
    EXPECT_TRUE(same.get() == alone);
    EXPECT_FALSE(reseeded.get() == alone);
}

TEST(BattleHost, OrdersReachTheFleetAndComeBackAsGiven) {
    BattleHost host(SetupOf(Drill));
    BattleRecording recording;
    // Sends one order, plays on by one segment and returns a copy of the first fleet's newest
    // entry, which later appends cannot disturb. `echoed` reads the newest controls, so it speaks
    // of the latest order sent this way.
    const auto after = [&](std::string_view order) {
        EXPECT_FALSE(host.Order(order)) << order;
        recording.Append(host.NextSegment());
        return recording.finfo.back().list.front();
    };
    const auto echoed = [&](const char* key) { return CtlNum(&recording.ctl.back(), key, 0); };

    EXPECT_EQ(after("bc_cmd|113|202|-1|7|0|-1|3").rng, 3);
    // The numbers do not come back as raw text: tactic 113 is echoed as 103 and 202 as exec 2.
    EXPECT_THAT((std::array{echoed("tactic"), echoed("exec"), echoed("focus"), echoed("range")}),
                testing::ElementsAre(103, 2, 7, 3));
    EXPECT_EQ(host.Run().Ship(0)->playerFocusId, 7);
    // A focus of -10 picks no ship but sets the fleet lock to 0.
    EXPECT_EQ(after("bc_cmd|104|-1|-1|-10|0|0|-1").man, 104);
    EXPECT_EQ(host.Run().Ship(0)->playerFleetLock, 0);
    EXPECT_EQ(after("bc_cmd|-1|-1|-1|-1|0|0|-1").man, -1);
    EXPECT_EQ(echoed("range"), -1);

    EXPECT_EQ(after("bc_cmd|goto|100.0|-900.5|-1").goY, -900.5);
    // -1 leaves a setting as it was. The stance is therefore still 1 and the move ordered before
    // goes on, whereas naming a stance ends it.
    const auto info = after("bc_cmd|doc|-1|2|1");
    EXPECT_TRUE(info.goOn && info.dvForm == 2 && info.dvFire == 1 && info.dvStance == 1);
    EXPECT_FALSE(after("bc_cmd|doc|0|-1|-1").goOn) << "a new stance ends the move";
    // Sets a new move first, so that there is one to clear.
    after("bc_cmd|goto|0.0|0.0|90");
    EXPECT_FALSE(after("bc_cmd|goto|clear").goOn);
}

TEST(BattleHost, ABadOrderIsRefusedWhole) {
    BattleHost host(SetupOf(Drill));
    for (const char* order :
         {"", "bc_cmd", "bc_cmd|112|201", "bc_cmd|105|-1|-1|-1|0|0|-1", "bc_cmd|112|-1|-1|0|0|0|-1",
          "bc_cmd|112|-1|-1|-11|0|0|-1", "bc_cmd|112|-1|-1|-2147483648|0|0|-1",
          "bc_cmd|112|-1|-1|-1|0|0|5", "bc_cmd|doc|2|3|0", "bc_cmd|goto|nan|0|0",
          "bc_cmd|goto|1e300|0|0", "bc_cmd|stop"}) {
        EXPECT_TRUE(host.Order(order)) << order;
    }
    // A fresh host with the same setup must give the same bytes. An order that was refused but had
    // already changed something would show here.
    EXPECT_TRUE(host.NextSegment() == BattleHost(SetupOf(Drill)).NextSegment());
}

// A lone xebec, with a galleon 700 m to windward.
BattleSetup Chase() {
    BattleSetup setup = SetupOf(Drill);
    setup.fleets[0].ships = {setup.fleets[0].ships.back()};
    setup.fleets[0].pose = {0, 700, 0, 0};
    setup.fleets[1].ships.resize(1);
    // Without shot the galleon cannot cripple the xebec by gunfire, so getting away is a matter of
    // sailing.
    setup.fleets[1].ships[0].hasShot = false;
    setup.fleets[1].pose = {0, 0, 0, 0};
    return setup;
}

TEST(BattleHost, ARetreatingFleetEscapes) {
    BattleHost host(Chase());
    ASSERT_FALSE(host.Order("bc_cmd|doc|3|-1|-1"));
    FightOut(host);
    EXPECT_EQ(Tally(host.Run(), PlayerTeam).escaped, 1);
    EXPECT_EQ(Tally(host.Run(), EnemyTeam).alive, 1);
    EXPECT_GT(host.Run().geo.Distance(0, 1), BattleGeo::LeaveDistanceM);
    EXPECT_EQ(host.Run().Ship(1)->shots, 0);
}

TEST(BattleHost, ThePlayerCanOrderABoarding) {
    BattleSetup setup = Chase();
    // Now neither ship has shot, and the galleon has a crew of 20, so she has to be taken by
    // boarding.
    setup.fleets[0].ships[0].hasShot = false;
    setup.fleets[1].ships[0].crew = 20;
    BattleHost host(setup);
    ASSERT_FALSE(host.Order("bc_cmd|112|-1|-1|1|0|0|4"));
    const BattleRecording recording = FightOut(host);
    EXPECT_EQ(recording.turns.back().orders.front().order, "board");
    EXPECT_TRUE(host.Run().Ship(1)->v2.struck);
    ExpectRecordingAgrees(recording, host.Run());
}

TEST(BattleHost, APursuitCanBeCalledOff) {
    BattleSetup setup = Chase();
    setup.fleets[1].role = FleetRole::Merchant;
    BattleHost host(setup);
    // This takes the first segment out of the host, so the recording checked below begins after
    // it, and its lack of volleys speaks for the time since the stop.
    EXPECT_EQ(CtlNum(BattleRecording::Parse(host.NextSegment()).CtlAt(0), "canStop", 0), 1);
    ASSERT_FALSE(host.Order("bc_cmd|stop"));
    const BattleRecording last = FightOut(host);
    EXPECT_EQ(last.Version, 1);
    EXPECT_TRUE(last.volleys.empty());
    EXPECT_EQ(CtlNum(&last.ctl.back(), "fled", 0), 1);
}

// A drill is a sparring match: losing a ship of the squadron does not lose it, losing all does.
TEST(BattleHost, TheDrillIsLostOnlyWithTheWholeSquadron) {
    struct Case {
        std::uint64_t seed;
        int afloat;
        bool accomplished;
    };
    // The seeds are chosen for how their battles end. A change to the simulation can alter that,
    // and then the check on ships afloat fails first, showing that the seed no longer gives the
    // case wanted.
    for (const Case& fought : {Case{23758, 4, true}, Case{7920, 0, false}}) {
        SCOPED_TRACE(fought.seed);
        const Scenario drill = *MakeScenario(Drill, fought.seed);
        BattleHost host(drill.setup);
        FightOut(host);
        ASSERT_EQ(Tally(host.Run(), PlayerTeam).Saved(), fought.afloat);
        EXPECT_EQ(drill.accomplished(host.Run()), fought.accomplished);
    }
}

}  // namespace
}  // namespace Korvane::Battle
