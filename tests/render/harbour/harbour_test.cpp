/*
 * Checks the harbour from its sums up to its pictures: where piers and ships lie, the fade and the
 * camera, the waves, the ground, the town's meshes and what the camera is sent of them. Much of
 * the code under test reads or writes the shared `scene` and `geo`, so a test sets the layout and
 * the land before it builds or measures, and must overwrite what an earlier one left there.
 * BuiltTown and BuiltHarbour do so as they are constructed, while RollingLand needs the layout in
 * place first. Here z grows downwards, y runs inland from the quay's front and x along it.
 */
#include "render/harbour/harbour_fade.h"
#include "render/harbour/harbour_orbit.h"
#include "render/harbour/harbour_scene.h"

#include "core/format.h"
#include "core/maths.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "model/port_data.h"
#include "model/ship_classes.h"
#include "render/harbour/city_template.h"
#include "render/ships/ship_model.h"
#include "render/towns/mesh_builder.h"
#include "support/offscreen_engine.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <span>
#include <tuple>

namespace Korvane::PortHarbor {
namespace {

using testing::FloatNear;

TEST(HarbourLayout, GrowsWithTheTown) {
    struct Case {
        int kind;
        float qh, quayH, apron, townDepth, sideX;
        bool twoSide;
    };
    // Kind 0 has no side piers, and the larger kinds do. The ship lengths passed below are the
    // same for each row, so the differences come from the kind alone.
    for (const Case& c :
         {Case{0, 55, 1.1f, 9, 63, 45, false}, Case{1, 110, 1.8f, 16, 118, 55, true},
          Case{2, 150, 1.8f, 16, 142, 75, true}, Case{3, 180, 1.8f, 16, 166, 90, true}}) {
        const Layout L = LayoutFor(c.kind, 30, 0, false);
        EXPECT_EQ(L.qh, c.qh) << c.kind;
        EXPECT_EQ(L.quayH, c.quayH) << c.kind;
        EXPECT_EQ(L.apron, c.apron) << c.kind;
        EXPECT_EQ(L.townDepth, c.townDepth) << c.kind;
        EXPECT_EQ(L.sideX, c.sideX) << c.kind;
        EXPECT_EQ(L.twoSide, c.twoSide) << c.kind;
    }
}

TEST(HarbourLayout, PiersFitTheFleet) {
    // The main pier is 1.2 times the first length, held between 34 and 110: a ship of 20 would
    // give 24 and gets 34, one of 100 would give 120 and gets 110, and one of 40 gets 48.
    EXPECT_EQ(LayoutFor(1, 20, 0, false).mainLen, 34);
    EXPECT_EQ(LayoutFor(1, 100, 0, false).mainLen, 110);
    EXPECT_FLOAT_EQ(LayoutFor(1, 40, 0, false).mainLen, 48);
    // A fleet of one ship still gets side piers of a small ship's length.
    EXPECT_FLOAT_EQ(LayoutFor(1, 40, 0, false).sideLen, 26.4f);
    // The side piers have a lower cap of their own, 80, where 1.2 times 90 would be 108.
    EXPECT_EQ(LayoutFor(1, 40, 90, false).sideLen, 80);
}

TEST(HarbourShips, VillageMoorsTwoAndAnchorsTheRestIntoTheWind) {
    const Layout L = LayoutFor(0, 40, 30, false);
    const Vec2 wind = Normalized(Vec2(1, -1));
    const Berth first = BerthOf(L, 0, 30, 4, wind);
    // Across the pier the ship's middle lies half the deck, a gap of 0.9 and half her beam, 4,
    // from the axis. Along it she lies at the pier's middle, or at 19 if that is farther out,
    // which is half her length of 30 plus 4.
    EXPECT_EQ(first.at, Vec2(L.mainHw + 0.9f + 4, -Max(19.0f, L.mainLen / 2)));
    EXPECT_EQ(first.edge, L.mainHw);
    EXPECT_EQ(BerthOf(L, 1, 30, 4, wind).at.x, -first.at.x);
    // Ships at anchor alternate between the two sides, each 34 farther out than the one before.
    // The first pair lies 38 from the axis and the next pair 64.
    const std::array<Vec2, 4> anchored{{{38, -(L.mainLen + 75)},
                                        {-38, -(L.mainLen + 109)},
                                        {64, -(L.mainLen + 143)},
                                        {-64, -(L.mainLen + 177)}}};
    // Ships 0 and 1 have the main pier, so the row at anchor starts at 2. An unset edge marks a
    // berth without a pier, and the bow then follows the wind.
    for (int i = 2; i < 6; ++i) {
        const Berth berth = BerthOf(L, i, 30, 4, wind);
        EXPECT_EQ(berth.at, anchored[i - 2]) << i;
        EXPECT_FALSE(berth.edge) << i;
        EXPECT_NEAR(berth.bow.x, wind.x, 1e-6f) << i;
        EXPECT_NEAR(berth.bow.y, wind.y, 1e-6f) << i;
    }
    // A calm has no direction to normalise, so the bow falls back to pointing straight out to sea.
    EXPECT_EQ(BerthOf(L, 2, 30, 4, {0, 0}).bow, Vec2(0, -1));
}

TEST(HarbourShips, TownMoorsFourAtThePiers) {
    const Layout L = LayoutFor(2, 40, 50, false);
    // Ship 3 lies on the outer side of the left pier, hence the negative x and edge. The 28 is
    // half her length of 50 plus 3, where the main pier adds 4.
    const Berth side = BerthOf(L, 3, 50, 5, {0, 1});
    EXPECT_EQ(side.at, Vec2(-(L.sideX + L.sideHw + 0.9f + 5), -Max(28.0f, L.sideLen / 2)));
    EXPECT_EQ(side.edge, -(L.sideX + L.sideHw));
    // With four moored, ship 4 takes the place at anchor that ship 2 has in a village, so the row
    // is counted from the first ship without a pier.
    EXPECT_EQ(BerthOf(L, 4, 30, 4, {0, 1}).at, Vec2(38, -(L.mainLen + 75)));
    EXPECT_EQ(BerthOf(L, 5, 30, 4, {0, 1}).at, Vec2(-38, -(L.mainLen + 109)));
    // A long ship reaches past the pier's head rather than crowding the quay.
    EXPECT_EQ(BerthOf(L, 0, 100, 5, {0, 1}).at.y, -54);
}

// Every class, beside any other, lies clear of the timbers of the pier she is moored to: her hull
// as her model has it, whatever the harbour measured her at.
TEST(HarbourShips, EveryHullLiesClearOfThePierItIsMooredTo) {
    constexpr float RailOverhang = 0.12f;  // the pier's side timbers stand out beyond its deck
    OffscreenEngine engine(32, 32);
    struct Hull {
        std::string cls;
        ShipSize size;
        float halfBeam;
    };
    std::vector<Hull> hulls;
    for (const ShipClass& ship : Eco::Ships()) {
        const ShipModel* model = ShipModel::Find(Eco::Model(ship.id));
        ASSERT_TRUE(model && model->hullBox) << ship.id;
        const Bounds& box = *model->hullBox;
        // The berth is worked out from the measured size and judged by the model's hull. The
        // larger of the two sides is taken, as a hull box need not be even about the keel.
        hulls.push_back({ship.id, ShipDims(ship.id), Max(std::abs(box.min.x), box.max.x)});
    }
    float least = Infinity;
    std::string where;
    // One kind without side piers and one with them cover both ways of mooring.
    for (const int kind : {0, 2}) {
        for (const Hull& first : hulls) {
            for (const Hull& second : hulls) {
                const Layout L = LayoutFor(kind, first.size.len, second.size.len, false);
                for (int i = 0; i < (L.twoSide ? 4 : 2); ++i) {
                    // The layout is made from the first ship's length for the main pier and the
                    // second's for the side piers, and ships 1 to 3 are all taken to be of the
                    // second class.
                    const Hull& hull = i == 0 ? first : second;
                    const Berth berth = BerthOf(L, i, hull.size.len, hull.size.halfB, {0, 1});
                    // The berth leaves 0.9 beyond the measured half beam, so a hull measured
                    // exactly is 0.9 - 0.12 = 0.78 clear. A bound of 0.5 thus lets the model be up
                    // to 0.28 wider on a side than its measure.
                    const float clear =
                        std::abs(berth.at.x - *berth.edge) - hull.halfBeam - RailOverhang;
                    if (clear < least) {
                        least = clear;
                        where = Format("{0} as ship {1} of a town of kind {2}", hull.cls, i, kind);
                    }
                }
            }
        }
    }
    EXPECT_GT(least, 0.5f) << where;
}

// Plays the part of the harbour's frame loop for a Fade: it answers the steps asked for and counts
// them. The counts and the seconds add up over several runs, so a test clears `seconds` before it
// times another stretch.
struct Frames {
    Fade fade;
    int builds = 0;
    int teardowns = 0;
    float seconds = 0;

