// The view from the flagship's helm: its flights, its views and the ship's model it rests on.
#include "render/characters/helm_view.h"

#include "engine/assets/mesh_data.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "model/loadout.h"
#include "model/ship.h"
#include "navigation/seat.h"
#include "render/ships/ship_visual.h"
#include "stage/directors.h"
#include "stage/hub.h"
#include "support/fleet_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

using namespace HelmView3D;

// A fleet with the helm view installed and a counter in place of the hub's fleet page. The
// destructor ends the view while the ships still stand, and disconnects the handler because it
// captures this fixture.
struct HelmScene : FleetScene {
    explicit HelmScene(std::initializer_list<const char*> classes = {"galleon"})
        : FleetScene(classes) {
        HelmView3D::Install();
        Hub::OpenFleet.Connect([this] { ++fleetPages; });
        Frame(3);
    }
    ~HelmScene() {
        Off();
        Hub::OpenFleet.Disconnect();
    }
    Camera& Eye() { return *Camera::Main(); }
    SceneObject& Root() { return *Flagship().ModelRoot(); }
    int fleetPages = 0;
};

TEST(HelmView, TheCameraFliesToTheHelmAndBackToTheFleetCamera) {
    HelmScene scene;
    const Vec3d before = scene.Eye().Object().ExactPosition();
    Enter();
    ASSERT_TRUE(On);
    EXPECT_EQ(HelmView3D::State, AtHelm);
    // Four seconds, enough for the flight in to end and the arrival flag to be set.
    scene.Frame(240);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(WantTranslucentSails);
    EXPECT_NEAR(scene.Eye().fieldOfView, HelmFov, 0.5f);
    const HullInfo info = *Analyse(scene.Root());
    const Sight helm = Target(AtHelm, info, 16.0f / 9, 0);
    // The eye is compared in the model's own space, where Target gives its answer, so the ship's
    // place and heading in the world drop out.
    const Vec3 eyeInModel = scene.Root().PointToLocal(scene.Eye().Object().Position());
    EXPECT_LT(Length(eyeInModel - helm.from), 0.5f);

    Exit();
    EXPECT_FALSE(WantTranslucentSails);
    scene.Frame(30);  // half a second of the 0.9 s glide
    EXPECT_TRUE(On);
    // 30 and 40 frames make 70, about 1.17 s, which is past the end of the glide. Until then the
    // view still counts as on, although Exit was called and the sails are solid again.
    scene.Frame(40);
    EXPECT_FALSE(On);
    EXPECT_FLOAT_EQ(scene.Eye().fieldOfView, InspectFov);
    // The difference is taken in doubles and only then narrowed, so large world coordinates do not
    // cost precision.
    EXPECT_LT(Length(Vec3(scene.Eye().Object().ExactPosition() - before)), 40.0f);
}

TEST(HelmView, WithoutTheDeckViewTheHubShowsTheFleetInstead) {
    HelmScene scene;
    // This switch is shared by all scenes, so the test turns it on again at the end.
    FleetCamera::Cine = false;
    Enter();
    EXPECT_FALSE(On);
    EXPECT_EQ(scene.fleetPages, 1);
    FleetCamera::Cine = true;
}

TEST(HelmView, AReplayOfAClipEndsTheViewAndGivesTheLensBack) {
    HelmScene scene;
    Enter();
    SetState(HoldView);
    scene.Frame(30);
    // The replay flag is up for just two frames. The view has to end by itself in that time, since
    // nothing here calls Exit or Off.
    TrailerDirector::playOn = true;
    scene.Frame(2);
    TrailerDirector::playOn = false;
    EXPECT_FALSE(On);
    scene.Frame(2);
    EXPECT_FLOAT_EQ(scene.Eye().fieldOfView, InspectFov);
}

