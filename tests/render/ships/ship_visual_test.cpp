/*
 * Checks how ships look and move on the sea: their models, paint, sails, heel, draught, wakes,
 * smoothing and level of detail. Many tests put a fleet to sea, change its orders, cargo or
 * weather, let time pass, and then read the transforms, materials and meshes that result. Others
 * attach a ShipVisual to a bare scene object in an offscreen engine and drive it through its
 * callbacks. Either way a change shows only after a frame has run, so each test changes first,
 * runs frames next and looks last. Height runs along negative z throughout: a larger z is deeper.
 */
#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "map/fleet/ship_marker.h"
#include "map/map_plane.h"
#include "map/sea/sea_waves.h"
#include "model/access.h"
#include "model/capacities.h"
#include "model/ship.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_paint.h"
#include "render/ships/ship_wake.h"
#include "support/fleet_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Korvane {
namespace {

// Finds a part of the built model by its full object name. Neither lookup is checked, so the model
// must have been built by a frame already and the part must exist in it.
MeshRenderer& PartOf(ShipVisual& ship, const std::string& name) {
    return *ship.ModelRoot()->FindBelow(name)->Get<MeshRenderer>();
}

// The rig hands out set shares by a piece's place in the model's rig list, so the sail's name is
// first turned into that index. The name must be in the list: an unknown one gives an index just
// past its end.
float SetShareOf(const ShipVisual& ship, std::string_view sail) {
    const auto& rig = ship.Body()->model.rig;
    const auto isIt = [&](const RigPiece& piece) {
        return piece.isSail && piece.sail.name == sail;
    };
    return ship.Rig().SetShare(std::ranges::find_if(rig, isIt) - rig.begin());
}

// With no model to be found, each frame tries again and raises the build stamp, so five frames
// leave it at 5, while the warning is logged once. An empty class is different: it drops the body
// once and then the stamp stands still.
TEST(ShipVisual, MissingModelIsSoughtEachFrameWithOneWarning) {
    OffscreenEngine engine(64, 64);
    const Log::Capture log;
    std::string cls = "coracle";
    // The callback holds cls by reference, so assigning to it below changes the class the ship
    // asks for at the next frame.
    ShipVisual& ship = ShipVisual::Attach(SceneObject::Create("Ship"), [&] { return cls; });
    engine.Frame(5);
    EXPECT_EQ(log.CountContaining("[Ships] no model coracle"), 1);
    EXPECT_EQ(ship.BuildStamp(), 5);
    EXPECT_FALSE(ship.DeckPose());

    cls = "galleon_w";
    engine.Frame();
    ASSERT_TRUE(ship.DeckPose());
    // Up is negative z, so the smaller value puts the eye above the model's origin.
    EXPECT_LT(ship.DeckPose()->eye.z, ship.ModelRoot()->Position().z);
    cls.clear();
    engine.Frame();
    EXPECT_FALSE(ship.Body());
    const int cleared = ship.BuildStamp();
    engine.Frame(3);
    EXPECT_EQ(ship.BuildStamp(), cleared);
}

// Paint is compared with what she wears as time passes. The three changes are made before one pass
// and cost one rebuild between them, hence builds + 1.
TEST(ShipVisual, WearsThePlayersPaintAsSoonAsItChanges) {
    FleetScene scene({"galleon"});
    scene.Pass(0.2f);
    const int builds = scene.Flagship().BuildStamp();
    scene.Record().hullPaint = "#204080";
    // A paint that can't be read as a colour falls back to the role's plain one, which is what
    // DecoCol gives for a null record.
    scene.Record().trimPaint = "no colour";
    scene.Record().figureheadId = "gilded";
    scene.Pass(0.2f);
    const auto colorOf = [&](const char* part) {
        return PartOf(scene.Flagship(), part).material->MainColor();
    };
    EXPECT_EQ(scene.Flagship().BuildStamp(), builds + 1);
    EXPECT_EQ(colorOf("ship_galleon_hull_port__hull"), Color::Hex(0x204080));
    EXPECT_EQ(colorOf("ship_galleon_rails__trim"), ShipPaint::DecoCol(PartRole::Trim, nullptr));
    EXPECT_EQ(colorOf("ship_galleon_figurehead"), ShipPaint::Gilding);

    scene.Record().figureheadId = "none";
    scene.Pass(0.2f);
    // The part is still found in the model; it is only its renderer that no longer runs.
    EXPECT_FALSE(PartOf(scene.Flagship(), "ship_galleon_figurehead").Running());
}

TEST(ShipPaint, PaintsReadAsHexColoursAndEachColourHasItsOwnMaterial) {
    // Three, four, six or eight digits are read, with or without the hash. Short forms double each
    // digit, and a fourth or eighth digit pair for alpha is dropped: 20408080 gives the same
    // colour as 204080. Five digits are refused, and so is -20408, though it has six characters
    // and a number parser could accept its sign.
    const struct {
        const char* text;
        std::optional<Color> color;
    } cases[] = {{"#204080", Color::Hex(0x204080)},
                 {"204080", Color::Hex(0x204080)},
                 {"fff", Colors::White},
                 {"#fff8", Colors::White},
                 {"20408080", Color::Hex(0x204080)},
                 {"", std::nullopt},
                 {"#", std::nullopt},
                 {"#20408", std::nullopt},
                 {"no colour", std::nullopt},
                 {"-20408", std::nullopt}};
    for (const auto& [text, color] : cases)
        EXPECT_EQ(ShipPaint::Hex(text), color) << text;

    OffscreenEngine engine(64, 64);
    const Color plain = ShipPaint::DecoCol(PartRole::Hull, nullptr);
    // The plain hull's 0.50, 0.31 and 0.16 come to about 128, 79 and 41 in bytes, which is 804F29.
    // The two colours differ by less than a byte, so materials must be told apart by the exact
    // colour and not by a rounded one.
    const Color close = *ShipPaint::Hex("804F29");  // the plain hull, to a byte
    EXPECT_EQ(ShipPaint::Mat(PartRole::Hull, plain), ShipPaint::Mat(PartRole::Hull, plain));
    EXPECT_NE(ShipPaint::Mat(PartRole::Hull, plain), ShipPaint::Mat(PartRole::Hull, close));
    EXPECT_EQ(ShipPaint::Mat(PartRole::Hull, close)->MainColor(), close);

    // A skin's sail is painted whole, seams and all; its hull is not a sail.
    const ShipPaint::Finish skinned{.skin = "black_corsair"};
    EXPECT_EQ(ShipPaint::Mat(PartRole::Sail, Colors::White, skinned)->GetFloat("_SailUvFull"), 1);
    EXPECT_EQ(ShipPaint::Mat(PartRole::Hull, Colors::White, skinned)->GetFloat("_SailUvFull"), 0);
}

// A skin recolours the dark hull but leaves the hull role at its plain colour when the paint is
// unreadable. With the switch off the dark hull goes back to its plain colour too, and the hash
// must change with the switch so that a ship knows to repaint.
TEST(ShipPaint, SkinsAreIgnoredWhileTheyAreOffAndTheHashTellsTheSwitch) {
    OffscreenEngine engine(64, 64);
    Ship record;
    record.hullPaint = "no colour";
    record.skinId = "black_corsair";
    EXPECT_EQ(ShipPaint::DecoCol(PartRole::Hull, &record), Color(0.50f, 0.31f, 0.16f));
    EXPECT_EQ(ShipPaint::DecoCol(PartRole::DarkHull, &record),
              ShipPaint::SkinHullLoCol("black_corsair"));
    const std::uint32_t on = ShipPaint::DecoHash(&record);

    ShipPaint::PremiumSkinsOn = false;
    EXPECT_FALSE(ShipPaint::SkinTex("black_corsair", PartRole::Hull));
    EXPECT_EQ(ShipPaint::DecoCol(PartRole::DarkHull, &record), ShipPaint::Cols[0]);
    EXPECT_NE(ShipPaint::DecoHash(&record), on);
    // The switch is shared by the whole program, so it is put back for the tests that follow.
    ShipPaint::PremiumSkinsOn = true;
    EXPECT_EQ(ShipPaint::DecoHash(&record), on);
}

// Runs the orders in turn on one ship, so each step starts from the sail left by the one before.
// The last step keeps mode 3 but raises the waves to 8, and she ends with the same shares as under
// mode 1: topsail at 0.8, course and topgallant at 0.06.
TEST(ShipVisual, SailsFollowTheOrdersUntilAStormShortensThem) {
    FleetScene scene({"galleon"});
    const struct {
        int mode;
        float waves, course, topsail, topgallant;
    } steps[] = {{0, 0.3f, 0.06f, 0.06f, 0.06f},
                 {1, 0.3f, 0.06f, 0.8f, 0.06f},
                 {2, 0.3f, 0.75f, 1, 0.06f},
                 {3, 0.3f, 1, 1, 1},
                 {3, 8, 0.06f, 0.8f, 0.06f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mode);
        scene.SetSea(step.waves, 0.4f, 200);
        scene.seat.fleet.SetMode(step.mode);
        scene.Pass(5);
        EXPECT_NEAR(SetShareOf(scene.Flagship(), "main_sail"), step.course, 0.05f);
        EXPECT_NEAR(SetShareOf(scene.Flagship(), "main_topsail"), step.topsail, 0.05f);
        EXPECT_NEAR(SetShareOf(scene.Flagship(), "main_topgallant_sail"), step.topgallant, 0.1f);
    }
}

// Wind from 90 comes out of the east and must push her towards negative x; wind from 270 does the
// opposite. Multiplying by lee turns both cases into one check for a positive value.
TEST(ShipVisual, HeelsAndFliesHerFlagsToLeeward) {
    FleetScene scene({"galleon"});
    scene.seat.fleet.SetMode(3);
    for (const auto& [windFrom, lee] : {std::pair(90.0f, -1.0f), {270.0f, 1.0f}}) {
        scene.SetSea(0.1f, 0.7f, windFrom);
        scene.Pass(6);
        // The model's forward axis points down through the keel, so its negative runs up the mast.
        // An x part above sin 5, about 0.087, means a lean of more than five degrees.
        const Vec3 mast = -scene.Flagship().ModelRoot()->Forward();
        EXPECT_GT(mast.x * lee, std::sin(5 * DegToRad));
        const auto& pennant = PartOf(scene.Flagship(), "flags").mesh->Data().positions;
        // Vertex 12 lies further out along the pennant than vertex 0, so their difference in x
        // shows which way it streams. The check depends on the vertex order of the flags mesh.
        EXPECT_GT((pennant[12].x - pennant[0].x) * lee, 2);
    }
}

TEST(ShipVisual, RidesTheDrawnWavesAndShipsNoWater) {
    FleetScene scene({"caravel"});
    scene.SetSea(8, 0.8f);
    scene.Pass(3);
    float highest = 0;
    float worst = 0;
    // Follows her through 200 steps of 0.05, long enough to see her on crests and in troughs.
    for (int step = 0; step < 200; ++step) {
        scene.Pass(0.05f);
        const Vec3 hull = scene.Flagship().ModelRoot()->Position();
        highest = Max(highest, SeaLevelZ - hull.z);
        // The gap between her height above sea level and the drawn wave's height at the same spot.
        worst = Max(worst, std::abs(SeaLevelZ - hull.z - SeaWaves::RealAt(hull)));
    }
    EXPECT_GT(highest, 0.3f);
    // The limit is a share of her own highest rise: if she was lifted 0.5, she may stray less than
    // 0.3 from the wave. The check above makes sure that she was lifted at all.
    EXPECT_LT(worst, 0.6f * highest);
}

TEST(ShipVisual, CapKeepsTheSeaOffADeckThatLiesBelowIt) {
    FleetScene scene({"caravel"}, {640, 360});
    scene.SetSea(0.2f, 0.1f);
    scene.ShowDeck(0, 70, 12);
    scene.Frame(3);
    // Down to her rails.
    scene.Flagship().SetEnabled(false);
    SceneObject& model = *scene.Flagship().ModelRoot();
    // A point 1.2 above the model's origin, out on one side of the deck, where the sea would show
    // if it came in.
    const Vec3 waist(1.6f, 0, -1.2f);
    model.SetPosition(model.Position() + Vec3(0, 0, 0.55f));
    const auto deckIsDry = [&] {
        scene.Frame();
        const Vec2 pixel = *FleetCamera::ToGui(model.PointToWorld(waist));
        const Color32 color = scene.Pixel(pixel.x, pixel.y);
        // Planks are redder than they are blue and the sea is the other way round, so one pixel
        // tells wood from water.
        return color.r > color.b;
    };
    EXPECT_TRUE(deckIsDry());
    // The same view without the cap must show water, which proves that the cap kept the deck dry
    // and not the ship's height.
    PartOf(scene.Flagship(), "watercap").hidden = true;
    EXPECT_FALSE(deckIsDry());
}

TEST(ShipVisual, CargoSinksHerSlowly) {
    FleetScene scene({"fluyt"});
    scene.SetSea(0, 0);
    scene.Pass(1);
    const auto depth = [&] { return scene.Flagship().ModelRoot()->Position().z; };
    const float light = depth();
    scene.seat.captain->cargo["grain"] = Hold(*scene.seat.captain);
    scene.Pass(0.6f);
    const float settling = depth();
    scene.Pass(8);
    EXPECT_GT(depth(), light + 0.05f);
    EXPECT_LT(settling - light, (depth() - light) / 2);
}

// The game's own pirates fly black pennants; a trader flies her nation's colour.
TEST(ShipVisual, ComputerFleetsFlyTheirOwnersColours) {
    FleetScene scene({"galleon"});
    const CaptainPtr pirate = scene.AddFleet({0, 20});
    pirate->isPirate = true;
    const CaptainPtr trader = scene.AddFleet({20, 20}, "english");
    scene.Pass(0.2f);
    // A visual doesn't know its captain, so it is matched through the ShipMarker on the same
    // object. Visuals without a marker are passed over, and null comes back when none fits.
    const auto visualOf = [](const CaptainPtr& captain) -> ShipVisual* {
        const auto all = ShipVisual::All();
        const auto found = std::ranges::find_if(all, [&](ShipVisual* visual) {
            const ShipMarker* marker = visual->Object().Get<ShipMarker>();
            return marker && marker->GetCaptain() == captain;
        });
        return found == all.end() ? nullptr : *found;
    };
    ShipVisual* pirates = visualOf(pirate);
    // Both are looked up and checked before they are dereferenced below.
    ASSERT_TRUE(pirates && visualOf(trader));
    EXPECT_EQ(pirates->FlagFn(), (Color{0.08f, 0.08f, 0.08f}));
    EXPECT_EQ(pirates->CultureFn(), "pirate");
    EXPECT_EQ(visualOf(trader)->FlagFn(), Access::CultureColor("english"));
}

TEST(ShipVisual, ThirtyShipsAreUnderThreeHundredDraws) {
    FleetScene scene({"galleon", "carrack", "galley"}, {1280, 720});
    scene.ShowDeck(180, 18, 40);
    // Nine to a row, 12 apart, with rows 18 apart: ship 13 lies at (0, -63). With the three of the
    // player's fleet that makes 30.
    for (int ship = 0; ship < 27; ++ship)
        scene.AddFleet({ship % 9 * 12 - 48, -45 - ship / 9 * 18})->ships = {ShipOfClass("galleon")};
    scene.Frame(3);
    // Counted first, since the limit on draws would be easy to meet if some ships had no model
    // yet.
    EXPECT_EQ(
        std::ranges::count_if(ShipVisual::All(), [](auto* ship) { return ship->ModelRoot(); }), 30);
    EXPECT_LT(Gpu::Stats().draws, 300);
}

TEST(ShipWake, FollowsHerFadesAtRestAndLeavesNoStreakAfterAJump) {
    FleetScene scene({"galley"});
    scene.seat.fleet.SetMode(3);
    scene.Pass(10);
    const ShipWake& wake = *scene.Flagship().Object().Get<ShipWake>();
    // Distance from the fleet to the last slick, the far end of her trail, in ship lengths; 0 when
    // the trail is empty.
    const auto lengthsAstern = [&] {
        const auto& slicks = wake.Trail().slicks;
        return slicks.empty()
                   ? 0
                   : Distance(Vec2(slicks.back().p), scene.seat.fleet.Position()) / wake.Length();
    };
    EXPECT_GT(lengthsAstern(), 1);
    EXPECT_FALSE(wake.Trail().crests[0].empty());
    const float stroke = wake.StrokePhase();
    scene.Pass(0.1f);
    EXPECT_NE(wake.StrokePhase(), stroke);

    // She is set down 200 further along x. Had the old slicks been kept, the last one would still
    // lie back where she came from and the measure would stay far above 1.
    scene.seat.fleet.ResetTrail(scene.seat.fleet.Position() + Vec2(200, 0));
    scene.Pass(0.1f);
    EXPECT_LT(lengthsAstern(), 1);
    scene.seat.fleet.SetMode(0);
    // Slicks already laid live on for a while after she stops, so the wait has to outlast them.
    scene.Pass(20);
    EXPECT_TRUE(wake.Trail().slicks.empty());
}

TEST(ShipSmooth, TurnsHerGraduallyAndLeavesTheWorldAlone) {
    FleetScene scene({"galleon"});
    const CaptainPtr trader = scene.AddFleet({0, 30});
    trader->ships = {ShipOfClass("galleon")};
    trader->heading = 0;
    scene.Pass(0.5f);
    const SceneObject& shown = ShipMarker::Of(*trader)->Object();
    // Moves the captain in the world by 3 at once, and place keeps the new position. The shown
    // ship must trail behind it and then catch up, while the captain's own position stays as set.
    const Vec2 place = trader->pos += Vec2(3, 0);
    trader->heading = -60;
    scene.Pass(0.25f);
    // A heading of -60 reads as +60 from the shown object, so after a short pass she must have
    // begun the turn without having finished it.
    EXPECT_GT(HeadingOf(shown.Up()), 1);
    EXPECT_LT(HeadingOf(shown.Up()), 40);
    EXPECT_GT(Distance(ShipMarker::PosOf(*trader), place), 0.5f);
    scene.Pass(6);
    EXPECT_NEAR(HeadingOf(shown.Up()), 60, 0.5f);
    EXPECT_LT(Distance(ShipMarker::PosOf(*trader), place), 0.05f);
    EXPECT_EQ(trader->pos, place);

    // Turned by another hand between frames, she shows her owner's pose at once.
    trader->heading = 0;
    scene.Frame();
    // One frame after the order to turn back she is still near 60. That makes the drop to 0 below
    // the work of the rotation set by hand, and not of ordinary smoothing.
    ASSERT_GT(HeadingOf(shown.Up()), 50);
    ShipMarker::Of(*trader)->Object().SetRotation(AngleAxis(10, {0, 0, 1}));
    scene.Frame();
    EXPECT_NEAR(HeadingOf(shown.Up()), 0, 1e-3f);
}

// Hulls that overlap are drawn a beam apart. Two traders that start 0.5 apart share the shift
// between them as needed, but beside the flagship the trader has to give all the way. Only the
// shown places move; the captains' positions stay as they were.
TEST(ShipSmooth, StandsAsideFromOtherHullsButNeverMovesTheFlagship) {
    FleetScene scene({"galleon"});
    const auto galleonAt = [&](Vec2 offset, float heading) {
        const CaptainPtr trader = scene.AddFleet(offset);
        trader->ships = {ShipOfClass("galleon")};
        trader->heading = heading;
        return trader;
    };
    // Two hulls half into each other, and one lying on the flagship.
    const CaptainPtr left = galleonAt({0, 30}, 0);
    const CaptainPtr right = galleonAt({0.5f, 30}, 0);
    const CaptainPtr onFlagship = galleonAt({0, 0}, 0);
    const Vec2 place = right->pos;
    scene.Pass(4);

    // Distances are measured in her own beam as the wake has it, so the limits hold if the model's
    // size changes.
    const float beam = ShipMarker::Of(*left)->Object().Get<ShipWake>()->Beam();
    ASSERT_GT(beam, 1);
    EXPECT_NEAR(Distance(ShipMarker::PosOf(*left), ShipMarker::PosOf(*right)), beam, 0.05f * beam);
    EXPECT_EQ(right->pos, place);
    const Vec2 flagship = scene.seat.fleet.Position();
    EXPECT_LT(Distance(ShipMarker::PosOf(*scene.seat.captain), flagship), 0.01f * beam);
    EXPECT_GT(Distance(ShipMarker::PosOf(*onFlagship), flagship), 0.9f * beam);
}

// The alpha callback is given a part's box and makes whatever lies wholly beyond y = 3 a quarter
// opaque. That catches the foremast and its sail but not the mainmast. Fading snaps, so a single
// frame is enough to see the result.
TEST(ShipVisual, InAFilmHerPartsFadeAndHerPennantsFall) {
    OffscreenEngine engine(64, 64);
    ShipVisual& ship = ShipVisual::Attach(SceneObject::Create("Ship"), [] { return "galleon"; });
    ship.WindFn = [] { return WindSample{120, 0.5f}; };
    ship.RigFn = [] { return 0.5f; };
    ship.PartAlphaFn = [](const Bounds& box) { return box.min.y > 3 ? 0.25f : 1; };
    ship.PartFadeSnap = true;
    engine.Frame();
    ship.FallenMastMask = 1;
    engine.Frame();
    const MeshRenderer& fore = PartOf(ship, "ship_galleon_fore_sail");
    EXPECT_FALSE(fore.hidden);
    EXPECT_EQ(fore.overrides.GetFloat("_Alpha"), 0.25f);
    EXPECT_GT(fore.overrides.GetFloat("_DmgK"), 0);
    // A part that is seen through must not write depth, or it would hide what is drawn behind it
    // later.
    EXPECT_FALSE(PartOf(ship, "ship_galleon_foremast").material->state.depthWrite);
    EXPECT_TRUE(PartOf(ship, "ship_galleon_mainmast").material->state.depthWrite);
    const auto& flags = PartOf(ship, "flags").mesh->Data().positions;
    // A fallen mast's pennant keeps its place in the mesh, but its vertices all collapse to the
    // origin, where they cover nothing.
    EXPECT_EQ(std::ranges::count(flags, Vec3(0)), 14);
}

// Her sails tear as the objects that carry her are named, and not as she lies in memory: the same
// recording films the same holes on every run.
TEST(ShipVisual, HerSailsTearByHerNameAndNotByWhereSheLies) {
    OffscreenEngine engine(64, 64);
    const auto galleon = [](const char* name) -> ShipVisual& {
        return ShipVisual::Attach(SceneObject::Create(name), [] { return "galleon"; });
    };
    ShipVisual& first = galleon("ship Adventure");
    // A second object with the same name but its own place in memory: equal seeds here rule out
    // the address as their source.
    ShipVisual& namesake = galleon("ship Adventure");
    ShipVisual& other = galleon("ship Mercy");
    engine.Frame();
    const auto seedOf = [](ShipVisual& ship) {
        return PartOf(ship, "ship_galleon_fore_sail").overrides.GetFloat("_DmgSeed");
    };
    EXPECT_EQ(seedOf(namesake), seedOf(first));
    EXPECT_NE(seedOf(other), seedOf(first));
}

// A battle's camera culls widely, for the shaders bend the far sea down into view; a ship and her
// wake out of its picture are left out all the same, and come back as soon as it turns to them.
TEST(ShipVisual, InAFilmAShipOutOfThePictureDrawsNothing) {
    OffscreenEngine engine(320, 180);
    SceneObject& eye = SceneObject::Create("Camera");
    Camera& camera = eye.Add<Camera>();
    camera.isMain = true;
    camera.farPlane = 5000;
    camera.cullingProjection = PerspectiveProjection(120, 16.0f / 9, 0.3f, 5000);
    eye.SetPosition({0, -600, -8});
    ShipVisual& ship = ShipVisual::Attach(SceneObject::Create("Ship"), [] { return "galleon"; });
    ship.WindFn = [] { return WindSample{120, 0.5f}; };
    ship.ModeFn = [] { return 3; };
    ship.DetailByPixels = true;

    // Points the camera, draws a few frames so that the ship can react to the new view, and
    // returns the triangles drawn.
    const auto trianglesLookingAt = [&](Vec3 point) {
        eye.LookAt(point);
        engine.Frame(3);
        return Gpu::Stats().triangles;
    };
    const int seen = trianglesLookingAt({0, 0, 5});
    EXPECT_GT(seen, 0);
    // She is 55 degrees off the line of sight, inside the wide culling: only some of her wake may
    // still show.
    EXPECT_LT(trianglesLookingAt({820, -30, 5}), seen / 10);
    EXPECT_EQ(trianglesLookingAt({0, -900, 5}), 0);  // astern
    // Exactly the first count again: nothing stays hidden or coarser from the time she was out of
    // view.
    EXPECT_EQ(trianglesLookingAt({0, 0, 5}), seen);
}

// A scene with a camera of its own, as the harbour's, sizes her in that camera's picture and never
// hides her by the main camera's, which may look elsewhere.
TEST(ShipVisual, InASceneWithItsOwnCameraSheIsSizedInItsPicture) {
    using Detail = ShipBody::Detail;
    OffscreenEngine engine(1280, 720);
    SceneObject& mainEye = SceneObject::Create("Camera");
    Camera& main = mainEye.Add<Camera>();
    main.isMain = true;
    // The main camera stands 4000 beyond the ship and looks further away from her, so she would
    // vanish or shrink if it were used by mistake.
    mainEye.SetPosition({0, 4000, -8});
    mainEye.LookAt({0, 8000, -8});
    SceneObject& ownEye = SceneObject::Create("Own camera");
    Camera& own = ownEye.Add<Camera>();
    // This camera is disabled and draws nothing itself; the ship still takes her size from it
    // through CameraFn.
    own.SetEnabled(false);
    own.fieldOfView = 50;
    ShipVisual& ship = ShipVisual::Attach(SceneObject::Create("Ship"), [] { return "galleon"; });
    ship.WindFn = [] { return WindSample{120, 0.5f}; };
    ship.ModeFn = [] { return 0; };
    ship.CameraFn = [&own] { return &own; };

    struct Case {
        float away, pixelsK;
        Detail detail;
    };
    // Detail falls with distance and with pixelsK together. At 250 a factor of 0.4 is enough to
    // turn Near into Distant, while at 60 she is large enough to stay Near with either.
    for (const Case& c : {Case{60, 1, Detail::Near}, Case{60, 0.4f, Detail::Near},
                          Case{250, 1, Detail::Near}, Case{250, 0.4f, Detail::Distant},
                          Case{900, 1, Detail::Distant}, Case{8000, 1, Detail::Speck}}) {
        ownEye.SetPosition({0, -c.away, -8});
        ownEye.LookAt({0, 0, 5});
        ship.DetailPixelsK = c.pixelsK;
        engine.Frame(2);
        EXPECT_EQ(ship.Body()->GetDetail(), c.detail) << c.away << " m at " << c.pixelsK;
    }
}

}  // namespace
}  // namespace Korvane