    // Runs frames until `until` holds, or for at most `limit` seconds.
    template <class Until>
    void Run(bool wanted, bool samePort, Until until, float limit = 3, float step = 1 / 60.0f) {
        // The condition is tested before each frame, so the frame that fulfils it is the last one
        // run. If it is never fulfilled the loop ends at the limit and the checks that follow
        // fail, rather than the test hanging.
        for (float t = 0; t < limit && !until(); t += step) {
            seconds += step;
            switch (fade.Advance(step, wanted, samePort, 0.4f)) {
                case Fade::Step::Build:
                    ++builds;
                    // A build must be reported back to the fade, here as a success. A teardown
                    // needs no answer.
                    fade.Built(true);
                    break;
                case Fade::Step::TearDown: ++teardowns; break;
                case Fade::Step::None: break;
            }
        }
    }
};

TEST(HarbourFade, FadesToBlackBuildsAndFadesIn) {
    Frames frames;
    frames.Run(true, false, [&] { return frames.builds > 0; });
    EXPECT_EQ(frames.fade.phase, Phase::Harbor);
    // The tolerance of 0.02 is a little more than one frame of 1/60 s, about 0.0167, since the end
    // of a fade can only be seen on a whole frame.
    EXPECT_NEAR(frames.seconds, 0.4f + 1 / 60.0f, 0.02f);  // a frame to start, then the fade
    EXPECT_FLOAT_EQ(frames.fade.black, 1);

    frames.seconds = 0;
    // Now the port wanted is the one that was built, so the black lifts without a second build.
    frames.Run(true, true, [&] { return frames.fade.black <= 0; });
    EXPECT_NEAR(frames.seconds, 0.4f, 0.02f);
    EXPECT_EQ(frames.builds, 1);

    frames.seconds = 0;
    // Leaving mirrors arriving: the teardown waits for full black, and the phase is Off by then
    // though the world has still to fade in.
    frames.Run(false, false, [&] { return frames.teardowns > 0; });
    EXPECT_NEAR(frames.seconds, 0.4f + 1 / 60.0f, 0.02f);
    EXPECT_EQ(frames.fade.phase, Phase::Off);
    EXPECT_FLOAT_EQ(frames.fade.black, 1);
    frames.Run(false, false, [&] { return frames.fade.black <= 0; });
    EXPECT_EQ(frames.teardowns, 1);
}

TEST(HarbourFade, LeavingBeforeTheBuildFallsBackFromWhereItStood) {
    Frames frames;
    frames.Run(true, false, [&] { return frames.fade.black >= 0.5f; });
    const float reached = frames.fade.black;
    // The first frame of the change only turns the phase round and keeps the black, so the picture
    // does not jump. The next frame lowers it by 1/60 / 0.4, about 0.042.
    frames.fade.Advance(1 / 60.0f, false, false, 0.4f);
    EXPECT_EQ(frames.fade.phase, Phase::Off);
    EXPECT_EQ(frames.fade.black, reached);
    frames.fade.Advance(1 / 60.0f, false, false, 0.4f);
    EXPECT_EQ(frames.builds, 0);
    EXPECT_NEAR(frames.fade.black, reached - 1 / 60.0f / 0.4f, 1e-4f);
}

TEST(HarbourFade, AnotherPortGoesBackToTheWorldFirst) {
    Frames frames;
    frames.Run(true, false, [&] { return frames.builds > 0; });
    // Still wanted, but no longer the same port: the standing harbour is torn down before another
    // build is asked for, so two harbours never overlap.
    frames.Run(true, false, [&] { return frames.teardowns > 0; });
    EXPECT_EQ(frames.builds, 1);
    frames.Run(true, false, [&] { return frames.builds > 1; });
    EXPECT_EQ(frames.builds, 2);
}

TEST(HarbourFade, ASlowFrameCountsForAtMostAFiftieth) {
    Fade fade;
    // The first call only starts the fade. The second counts as 0.05 s however long the frame was,
    // which gives 0.05 / 0.4 = 0.125 of black and keeps a hitch from skipping the fade.
    fade.Advance(1, true, false, 0.4f);
    fade.Advance(1, true, false, 0.4f);
    EXPECT_FLOAT_EQ(fade.black, 0.05f / 0.4f);
    // Without a fade the phase changes at once, the black a single step up its ramp.
    Fade instant;
    instant.Advance(0.01f, true, false, 0);
    EXPECT_EQ(instant.Advance(0.01f, true, false, 0), Fade::Step::Build);
    // With a fade of zero the ramp is still 0.05 s long, as 0.01 / 0.05 = 0.2. That also keeps the
    // division from being by zero.
    EXPECT_FLOAT_EQ(instant.black, 0.2f);
}

TEST(HarbourCamera, DragsStayWithinTheirLimits) {
    // A long drag, frame by frame.
    Orbit orbit;
    for (int i = 0; i < 100; ++i)
        DragOrbit(orbit, {-50, 50});
    EXPECT_EQ(orbit.yaw, YawMax);
    EXPECT_EQ(orbit.pitch, PitchMax);
    // Twice as many frames as before, since this drag has to cross the whole range from one limit
    // to the other.
    for (int i = 0; i < 200; ++i)
        DragOrbit(orbit, {50, -50});
    EXPECT_EQ(orbit.yaw, -YawMax);
    EXPECT_EQ(orbit.pitch, PitchMin);
    orbit = {};
    DragOrbit(orbit, {-100, 20});
    // 100 pixels to the left turn the camera by 22 degrees, or 0.22 a pixel, and dragging left
    // raises the yaw.
    EXPECT_FLOAT_EQ(orbit.yaw, 22);
    EXPECT_FLOAT_EQ(orbit.pitch, 19);

    for (int i = 0; i < 40; ++i)
        WheelOrbit(orbit, 1);
    EXPECT_EQ(orbit.zoomK, ZoomMin);
    // Fingers closing from 10 apart to 1 draw the camera back, here from the nearest zoom past the
    // farthest, so the limit is what stops it.
    PinchOrbit(orbit, 10, 1);
    EXPECT_EQ(orbit.zoomK, ZoomMax);
}

TEST(HarbourCamera, DistanceAndHeightAreHeld) {
    // The three factors are multiplied and then held between 12 and 1200: 1 * 5 * 1 is raised to
    // 12, and 1.6 * 900 * 2.2 = 3168 is cut to 1200.
    EXPECT_EQ(OrbitDistance(1, 5, 1), 12);
    EXPECT_EQ(OrbitDistance(1.6f, 900, 2.2f), 1200);
    const auto hill = [](float, float) { return 40.0f; };
    // At a pitch of 6 degrees and 100 m the eye would be only about 10.5 m up, inside a hill of 40
    // m.
    const Vec3 eye = OrbitEye({0, 0, SeaZ}, 100, {0, 6, 1}, hill);
    EXPECT_FLOAT_EQ(eye.z, SeaZ - 42);  // 2 m above the hill, however low the pitch
    const auto sea = [](float, float) { return -5.0f; };
    EXPECT_FLOAT_EQ(OrbitEye({0, 0, SeaZ}, 100, {0, 6, 1}, sea).z,
                    SeaZ - 100 * std::sin(6 * DegToRad));
    // At 12 m the pitch gives a height of about 1.25 m, which is raised to 2 m above the sea. The
    // bed at -5 does not lower that floor, so over water the eye is held off the surface and not
    // off the bottom.
    EXPECT_FLOAT_EQ(OrbitEye({0, 0, SeaZ}, 12, {0, 6, 1}, sea).z, SeaZ - 2);
    EXPECT_NEAR(OrbitEye({0, 0, 0}, 100, {90, 0, 1}, sea).x, 100, 1e-3f);
}

TEST(HarbourCamera, GlidesInAndDrawsBackOut) {
    // The glide is the caller's and is moved on by each call. A time step of 0 therefore reads the
    // starting factor without advancing it.
    float glide = 0;
    EXPECT_FLOAT_EQ(DistanceFactor(Phase::Harbor, 0, glide, 0), GlideFrom);
    // 120 frames are two seconds, enough for the glide to have run out and the factor to rest at
    // 1.
    for (int i = 0; i < 120; ++i)
        DistanceFactor(Phase::Harbor, 0, glide, 1 / 60.0f);
    EXPECT_FLOAT_EQ(DistanceFactor(Phase::Harbor, 0, glide, 1 / 60.0f), 1);
    // On leaving, the factor follows the time spent in the phase and has reached its end when the
    // fade is over, whatever the glide holds.
    EXPECT_FLOAT_EQ(DistanceFactor(Phase::ToWorld, FadeS, glide, 0), LeaveTo);
}

TEST(HarbourWater, WavesObeyTheirDispersion) {
    // The depths run from shallow, where the tanh term matters, to deep, where it is nearly 1. The
    // wave number has no closed form between these, so it is checked by putting it back into the
    // relation, within one per cent.
    for (const float depth : {0.5f, 6.0f, 200.0f}) {
        for (const float period : {2.4f, 6.0f}) {
            const float omega = 2 * Pi / period;
            const float k = DispersionK(omega, depth);
            EXPECT_NEAR(9.81f * k * std::tanh(k * depth), omega * omega, 0.01f * omega * omega)
                << depth << " " << period;
        }
    }
    // In deep water the tanh is 1 and k is simply omega squared over gravity, 4 / 9.81 or about
    // 0.408.
    EXPECT_NEAR(DispersionK(2, 200), 4 / 9.81f, 1e-3f);
}

TEST(HarbourWater, WavesDieAtTheQuayAndOnLand) {
    scene.L = LayoutFor(1, 40, 0, false);
    // Without a land of its own the harbour uses only its designed ground, which the depths below
    // rely on.
    geo = {};
    EXPECT_EQ(WaterDamp(0, 5), 0);           // on the quay
    EXPECT_EQ(WaterDamp(0, -0.5f), 0);       // against its wall
    EXPECT_FLOAT_EQ(WaterDamp(50, -13), 1);  // 12 m out, over 5 m of water
    EXPECT_EQ(WaterDamp(0, -260), 0);        // beyond the harbour's reach
    // The basin before the quay is 5 m deep, and far out the bed levels off at 6 m.
    EXPECT_EQ(NearGround(30, -20), -5);
    EXPECT_EQ(NearGround(400, -300), -6);
}

TEST(HarbourWater, ASpringThatBlowsUpComesToRest) {
    float x = 0, v = 0;
    // Ten seconds at 60 frames a second, long enough for an underdamped spring to settle on its
    // target of 1.
    for (int i = 0; i < 600; ++i)
        Spring(x, v, 1, 3, 0.35f, 1 / 60.0f);
    EXPECT_NEAR(x, 1, 1e-3f);
    // A value not yet set is put straight on the target with its speed cleared, so that nothing
    // swings in from a meaningless start.
    x = NotSet;
    Spring(x, v, 2, 3, 0.35f, 1 / 60.0f);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(v, 0);
}

TEST(HarbourDressing, SeedsAreStable) {
    EXPECT_EQ(StableSeed(""), 23);
    // Each character takes the seed to 31 times itself plus the character's code: from 23, "a"
    // gives 23 * 31 + 97 = 810. Exact numbers are pinned because a changed hash would change
    // whatever is drawn from it.
    EXPECT_EQ(StableSeed("a"), 810);
    EXPECT_EQ(StableSeed("lisboa"), StableSeed("lisboa"));
}

// Builds the quay, the piers and the town of a port of that type, without a world.
struct BuiltTown {
    // Each town keeps its own meshes, while the lamps and places found during the build go to the
    // shared `scene`.
    MB props, town;