TEST(HelmView, ViewsChangeOnlyWhileTheViewIsUpAndNotLeaving) {
    HelmScene scene;
    const int before = HelmView3D::State;
    // The expression gives a view from 1 to 4 that differs from the present one (1 gives 2, 4
    // gives 1), so an unchanged State means that the call was refused.
    SetState(before % 4 + 1);
    EXPECT_EQ(HelmView3D::State, before);
    Enter();
    // These values are set away from their defaults so that the reset on a change of view can be
    // seen. The turn, the scroll and the chosen skill go back; the tab does not.
    yaw = 40;
    cards.scrollY = 55;
    cards.selSkill = 3;
    cards.holdTab = 1;
    SetState(ShipView);
    EXPECT_EQ(HelmView3D::State, ShipView);
    EXPECT_EQ(yaw, 0);
    EXPECT_EQ(cards.scrollY, 0);
    EXPECT_EQ(cards.selSkill, -1);
    EXPECT_EQ(cards.holdTab, 1);  // each card keeps its tab
    // Exit only starts the glide back, so the view is still up here, yet a change of view is
    // already refused.
    Exit();
    SetState(HoldView);
    EXPECT_EQ(HelmView3D::State, ShipView);
}

TEST(HelmView, TheWheelTurnsWithTheFleetAndComesBackAfterward) {
    HelmScene scene;
    SceneObject* wheel = nullptr;
    scene.Root().Walk([&](SceneObject& part) {
        if (!wheel && part.name.find("helm_wheel") != std::string::npos) wheel = &part;
    });
    ASSERT_NE(wheel, nullptr);
    // Taken before Enter, while the wheel is still untouched; both the turn and the return are
    // measured against it.
    const Quat rest = wheel->LocalRotation();
    Enter();
    for (int frame = 0; frame < 90; ++frame) {
        scene.seat.fleet.SetHeading(scene.seat.fleet.Heading() + 0.5f);  // 30 degrees a second
        scene.Frame();
    }
    // The inverse of the rest rotation times the present one leaves just the turn since then,
    // whatever way the wheel was mounted. The fleet itself turns 45 degrees in these 90 frames;
    // the wheel must turn further than 60 but stop by 110.5.
    const float turned = glm::degrees(glm::angle(glm::inverse(rest) * wheel->LocalRotation()));
    EXPECT_GT(turned, 60);
    EXPECT_LE(turned, 110.5f);
    Off();
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(rest, wheel->LocalRotation()), 1, 1e-5);
}

TEST(HelmView, AnUnarmedFlagshipShowsABatteryOnlyInTheBroadside) {
    HelmScene scene({"galleon"});
    Ship& flagship = scene.Record();
    // With no armament of her own, whatever arm holds later was lent by the view. The loan is made
    // for ShipView, LentGunsShip names the ship that has it, and changing to HoldView takes it
    // back to null.
    flagship.arm = nullptr;
    Enter();
    SetState(ShipView);
    scene.Frame(5);
    ASSERT_TRUE(flagship.arm);
    EXPECT_GT(flagship.arm->GunCount(), 0);
    EXPECT_EQ(LentGunsShip(), &flagship);
    SetState(HoldView);
    scene.Frame(2);
    EXPECT_FALSE(flagship.arm);
}

TEST(HelmView, HarbourEyeIsBehindTheWheelOnlyWhileTheViewIsOff) {
    HelmScene scene;
    const Vec3d town = scene.Root().ExactPosition() + Vec3d(0, 500, 0);
    const std::optional<Eye> eye = HarborEye(FleetMarker::I->Object(), town);
    ASSERT_TRUE(eye);
    EXPECT_GT(Length(eye->off), 0.1f);
    Enter();
    // The same call with the same town gave an eye a moment ago; the view being up is what makes
    // it empty.
    EXPECT_FALSE(HarborEye(FleetMarker::I->Object(), town));
}

