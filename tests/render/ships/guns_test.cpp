/*
 * Checks where a ship's guns stand, how high they point and how they move. The first tests call
 * ShipGuns on plain data, without an engine. The ArmedGalleon tests mount guns on a model with
 * Apply and command them through the state that StateOf returns. Recoil, aiming and closing play
 * out over the frames that follow a command, so a test runs engine.Frame before it reads a muzzle
 * again.
 */
#include "battle/engine/ballistics/flight.h"
#include "engine/scene/scene_object.h"
#include "model/loadout.h"
#include "model/tables.h"
#include "render/ships/gun_state.h"
#include "render/ships/ship_guns.h"
#include "render/ships/ship_parts.h"
#include "support/offscreen_engine.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::ElementsAre;

// The groups go bow, port, starboard, and a fourth that is left without guns.
Loadout Sakers(int bow, int port, int starboard) {
    return {.gunId = {"saker", "saker", "saker", ""}, .count = {bow, port, starboard, 0}};
}

// The results are indexes of places. With 5 guns for 2 places, each place is named once and the
// other three guns get none.
TEST(ShipGuns, SpreadsGunsEvenlyOverThePlaces) {
    EXPECT_THAT(ShipGuns::Spread(10, 3), ElementsAre(2, 5, 8));
    EXPECT_THAT(ShipGuns::Spread(4, 2), ElementsAre(1, 3));
    EXPECT_THAT(ShipGuns::Spread(2, 5), ElementsAre(0, 1));
    EXPECT_THAT(ShipGuns::Spread(0, 5), ElementsAre());
}

TEST(ShipGuns, FindsRoomOnDeckForGunsWithoutAPort) {
    const ShipParts parts{.gunports = {{"p2", "starboard", "", {4, 2, 1}},
                                       {"p10", "starboard", "", {4, -2, 1}},
                                       {"broken", "starboard", "", {4}}},
                          .endguns = {.bow = {{.pos = {0, 10, 2}}}}};
    // Starboard asks for three guns. The entry with a single coordinate gives no place, so p10 and
    // p2, sorted by id as text, take two and the third gets an extra place on deck. The second bow
    // gun gets a place named after the first one's mount.
    const auto places = ShipGuns::PlacesOf(parts, {.side = 1, .bow = 2}, Sakers(2, 3, 3));
    std::vector<std::string> armed;
    for (const ShipGuns::Place& place : places)
        armed.push_back(place.occupied ? place.id : "");
    ASSERT_THAT(armed,
                ElementsAre("p10", "p2", "deck_extra_starboard_0", "gun_bow_0", "gun_bow_0_x0"));
    EXPECT_LT(Distance(places[2].pos, Vec3(4.18f, 2.35f, -2.15f)), 1e-4f);
}

TEST(ShipGuns, PortsBeyondWhatASideArmsAreBuiltClosedAfterTheRest) {
    const ShipParts parts{.gunports = {{"p1", "starboard", "", {4, 3, 1}},
                                       {"p2", "starboard", "", {4, 1, 1}},
                                       {"p3", "starboard", "", {4, -1, 1}},
                                       {"s4", "starboard", "swivel", {3, -3, 2}}},
                          .endguns = {.bow = {{.kind = "port", .pos = {0, 10, 2}}}}};
    // One gun a side leaves p1 armed and the later ports spare. The bow mount has a count of 0, so
    // its place is neither armed nor spare.
    const auto places = ShipGuns::PlacesOf(parts, {.side = 1, .bow = 1}, Sakers(0, 0, 1));
    std::vector<std::string> order;
    for (const ShipGuns::Place& place : places)
        order.push_back(place.id + (place.spare ? " spare" : place.occupied ? " armed" : ""));
    EXPECT_THAT(order, ElementsAre("p1 armed", "gun_bow_0", "p2 spare", "p3 spare", "s4 spare"));
    // A chaser is never a hole in the hull, whatever its kind.
    EXPECT_FALSE(places[1].port);
    EXPECT_TRUE(places[2].port);
    EXPECT_FALSE(places[4].port);
}