    // The layout, culture and style are put in `scene` before the builders run. The reset comes
    // first, or lamps and places of an earlier town would be counted with this one's.
    BuiltTown(int kind, PortType type, bool slipway) {
        scene = {};
        geo = {};
        scene.L = LayoutFor(kind, 40, 30, slipway);
        scene.cultureId = "english";
        scene.style = CityStyle::For(&CityTemplate::For("english"));
        PortData port;
        port.id = "here";
        port.type = type;
        port.culture = "english";
        BuildQuay(props);
        BuildPiers(props);
        BuildTown(town, port);
    }

    // Reads the shared scene, so it answers for the town built last. Ask about one town before
    // constructing the next.
    bool Has(PortElem e) const { return scene.elemPos.contains(e); }
};

TEST(HarbourDressing, TheTierShowsInWhatStands) {
    const BuiltTown village(0, PortType::Village, false);
    EXPECT_TRUE(village.Has(PortElem::Market) && village.Has(PortElem::Tavern));
    EXPECT_FALSE(village.Has(PortElem::Shop) || village.Has(PortElem::Palace));
    // The main pier's two lanterns stand over the water; a village has no shore tower.
    EXPECT_EQ(scene.waterLamps.size(), 2u);

    // From here `scene` describes the capital. Of the village only its own meshes are left, which
    // the last check compares.
    const BuiltTown capital(3, PortType::Capital, true);
    for (const PortElem e : {PortElem::Market, PortElem::Tavern, PortElem::Shop, PortElem::Guild,
                             PortElem::Palace, PortElem::Yard, PortElem::Pier}) {
        EXPECT_TRUE(capital.Has(e)) << static_cast<int>(e);
    }
    // The tower's fire comes first, then the lanterns of the main pier and of the two side piers.
    ASSERT_EQ(scene.waterLamps.size(), 5u);
    // The tower stands 7 m in from the quay's left end, so with a half length of 180 its x is
    // -173.
    EXPECT_NEAR(scene.waterLamps.front().x, 7 - scene.L.qh, 1e-3f);
    EXPECT_GT(capital.town.Data().positions.size(), 3 * village.town.Data().positions.size());
}

TEST(HarbourDressing, FromAfarFewerTrianglesOnTheSameGroundAndTheSceneUntouched) {
    const BuiltTown capital(3, PortType::Capital, true);
    // Copies, taken before the second build, since FromAfar runs builders that record lamps and
    // places as they go. Recorded twice, each lamp would count double.
    const std::vector<Vec3> waterLamps = scene.waterLamps, busy = scene.busy;
    const size_t lamps = scene.lamps.size(), places = scene.elemPos.size();
    PortData port;
    port.id = "here";
    port.type = PortType::Capital;
    port.culture = "english";
    const MB farProps = FromAfar([](MB& mb) {
        BuildQuay(mb);
        BuildPiers(mb);
    });
    const MB farTown = FromAfar([&port](MB& mb) { BuildTown(mb, port); });
    EXPECT_EQ(scene.waterLamps, waterLamps);
    EXPECT_EQ(scene.busy, busy);
    EXPECT_EQ(scene.lamps.size(), lamps);
    EXPECT_EQ(scene.elemPos.size(), places);
    for (const auto& [near, far] :
         {std::pair{&capital.props, &farProps}, std::pair{&capital.town, &farTown}}) {
        // At least a twentieth of the triangles must go, in the quay and piers as well as in the
        // town.
        EXPECT_LT(far->Data().indices.size(), 0.95 * near->Data().indices.size());
        const Bounds full = Bounds::Of(near->Data().positions);
        const Bounds coarse = Bounds::Of(far->Data().positions);
        // The outer bounds may differ by 10 cm at most, so that changing from the near mesh to the
        // far one does not shift the outline.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(coarse.min[axis], full.min[axis], 0.1f) << axis;
            EXPECT_NEAR(coarse.max[axis], full.max[axis], 0.1f) << axis;
        }
    }
}

TEST(HarbourDressing, TheSameTownEveryVisit) {
    const BuiltTown first(1, PortType::City, false);
    // Held as copies, though the second town builds into meshes of its own. Both towns have the
    // same port id and layout, so any difference would come from state carried over between
    // builds.
    const auto vertices = first.town.Data().positions;
    const auto props = first.props.Data().positions;
    const BuiltTown again(1, PortType::City, false);
    EXPECT_EQ(again.town.Data().positions, vertices);
    EXPECT_EQ(again.props.Data().positions, props);
}

TEST(HarbourTerrain, QuayFrontIsCutEvenly) {
    // Half the quay is cut into a whole number of equal pieces: 55 / 5 and 110 / 10 give 11, 150 /
    // 13 about 11.54 and 180 / 15 gives 12.
    for (const auto& [kind, piece] : {std::pair{0, 11.0f}, std::pair{1, 11.0f},
                                      std::pair{2, 150 / 13.0f}, std::pair{3, 12.0f}}) {
        scene.L = LayoutFor(kind, 40, 0, false);
        geo = {};
        std::vector<float> kx, ky;
        TerrainLines(kx, ky);
        // Finds the line at x = 0, allowing for one that rounding has put just below it. The next
        // line then ends the first piece.
        const auto middle = std::ranges::find_if(kx, [](float x) { return x > -1e-3f; });
        ASSERT_NE(middle, kx.end());
        EXPECT_NEAR(*(middle + 1) - *middle, piece, 1e-3f) << kind;
    }
    std::vector<float> lines{3, 1, 1.2f, 2, 2.1f};
    // Sorts, and drops a line that lies too close to the one kept before it: 1.2 goes after 1, and
    // 2.1 after 2. Otherwise the ground would have slivers between them.
    SortUnique(lines);
    EXPECT_THAT(lines, testing::ElementsAre(1, 2, 3));
}

// A land of hills that rises inland from a straight coast along the quay.
void RollingLand() {
    geo = {};
    geo.on = true;
    // The grid is even about x = 0 and reaches past the land that is looked at. The counts below
    // are rounded up and have one node more than steps, so the far edge is covered too.
    geo.x0 = -(GeoSideM + 3000);
    geo.y0 = -9000;
    geo.nx = CeilToInt(-2 * geo.x0 / GeoStep) + 1;
    geo.ny = CeilToInt((GeoReachM + 3000 - geo.y0) / GeoStep) + 1;
    const size_t nodes = static_cast<size_t>(geo.nx) * geo.ny;
    geo.base.resize(nodes);
    // Heights swing between 30 and 270 m from one node to the next, so neighbouring samples differ
    // and a seam or a gap would show.
    for (size_t i = 0; i < nodes; ++i)
        geo.base[i] = 150 + 120 * std::sin(0.9f * static_cast<float>(i));
    geo.amp.assign(nodes, 60);
    geo.dry.assign(nodes, 0.3f);
    geo.cold.assign(nodes, 0.2f);
    geo.forest.assign(nodes, 0.5f);
    geo.cX0 = -(GeoSideM + 600);
    geo.cY0 = -9000;
    geo.cNx = CeilToInt(-2 * geo.cX0 / CoastStep) + 1;
    geo.cNy = CeilToInt((GeoReachM + 600 - geo.cY0) / CoastStep) + 1;
    geo.coast.resize(static_cast<size_t>(geo.cNx) * geo.cNy);
    for (int j = 0; j < geo.cNy; ++j) {
        // The value is y + 40, the same all along a row: zero on a straight coast at y = -40 and
        // growing inland.
        for (int i = 0; i < geo.cNx; ++i)
            geo.coast[i + static_cast<size_t>(j) * geo.cNx] = geo.cY0 + j * CoastStep + 40;
    }
    // The rings between which the designed ground gives way to the land. They are read off the
    // layout, so `scene.L` must be set before this is called: a town depth of 166 and a half quay
    // of 180 give max(306, 440) = 440, and 1640 for the outer ring.
    geo.r0 = Max(scene.L.townDepth + 140, scene.L.qh + 260);
    geo.r1 = geo.r0 + 1200;
}

// The slipway's ramp runs on under water, the basin before the quay is flat and the sea bed
// beyond its ends stops falling at 6 m; a terraced town stands on flat bands beside the street.
TEST(HarbourTerrain, DesignedGroundAtTheWaterAndOnTheTerraces) {
    scene = {};
    scene.L = LayoutFor(1, 40, 30, true);
    geo = {};
    const Layout& L = scene.L;
    // Where the ramp runs, the ground is kept 0.12 m beneath it, so that the two surfaces do not
    // fight for the same pixels.
    EXPECT_FLOAT_EQ(NearGround(L.slipX + 7, L.slipY0), RampH(L.slipY0) - 0.12f);
    EXPECT_LT(NearGround(L.slipX, L.slipY0), 0);
    EXPECT_FLOAT_EQ(NearGround(0, -3), -5);
    EXPECT_FLOAT_EQ(NearGround(L.qh, -0.5f), -5);
    const float beyond = L.qh + 120;
    // Measured from the shore line at that x, 2 m out is 0.7 m deep, and 40 m out has long reached
    // the floor of 6 m.
    EXPECT_NEAR(NearGround(beyond, ShoreY(beyond) - 2), -0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(NearGround(beyond, ShoreY(beyond) - 40), -6);

    // Called after the layout is set, and `terraced` after it in turn, because RollingLand starts
    // from an empty `geo`.
    RollingLand();
    geo.terraced = true;
    for (int band = 1; band < L.tRows; ++band) {
        const float wall = TerraceWallY(band);
        const float flat = L.quayH - 0.04f + TerraceRise(band);
        // One metre behind a band's wall and one before the next: equal heights at both ends show
        // that the band does not slope. The x of 20 keeps clear of the street at x = 0.
        for (const float y : {wall + 1, wall + L.tPitch - 1})
            EXPECT_NEAR(NearGround(20, y), flat, 1e-4f) << band << " " << y;
        EXPECT_GT(TerraceRise(band), TerraceRise(band - 1));
    }
    // The street between them climbs as a ramp.
    EXPECT_LT(NearGround(0, TerraceWallY(2) + 1), NearGround(0, TerraceWallY(2) + 20));

    // The designed ground holds to the blend's inner ring and gives way wholly past the outer.
    const float centre = 0.9f * L.hazeCentreY;
    // The weight is 0 for the designed ground and 1 for the land, by the distance from this
    // centre. The two samples just inside the inner ring check it along both axes.
    EXPECT_EQ(GeoW(0, centre + geo.r0 - 1), 0);
    EXPECT_EQ(GeoW(geo.r0 - 1, centre), 0);
    EXPECT_EQ(GeoW(0, centre + geo.r1 + 1), 1);
    EXPECT_GT(GeoW(0, centre + (geo.r0 + geo.r1) / 2), 0.4f);
    // The land is shared, so it is emptied again for the tests that expect none.
    geo = {};
}

TEST(HarbourTerrain, TheCoarseRingsMeetTheFineWithoutAGap) {
    scene = {};
    scene.L = LayoutFor(3, 40, 30, false);
    scene.cultureId = "english";
    RollingLand();
    MB ground;
    BuildTerrain(ground);
    const MeshData& mesh = ground.Data();
    const std::vector<GroundRing> rings = GroundRings();
    ASSERT_GT(rings.size(), 1u);

    // Every point on an edge between two rings lies on the edges of the triangles there.
    using Line = std::pair<int, float>;  // 0 for x = value, 1 for y = value
    // The four sides of each ring but the last, which has no coarser neighbour outside it.
    std::vector<Line> lines;
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        lines.insert(
            lines.end(),
            {{0, -rings[r].halfX}, {0, rings[r].halfX}, {1, rings[r].y0}, {1, rings[r].y1}});
    }
    int checked = 0;
    for (const auto& [axis, value] : lines) {
        const auto on = [axis, value](Vec3 p) { return std::abs(p[axis] - value) < 1e-3f; };
        // Points are kept by their place along the edge and their height. A set, as each one is a
        // corner of several triangles.
        std::set<std::pair<float, float>> points;  // (along, height)
        std::vector<std::pair<Vec3, Vec3>> edges;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                const Vec3 p = mesh.positions[mesh.indices[t + e]];
                const Vec3 q = mesh.positions[mesh.indices[t + (e + 1) % 3]];
                if (on(p)) points.insert({p[1 - axis], p.z});
                // `1 - axis` is the other horizontal axis, the one that runs along the line. An
                // edge counts only if both its ends are on the line.
                if (on(p) && on(q)) edges.emplace_back(p, q);
            }
        }
        for (const auto& [along, z] : points) {
            for (const auto& [p, q] : edges) {
                const float a = p[1 - axis], b = q[1 - axis];
                // Only a point strictly inside an edge can open a gap: there a corner of the finer
                // ring meets the middle of a coarser triangle's side. Points at the ends are
                // corners of that triangle itself.
                if (along <= Min(a, b) + 1e-3f || along >= Max(a, b) - 1e-3f) continue;
                // The coarse side is straight, so the fine point must lie on the line between its
                // ends: on a side from 0 to 12, a point at 3 must be a quarter of the way from p's
                // height to q's.
                const float between = Lerp(p.z, q.z, (along - a) / (b - a));
                EXPECT_NEAR(z, between, 1e-3f) << axis << " " << value << " at " << along;
                ++checked;
            }
        }
    }
    // Without a fine point inside a coarse side the loops would pass having checked nothing.
    EXPECT_GT(checked, 50);
    geo = {};
}

