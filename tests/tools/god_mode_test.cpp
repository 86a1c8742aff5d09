// God mode's access and the developer's lines from the server, and the staged lane edits.
#include "tools/god_mode.h"

#include "engine/input/synthetic.h"
#include "engine/platform/preferences.h"
#include "map/harbour/piers.h"
#include "map/player_seat.h"
#include "navigation/port_registry.h"
#include "navigation/seat.h"
#include "stage/port_in_world.h"
#include "support/baked_chart.h"
#include "support/game_screen.h"
#include "support/temp_profile.h"

#include <gmock/gmock.h>

namespace Korvane::GodMode {
namespace {

class GodModeTest : public testing::Test {
protected:
    TempProfile profile;

    void SetUp() override {
        Enabled = true;
        Authorized = false;
        PromoMsg.clear();
        status.clear();
        ClearStaged();
        undo.clear();
        ClearLive();
        baseSrc = 0;
    }
};

TEST_F(GodModeTest, TheServersWordGrantsAndRevokesAccess) {
    Enabled = false;
    EXPECT_TRUE(OnMsg("god_state|1"));
    EXPECT_FALSE(Authorized);  // nothing unlocks it while it is switched off

    Enabled = true;
    ASSERT_TRUE(OnMsg("god_state|1"));
    Enter();
    EXPECT_TRUE(Active);
    for (const char* revoke : {"god_state|", "god_state|0"}) {
        OnMsg("god_state|1");
        Enter();
        EXPECT_TRUE(OnMsg(revoke));
        EXPECT_FALSE(Authorized) << revoke;
        EXPECT_FALSE(Active) << revoke;
    }
}

TEST_F(GodModeTest, OfflineOnlyTheCodeOfTheSettingsUnlocksAndOnlyAsTyped) {
    const struct {
        const char* setting;
        const char* typed;
        const char* shown;
        bool unlocked;
    } cases[] = {
        {"", "", "Enter a code.", false},
        {"", "   ", "Enter a code.", false},
        {"", "anything", "Unknown code.", false},  // no setting, no way in
        {"Kraken-7", "kraken-7", "Unknown code.", false},
        {"Kraken-7", " Kraken-7\t", "God Mode unlocked (offline).", true},
    };
    for (const auto& test : cases) {
        Authorized = false;
        Preferences::SetString(OfflineCodeKey, test.setting);
        RedeemCode(test.typed);
        EXPECT_EQ(PromoMsg, test.shown) << test.typed;
        EXPECT_EQ(PromoOk, test.unlocked) << test.typed;
        EXPECT_EQ(Authorized, test.unlocked) << test.typed;
    }

    Enabled = false;
    Authorized = false;
    PromoMsg = "kept";
    RedeemCode("Kraken-7");
    EXPECT_FALSE(Authorized);
    EXPECT_EQ(PromoMsg, "kept");
}

TEST_F(GodModeTest, TextsOfTheServerAreShownAsTheyCame) {
    const struct {
        const char* line;
        std::string shown;
        const std::string& where;
    } cases[] = {
        {"promo_ok|", "Code accepted.", PromoMsg},
        {"promo_err|", "The code was not accepted.", PromoMsg},
        {"promo_err|Too late.\\nAsk again.", "Too late.\nAsk again.", PromoMsg},
        {"god_ok|teleported|12, 5", "OK: teleported 12, 5", status},
        {"god_err|no|access", "Refused: no|access", status},
    };
    for (const auto& test : cases) {
        EXPECT_TRUE(OnMsg(test.line));
        EXPECT_EQ(test.where, test.shown) << test.line;
    }
    EXPECT_FALSE(OnMsg("god_unknown|1"));
    EXPECT_FALSE(OnMsg("promo_other|1"));
}

TEST_F(GodModeTest, TheLiveNetworkIsTakenOnlyBetweenItsBeginAndEnd) {
    OnMsg("god_navnode|lisboa|P|1|2");
    OnMsg("god_navnet|end");
    EXPECT_EQ(baseSrc, 0);

    OnMsg("god_navnet|begin");
    OnMsg("god_navnode|lisboa|p|1|2");
    OnMsg("god_navnode|sevilla||5|x");
    OnMsg("god_navedge|sevilla|lisboa|5,0,1,2");
    OnMsg("god_navedge|lisboa|sevilla|9,9,9,9");  // the same tunnel again
    OnMsg("god_navedge|lisboa|ceuta|1,2");        // one point is no tunnel
    OnMsg("god_navnet|end");
    ASSERT_EQ(baseSrc, 2);
    EXPECT_EQ(bNodes.at("lisboa").kind, 'P');
    EXPECT_EQ(bNodes.at("sevilla").kind, 'W');
    EXPECT_EQ(bNodes.at("sevilla").p, Vec2(5, 0));
    ASSERT_EQ(bEdges.size(), 1u);
    EXPECT_EQ(bEdges[0].id, "lisboa~sevilla");
    EXPECT_EQ(status, "Network from the server: 2 nodes, 1 tunnels.");
}

TEST_F(GodModeTest, StagedEditsRoundTripRoundedAndTheDevicesOwnWin) {
    StageFromLines({"node|g1|W|1.234|2", "tunnel|t1|a7|g1|1.26,0,3,4", "mod|b|a|0,0,1,1",
                    "del_node|x", "del_tunnel|g1|a7", "lane|lisboa|OUT|5,6", "tunnel|t2|a|b|1,1",
                    "lane|lisboa|IN|5,6", "junk"});
    EXPECT_EQ(StagedCount(), 6);
    EXPECT_THAT(StageLines(), testing::ElementsAre("node|g1|W|1.23|2", "tunnel|t1|a7|g1|1.3,0,3,4",
                                                   "mod|b|a|0,0,1,1", "del_node|x",
                                                   "del_tunnel|a7|g1", "lane|lisboa|OUT|5,6"));

    // The server's staged edits are taken only by a device that has none.
    OnMsg("god_navovr|begin");
    OnMsg("god_navovr|del_node|y");
    OnMsg("god_navovr|end");
    EXPECT_EQ(StagedCount(), 6);
    ClearStaged();
    OnMsg("god_navovr|begin");
    OnMsg("god_navovr|end");
    EXPECT_EQ(StagedCount(), 0);
    OnMsg("god_navovr|begin");
    OnMsg("god_navovr|del_node|y");
    OnMsg("god_navovr|end");
    EXPECT_EQ(status, "Staged edits from the server: 1");
}

TEST_F(GodModeTest, EditsSentOfflineAreKeptOnTheDevice) {
    StageFromLines({"del_node|x", "del_tunnel|a|b"});
    SendStaged();
    EXPECT_EQ(status, "Offline: 2 edits kept on this device.");
    EXPECT_EQ(Preferences::GetString(StagedKey), "del_node|x\ndel_tunnel|a|b");
}

TEST_F(GodModeTest, UndoGoesBackSixtyStepsAtMost) {
    for (int change = 0; change < 61; ++change) {
        PushUndo();
        sDelN.insert("n" + std::to_string(change));
    }
    for (int step = 0; step < 60; ++step)
        UndoStage();
    EXPECT_EQ(StagedCount(), 1);  // the first change is beyond the history
    EXPECT_EQ(status, "Undone. Staged edits: 1");
    UndoStage();
    EXPECT_EQ(status, "Nothing to undo.");
}

TEST(Simplify, KeepsOnlyThePointsThatBendTheLine) {
    const std::vector<Vec2> line{{0, 0}, {1, 0.1f}, {2, 0}, {3, 5}, {4, 0}};
    EXPECT_THAT(Simplify(line, 1),
                testing::ElementsAre(Vec2(0, 0), Vec2(2, 0), Vec2(3, 5), Vec2(4, 0)));
    const std::vector<Vec2> two{{0, 0}, {9, 9}};
    EXPECT_EQ(Simplify(two, 1), two);
}

// With no coast loaded every point is water, so only the shapes themselves decide.
TEST(Geometry, TheThreeOperationsReshapeALineAsTheirNamesSay) {
    const std::vector<Vec2> corner{{0, 0}, {10, 0}, {10, 10}};
    EXPECT_THAT(Smooth(corner),
                testing::ElementsAre(Vec2(0, 0), Vec2(7.5f, 0), Vec2(10, 2.5f), Vec2(10, 10)));

    // Nearly straight points go; a real bend stays, unless it only wavers between two others.
    const std::vector<Vec2> wobbly{{0, 0}, {5, 0.2f}, {10, 0}, {15, 8}};
    EXPECT_THAT(Straighten(wobbly), testing::ElementsAre(Vec2(0, 0), Vec2(10, 0), Vec2(15, 8)));
    const std::vector<Vec2> wave{{0, 0}, {10, 0}, {15, 8}, {20, 0}};
    EXPECT_THAT(Straighten(wave), testing::ElementsAre(Vec2(0, 0), Vec2(15, 8), Vec2(20, 0)));

    // A corner sharper than a right angle whose chord is clear is cut away; an open one stays.
    int blocked = -1;
    const std::vector<Vec2> sharp{{0, 0}, {10, 0}, {0, 2}};
    EXPECT_THAT(FixAngles(sharp, blocked), testing::ElementsAre(Vec2(0, 0), Vec2(0, 2)));
    EXPECT_EQ(blocked, 0);
    EXPECT_EQ(FixAngles(corner, blocked), corner);
}

TEST_F(GodModeTest, AGeometryOperationNeedsATunnelWithCorners) {
    ApplyGeo(0);
    EXPECT_EQ(status, "Select a tunnel first.");
    selKind = 1;
    selId = "lisboa";
    ApplyGeo(0);
    EXPECT_EQ(status, "This tunnel has no corners.");

    sTun.push_back(MakeEdge("t1", "a", "b", {{0, 0}, {10, 0}, {10, 10}}));
    selKind = 3;
    selId = "t1";
    ApplyGeo(0);
    EXPECT_EQ(status, "Smooth: 3 -> 4 points. Staged edits: 1");
    ApplyGeo(1);
    EXPECT_EQ(status, "Straighten: nothing to change.");
    UndoStage();
    EXPECT_EQ(sTun.at(0).pts.size(), 3u);
}

// The port lies nowhere near a coast, so the pilot's rule berths a ship at the dock itself.
TEST_F(GodModeTest, ASavedEntryPointMovesTheDockThatThePilotSteersTo) {
    const PortRegistry ports(
        {{.id = "godport", .name = "Godport", .x = 100, .y = 200, .dockX = 100, .dockY = 190}});
    const PortData& port = ports.At(0);
    LoadDraft(&port);
    EXPECT_EQ(dEntry, Vec2(100, 190));

    dEntry = {104, 186};  // as the D tool places it
    dDirty = true;
    Save(port);
    EXPECT_EQ(status, "Saved locally (offline): Godport");
    EXPECT_EQ(HarborPilot::DockOf(port), Vec2(104, 186));
    EXPECT_EQ(HarborPilot::StopOf(port), Vec2(104, 186));
    EXPECT_THAT(Preferences::GetString("god_port_ovr_godport"),
                testing::StartsWith("port_ovr|godport|100|200|104|186|"));
    LoadDraft(&port);
    EXPECT_EQ(dEntry, Vec2(104, 186)) << "the saved D is the port's dock from now on";

    // The server's copy moves it again, and the draft follows; a dock that does not read stays.
    EXPECT_TRUE(ApplyOvrLine("port_ovr|godport|100|200|98|x|||", &ports));
    EXPECT_EQ(dEntry, Vec2(98, 186));
    EXPECT_EQ(status, "Harbour of Godport updated.");
    EXPECT_FALSE(ApplyOvrLine("port_ovr|nowhere|1|2|3|4|||", &ports));
    EXPECT_FALSE(ApplyOvrLine("port_ovr|godport|1|2|3|4|5", &ports));
    EXPECT_EQ(HarborPilot::DockOf(port), Vec2(98, 186));
}

// Far out at sea, in no port's waters, the editor still sends the fleet to the nearest open port.
TEST(GodModeAtSea, OpeningTheEditorSailsTheFleetToTheNearestOpenPort) {
    GameScreenRig rig;
    rig.EnterWorld();
    Seat& seat = *PlayerSeat();
    seat.fleet.ResetTrail(AtLatLon(38.5f, -12));  // west of Lisbon, well offshore
    Enabled = true;
    OnMsg("god_state|1");
    Enter();
    EXPECT_EQ(status, "The ship sails to Lisbon.");
    OnMsg("god_state|0");
}

// The in-port view asks god mode which town to build close up when it forces one at sea.
TEST(GodModeAtSea, TheNearestPortIsOneWithinReachOfTheFleet) {
    GameScreenRig rig;
    Install();
    rig.EnterWorld();
    Seat& seat = *PlayerSeat();
    seat.fleet.ResetTrail(AtLatLon(38.5f, -12));
    EXPECT_EQ(PortInWorld::NearestPortId(), "lisboa");
    seat.fleet.ResetTrail(AtLatLon(35, -40));  // mid-ocean
    EXPECT_EQ(PortInWorld::NearestPortId(), std::nullopt);
}

// A notch of the wheel brings the editor's camera 15 % closer; a fast spin counts four at most.
TEST(GodModeAtSea, EachNotchOfTheWheelZoomsTheCameraByOneStep) {
    GameScreenRig rig;
    Install();
    rig.EnterWorld();
    Enabled = true;
    OnMsg("god_state|1");
    Enter();
    Synthetic::MoveMouse({640, 500});  // over the map, clear of the panel
    rig.Wait(0.1);
    camDistT = 90;
    Synthetic::TurnWheel(1);
    rig.Wait(0.05);
    EXPECT_NEAR(camDistT, 90 * 0.85f, 0.01f);
    Synthetic::TurnWheel(-9);
    rig.Wait(0.05);
    EXPECT_NEAR(camDistT, 90 * 0.85f / std::pow(0.85f, 4), 0.01f);
    OnMsg("god_state|0");
}

}  // namespace
}  // namespace Korvane::GodMode
