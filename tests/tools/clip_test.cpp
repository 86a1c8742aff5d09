/*
 * Checks the trailer tools from stored data to camera: clips and plans are parsed, samples are
 * blended, and shots are turned into poses that are compared with worked positions. The pose tests
 * share a fixture with one small ship on a flat sea, so that the expected numbers can be followed
 * by hand. The last test writes real files, inside a temporary profile.
 */
#include "core/json.h"
#include "support/temp_profile.h"
#include "tools/clip_playback.h"
#include "tools/trailer_director.h"
#include "tools/trailer_plan.h"

#include "core/files.h"

#include <gtest/gtest.h>

namespace Korvane::TrailerDirector {
namespace {

TEST(Clip, IsWrittenWithItsKeysInOrderAndReadWithDefaultsForWhatIsMissing) {
    Clip clip{.made = "2026-12-29 01:30", .build = ClipBuild, .cls = "carrack", .letsPlay = true};
    // The bars and empty fields in the decoration must come through the JSON unchanged.
    clip.ships.push_back({"carrack", "Flor", "red||||pt|", 40});
    clip.s.push_back({.t = 0.2f, .hour = 9.5f, .x = 120, .y = -40, .hdg = 350, .wx = 3});
    const std::string text = ClipText(clip);
    EXPECT_LT(text.find("\"made\""), text.find("\"build\""));
    EXPECT_LT(text.find("\"fogB64\""), text.find("\"gold\""));

    const Clip back = ParseClip(text);
    EXPECT_EQ(back.ships.at(0).deco, "red||||pt|");
    EXPECT_EQ(back.s.at(0).hdg, 350);
    EXPECT_EQ(back.s.at(0).wx, 3);

    // A missing gold, shot or hubTab reads as -1, which keeps it apart from a recorded 0. An
    // unknown key is passed over, but an `s` that is no array throws.
    const Clip bare = ParseClip(R"({"s": [{"t": 1}], "unknown": 5})");
    EXPECT_EQ(bare.gold, -1) << "no captain was recorded";
    EXPECT_EQ(bare.s.at(0).shot, -1);
    EXPECT_EQ(bare.s.at(0).hubTab, -1);
    EXPECT_THROW(ParseClip(R"({"s": 3})"), ParseError);
}

TEST(Clip, TheWeatherOfAnAutoSampleComesFromTheSeaOrOnAFlatSeaFromTheWind) {
    struct Case {
        float hs, wind;
        int wx;
    };
    // Waves decide before wind: a sea of 0.5 gives 2 even in a wind of 1, while on a flat sea a
    // wind of 0.9 is enough for 5.
    for (const Case c : {Case{4, 0, 5},
                         {2.8f, 0, 4},
                         {1.8f, 0, 3},
                         {0.5f, 1, 2},
                         {0, 0.9f, 5},
                         {0, 0.7f, 4},
                         {0, 0.58f, 3},
                         {0, 0.1f, 2}}) {
        EXPECT_EQ(WxFromSea(c.hs, c.wind), c.wx) << c.hs << " m, wind " << c.wind;
    }
}

TEST(Playback, ShotsOfAClipWithoutTheCinemaTakeAQuarterOfItWithinLimits) {
    // A quarter of 20 is 5. A quarter of 10 would be 2.5 and is raised to 4.2, and a quarter of
    // 300 would be 75 and is held to ShotS.
    EXPECT_FLOAT_EQ(ShotLenFor(20), 5);
    EXPECT_FLOAT_EQ(ShotLenFor(10), 4.2f);
    EXPECT_FLOAT_EQ(ShotLenFor(44), ShotS);
    EXPECT_FLOAT_EQ(ShotLenFor(300), ShotS);
}

TEST(Playback, HeadingsAndWindTurnTheShortWay) {
    // From 350 to 10 the plain difference is -340, which becomes 20 the other way round.
    EXPECT_FLOAT_EQ(AngleStep(350, 10), 20);
    EXPECT_FLOAT_EQ(AngleStep(10, 350), -20);
    EXPECT_FLOAT_EQ(AngleStep(-170, 170), -20);
    const Sample halfway =
        Between({.t = 0, .x = 0, .hdg = 350}, {.t = 1, .x = 10, .hdg = 10}, 0.5f);
    // Half of the 20 degree step is added to 350, and the sum is not wrapped back to 0.
    EXPECT_FLOAT_EQ(halfway.hdg, 360);
    EXPECT_FLOAT_EQ(halfway.x, 5);
    // Two samples at the same time leave no span to divide by, so the first one stands.
    EXPECT_FLOAT_EQ(Between({.t = 2, .x = 1}, {.t = 2, .x = 9}, 5).x, 1) << "one instant";
}

TEST(Playback, AGradedClassThatTheCatalogueCannotBuildPlaysAsItsBase) {
    EXPECT_EQ(CleanCls("caravel"), "caravel");
    EXPECT_EQ(CleanCls(""), "");
    // What follows the # is dropped when the class cannot be built; the plain and the empty name
    // above pass unchanged.
    EXPECT_EQ(CleanCls("nosuch#2"), "nosuch");
}

// The shots, on a ship of length 10 heading north at the origin, with the wind's side to starboard.
class Shots : public ::testing::Test {
protected:
    Pose At(int shot, float t, float aspect = 2) const {
        return ShotPose(
            shot, t, ship, aspect, 1, [](Vec2) { return 0.0f; }, ShotS);
    }
    // Ahead is +y. In the poses z grows downwards and the sea lies at 10, so a camera 2.8 above
    // the water has a z of 7.2.
    ShipFrame ship{.pos = {0, 0}, .fwd = {0, 1}, .length = 10};
};

TEST_F(Shots, TheDeckShotWidensOnAPortraitScreen) {
    EXPECT_EQ(At(Deck, 0).fov, 66);
    EXPECT_EQ(At(Deck, 0, 0.5f).fov, 75);
    // Without a deck pose: 0.28 lengths above the sea, a quarter to leeward and a little aft.
    const Vec3 eye = At(Deck, 0).position;
    EXPECT_NEAR(eye.z, 10 - 2.8f, 1e-4);
    EXPECT_NEAR(eye.x, 2.5f, 1e-4);
    EXPECT_NEAR(eye.y, -1.8f, 1e-4);
}

TEST_F(Shots, TheSkimmerPassesFromAheadToAsternFartherOutOnNarrowScreens) {
    // The pass runs along y, from 13.5 ahead to 2.5 astern. The distance to the side is 10.5 on a
    // wide screen and 3.2 times that at an aspect of 0.3.
    EXPECT_NEAR(At(Skimmer, 0).position.y, 13.5f, 1e-3);
    EXPECT_NEAR(At(Skimmer, ShotS).position.y, -2.5f, 1e-3);
    EXPECT_NEAR(At(Skimmer, 0).position.x, 10.5f, 1e-3);
    EXPECT_NEAR(At(Skimmer, 0, 0.3f).position.x, 10.5f * 3.2f, 1e-3);
}

TEST_F(Shots, TheLowShotsRideTheSeaUnderTheCameraNotUnderTheShip) {
    // A swell of 1 from 5 units to leeward on, where the skimmer starts and the bowsprit does not.
    const SeaBelow swell = [](Vec2 at) { return at.x > 5 ? 1.0f : 0.0f; };
    // The skimmer starts at x 10.5, over the swell, so it is lifted by 1 to a z of 7.6. Taking the
    // sea at the ship, where it is 0, would give 8.6.
    EXPECT_NEAR(ShotPose(Skimmer, 0, ship, 2, 1, swell, ShotS).position.z, 10 - 1 - 1.4f, 1e-4);
    EXPECT_NEAR(ShotPose(Bowsprit, 0, ship, 2, 1, swell, ShotS).position.z, 10 - 2.2f, 1e-4);
}

TEST_F(Shots, TheCraneSettlesOffTheBowAndThePanoramaCirclesAtItsDistance) {
    const Pose start = At(Crane, 0), end = At(Crane, ShotS);
    // The crane rises from nothing: it starts 21 astern and 11.5 up, then ends 4.5 ahead and 4.2
    // up.
    EXPECT_NEAR(start.position.y, -21, 1e-3);
    EXPECT_NEAR(start.position.z, 10 - 11.5f, 1e-3);
    EXPECT_NEAR(end.position.y, 4.5f, 1e-3);
    EXPECT_NEAR(end.position.z, 10 - 4.2f, 1e-3);
    for (const float t : {0.0f, 5.0f, 40.0f}) {
        const Pose p = At(Panorama, t);
        // Vec2 drops the height, so this is the distance across the water; the height is checked
        // by itself.
        EXPECT_NEAR(Length(Vec2(p.position)), 32, 1e-3);
        EXPECT_NEAR(p.position.z, 10 - 11.5f, 1e-3);
    }
    // It starts 35 degrees off the stern, on the leeward side.
    EXPECT_NEAR(At(Panorama, 0).position.x, 32 * std::sin(35 * DegToRad), 1e-3);
}

TEST_F(Shots, EveryShotButTheDeckLooksAtTheShipWithTheSkyUp) {
    for (const int shot : {Skimmer, Bowsprit, Crane, Panorama}) {
        const Pose p = At(shot, 3);
        const Vec3 forward = p.rotation * Vec3(0, 0, 1);
        // The ship is at the origin, so a camera looking towards it faces against its own
        // position, which makes the product negative.
        EXPECT_LT(Dot(Vec2(forward), Vec2(p.position)), 0) << ShotNames[shot];
        // With z growing downwards, the camera's up direction must have a negative z.
        EXPECT_LT((p.rotation * Vec3(0, 1, 0)).z, 0) << ShotNames[shot] << " is upside down";
    }
}

TEST(TrailerPlan, IsReadWithDefaultsAndNamesItsMovesExactlyButItsWeatherInAnyCase) {
    const Plan plan = ParsePlan(R"({"shots": [{"name": "a", "cam": "crane"}, {"cam": "Crane"}]})");
    EXPECT_EQ(plan.fps, 30);
    EXPECT_EQ(plan.shots.at(0).waitFor, "sea");
    EXPECT_EQ(plan.shots.at(0).seconds, 6);
    EXPECT_EQ(plan.shots.at(0).blend, 2.5f);
    EXPECT_EQ(CamIndex(plan.shots.at(0).cam), Crane);
    // "Crane" with a capital is not a known move and falls back to the deck, whereas an unknown
    // weather gives -1.
    EXPECT_EQ(CamIndex(plan.shots.at(1).cam), Deck);
    EXPECT_EQ(WeatherIndex("sToRm"), 5);
    EXPECT_EQ(WeatherIndex("Fog"), -1);
    // Padding to five digits makes the names sort in the order of the frames.
    EXPECT_EQ(FrameName(0), "f_00000.png");
    EXPECT_EQ(FrameName(12345), "f_12345.png");
    EXPECT_EQ(DefaultPlan().shots.size(), 3u);
    EXPECT_THROW(ParsePlan(R"({"shots": {}})"), ParseError);
}

}  // namespace
}  // namespace Korvane::TrailerDirector

namespace Korvane::TrailerDirector {
namespace {

// On a desktop, with no media store to reach, a clip is copied into the user's downloads and
// pictures; a name that would leave those folders is copied nowhere.
TEST(ClipExport, ACopyGoesToEachFolderTheUserSeesAndABadNameToNone) {
    // Has to exist before the save, since it moves the downloads and pictures folders into a
    // temporary one.
    const TempProfile profile;
    const auto places = SaveToScreenshots(R"({"samples":[]})", "rec_1.json");
    EXPECT_EQ(places, "downloads/ELWM_SAV, pictures/ELWM_SAV");
    EXPECT_EQ(ReadFile(DownloadsFolder() / "ELWM_SAV/rec_1.json"), R"({"samples":[]})");
    EXPECT_TRUE(std::filesystem::exists(PicturesFolder() / "ELWM_SAV/rec_1.json"));
    EXPECT_EQ(SaveToScreenshots("{}", "../escape.json"), std::nullopt);
    // From downloads/ELWM_SAV, the ".." would lead to the downloads folder itself, so that is
    // where a stray copy would lie.
    EXPECT_FALSE(std::filesystem::exists(DownloadsFolder() / "escape.json"));
}

}  // namespace
}  // namespace Korvane::TrailerDirector