TEST(HarbourPieces, EveryTriangleOnceAndNoPieceTooLarge) {
    MeshData grid;
    constexpr int Side = 41;
    for (int j = 0; j < Side; ++j) {
        for (int i = 0; i < Side; ++i) {
            // Place, colour and uv all differ from point to point, so a corner that is mixed up in
            // the split cannot pass for another. The 40 by 40 squares make 3200 triangles.
            grid.positions.push_back({3.0f * i, 2.0f * j, 0.1f * i * j});
            grid.colors.push_back(Color{i / 40.0f, j / 40.0f, 0.5f, 1});
            grid.uv0.push_back({static_cast<float>(i), static_cast<float>(j), 0, 0});
        }
    }
    for (uint32_t j = 0; j + 1 < Side; ++j) {
        for (uint32_t i = 0; i + 1 < Side; ++i) {
            const uint32_t f = j * Side + i;
            grid.AddQuad(f, f + 1, f + Side + 1, f + Side);
        }
    }
    using Corner = std::tuple<float, float, float, float, float>;
    // Triangles are compared by the values at their corners, as each piece numbers its points
    // anew. The corners keep their order, so a flipped triangle counts as a different one, and a
    // multiset also notices one sent twice.
    const auto triangles = [](const MeshData& mesh) {
        std::multiset<std::array<Corner, 3>> all;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            std::array<Corner, 3> corners;
            for (int c = 0; c < 3; ++c) {
                const uint32_t v = mesh.indices[t + c];
                corners[c] = {mesh.positions[v].x, mesh.positions[v].y, mesh.positions[v].z,
                              mesh.colors[v].r, mesh.uv0[v].y};
            }
            all.insert(corners);
        }
        return all;
    };
    // 100 forces at least 32 pieces, 777 does not divide the 3200 triangles evenly, and 5000 is
    // more than there are.
    for (const int most : {100, 777, 5000}) {
        std::multiset<std::array<Corner, 3>> together;
        const std::vector<MeshData> pieces = Pieces(grid, most);
        for (const MeshData& piece : pieces) {
            ASSERT_TRUE(piece.Valid());
            EXPECT_LE(Count(piece.indices) / 3, most);
            // No point that none of its triangles uses.
            EXPECT_EQ(std::set<uint32_t>(piece.indices.begin(), piece.indices.end()).size(),
                      piece.positions.size());
            together.merge(triangles(piece));
        }
        EXPECT_EQ(together, triangles(grid)) << most;
        // The pieces tile the ground, rather than each spreading over all of it.
        float area = 0;
        for (const MeshData& piece : pieces) {
            const Vec3 size = Bounds::Of(piece.positions).Size();
            area += size.x * size.y;
        }
        // The ground is 120 by 80, so boxes that met without overlap would add up to 9600. Ragged
        // borders may add six tenths, while pieces of scattered triangles would each cover nearly
        // all of it.
        EXPECT_LT(area, 1.6f * 120 * 80) << most;
    }
}

