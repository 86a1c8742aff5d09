/*
 * Runs the old map prototypes with chosen inputs and times and checks the outcome: tile types read
 * from pictures, a fleet and its escort moving, the minimap, the map window and the land mask. The
 * tests share one picture of the world, 40000 wide and 20000 high, in two rows of four tiles, with
 * east joined to west. A test fills just the tiles it needs, and a tile without a picture counts
 * as ocean, so a fleet can sail there. Turn, Move and Follow are mostly stepped by hand, while the
 * minimap and the map window are driven by whole engine frames.
 */
#include "legacy/prototypes/map_scripts.h"
#include "engine/scene/scene_object.h"
#include "support/offscreen_engine.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane {
namespace {

using Tile = MercatorWorld::TileType;

std::shared_ptr<const Image> Plain(const Color& color, int size = 4) {
    auto image = std::make_shared<Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image->Set(x, y, color);
    return image;
}

class MapScripts : public testing::Test {
protected:
    OffscreenEngine engine;
    // Declared after the engine, so that the engine exists before the object is made and outlives
    // this reference.
    MercatorWorld& world = SceneObject::Create("World").Add<MercatorWorld>();
};

TEST_F(MapScripts, TilesAreReadByColourAndWrapEastWest) {
    // Green has to be bright enough for land: 0.5 is, 0.3 is not. Grey is mountain when dark, and
    // what fits neither falls back to ocean.
    for (const auto& [color, type] : {std::pair(Color(0, 0.5f, 0), Tile::Land),
                                      std::pair(Color(0.1f, 0.1f, 0.1f), Tile::Mountain),
                                      std::pair(Color(0.5f, 0.5f, 0.5f), Tile::Ocean),
                                      std::pair(Color(0, 0.3f, 0), Tile::Ocean)}) {
        EXPECT_EQ(MercatorWorld::TypeOfColor(color), type);
    }
    const auto ocean = Plain({0, 0, 1});
    world.row1_South = {ocean, ocean, ocean, Plain({0, 0.5f, 0})};
    auto north = std::make_shared<Image>(*ocean);
    north->Set(0, 0, {0, 0.5f, 0});  // the bottom row, read at the northern edge
    world.row0_North = {north};
    // -5000 wraps to 35000, in the fourth southern tile, the green one.
    EXPECT_EQ(world.GetTileTypeAt(-5000, 5000), Tile::Land);
    EXPECT_EQ(world.GetTileTypeAt(5000, 5000), Tile::Ocean);
    // 25000 lies beyond the world's top at 20000, so the edge row is read. At 10100 the same
    // column is read from the other end of the picture, which is still blue.
    EXPECT_EQ(world.GetTileTypeAt(100, 25000), Tile::Land);
    EXPECT_EQ(world.GetTileTypeAt(100, 10100), Tile::Ocean);
    EXPECT_EQ(world.GetTileTypeAt(15000, 15000), Tile::Ocean);  // no picture there
}

TEST_F(MapScripts, TheFleetGathersWayByTheWindAndStopsAtTheShore) {
    FleetController& fleet = SceneObject::Create("Fleet").Add<FleetController>();
    fleet.world = &world;
    fleet.Object().SetLocalPosition({20000, 5000, 0});
    EXPECT_FLOAT_EQ(fleet.TargetSpeed(), 9.6f);
    // 350 and 10 are 20 degrees apart across north, not 340, so full speed remains; 190 and 10 are
    // 180 apart, which leaves 0.4 of it.
    for (const auto& [wind, heading, speed] :
         {std::tuple(350.0f, 10.0f, 9.6f), std::tuple(190.0f, 10.0f, 0.4f * 9.6f)}) {
        fleet.windDirection = wind;
        // Turn multiplies its input by the turning speed and the time, so this division gives
        // exactly the wanted heading in one second. The opposite turn below restores north for the
        // next case.
        fleet.Turn(heading / fleet.turnSpeedDegreesPerSec, 1);
        EXPECT_FLOAT_EQ(fleet.TargetSpeed(), speed);
        fleet.Turn(-heading / fleet.turnSpeedDegreesPerSec, 1);
    }
    fleet.windDirection = 0;
    for (int i = 0; i < 10; ++i)
        fleet.Move(1);
    EXPECT_FLOAT_EQ(fleet.CurrentSpeed(), 9.6f);
    const float y = fleet.Object().LocalPosition().y;
    fleet.Move(1);
    EXPECT_NEAR(fleet.Object().LocalPosition().y - y, 38.4f, 0.01f);  // north, four times as fast

    world.row0_North = {nullptr, nullptr, Plain({0, 0.5f, 0})};
    // Ten units short of the green tile, which begins at y 10000. A full step of 38.4 would end at
    // 10028.4, on land, so the position is kept and the speed drops to zero.
    fleet.Object().SetLocalPosition({25000, 9990, 0});
    fleet.Move(1);
    EXPECT_EQ(fleet.CurrentSpeed(), 0);
    EXPECT_FLOAT_EQ(fleet.Object().LocalPosition().y, 9990);

    // Placed in a scene, it sails by itself, in every build.
    fleet.Object().SetLocalPosition({20000, 5000, 0});
    engine.Frame();
    EXPECT_GT(fleet.CurrentSpeed(), 0);
}

TEST_F(MapScripts, AnEscortBoostsWhenFarFromItsSlotAndRestsInIt) {
    SquadronController& squadron = SceneObject::Create("Squadron").Add<SquadronController>();
    SceneObject& flagship = SceneObject::Create("Flagship");
    SceneObject& escort = SceneObject::Create("Escort");
    squadron.flagship = &flagship;
    squadron.escorts = {&escort};
    // The first slot lies 13.5 astern of the flagship, which points north.
    for (const auto& [away, speed] :
         {std::pair(100.0f, 10.0f), std::pair(10.0f, 4.0f), std::pair(0.5f, 0.0f)}) {
        squadron.Form();
        escort.SetLocalPosition({0, -13.5f - away, 0});
        squadron.Follow(1);
        EXPECT_FLOAT_EQ(squadron.Speeds()[0], speed) << away;
        EXPECT_EQ(escort.LocalPosition().y > -13.5f - away, speed > 0) << away;
    }
    // Far to the east across the date line, it jumps round the world to the slot's side.
    squadron.Form();
    escort.SetLocalPosition({39990, -13.5f, 0});
    // The slot is at x 0, and 39990 less the world's width is -10. The step is this short so that
    // the escort's own sailing stays within the tolerance.
    squadron.Follow(0.01f);
    EXPECT_NEAR(escort.LocalPosition().x, -10, 0.5f);
}

TEST_F(MapScripts, TheMinimapAndTheMapWindowFollowTheFlagship) {
    const auto north = Plain({0, 0, 1});
    world.row0_North = {nullptr, nullptr, north};
    SceneObject& flagship = SceneObject::Create("Flagship");
    RawImage& picture = SceneObject::Create("Minimap picture").Add<RawImage>();
    ScrollingMinimap& minimap = SceneObject::Create("Minimap").Add<ScrollingMinimap>();
    minimap.flagship = &flagship;
    minimap.minimapRawImage = &picture;
    engine.Frame();  // it finds the world by itself
    // A flagship at the origin stands at the world's middle: the third northern tile's corner.
    EXPECT_EQ(picture.texture, north.get());
    // The view is centred on the flagship at u 0, v 1: half the width of 0.05 and half the height
    // of 0.025 are taken off.
    EXPECT_FLOAT_EQ(picture.uvRect.x, -0.025f);
    EXPECT_FLOAT_EQ(picture.uvRect.y, 1 - 0.0125f);
    EXPECT_EQ(picture.uvRect.Size(), Vec2(0.05f, 0.025f));
    // Over a tile without a picture the widget keeps the last one.
    flagship.SetLocalPosition({-15000, 0, 0});
    engine.Frame();
    EXPECT_EQ(picture.texture, north.get());

    SceneObject& window = SceneObject::Create("Map window");
    window.SetActive(false);
    SceneObject& arrow = SceneObject::Create("Arrow");
    ScrollView view;
    TacticalMapController& map = SceneObject::Create("Map").Add<TacticalMapController>();
    map.globalMapWindow = &window;
    map.mapScrollRect = &view;
    map.arrowRect = &arrow;
    map.flagship = &flagship;
    map.fullMapRect = {0, 0, 800, 400};
    map.button = {10, 10, 100, 40};
    flagship.SetLocalPosition({30000, 15000, 0});
    flagship.SetLocalRotation(AngleAxis(-90.0f, {0, 0, 1}));
    engine.Frame();
    // Its button only opens it, however often it is tapped.
    for (int tap = 0; tap < 2; ++tap) {
        engine.Tap({60, 30});
        EXPECT_TRUE(map.Open());
        EXPECT_TRUE(window.Active());
    }
    engine.Frame();
    // 30000 of 40000 is 0.75. The arrow counts from the map's middle: 0.25 * 800 = 200 across and,
    // for 15000 of 20000, 0.25 * 400 = 100 up.
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition, 0.75f);
    EXPECT_EQ(Vec2(arrow.LocalPosition()), Vec2(200, 100));
    EXPECT_EQ(arrow.LocalRotation(), flagship.LocalRotation());
    map.ToggleMap(false);
    EXPECT_FALSE(window.Active());
}

TEST_F(MapScripts, TheMaskIsTwoToOneFromBelowTheArctic) {
    Image source(8, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x)
            source.Set(x, y, x < 4 ? Color(0.2f, 0.3f, 0.9f) : Color(0.8f, 0.8f, 0.9f));
    // Half the width gives the height, 4. Both source colours have blue 0.9, so blue alone cannot
    // tell sea from land.
    const Image mask = MaskGenerator::MaskOf(source);
    EXPECT_EQ(std::tie(mask.width, mask.height), std::tuple(8, 4));
    EXPECT_EQ(mask.At(0, 0), Color(0, 0, 1));
    EXPECT_EQ(mask.At(7, 3), Color(1, 0, 0));
}

}  // namespace
}  // namespace Korvane
