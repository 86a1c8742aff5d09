#include "render/harbour/building_factory.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"
#include "render/harbour/city_template.h"
#include "render/ships/ship_viewer.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

const MeshPtr& MeshOf(const SceneObject& piece) {
    return piece.Get<MeshRenderer>()->mesh;
}

TEST(BuildingFactory, PlacesEachPartAsItsShapeScaledByTheCell) {
    OffscreenEngine engine(32, 32);
    const CityTemplate& town = CityTemplate::For("english");

    // The market's counter: a cube standing on the ground, the cell 10 wide.
    SceneObject& market =
        BuildingFactory::Build(*BuildingLooks::Get("market"), &town, nullptr, 10, 0);
    EXPECT_EQ(market.name, "Building_market");
    ASSERT_EQ(market.Children().size(), 12u);
    const SceneObject& counter = *market.Children()[0];
    EXPECT_EQ(MeshOf(counter), Primitives::Cube());
    ExpectNear(counter.LocalPosition(), {0, 0.8f, 0});
    ExpectNear(counter.LocalScale(), {9.2f, 1.6f, 7.36f});
    EXPECT_EQ(counter.Get<MeshRenderer>()->material,
              ShipViewer::Flat(BuildingLooks::Get("market")->parts[0].color));
    // A pole is a cylinder two high at scale one, so its scale is half its height.
    const SceneObject& pole = *market.Children()[1];
    EXPECT_EQ(MeshOf(pole), Primitives::Cylinder());
    ExpectNear(pole.LocalScale(), {0.4f, 2.1f, 0.4f});

    // A gable roof is two slopes leaning on each other, in the town's roof colour.
    SceneObject& tavern =
        BuildingFactory::Build(*BuildingLooks::Get("tavern"), &town, nullptr, 1, 0);
    const SceneObject& left = *tavern.Children()[2];
    const SceneObject& right = *tavern.Children()[3];
    ExpectNear(left.LocalPosition(), {-0.2f, 1.075f, 0});
    ExpectNear(right.LocalPosition(), {0.2f, 1.075f, 0});
    ExpectNear(left.LocalScale(), {0.5315f, 0.042f, 0.704f});
    ExpectNear(right.LocalScale(), left.LocalScale());
    EXPECT_NEAR(glm::degrees(glm::angle(left.LocalRotation())), 41.19f, 0.01f);
    // The two lean opposite ways about the depth.
    EXPECT_NEAR(glm::axis(left.LocalRotation()).z * glm::angle(left.LocalRotation()),
                -glm::axis(right.LocalRotation()).z * glm::angle(right.LocalRotation()), 1e-4f);
    EXPECT_EQ(left.Get<MeshRenderer>()->material, ShipViewer::Flat(town.roof));
    EXPECT_EQ(tavern.Children()[0]->Get<MeshRenderer>()->material, ShipViewer::Flat(town.wall));

    // A dome is the upper half of a sphere on the part's foot.
    SceneObject& coffee =
        BuildingFactory::Build(*BuildingLooks::Get("coffee"), &town, nullptr, 1, 0);
    const SceneObject& dome = *coffee.Children()[2];
    EXPECT_EQ(MeshOf(dome), Primitives::Sphere());
    EXPECT_NEAR(dome.LocalPosition().y, 0.56f, 1e-4f);
    EXPECT_NEAR(dome.LocalScale().y, 0.4f, 1e-4f);

    // A flag flies on a dark pole at the top, in its variant's colour.
    SceneObject& flagged =
        BuildingFactory::Build(*BuildingLooks::Get("tavern"), &town, nullptr, 1, 3);
    ASSERT_EQ(flagged.Children().size(), tavern.Children().size() + 2);
    const SceneObject& flag = *flagged.Children().back();
    EXPECT_EQ(MeshOf(flag), Primitives::Cube());
    EXPECT_GT(flag.LocalPosition().y, left.LocalPosition().y);
    EXPECT_EQ(MeshOf(*flagged.Children()[flagged.Children().size() - 2]), Primitives::Cylinder());
}

TEST(BuildingFactory, SharesOneMaterialPerColour) {
    OffscreenEngine engine(32, 32);
    const Color c{0.3f, 0.6f, 0.2f, 1};
    ASSERT_TRUE(BuildingFactory::MatFor(c));
    EXPECT_EQ(BuildingFactory::MatFor(c), BuildingFactory::MatFor(c));
    EXPECT_NE(BuildingFactory::MatFor(c), BuildingFactory::MatFor({0.3f, 0.6f, 0.3f, 1}));
}

}  // namespace
}  // namespace Korvane