TEST(HarbourPieces, CornersAlikeInEveryStreamAreSentOnce) {
    const Color red{0.8f, 0.2f, 0.1f, 1}, blue{0.1f, 0.2f, 0.8f, 1};
    const auto corner = [](float x, float y) { return MB::P({x, y}, 0); };
    struct Case {
        const char* what;
        std::function<MeshData()> mesh;
        size_t points;
    };
    const Case cases[] = {
        {"a quad",
         [&] {
             MB mb;
             mb.Quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1), red);
             return mb.Data();
         },
         4},
        {"two quads of a colour side by side",
         [&] {
             MB mb;
             mb.Quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1), red);
             // Shares the edge at x = 1 with the first quad. With one colour its two corners
             // merge, and 8 become 6.
             mb.Quad(corner(1, 0), corner(2, 0), corner(2, 1), corner(1, 1), red);
             return mb.Data();
         },
         6},
        {"two quads of two colours",
         [&] {
             MB mb;
             mb.Quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1), red);
             // The same shared edge, but its corners now differ in colour. Merging them would
             // bleed one quad's colour into the other, so all 8 stay.
             mb.Quad(corner(1, 0), corner(2, 0), corner(2, 1), corner(1, 1), blue);
             return mb.Data();
         },
         8},
        {"one corner damped otherwise",
         [&] {
             MeshData mesh;
             for (int copy = 0; copy < 2; ++copy) {
                 mesh.positions.insert(mesh.positions.end(), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
                 // Two triangles in one place, whose third corners differ only in uv0: the first
                 // two corners merge and the third does not, which leaves 4.
                 mesh.uv0.insert(mesh.uv0.end(), {Vec4(1), Vec4(1), Vec4(copy == 0 ? 1 : 0.5f)});
                 mesh.AddTriangle(3 * copy, 3 * copy + 1, 3 * copy + 2);
             }
             return mesh;
         },
         4},
    };
    for (const Case& c : cases) {
        const MeshData whole = c.mesh();
        std::vector<uint32_t> all(whole.indices.size() / 3);
        // Gather takes the numbers of triangles, not of indices, and here it is given every
        // triangle in order.
        std::iota(all.begin(), all.end(), 0u);
        const MeshData piece = Gather(whole, all);
        ASSERT_TRUE(piece.Valid()) << c.what;
        EXPECT_EQ(piece.positions.size(), c.points) << c.what;
        // Each triangle keeps its corners and their colours and damping.
        ASSERT_EQ(piece.indices.size(), whole.indices.size()) << c.what;
        for (size_t i = 0; i < whole.indices.size(); ++i) {
            // Corner i of the piece must match corner i of the whole, so both the order of the
            // triangles and their winding have to survive.
            const uint32_t from = whole.indices[i], to = piece.indices[i];
            EXPECT_EQ(piece.positions[to], whole.positions[from]) << c.what << " " << i;
            // A stream may be missing: the damped triangles have no colours.
            if (!whole.colors.empty()) {
                EXPECT_EQ(piece.colors[to].b, whole.colors[from].b) << c.what << " " << i;
            }
            if (!whole.uv0.empty()) {
                EXPECT_EQ(piece.uv0[to], whole.uv0[from]) << c.what << " " << i;
            }
        }
    }
}

