// How a replay of a play session drives the helm view back through its card states.
#include "ui/game/sea/helm_replay.h"

#include "core/scope.h"
#include "map/camera/fleet_camera.h"
#include "render/characters/helm_view.h"
#include "stage/hub.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

using namespace HelmView3D;

// The view as the helm view leaves it in that state; nothing of the world is needed to replay
// cards.
struct CardScene {
    explicit CardScene(int state) {
        On = true;
        exiting = false;
        HelmView3D::State = state;
        cards = {};
    }
    ~CardScene() {
        On = false;
        exiting = false;
        HelmView3D::State = AtHelm;
    }
};

TEST(HelmReplay, ACardStateIsRestoredWithItsScrollOrNotAtAll) {
    {
        CardScene scene(HoldView);
        cards.scrollY = 12;
        LpApplyCardState(0, 2, 0, -1, 3, "sugar", 80);  // there are two hold tabs
        EXPECT_EQ(cards.scrollY, 12);
        EXPECT_EQ(cards.selSkill, -1);
        LpApplyCardState(0, 1, 0, -1, 3, "sugar", 80);
        EXPECT_EQ(cards.holdTab, 1);
        EXPECT_EQ(cards.scrollKey, 31);
        EXPECT_EQ(cards.scrollY, 80);
        EXPECT_EQ(cards.selGood, "sugar");
    }
    {
        CardScene scene(ShipView);
        LpApplyCardState(0, 0, 0, 1, -1, "", 40);
        EXPECT_EQ(cards.shipIdx, 1);
        EXPECT_EQ(cards.scrollY, 40);
        EXPECT_FALSE(cards.selGood);
    }
    {
        CardScene scene(AtHelm);
        LpApplyCardState(0, 0, 0, 1, 2, "", 40);
        EXPECT_EQ(cards.scrollY, 0);
        EXPECT_EQ(cards.shipIdx, 0);
    }
}

TEST(HelmReplay, TabsChangeOnlyOnTheirOwnCardAndResetItsSelection) {
    CardScene scene(CaptainView);
    cards.selSkill = 4;
    cards.scrollY = 9;
    LpSetTabs(2, 1, 1);
    EXPECT_EQ(cards.capTab, 2);
    EXPECT_EQ(cards.holdTab, 0);
    EXPECT_EQ(cards.selSkill, -1);
    EXPECT_EQ(cards.scrollY, 0);
    LpSetTabs(4, 0, 0);  // four captain's tabs, 0 to 3
    EXPECT_EQ(cards.capTab, 2);
}

TEST(HelmReplay, LooksAndIndicesAreClamped) {
    CardScene scene(ShipView);
    SetLpYaw(200);
    EXPECT_EQ(LpYaw(), 160);
    SetLpYaw(-999);
    EXPECT_EQ(LpYaw(), -160);
    SetLpScrollY(-5);
    EXPECT_EQ(LpScrollY(), 0);
    SetLpShipIdx(-2);
    EXPECT_EQ(LpShipIdx(), 0);
    SetLpSelGood("");
    EXPECT_EQ(LpSelGood(), "");
    EXPECT_EQ(LpState(), ShipView);
}

TEST(HelmReplay, GoingToAViewEntersOrLeavesOnlyWhereThatMeansSomething) {
    Install();
    int fleetPages = 0;
    Hub::OpenFleet.Connect([&] { ++fleetPages; });
    {
        const ScopedValue mapView(FleetCamera::Cine, false);
        LpGoState(3);  // the view cannot start: the Hub's fleet page opens instead
        EXPECT_FALSE(On);
        EXPECT_EQ(fleetPages, 1);
    }
    {
        CardScene scene(HoldView);
        exiting = true;
        LpGoState(0);
        EXPECT_TRUE(exiting);
        EXPECT_EQ(LpState(), 0);
        exiting = false;
        LpGoState(2);
        EXPECT_EQ(HelmView3D::State, CaptainView);
        LpGoState(0);
        EXPECT_TRUE(exiting);
    }
    Hub::OpenFleet.Disconnect();
}

}  // namespace
}  // namespace Korvane
