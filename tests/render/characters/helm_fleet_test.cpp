// The fleet's sailing formation and the change of flagship.
#include "render/characters/helm_fleet.h"

#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/fleet/escort.h"
#include "model/captain.h"
#include "model/ship.h"
#include "render/characters/helm_view.h"
#include "support/fleet_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

using namespace HelmView3D;

// Three ships in formation 0. The stored choice is deleted before InstallFleet and again in the
// destructor, so no test starts from what another one stored.
struct FleetHelm : FleetScene {
    FleetHelm() : FleetScene({"galleon", "caravel", "sloop"}) {
        Preferences::Delete(FormPref);
        InstallFleet();
        SetFormation(0, false);
        Frame(2);
    }
    ~FleetHelm() { Preferences::Delete(FormPref); }

    // The formation step runs at most once a second.
    void Step() {
        // At 60 frames a second this is just over a second, so the next FormTick is past the
        // limit.
        Frame(61);
        FormTick();
    }
};

TEST(Formation, IsStoredClampedAndScalesEachEscortFromItsOwnStation) {
    FleetHelm scene;
    EXPECT_EQ(CurrentFormation(), 0);
    Escort* second = nullptr;
    for (SceneObject* root : Scene::Roots()) {
        if (Escort* found = root->Get<Escort>(); found && found->index == 2) second = found;
    }
    ASSERT_NE(second, nullptr);
    Escort& escort = *second;
    EXPECT_FLOAT_EQ(escort.distanceBehind, 60);
    scene.Step();

    SetFormation(1, false);
    FormTick();  // a change applies at once
    // Formation 1 scales the station by 0.65 (60 to 39), formation 2 by 1.5 (60 to 90). Coming
    // back to exactly 60 shows that the factors do not build up on one another.
    EXPECT_FLOAT_EQ(escort.distanceBehind, 39);
    SetFormation(0, false);
    FormTick();
    EXPECT_FLOAT_EQ(escort.distanceBehind, 60);

    // 7 is clamped to 2 before it is stored, so the preference holds 2 as well.
    SetFormation(7, false);
    EXPECT_EQ(CurrentFormation(), 2);
    EXPECT_EQ(Preferences::GetInt(FormPref, -1), 2);
    FormTick();
    EXPECT_FLOAT_EQ(escort.distanceBehind, 90);
}

TEST(Formation, TheSameFormationWritesNothingButAppliesAgain) {
    FleetHelm scene;
    SetFormation(1, false);
    // With the key gone, a write by the second call would bring it back.
    Preferences::Delete(FormPref);
    SetFormation(1, false);
    EXPECT_FALSE(Preferences::Has(FormPref));
    EXPECT_EQ(CurrentFormation(), 1);
}

TEST(Flagship, AnotherShipTakesTheFlagshipsPlaceAndTheCardSaysSo) {
    FleetHelm scene;
    Captain& me = *scene.seat.captain;
    const ShipPtr third = me.ships[2];
    third->name = "Leonor";
    cards.shipIdx = 2;
    ASSERT_TRUE(MakeFlagshipFromHub(me, 2));
    EXPECT_EQ(me.ships[0], third);
    // The two ships trade places: the old flagship lies at 2, and the open card follows the
    // promoted ship to 0.
    EXPECT_EQ(me.ships[2]->cls, "galleon");
    EXPECT_EQ(cards.shipIdx, 0);
    EXPECT_EQ(msg, "Leonor is your flagship now.");
    EXPECT_GT(msgT, Time::UnscaledNow());
}

TEST(Flagship, RefusesTheFlagshipItselfAnUnknownShipAndASwitchedOffHub) {
    FleetHelm scene;
    Captain& me = *scene.seat.captain;
    const std::vector<ShipPtr> before = me.ships;
    for (const int ship : {0, -1, 3})
        EXPECT_FALSE(MakeFlagshipFromHub(me, ship)) << ship;
    // Index 3 is now inside the list, so it is the empty entry that gets refused.
    me.ships.push_back(nullptr);
    EXPECT_FALSE(MakeFlagshipFromHub(me, 3));
    me.ships.pop_back();
    // Ship 1 could be promoted otherwise, so the switch alone refuses her. It outlives the scene
    // and must be set back.
    FlagshipUi = false;
    EXPECT_FALSE(MakeFlagshipFromHub(me, 1));
    FlagshipUi = true;
    EXPECT_EQ(me.ships, before);
}

}  // namespace
}  // namespace Korvane
