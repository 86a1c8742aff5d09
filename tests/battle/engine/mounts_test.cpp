/*
 * Checks the gun layout, the outline and the planking that are worked out from a ship's hit
 * geometry. Small hand-made ShipGeoData records go into BuildMounts, ComputeFootprint and
 * PartThickCm, and the results are compared with figures that can be worked out by hand. The
 * helpers first narrow a mount list to one GunKind and then pull out a single field, so one
 * matcher checks both the values and the order of the guns. Each group covers described geometry
 * as well as the fallback used when the description is absent or of no use.
 */
#include "battle/engine/bm_ship.h"

#include <gmock/gmock.h>

namespace Korvane::Battle {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

const GunSpec Culverin{.id = "culverin"};  // A barrel of 3.4 m.

std::vector<GunMount> OfKind(const std::vector<GunMount>& mounts, GunKind kind) {
    std::vector<GunMount> of;
    std::ranges::copy_if(mounts, std::back_inserter(of),
                         [kind](const GunMount& mount) { return mount.kind == kind; });
    return of;
}

// The pointer to member picks which double of the mount is read, so reload, centerDeg and
// halfArcDeg share one helper. The order of the mounts is kept.
std::vector<double> Along(const std::vector<GunMount>& mounts, double GunMount::*field) {
    std::vector<double> values;
    for (const GunMount& mount : mounts)
        values.push_back(mount.*field);
    return values;
}

std::vector<double> Ys(const std::vector<GunMount>& mounts) {
    std::vector<double> ys;
    for (const GunMount& mount : mounts)
        ys.push_back(mount.position.y);
    return ys;
}

TEST(GunMounts, TakeTheFirstPortsByIdOrStandByRule) {
    ShipGeoData data;
    // The ports go in from s7 down to s0, so the expected 0 to 5 can only come from sorting by id.
    // Six guns for eight ports leave s6 and s7 empty.
    for (int port = 7; port >= 0; --port) {
        data.gunports.push_back(
            {.id = "s" + std::to_string(port), .side = "starboard", .pos = {3, port, 2}});
    }
    data.gunports.push_back({.id = "a0", .side = "larboard", .pos = {-3, 0, 2}});
    const std::vector<GunMount> ported = BuildMounts({.side = 6}, Culverin, data);
    const std::vector<GunMount> starboard = OfKind(ported, GunKind::Starboard);
    EXPECT_THAT(Ys(starboard), ElementsAre(0, 1, 2, 3, 4, 5));
    // The reload offset climbs by 0.5 and starts again after four guns, so the fifth gun is back
    // at 0.
    EXPECT_THAT(Along(starboard, &GunMount::reload), ElementsAre(0, 0.5, 1, 1.5, 0, 0.5));
    EXPECT_THAT(Along(starboard, &GunMount::halfArcDeg), testing::Each(DoubleNear(8.28, 0.01)));
    EXPECT_THAT(OfKind(ported, GunKind::Port), IsEmpty())
        << "described ports leave none by rule, and a side of neither name arms neither";

    data.gunports.clear();
    // The three points span y from -10 to 20, so the middle is 5. Four guns 2 m apart about that
    // middle stand at 2, 4, 6 and 8.
    data.hullmesh.verts = {0, -10, 0, 0, 20, 0, 0, 5, 3};
    const std::vector<GunMount> byRule =
        OfKind(BuildMounts({.side = 4}, Culverin, data), GunKind::Port);
    EXPECT_THAT(Ys(byRule), ElementsAre(2, 4, 6, 8));
    EXPECT_EQ(byRule[0].position, Vec3d(-2, 2, 1.6));
    // A bearing of -80 is the same as 280, which is exactly 10 from 270. The arc therefore wraps
    // round the circle and includes its edge.
    EXPECT_TRUE((GunMount{.centerDeg = 270, .halfArcDeg = 10}).InArc(-80));
}

TEST(GunMounts, ExtraChasersGoToAlternateSidesALittleInboard) {
    ShipGeoData data;
    data.endguns.bow = {{.pos = {0.5, 20, 2}, .yaw_deg = 10},
                        {.pos = {-0.5, 20, 2}, .yaw_deg = -10}};
    const std::vector<GunMount> mounts = BuildMounts({.bow = 3, .stern = 2}, Culverin, data);

    const std::vector<GunMount> bow = OfKind(mounts, GunKind::Bow);
    ASSERT_EQ(bow.size(), 3);
    // The third gun has no described place and borrows the yaw of the first. A yaw of -10 is
    // stored as the bearing 350.
    EXPECT_THAT(Along(bow, &GunMount::centerDeg), ElementsAre(10, 350, 10));
    // The first gun stands at (0.5, 20), so the extra one is 0.55 further out and 0.9 further aft.
    EXPECT_NEAR(bow[2].position.x, 1.05, 1e-6);
    EXPECT_NEAR(bow[2].position.y, 19.1, 1e-6);
    EXPECT_EQ(bow[2].halfArcDeg, 12);

    const std::vector<GunMount> stern = OfKind(mounts, GunKind::Stern);
    ASSERT_EQ(stern.size(), 2);
    EXPECT_EQ(stern[0].position, Vec3d(-0.4, -7, 2)) << "without a hull mesh she is 16 m long";
    EXPECT_EQ(stern[1].position.x, 0.4);
    EXPECT_EQ(stern[1].centerDeg, 180);
    EXPECT_EQ(stern[1].halfArcDeg, 15);
}

TEST(Footprint, AHullTooNarrowToBeTrueIsTakenFromTheWholeShip) {
    ShipGeoData data;
    data.hullmesh.verts = {-0.4f, -15, 0, 0.4f, 15, 0, 0, 0, 3};
    // The first axis points along y and the second along -x, so the half length of 20 runs fore
    // and aft and the half width of 2 runs across. Reading half as plain x, y, z would swap them.
    data.hitboxes.push_back(
        {.center = {0, 0, 10}, .axes = {0, 1, 0, -1, 0, 0, 0, 0, 1}, .half = {20, 2, 1}});
    const Footprint narrow = ComputeFootprint(data);
    EXPECT_THAT((std::array{narrow.fpX, narrow.fpY0, narrow.fpY1}), ElementsAre(2, -20, 20))
        << "the yard lies athwart";
    // The hull points are only 0.4 either side of the middle, so the hull takes the width of the
    // whole outline and 0.85 of its length: 0.85 x 20 = 17.
    EXPECT_THAT((std::array{narrow.hullX, narrow.hullY0, narrow.hullY1}), ElementsAre(2, -17, 17));

    const Footprint nothing = ComputeFootprint({});
    EXPECT_THAT((std::array{nothing.fpX, nothing.fpY0, nothing.fpY1, nothing.hullX, nothing.hullY0,
                            nothing.hullY1}),
                ElementsAre(1, 0, 0, 2, 0, 0));
}

TEST(Planking, DependsOnThePart) {
    // The stern figure of 8 is scaled by part: 0.8 x 8 = 6.4 for the cap and 0.4 x 8 = 3.2 for the
    // gallery. Masts and yards do not follow these figures, and a yard with sail in its name still
    // counts as a yard.
    const BySector<float> planking{10, 15, 12, 8};
    const std::pair<const char*, double> cases[] = {
        {"hull_bow_2", 10},
        {"hull_starboard", 12},
        {"hull_lower", 15},
        {"stern_cap", 6.4},
        {"stern_gallery", 3.2},
        {"poop_deck", 4},
        {"deck", 4},
        {"gunport_port_01", 0},
        {"mizzenmast", 25},
        {"fore_topsail_yard", 15},
        {"bowsprit", 15},
        {"main_sail", 0},
    };
    for (const auto& [part, cm] : cases)
        EXPECT_NEAR(PartThickCm(planking, part), cm, 1e-6) << part;
}

}  // namespace
}  // namespace Korvane::Battle