// A carrack's and a galleon's wheel stands before the mizzen, so that the place behind it lies at
// the mast's foot; a caravel's stands aft of all her masts, and her eye stays where it is.
TEST(HelmView, HarbourEyeHasNoMastCloseBeforeItWhereverTheTownLies) {
    for (const char* cls : {"carrack", "galleon", "caravel"}) {
        HelmScene scene({cls});
        SceneObject& root = scene.Root();
        const HullInfo info = *Analyse(root);
        const Vec3 scale = root.WorldScale();
        // The stretch that must be clear: a fifth of the hull's length, taken along the model's y
        // and scaled to world units. A hull 40 long in the world gives 8.
        const float near = 0.2f * info.hull.Size().y * scale.y;
        std::vector<Bounds> masts;  // in the world
        for (MeshRenderer* part : root.AllInTree<MeshRenderer>()) {
            const std::string& name = part->Object().name;
            // Parts named for both a mast and an ensign are left out, so a flag before the eye
            // does not count as a mast.
            if (name.find("mast") != std::string::npos && name.find("ensign") == std::string::npos)
                masts.push_back(part->mesh->GetBounds().Transformed(part->Object().ToWorld()));
        }
        ASSERT_GE(masts.size(), 2u) << cls;
        std::vector<Vec3> eyes;
        for (const float bearing : {0.0f, 35.0f, -35.0f, 90.0f, 180.0f}) {
            // Far off on that bearing from her bow, at her waterline.
            const Vec2 way = Rotated(Vec2(0, 1), bearing);
            const Vec3 inModel = info.helmLocal + Vec3(400.0f * way, 0);
            // The town's point is built in the model's space, with the bow along +y, then scaled,
            // turned and moved into the world. Its height is replaced by the waterline's, so the
            // line of sight runs down from the eye to the water.
            const Vec3d town =
                root.ExactPosition() +
                Vec3d(root.Rotation() * (scale * Vec3(inModel.x, inModel.y, info.waterZ)));
            const Eye eye = *HarborEye(FleetMarker::I->Object(), town);
            const Vec3d from = eye.rootPos + Vec3d(eye.off);
            eyes.push_back(eye.off);
            const Vec3 sight = Normalized(Vec3(town - from));
            const auto inAMast = [&](float along) {
                const Vec3 point = Vec3(from) + along * sight;
                return std::ranges::any_of(masts, [&](const Bounds& mast) {
                    return glm::all(glm::greaterThanEqual(point, mast.min)) &&
                           glm::all(glm::lessThanEqual(point, mast.max));
                });
            };
            std::optional<float> blocked;
            // Samples the line of sight from the eye outward in hundredths of the stretch and
            // stops at the first one inside a mast's box. The hit is kept as a share of the ship's
            // length: halfway along, 0.2 * 0.5 gives 0.1.
            for (float along = 0; along <= near && !blocked; along += near / 100) {
                if (inAMast(along)) blocked = 0.2f * along / near;
            }
            EXPECT_FALSE(blocked) << cls << " looking " << bearing
                                  << " degrees off her bow: a mast " << blocked.value_or(0)
                                  << " of her length before the eye";
        }
        if (std::string_view(cls) == "caravel") {
            // The offsets for the five bearings must agree to within a thousandth, so the
            // direction of the town has no say in where her eye stands.
            for (const Vec3& eye : eyes)
                EXPECT_LT(Length(eye - eyes.front()), 1e-3f) << "the caravel's eye moved";
        }
    }
}

// ---- The analysis of a model, on a box model of named parts -------------------------------

MeshPtr Box(Vec3 min, Vec3 max) {
    MeshData data;
    // Two opposite corners are enough to give the mesh its bounds. The triangle 0, 1, 0 has no
    // area.
    data.positions = {min, max};
    data.indices = {0, 1, 0};
    return Mesh::Create(std::move(data));
}

void Part(SceneObject& root, const char* name, Vec3 min, Vec3 max) {
    SceneObject::Create(name, &root).Add<MeshRenderer>(Box(min, max), nullptr);
}

// 20 m long, z down: the hull from the keel at 3 up to -2, a deck at -1.
struct BoxShip {
    // The object belongs to the scene, not to this reference, so the destructor has to destroy it,
    // and the added parts hang under it.
    SceneObject& root = SceneObject::Create("box ship");
    BoxShip() { Part(root, "ship_box_hull_upper", {-3, -10, -2}, {3, 10, 1}); }
    ~BoxShip() { root.Destroy(); }
};

