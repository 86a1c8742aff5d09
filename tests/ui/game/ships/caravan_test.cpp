#include "simulation/player/caravan.h"
#include "core/format.h"
#include "model/captain.h"
#include "model/ship.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/reserve.h"
#include "stage/hub_windows.h"
#include "ui/game/open_windows.h"
#include "ui/game/port/port_rig.h"
#include "ui/game/ships/caravan_ui.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

// A grandee of Lisbon with a caravel waiting in its reserve, and a captain at his manor.
std::string Grandee(std::string_view changes = "") {
    return Format(R"({{"port": "lisboa", "captain": {{
        "gold": 200000, "fameTrade": 30000, "fameCombat": 9000, "noble": 5,
        "titleCrown": "portuguese", "rep": {{"portuguese": 70}},
        "reserve": {{"lisboa": [{{"ship": {{"cls": "caravel", "name": "Luz"}}}}]}},
        "manor": [{{"id": "rui", "name": "Rui Dias", "kind": "captain", "role": "captain"}}]
        {0}}}}})",
                  changes);
}

// The server's lines come one by one: waits until they all tell of the change.
template <class Condition>
bool Becomes(PortRig& port, Condition condition) {
    for (int tries = 0; tries < 100 && !condition(); ++tries) {
        port.Play("sleep 0.05");
    }
    return condition();
}

int CaravanCount() {
    return Count(Caravans(Sim(), Me()));
}

TEST(CaravanRows, SayWhatWaitsForTheCaravan) {
    const struct {
        PendRow row;
        std::string line;
    } cases[] = {
        {{"A", "caravel", "Luz", "Rui Dias", "0.5"},
         "Join: Luz (Caravel) · captain Rui Dias · on the way 15 days"},
        {{"A", "caravel", "Luz", "-", "0.01"}, "Join: Luz (Caravel) · captain best of the manor"},
        {{"R", "Luz"}, "Leave the caravan: Luz"},
        {{"C", "Luz", "Rui Dias"}, "New captain of Luz: Rui Dias"},
        {{"L", "2"}, "New role: Naval"},
        {{"L", "many"}, "New role: Trade"},
        {{"F", "Luz"}, "New flagship: Luz"},
        {{"G", "-500"}, "Withdraw 500 gold"},
        {{"G", "++300"}, "Deposit 300 gold"},
        {{"Q"}, "?"},
        {{}, "?"},
    };
    for (const auto& [row, line] : cases) {
        EXPECT_EQ(CarPendLine(row), line);
    }
    EXPECT_EQ(Cut("Santa Maria", 5), "Sant…");
    EXPECT_EQ(Cut("Luz", 5), "Luz");
    EXPECT_EQ(RoleNm(7), "Trade");
    EXPECT_EQ(RoleNm(-1), "Trade");
}

TEST(CaravanManager, FoundsACaravanFromTheReserveAndComesBackToTheList) {
    PortRig port(Grandee());
    ASSERT_TRUE(port.Play("tap Palace\ntap Admiralty\ntap Create caravan\nwait Luz\ntap Pick"));
    ASSERT_TRUE(port.Play("wait [FLAGSHIP] Luz\ntap Captains\ntap Choose captain\nwait Rui Dias"));
    // Rui's "Select", beside the automatic choice's.
    ASSERT_TRUE(port.Play("tap-at 1033 661"));
    ASSERT_TRUE(port.Play("wait Captain: Rui Dias"));
    const int gold = Me().gold;
    ASSERT_TRUE(
        port.Play("tap Create caravan\nwait The order has gone to the server\nwait Manage"));
    ASSERT_TRUE(Becomes(port, [&] { return CaravanCount() == 1 && Me().gold != gold; }));
    const Captain& caravan = *Caravans(Sim(), Me()).front();
    EXPECT_EQ(caravan.ships.front()->name, "Luz");
    EXPECT_EQ(caravan.stake, 2500);
    // The least budget of one trading ship, and 25 sailors for her empty decks.
    EXPECT_EQ(Me().gold, gold - 2500 - 25 * 12);
    EXPECT_TRUE(ReserveAt(Me(), "lisboa").empty());
    EXPECT_TRUE(port.Shows("Caravans 1/2"));
    // Its status says where it is and what it is doing there.
    ASSERT_TRUE(port.Play("tap Manage\ntap Orders\nwait Trade · in port Lisbon · "));
}

// Each reason why nothing can be done is said, and the world stays as it was.
TEST(CaravanManager, WhatTheRulesRefuseIsSaidAndChangesNothing) {
    const struct {
        std::string scene;
        std::string steps;
        std::string said;
    } cases[] = {
        {Grandee(R"(, "noble": 0, "titleCrown": "", "fameTrade": 0, "fameCombat": 0)"),
         "tap Create caravan", "Crown caravans open with your first court rank."},
        {Grandee(R"(, "gold": 1500)"), "tap Create caravan\ntap Pick\ntap Create caravan",
         "= 2800 (you have 1500)"},
        {Grandee(R"(, "manor": [])"), "tap Create caravan\ntap Pick\ntap Create caravan",
         "Refused: "},
        // Rui's Leadership of 10 commands one ship; the second's "Pick" is shut.
        {Grandee(R"(, "reserve": {"lisboa": [{"ship": {"cls": "caravel", "name": "Luz"}},
                                             {"ship": {"cls": "sloop", "name": "Vento"}}]})"),
         "tap Create caravan\ntap Pick\ntap Pick",
         "Flagship captain needs Leadership 45 for 2 ships."},
    };
    for (const auto& [scene, steps, said] : cases) {
        PortRig port(scene);
        OpenCaravanUi(CaravanScreen::List);
        const int gold = Me().gold;
        const int reserve = Count(ReserveAt(Me(), "lisboa"));
        ASSERT_TRUE(port.Play("wait Caravans 0/\n" + steps + "\nwait " + said)) << said;
        port.Settle();
        EXPECT_EQ(CaravanCount(), 0) << said;
        EXPECT_EQ(Me().gold, gold) << said;
        EXPECT_EQ(Count(ReserveAt(Me(), "lisboa")), reserve) << said;
        EXPECT_LE(Count(caravanUi.cdShipKeys), 1) << said;
        CarUiReset();
    }
}

// Backing out of the first screen closes the manager, and takes the player back to whoever opened
// it.
TEST(CaravanManager, BackOutOfTheFirstScreenReturnsToTheOpener) {
    PortRig port(Grandee());
    int backs = 0;
    Hub::OpenCaravanList([&] { ++backs; });
    ASSERT_TRUE(port.Play("wait Caravans 0/\ntap Create\nwait Create caravan · Lisbon"));
    // The header's back button: to the list, then out.
    ASSERT_TRUE(port.Play("tap-at 58 54\nwait Caravans 0/\ntap-at 58 54\ngone Caravans 0/"));
    EXPECT_FALSE(carUiOn);
    EXPECT_EQ(backs, 1);

    ASSERT_TRUE(port.Play("tap Palace\ntap Admiralty\ntap Manage caravans\nwait Caravans 0/"));
    ASSERT_TRUE(port.Play("tap-at 58 54\nwait Crown Caravans"));
    EXPECT_FALSE(carUiOn);
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace Korvane::GameUI