constexpr int PictureSize = 160;
constexpr float WaveReachM = 3;  // how far the water's waves fall below the sea's level

// Borrows the mesh, which must outlive the picture taken of it.
struct Drawn {
    const MeshData* mesh;
    bool culling;
};

// What an eye sees of some meshes: how far the nearest surface lies along the sight in each pixel
// of a square picture 90 degrees across, or infinity where there is none. With `culling`, a
// triangle whose front (where cross(b - a, c - a) points) is turned from the eye is left out, as
// a material that culls back faces leaves it out.
std::vector<float> DepthPicture(std::span<const Drawn> drawn, Vec3 eye, Vec3 at) {
    constexpr int Size = PictureSize;
    constexpr float Near = 0.5f;
    const Vec3 forward = Normalized(at - eye);
    // Up is towards negative z. The sight must not be vertical, or this product is zero and has no
    // direction.
    const Vec3 right = Normalized(Cross(forward, Vec3(0, 0, -1)));
    const Vec3 up = Cross(right, forward);
    std::vector<float> depth(Size * Size, std::numeric_limits<float>::infinity());
    // Pixel x, pixel y and 1 / the distance along the sight, of a point before the near plane.
    const auto onScreen = [&](Vec3 from) {
        const float along = Dot(from, forward);
        // 90 degrees across means that a point as far to the side as it is ahead falls on the
        // picture's border, and one straight ahead at (80, 80). The inverse distance is kept
        // because it varies linearly over the picture, as the distance itself does not.
        return Vec3((Dot(from, right) / along + 1) * Size / 2,
                    (Dot(from, up) / along + 1) * Size / 2, 1 / along);
    };
    const auto edge = [](Vec3 p, Vec3 q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    const auto fill = [&](std::array<Vec3, 3> s) {
        const float area = edge(s[0], s[1], s[2].x, s[2].y);
        // A triangle seen edge-on covers no pixel, and its area would be divided by below.
        if (std::abs(area) < 1e-9f) return;
        const int x0 = Max(0, FloorToInt(Min(s[0].x, Min(s[1].x, s[2].x))));
        const int x1 = Min(Size - 1, FloorToInt(Max(s[0].x, Max(s[1].x, s[2].x))));
        const int y0 = Max(0, FloorToInt(Min(s[0].y, Min(s[1].y, s[2].y))));
        const int y1 = Min(Size - 1, FloorToInt(Max(s[0].y, Max(s[1].y, s[2].y))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // The weights are divided by the signed area, so they are positive inside for
                // either winding. Culling is settled before this.
                const float w0 = edge(s[1], s[2], px, py) / area;
                const float w1 = edge(s[2], s[0], px, py) / area;
                const float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                float& nearest = depth[y * Size + x];
                // Keeps the nearest surface in each pixel, so the order in which meshes and
                // triangles are drawn does not matter.
                nearest = Min(nearest, 1 / (w0 * s[0].z + w1 * s[1].z + w2 * s[2].z));
            }
        }
    };
    for (const auto& [mesh, culling] : drawn) {
        for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            std::array<Vec3, 3> corners;
            for (int k = 0; k < 3; ++k)
                corners[k] = mesh->positions[mesh->indices[t + k]] - eye;
            const auto& [a, b, c] = corners;
            // The corners are relative to the eye, so -a points from the triangle to it. This must
            // come before the sort: the names refer into the array, and sorting it loses the
            // winding.
            if (culling && Dot(Cross(b - a, c - a), -a) <= 0) continue;
            // In an order of their own, so that both windings of a triangle cover the same pixels.
            std::ranges::sort(corners, [](Vec3 p, Vec3 q) {
                return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
            });
            // Cut at the near plane.
            std::vector<Vec3> kept;
            for (int k = 0; k < 3; ++k) {
                const Vec3 p = corners[k], q = corners[(k + 1) % 3];
                const float dp = Dot(p, forward) - Near, dq = Dot(q, forward) - Near;
                if (dp >= 0) kept.push_back(p);
                // Adds the point where a side crosses the near plane: with dp = 1 and dq = -1 it
                // is halfway. A triangle leaves none, three or four points.
                if ((dp >= 0) != (dq >= 0)) kept.push_back(p + (q - p) * (dp / (dp - dq)));
            }
            // A fan from the first point covers a cut triangle of three or four corners, and does
            // nothing when none are left.
            for (size_t k = 1; k + 1 < kept.size(); ++k)
                fill({onScreen(kept[0]), onScreen(kept[k]), onScreen(kept[k + 1])});
        }
    }
    return depth;
}

// Where the surface seen through a pixel of the picture above lies, at so far along the sight.
Vec3 SeenAt(Vec3 eye, Vec3 at, size_t pixel, float along) {
    // The same three axes as in DepthPicture. The two must change together, or pixels would be
    // traced back to the wrong places.
    const Vec3 forward = Normalized(at - eye);
    const Vec3 right = Normalized(Cross(forward, Vec3(0, 0, -1)));
    const Vec3 up = Cross(right, forward);
    // The reverse of onScreen at the pixel's centre: pixel 0 gives -0.99375 and pixel 80 gives
    // 0.00625. `along` is measured on the line of sight and not along the slanting ray, so
    // `forward` is left at length one.
    const float x = (static_cast<float>(pixel % PictureSize) + 0.5f) * 2 / PictureSize - 1;
    const float y = (static_cast<float>(pixel / PictureSize) + 0.5f) * 2 / PictureSize - 1;
    return eye + along * (forward + x * right + y * up);
}

// The harbour's ground and all that stands on it, of a capital with a slipway.
struct BuiltHarbour {
    MB terrain, props, town, trees;

