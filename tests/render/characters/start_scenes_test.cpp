// The flagship that the sign-in screen remembers between runs.
#include "render/characters/start_scenes.h"

#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "model/captain.h"
#include "model/ship.h"
#include "render/sky/day_night.h"
#include "stage/start_views.h"
#include "support/fleet_scene.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <utility>

namespace Korvane::LoginScene3D {
namespace {

// A captain with one ship whose hull, paint and flag are all set by hand, so that a round trip
// through the preferences has values to lose.
CaptainPtr CaptainWith(std::string culture, std::string cls, std::string name) {
    auto captain = std::make_shared<Captain>();
    captain->culture = std::move(culture);
    auto ship = std::make_shared<Ship>();
    ship->cls = std::move(cls);
    ship->name = std::move(name);
    ship->hull = 0.6f;
    ship->hullPaint = "tar";
    ship->flagId = "cross";
    captain->ships.push_back(ship);
    return captain;
}

TEST(SignInShip, AFreshInstallShowsAPortugueseSloop) {
    TempProfile profile;
    Captain captain;
    DressFlagship(captain);
    // The captain came without ships, so DressFlagship has to add one itself, and with nothing
    // remembered it uses the defaults below.
    ASSERT_EQ(captain.ships.size(), 1u);
    EXPECT_EQ(captain.ships[0]->cls, "sloop");
    EXPECT_EQ(captain.ships[0]->name, "Flagship");
    EXPECT_EQ(captain.ships[0]->crew, 40);
    EXPECT_FLOAT_EQ(captain.ships[0]->hull, 1);
    EXPECT_EQ(captain.culture, "portuguese");
}

TEST(SignInShip, TheFlagshipComesBackAsSheWasAndIsWrittenOnlyWhenSheChanges) {
    TempProfile profile;
    const CaptainPtr mine = CaptainWith("english", "caravel", "Swallow");
    RememberShip(*mine);
    EXPECT_EQ(Preferences::GetString("login_ship_cls"), "caravel");
    EXPECT_EQ(Preferences::GetString("login_ship_nat"), "english");

    // The same ship again writes nothing: the deleted key stays away.
    Preferences::Delete("login_ship_cls");
    RememberShip(*mine);
    EXPECT_FALSE(Preferences::Has("login_ship_cls"));

    // A new captain, so whatever he shows was read back from storage and not left over from the
    // one remembered.
    Captain shown;
    DressFlagship(shown);
    ASSERT_FALSE(shown.ships.empty());
    const Ship& ship = *shown.ships[0];
    EXPECT_EQ(ship.cls, "caravel");
    EXPECT_EQ(ship.name, "Swallow");
    EXPECT_NEAR(ship.hull, 0.6f, 1e-5f);
    EXPECT_EQ(ship.hullPaint, "tar");
    EXPECT_EQ(ship.flagId, "cross");
    EXPECT_EQ(shown.culture, "english");
}

TEST(SignInShip, DamagedOrOddRecordsFallBackSafely) {
    struct Case {
        std::string record;
        std::string cls;
        float hull;
    };
    // The record holds the hull in per cent, the ship as a share. So 0.5 would be 0.005 and is
    // raised to 0.01, and 250 would be 2.5 and is held at 1.
    const Case cases[] = {
        {R"({"cls":"caravel","hullPct":0.5})", "caravel", 0.01f},  // at least 1 %
        {R"({"cls":"caravel","hullPct":-3})", "caravel", 1},       // none reads as whole
        {R"({"cls":"caravel","hullPct":250})", "caravel", 1},
        {R"({"cls":"no_such_hull","culture":"french"})", "sloop", 1},
        {R"({"cls":)", "galleon", 1},                         // unreadable: the class key serves
        {R"({"cls":""})", "galleon", 1},                      // no class: likewise
        {R"({"cls":"caravel","gunIds":[1]})", "galleon", 1},  // a wrong type spoils the record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // A profile for each case, made inside the loop, so that one record cannot answer for the
        // next.
        TempProfile profile;
        Preferences::SetString("login_ship_state", c.record);
        // The class key names another ship than the records do, which shows where the answer came
        // from: caravel from the record, galleon from this key. A readable record with an unknown
        // hull gives the sloop and does not turn to the key.
        Preferences::SetString("login_ship_cls", "galleon");
        Captain captain;
        DressFlagship(captain);
        ASSERT_FALSE(captain.ships.empty());
        EXPECT_EQ(captain.ships[0]->cls, c.cls);
        EXPECT_NEAR(captain.ships[0]->hull, c.hull, 1e-5f);
    }
}

TEST(SignInShip, TheStoredNationStaysWithAnUnknownHull) {
    TempProfile profile;
    Preferences::SetString("login_ship_state", R"({"cls":"no_such_hull","culture":"french"})");
    Captain captain;
    DressFlagship(captain);
    // Only the hull falls back to the default; the nation in the same record is still used.
    EXPECT_EQ(captain.culture, "french");
    EXPECT_EQ(captain.ships[0]->name, "Flagship");
}

TEST(SignInShip, AStoredArmamentIsKeptAndAnEmptyOneGivesTheClassItsOwn) {
    TempProfile profile;
    // The two lists run side by side, one entry for each sector: the second and third sectors have
    // six sakers each, the outer two have nothing.
    Preferences::SetString(
        "login_ship_state",
        R"({"cls":"caravel","gunIds":["","saker","saker",""],"gunCounts":[0,6,6,0]})");
    Captain armed;
    DressFlagship(armed);
    ASSERT_TRUE(armed.ships[0]->arm);
    EXPECT_EQ(armed.ships[0]->arm->gunId[Sector::Port], "saker");
    EXPECT_EQ(armed.ships[0]->arm->count[Sector::Starboard], 6);

    // One record has no guns in any sector, the other has lists of one entry instead of four.
    // Neither spoils the rest of the record: the class is kept and arm stays null.
    for (const char* record : {R"({"cls":"caravel","gunCounts":[0,0,0,0]})",
                               R"({"cls":"caravel","gunIds":["saker"],"gunCounts":[6]})"}) {
        SCOPED_TRACE(record);
        Preferences::SetString("login_ship_state", record);
        Captain plain;
        DressFlagship(plain);
        EXPECT_EQ(plain.ships[0]->cls, "caravel");
        EXPECT_FALSE(plain.ships[0]->arm);
    }
}

TEST(SignInScene, TheDuskEasesBackToTheHourItBeganFrom) {
    FleetScene scene({"sloop"});
    StartScenes::Install();
    TempProfile profile;
    // Sets the sky going and keeps the old value in one step, for the last line to put back.
    const bool skyWas = std::exchange(DayNight::Active, true);
    // -1 means that no hour is held and the sky runs on its own clock.
    DayNight::FixedHour = -1;
    Wanted = true;
    // The sky's own hour follows the held one, as its clock does.
    const auto frames = [&scene](int count) {
        for (int i = 0; i < count; ++i) {
            // A step is 0.05 s, so 20 of them make a second. Pin runs after the pass and sets the
            // held hour, which is then copied to the sky as the start of the next step.
            scene.Pass(0.05f);
            Pin();
            if (DayNight::FixedHour >= 0) DayNight::Hour = DayNight::FixedHour;
        }
    };
    frames(1);  // the showing begins with no button chosen
    State = Step::Account;
    frames(1);
    const float began = DayNight::FixedHour;  // a hair past the sky's hour
    frames(60);                               // 3 s: the dusk is full
    EXPECT_NEAR(DayNight::FixedHour, 18.4f, 0.01f);
    State = Step::None;
    frames(20);  // 1 s back: half of the way
    // Halfway between the two ends: had it begun at 12, this would be 15.2. The 30 further steps
    // bring the way back to 2.5 s, enough to let go of the hour.
    EXPECT_NEAR(DayNight::FixedHour, (began + 18.4f) / 2, 0.1f);
    frames(30);
    EXPECT_EQ(DayNight::FixedHour, -1) << "the sky's own clock again";
    Wanted = false;
    // One more Pin after Wanted is cleared lets it see that the showing is over before the sky's
    // switch is put back.
    Pin();
    DayNight::Active = skyWas;
}

TEST(SignInScene, AtTheHelmTheCameraStandsBehindHerWheelAndRollsWithHer) {
    FleetScene scene({"sloop"});
    StartScenes::Install();
    TempProfile profile;
    scene.SetSea(2.5f, 0.7f);  // a swell that rolls her
    Wanted = true;
    scene.Pass(4);  // the orbit, about her once she lies still
    SceneObject& root = *scene.Flagship().ModelRoot();
    const MeshRenderer* wheel = nullptr;
    for (const MeshRenderer* renderer : root.AllInTree<MeshRenderer>())
        if (!wheel && renderer->Object().name.find("helm_wheel") != std::string::npos)
            wheel = renderer;
    ASSERT_NE(wheel, nullptr);
    const Vec3 helm = root.PointToLocal(wheel->WorldBounds().Center());
    // The hull's length in the model's units: the world length divided by the scale along the
    // ship.
    const float P = scene.Flagship().DeckPose()->hullLength / root.WorldScale().y;
    // Aft is -y and up is -z, so the eye belongs 0.11 of the length behind the wheel and 0.085
    // above it. For a hull of 20 that is 2.2 and 1.7.
    const Vec3 behindTheWheel = helm + Vec3(0, -0.11f * P, -0.085f * P);
    // Worked out anew at each call from the ship's present pose, so her rolling and heaving drop
    // out and only the camera's own lag is left.
    const auto eyeInModel = [&] { return root.PointToLocal(Camera::Main()->Object().Position()); };

    State = Step::Enter;
    // Measured before the first step toward the helm; the later gaps are judged as shares of this
    // one.
    const float orbitGap = Length(eyeInModel() - behindTheWheel);
    scene.Pass(0.05f);
    const float firstGap = Length(eyeInModel() - behindTheWheel);
    EXPECT_GT(firstGap, 0.5f * orbitGap) << "the camera eases from the orbit, it does not cut";
    scene.Pass(10);  // she has long since converged
    float worst = 0;
    for (int frame = 0; frame < 40; ++frame) {
        scene.Pass(0.05f);
        // The largest gap over two seconds of swell is what counts, since a camera that trails her
        // could still be in the right place at some moments.
        worst = Max(worst, Length(eyeInModel() - behindTheWheel));
    }
    EXPECT_LT(worst, 0.002f * P) << "the camera rides with her, not after her";
    EXPECT_NEAR(Camera::Main()->fieldOfView, 62, 0.01f);

    // Back to the orbit and the camera eases out in the world.
    State = Step::None;
    scene.Pass(0.05f);
    // One step after leaving, the camera must still be near the wheel; ten seconds later it has to
    // be most of the way back to the orbit.
    EXPECT_LT(Length(eyeInModel() - behindTheWheel), 0.2f * orbitGap);
    scene.Pass(10);
    EXPECT_GT(Length(eyeInModel() - behindTheWheel), 0.8f * orbitGap);
    Wanted = false;
    // A last pass with Wanted cleared, so that the sign-in scene sees the end of the showing while
    // the ship still exists.
    scene.Pass(0.05f);
}

}  // namespace
}  // namespace Korvane::LoginScene3D