TEST(ShipGuns, LaysEachGunByItsOwnBallisticTable) {
    const auto ball = Battle::Gunnery::BallOf(*Tables::Gun("culverin"));
    const auto levelAt = [&](double metres) {
        return static_cast<float>(ShipGuns::Elev0(ball.v0, ball.dragC, metres));
    };
    // The elevation for a level shot plus the slope up to the target: 50 over 1000 adds about 0.05
    // radians.
    EXPECT_FLOAT_EQ(ShipGuns::ElevationRad("culverin", 1000, 50),
                    levelAt(1000) + std::atan2(50.0f, 1000.0f));
    // The limits: an empty id counts as a culverin, ranges past 2000 metres are laid as for 2000,
    // and at half a metre the answer is 0, though the slope alone, 10 over 0.5, would ask for some
    // 87 degrees.
    EXPECT_EQ(ShipGuns::ElevationRad("", 1000, 50), ShipGuns::ElevationRad("culverin", 1000, 50));
    EXPECT_NEAR(ShipGuns::ElevationRad("culverin", 5000, 0), levelAt(2000), 1e-4f);
    EXPECT_EQ(ShipGuns::ElevationRad("culverin", 0.5f, 10), 0);

    // A longer shot, and a slower ball, both want the gun higher.
    EXPECT_GT(levelAt(1000), 0);
    EXPECT_LT(levelAt(500), levelAt(1000));
    EXPECT_LT(levelAt(1000), ShipGuns::Elev0(0.7 * ball.v0, ball.dragC, 1000));
}

class ArmedGalleon : public testing::Test {
protected:
    ArmedGalleon() {
        const Loadout arm = Sakers(1, 2, 2);
        ShipGuns::Apply(model, "galleon", nullptr);
        // The second call must replace the guns of the first, not add to them. arm ends with the
        // constructor, so a state that kept this pointer would be left with a dangling one.
        ShipGuns::Apply(model, "galleon", &arm);
        guns = ShipGuns::StateOf(&model);
    }

    // Members are built in this order, so the engine is there before the model is created.
    OffscreenEngine engine{32, 32};
    SceneObject& model = SceneObject::Create("ship_galleon");
    ShipGunsState* guns;
};

// Mounts count starboard first (0 and 1), then port (2 and 3), then bow (4), unlike the order in a
// Loadout. A number past the last gives no muzzle.
TEST_F(ArmedGalleon, NumbersHerMountsAsTheBattleDoes) {
    ASSERT_EQ(guns->MountCount(), 5);
    EXPECT_GT(guns->Muzzle(1)->direction.x, 0.9f);
    EXPECT_LT(guns->Muzzle(2)->direction.x, -0.9f);
    EXPECT_GT(guns->Muzzle(4)->direction.y, 0.9f);
    EXPECT_FALSE(guns->Muzzle(5));
    engine.Frame();
    EXPECT_EQ(model.Children().size(), 1u);
}

TEST_F(ArmedGalleon, GunsRecoilRunInAndComeToRest) {
    const float out = guns->Muzzle(0)->origin.x;
    guns->Kick(0, 7);
    engine.Frame(5);
    // Gun 0 fires towards positive x, so running in lowers its x: here by 0.3 * 1.9 = 0.57.
    EXPECT_NEAR(out - guns->Muzzle(0)->origin.x, 0.3f * 1.9f, 0.03f);
    engine.Frame(70);
    EXPECT_NEAR(guns->Muzzle(0)->origin.x, out, 1e-4f);

    guns->AimAll(Vec3(500, 100, 0));
    guns->SetOpen(false);
    engine.Frame(45);
    // Closed guns stay run in, 0.55 * 1.9 = 1.045 inboard, even with a target set.
    EXPECT_NEAR(out - guns->Muzzle(0)->origin.x, 0.55f * 1.9f, 0.05f);
    EXPECT_FALSE(guns->Enabled());
}

TEST_F(ArmedGalleon, OnlyTheGunsThatBearTrainOnATarget) {
    const Vec3 portAtRest = guns->Muzzle(2)->direction;
    const float abeam = HeadingOf(guns->Muzzle(1)->direction);
    // The arcs go by mount: gun 0, given -1, still trains round to 75, while gun 1, given 1, stops
    // one degree from where it started.
    guns->SetArcs(std::array{-1.0f, 1.0f});
    guns->AimAll(Vec3(HeadingVector(75) * 600.0f, 0));
    engine.Frame(120);
    EXPECT_NEAR(HeadingOf(guns->Muzzle(0)->direction), 75, 1.5f);
    // z runs down, so a negative z means that the barrel is raised for the range.
    EXPECT_LT(guns->Muzzle(0)->direction.z, -0.01f);
    EXPECT_NEAR(HeadingOf(guns->Muzzle(1)->direction), abeam - 1, 0.1f);
    // Exact equality, as a gun on the far side must not move at all.
    EXPECT_EQ(guns->Muzzle(2)->direction, portAtRest);
}

}  // namespace
}  // namespace Korvane