    // The layout comes before RollingLand, which reads it, and the mode is given to each builder
    // before anything is added, since it decides how faces are wound.
    explicit BuiltHarbour(bool forCulling) {
        scene = {};
        geo = {};
        scene.L = LayoutFor(3, 40, 30, true);
        scene.cultureId = "portuguese";
        scene.style = CityStyle::For(&CityTemplate::For("portuguese"));
        RollingLand();
        PortData port;
        port.id = "here";
        port.type = PortType::Capital;
        port.culture = "portuguese";
        for (MB* mb : {&terrain, &props, &town, &trees})
            mb->ForCulling(forCulling);
        BuildTerrain(terrain);
        BuildQuay(props);
        BuildPiers(props);
        BuildTerraceWalls(props);
        BuildTown(town, port);
        BuildTrees(trees, port);
    }

    std::array<const MeshData*, 4> Meshes() const {
        // Points into this object, so the harbour must outlive whatever is drawn from it.
        return {&terrain.Data(), &props.Data(), &town.Data(), &trees.Data()};
    }
};

// Built for culling, and drawn as the harbour draws it (the ground with back faces culled, the
// squares of the rest where the eye sees only outsides), the harbour shows from every eye of its
// camera's reach what it showed built and drawn two-sided: what the driver drops was hidden.
TEST(HarbourFaces, CullingHidesNothingThatTheCameraSees) {
    const BuiltHarbour twoSided(false);
    // Built second, so `scene` and `geo` are now this one's. Both are built from the same layout
    // and port, and the aims and the ground below hold for either.
    const BuiltHarbour culled(true);
    const Layout& L = scene.L;
    std::vector<std::pair<MeshData, Bounds>> squares;
    for (const auto& [builder, side] : {std::pair{&culled.props, DetailCellM},
                                        {&culled.town, DetailCellM},
                                        {&culled.trees, TreeCellM}}) {
        for (auto& [key, data] : ByCell(builder->Data(), side)) {
            Bounds box = Bounds::Of(data.positions);
            // The meshes have the sea at z = 0, while the harbour's frame has it at SeaZ. The
            // boxes are moved there because they are tested against an eye in that frame.
            box.min.z += SeaZ;
            box.max.z += SeaZ;
            squares.emplace_back(std::move(data), box);
        }
    }
    // For culling, a closed shape's faces are wound one way only, and the others both ways.
    size_t doubled = 0, triangles = 0;
    for (const MeshData* mesh : culled.Meshes()) {
        triangles += mesh->indices.size() / 3;
        for (size_t t = 3; t + 2 < mesh->indices.size(); t += 3) {
            // A face wound both ways shows as two triangles in a row with the last two corners
            // swapped, such as 0, 1, 2 and then 0, 2, 1.
            doubled += mesh->indices[t] == mesh->indices[t - 3] &&
                       mesh->indices[t + 1] == mesh->indices[t - 1] &&
                       mesh->indices[t + 2] == mesh->indices[t - 2];
        }
    }
    size_t before = 0;
    for (const MeshData* mesh : twoSided.Meshes())
        before += mesh->indices.size() / 3;
    // Apart from those reversed copies both harbours must have the same number of triangles. Fewer
    // than half may be doubled, or culling would have little to save.
    EXPECT_EQ(triangles, before + doubled);
    EXPECT_LT(doubled, before / 2);

    // The town view, a building's and the ships', as the camera frames them, in the mesh's frame.
    struct Aim {
        Vec3 at;
        float distance;
    };
    // A point 45 hundredths of the way from the apron to the back of the town: an apron of 16 and
    // a depth of 166 give 83.5.
    const float townY = L.apron + 0.45f * (L.townDepth - L.apron);
    std::vector<Aim> aims{
        {{0, townY, -(Ground(0, townY) + 6)}, Clamp(1.55f * L.townHalfX, 120, 430)},
        {{0, -L.mainLen / 2, 7 - SeaZ}, 60}};
    for (const PortElem e : {PortElem::Market, PortElem::Palace, PortElem::Yard}) {
        ASSERT_TRUE(scene.elemPos.contains(e));
        const Vec4 place = scene.elemPos.at(e);
        // The place is stored in the harbour's frame and is taken back to the mesh's. The distance
        // grows with the building's size, so a size of 10 is seen from 42.
        aims.push_back({{place.x, place.y, place.z - SeaZ}, 2.4f * place.w + 18});
    }
    const auto ground = [](float x, float y) { return Ground(x, y); };
    int eyes = 0;
    for (const Aim& aim : aims) {
        for (const float yaw : {-YawMax, -30.0f, 0.0f, 28.0f, YawMax}) {
            for (const float pitch : {PitchMin, 22.0f, PitchMax}) {
                for (const float zoom : {ZoomMin, 1.0f, ZoomMax}) {
                    const Orbit orbit{yaw, pitch, zoom};
                    // OrbitEye holds the eye above a sea at SeaZ, so the aim is lifted into that
                    // frame for the call and the eye brought back afterwards.
                    const Vec3 on(0, 0, SeaZ);
                    const Vec3 eye =
                        OrbitEye(aim.at + on, OrbitDistance(1, aim.distance, zoom), orbit, ground) -
                        on;
                    std::vector<Drawn> before, after{{&culled.terrain.Data(), true}};
                    for (const MeshData* mesh : twoSided.Meshes())
                        before.push_back({mesh, false});
                    // Culling is chosen anew for each square and eye, as a square that shows only
                    // outsides from afar may show insides from close by.
                    for (const auto& [mesh, box] : squares)
                        after.push_back({&mesh, SeesOnlyOutsides(box, eye + on)});
                    const std::vector<float> want = DepthPicture(before, eye, aim.at);
                    const std::vector<float> got = DepthPicture(after, eye, aim.at);
                    int lost = 0;
                    for (size_t i = 0; i < want.size(); ++i) {
                        // Equality is tested first because two empty pixels are both infinite, and
                        // their difference is not a number. The allowance grows with distance: at
                        // 100 m it is 0.22 m.
                        const bool same = want[i] == got[i] ||
                                          std::abs(want[i] - got[i]) < 0.02f + 0.002f * want[i];
                        // The water, opaque, hides what lies deeper than its waves reach.
                        const bool drowned = SeenAt(eye, aim.at, i, want[i]).z > WaveReachM;
                        lost += !same && !drowned;
                    }
                    EXPECT_EQ(lost, 0) << "yaw " << yaw << " pitch " << pitch << " zoom " << zoom
                                       << " at " << aim.at.x << " " << aim.at.y;
                    ++eyes;
                }
            }
        }
    }
    // Five aims, five yaws, three pitches and three zooms.
    EXPECT_EQ(eyes, 225);
    geo = {};
}

// A grid as the harbour's water is laid: squares of 3 m in the middle, wider ones round them, and
// none where a spit of land stands dry.
MeshData WaterGrid() {
    // The wide columns and rows lie round a middle of 3 m squares that runs from -120 to 120 in x
    // and from -120 to 60 in y.
    std::vector<float> xs{-600, -300, -150}, ys{-600, -300};
    for (int i = 0; i <= 80; ++i)
        xs.push_back(-120.0f + 3.0f * i);
    for (int i = 0; i <= 60; ++i)
        ys.push_back(-120.0f + 3.0f * i);
    xs.insert(xs.end(), {150, 300, 600});
    ys.push_back(200);
    MeshData grid;
    for (const float y : ys) {
        for (const float x : xs) {
            grid.positions.push_back({x, y, SeaZ});
            grid.uv0.push_back({x / 600, y / 600, 0, 0});
        }
    }
    const auto columns = static_cast<uint32_t>(xs.size());
    for (uint32_t row = 0; row + 1 < ys.size(); ++row) {
        for (uint32_t column = 0; column + 1 < columns; ++column) {
            // Skips the squares but keeps their points, so that the index of a point can still be
            // worked out from its row and column.
            if (xs[column] >= 30 && xs[column] < 60 && ys[row] >= -9) continue;
            const uint32_t f = row * columns + column;
            grid.AddTriangle(f, f + 1, f + columns + 1);
            grid.AddTriangle(f, f + columns + 1, f + columns);
        }
    }
    return grid;
}