TEST(HelmModel, DeckWaterlineAndWheelComeFromNamedParts) {
    BoxShip ship;
    Part(ship.root, "ship_box_hull_lower", {-3, -10, 1}, {3, 10, 3});
    Part(ship.root, "ship_box_deck_main", {-2.5f, -9, -1}, {2.5f, 9, -0.9f});
    Part(ship.root, "ship_box_quarterdeck", {-2, -10, -3}, {2, -6, -2.5f});
    Part(ship.root, "ship_box_helm_wheel", {-0.5f, -6, -2}, {0.5f, -5.8f, -1});
    const HullInfo info = *Analyse(ship.root);
    // The main deck spans -1 to -0.9; with z down, its upper face is the smaller value. The
    // waterline is where the upper hull ends and the lower begins, at 1, and the helm's y is the
    // middle of the wheel, between -6 and -5.8.
    EXPECT_FLOAT_EQ(info.deckZ, -1);
    EXPECT_FLOAT_EQ(info.waterZ, 1);
    ASSERT_TRUE(info.haveHelm);
    EXPECT_FLOAT_EQ(info.helmLocal.y, -5.9f);
    EXPECT_FLOAT_EQ(info.hull.min.z, -2);  // the quarterdeck counts as neither hull nor deck
}

TEST(HelmModel, WithoutWheelOrMainDeckTheHelmStandsAftOnTheCentreLine) {
    BoxShip ship;
    // A poop deck does not stand in for the main deck, so the fallback shares of the hull apply:
    // deck at -1.25, waterline at -0.2, helm at y -6.4 and z -1.65, a little above the deck.
    Part(ship.root, "ship_box_poop_deck", {-2, -10, -3}, {2, -7, -2.5f});
    const HullInfo info = *Analyse(ship.root);
    EXPECT_FALSE(info.haveHelm);
    EXPECT_FLOAT_EQ(info.deckZ, -2 + 0.25f * 3);  // a quarter of the hull's height down
    EXPECT_FLOAT_EQ(info.waterZ, -2 + 0.6f * 3);
    EXPECT_FLOAT_EQ(info.helmLocal.y, -10 + 0.18f * 20);
    EXPECT_FLOAT_EQ(info.helmLocal.z, info.deckZ - 0.02f * 20);
}

TEST(HelmModel, AModelWithoutHullLeavesTheCameraAlone) {
    SceneObject& root = SceneObject::Create("rowing boat");
    Part(root, "ship_boat_oar", {0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(Analyse(root));
    root.Destroy();
}

TEST(HelmModel, OnATallScreenTheCloseLooksStandBackButTheHelmDoesNot) {
    BoxShip ship;
    const HullInfo info = *Analyse(ship.root);
    const Sight helmWide = Target(AtHelm, info, 1.5f, 0), helmTall = Target(AtHelm, info, 0.5f, 0);
    EXPECT_EQ(helmWide.from, helmTall.from);
    EXPECT_EQ(helmTall.fov, HelmFov);
    for (const int state : {CaptainView, HoldView, ShipView}) {
        const Sight wide = Target(state, info, 1.5f, 0), tall = Target(state, info, 0.5f, 0);
        EXPECT_EQ(wide.at, tall.at) << state;
        EXPECT_EQ(tall.fov, InspectFov);
        EXPECT_GT(Length(tall.from - tall.at), 1.5f * Length(wide.from - wide.at)) << state;
    }
    // 1.35 / 0.5 would be 2.7; it stops at 1.95.
    const Sight stern = Target(CaptainView, info, 1.5f, 0),
                sternTall = Target(CaptainView, info, 0.5f, 0);
    // The ratio is the full 1.95 because the look at 1.5 keeps its plain distance: a screen wider
    // than 1.35 does not bring the camera closer.
    EXPECT_NEAR(Length(sternTall.from - sternTall.at) / Length(stern.from - stern.at), 1.95f,
                1e-4f);

    // Turning the look at the helm swings what it looks at, not where it stands.
    const Sight ahead = Target(AtHelm, info, 1.5f, 0), turned = Target(AtHelm, info, 1.5f, 90);
    EXPECT_EQ(ahead.from, turned.from);
    EXPECT_NEAR(Length(ahead.at - ahead.from), Length(turned.at - turned.from), 1e-4f);
    EXPECT_GT(std::abs(turned.at.x - turned.from.x), 5);
}

}  // namespace
}  // namespace Korvane