using WaterCorner = std::tuple<float, float, float, float>;

// Takes the position of the triangle's first index, not the triangle's number. Values stand in for
// the indices, which change when the grid is put in blocks.
std::array<WaterCorner, 3> WaterTriangle(const MeshData& mesh, size_t first) {
    std::array<WaterCorner, 3> corners;
    for (int c = 0; c < 3; ++c) {
        const uint32_t v = mesh.indices[first + c];
        corners[c] = {mesh.positions[v].x, mesh.positions[v].y, mesh.positions[v].z, mesh.uv0[v].x};
    }
    return corners;
}

std::multiset<std::array<WaterCorner, 3>> WaterTriangles(const MeshData& mesh) {
    std::multiset<std::array<WaterCorner, 3>> all;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        all.insert(WaterTriangle(mesh, t));
    return all;
}

TEST(HarbourWater, BlocksHoldEveryTriangleOnceWithinTheirBoxes) {
    const MeshData grid = WaterGrid();
    // Blocks of 24 m, with boxes stretched by the waves' reach up and down.
    const WaterBlocks blocks = InBlocks(grid, 24, WaveReachM);
    ASSERT_TRUE(blocks.whole.Valid());
    EXPECT_EQ(WaterTriangles(blocks.whole), WaterTriangles(grid));
    ASSERT_EQ(blocks.boxes.size(), blocks.runs.size());
    EXPECT_EQ(blocks.shown, std::vector<bool>(blocks.runs.size(), true));
    // The runs follow each other through all the indices, and each lies in its box, which reaches
    // as far up and down as the waves move the water, and is no wider than its square and the
    // triangles that stick out of it, or than one of the wide squares round the middle.
    uint32_t next = 0;
    for (size_t block = 0; block < blocks.runs.size(); ++block) {
        const SubMesh run = blocks.runs[block];
        const Bounds& box = blocks.boxes[block];
        // Runs without a gap or an overlap, together with the count after the loop, mean that each
        // index belongs to exactly one block.
        ASSERT_EQ(run.firstIndex, next);
        ASSERT_GT(run.indexCount, 0u);
        next += run.indexCount;
        EXPECT_EQ(box.min.z, SeaZ - WaveReachM);
        EXPECT_EQ(box.max.z, SeaZ + WaveReachM);
        const Vec3 size = box.Size();
        const bool middle =
            box.min.x >= -120 && box.max.x <= 120 && box.min.y >= -120 && box.max.y <= 60;
        // 24 m for the block and 3 m for a triangle that sticks out of it. The wide squares
        // outside the middle cannot keep to that bound.
        EXPECT_TRUE(!middle || (size.x <= 27 && size.y <= 27)) << size.x << " by " << size.y;
        for (uint32_t i = run.firstIndex; i < next; ++i) {
            const Vec3 p = blocks.whole.positions[blocks.whole.indices[i]];
            ASSERT_TRUE(glm::all(glm::lessThanEqual(box.min, p)) &&
                        glm::all(glm::lessThanEqual(p, box.max)))
                << block;
        }
    }
    EXPECT_EQ(next, blocks.whole.indices.size());
    EXPECT_GT(blocks.runs.size(), 60u);
}

// The harbour turned and far from the world's origin, as it stands, and the camera looking at its
// water from eyes of the town view, each after the one before: every triangle of which a point can
// show, at any height that the waves give it, is sent, and little more, for the blocks wholly out
// of the picture are not.
TEST(HarbourWater, TheCameraIsSentTheBlocksThatCanShowAndFewOthers) {
    scene = {};
    SceneObject& root = SceneObject::Create("Root");
    root.SetExactPosition(Origin);
    // A turn that lines up with neither axis, so a mix-up of the harbour's frame and the world's
    // cannot go unnoticed.
    root.SetRotation(AngleAxis(128.0f, {0, 0, 1}));
    scene.root = root;
    scene.water = InBlocks(WaterGrid(), 24, WaveReachM);
    scene.water.mesh = Mesh::Create(scene.water.whole);
    const MeshData& whole = scene.water.whole;
    Camera& camera = SceneObject::Create("Eye").Add<Camera>();
    camera.nearPlane = 0.5f;
    camera.farPlane = 4500;
    camera.fieldOfView = 50;
    const struct {
        const char* view;
        Vec3 eye, at;  // in the harbour's frame
    } cases[] = {
        {"down on the quay from the sea", {0, -160, SeaZ - 50}, {0, 20, SeaZ}},
        {"turned along the shore", {0, -160, SeaZ - 50}, {140, -60, SeaZ}},
        {"low over the water, its edge at the picture's foot",
         {-40, -60, SeaZ - 4},
         {-40, 40, SeaZ - 4}},
        {"zoomed out, from high", {0, -420, SeaZ - 260}, {0, 0, SeaZ}},
        {"inland, the water behind", {0, 260, SeaZ - 20}, {0, 600, SeaZ - 20}},
    };
    int viewsOfWater = 0;
    for (const auto& [view, eye, at] : cases) {
        SCOPED_TRACE(view);
        camera.Object().SetPosition(root.PointToWorld(eye));
        camera.Object().LookAt(root.PointToWorld(at));
        // The mesh is changed in place and carries over to the next view, so a block dropped for
        // one view has to come back for a later one.
        KeepWaterInSight(camera);
        const MeshData& kept = scene.water.mesh->Data();

        const Mat4 toClip = camera.Projection() * camera.ViewRotation();
        const auto shows = [&](Vec3 local) {
            // Subtracted in double precision and only then narrowed: this far from the world's
            // origin, single precision would lose the metres that matter here. The eye is thus at
            // zero, which is why the matrix above holds only the view's rotation.
            const Vec3 fromEye = Vec3(Vec3d(root.ToWorld() * glm::dvec4(Vec3d(local), 1)) -
                                      camera.Object().ExactPosition());
            const Vec4 clip = toClip * Vec4(fromEye, 1);
            // Only the picture's four sides and the half space behind the eye are tested, not the
            // near and far planes.
            return clip.w > 0 && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
        };
        const std::multiset<std::array<WaterCorner, 3>> sent = WaterTriangles(kept);
        int showing = 0;
        for (size_t t = 0; t + 2 < whole.indices.size(); t += 3) {
            const Vec3 a = whole.positions[whole.indices[t]];
            const Vec3 b = whole.positions[whole.indices[t + 1]];
            const Vec3 c = whole.positions[whole.indices[t + 2]];
            bool seen = false;
            // Seven points at three heights of the wave. A triangle that shows only between them
            // is missed, so the test asks for those surely seen and allows some surplus below.
            for (const Vec3& p :
                 {a, b, c, (a + b) / 2.0f, (b + c) / 2.0f, (c + a) / 2.0f, (a + b + c) / 3.0f}) {
                for (const float wave : {-0.9f * WaveReachM, 0.0f, 0.9f * WaveReachM})
                    seen = seen || shows(p + Vec3(0, 0, wave));
            }
            if (!seen) continue;
            ++showing;
            EXPECT_TRUE(sent.contains(WaterTriangle(whole, t))) << "at " << a.x << ", " << a.y;
        }
        // Sending the whole grid would be 1.4 to 3.8 times what shows in the first three views.
        EXPECT_LE(Count(kept.indices) / 3, 1.3 * showing);
        viewsOfWater += showing > 0;
    }
    // Four of the five views look at water, which proves that the checks above had triangles to
    // work on.
    EXPECT_EQ(viewsOfWater, 4);
    scene = {};
    Scene::Clear();
}

}  // namespace
}  // namespace Korvane::PortHarbor
