/*
 * Tests gunnery from single rays up to whole volleys. Small ships written as JSON give hits that
 * can be worked out by hand, while the baked models from the assets folder show that real hulls,
 * masts and ports answer to the expected names. Further tests cover armour wear, crew losses and
 * the flight of a ball, and the last ones fire full volleys, which join these parts. Random draws
 * start from fixed seeds, so the bounds on shares and counts hold from run to run.
 */
#include "battle/engine/ballistics/gunnery.h"
#include "core/files.h"
#include "core/parse.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane::Battle {
namespace {

using namespace Gunnery;

GeoShip ShipFrom(std::string_view json) {
    return GeoShip(std::make_shared<const ShipShape>(ReadShipGeoData(json)));
}

GeoShip Baked(const std::string& model) {
    return ShipFrom(ReadFile(AssetsFolder() / "Ships" / ("ShipGeo_" + model + ".json")));
}

// Gives the name of the part that a ray from origin meets first, or "nothing" for a miss, so that
// a test can compare plain text.
std::string PartMet(const GeoShip& ship, Vec3d origin, Vec3d direction) {
    const auto hit = ship.CastN({origin, direction});
    return hit ? ship.BoxName(hit->index) : "nothing";
}

// Culverins from 200 m off the starboard beam of a ship that heads east.
Volley Broadside(int shots) {
    const GunBall ball = BallOf(*Tables::Gun("culverin"));
    // With the seed and the plank thickness fixed, two volleys from this description can be
    // compared ball for ball, provided that the ships start in the same state.
    return {.target = {500, 0, 0, 90},
            .muzzle = {500, -200, 2},
            .aim = {500, 0, 2},
            .v0 = ball.v0,
            .dragC = ball.dragC,
            .spread = Spread(0.7, 0.5, 1, ball.scatterMul, 0),
            .shots = shots,
            .seed = 7,
            .thickCm = [](const std::string&) { return 2.0; },
            .ball = ball};
}

// The order of the checks matters: "main_mizzen_stay" holds two mast names and belongs to mast 2,
// and "forecastle" must not pass for the foremast although it begins with "fore". Parts without a
// mast give -1.
TEST(PartNames, NameTheirMast) {
    const std::pair<const char*, int> cases[] = {
        {"Fore_Topsail_Yard_2", 0}, {"mainmast", 1}, {"main_mizzen_stay", 2},
        {"main.bonaventure", 3},    {"jib_sail", 0}, {"forecastle", -1},
        {"stairs_forecastle", -1},  {"", -1}};
    for (const auto& [name, mast] : cases)
        EXPECT_EQ(MastIndexOfPart(name), mast) << name;
}

TEST(HitGeometry, RaysMeetBoxesAndCapsulesFromOutsideAndIn) {
    const GeoShip ship = ShipFrom(R"({"hitboxes": [
        {"name": "first", "half": [1, 2, 3]}, {"name": "twin", "half": [1, 2, 3]},
        {"name": "mainmast", "shape": "capsule", "p0": [0, 10, 0], "p1": [0, 10, 8], "radius": 0.5}]})");
    // The first two boxes coincide, and the tie must go to the one listed first. A ray that starts
    // inside a box reports the face where it leaves, with the normal still pointing outwards. The
    // last ray comes down on the capsule's round cap, whose top is at 8 + 0.5, hence 20 - 8.5 =
    // 11.5.
    const std::tuple<Ray, const char*, double, Vec3d> cases[] = {
        {{{5, 0, 0}, {-1, 0, 0}}, "first", 4, {1, 0, 0}},
        {{{0, 0, 0}, {0, -1, 0}}, "first", 2, {0, -1, 0}},
        {{{-3, 10, 4}, {1, 0, 0}}, "mainmast", 2.5, {-1, 0, 0}},
        {{{0, 10, 20}, {0, 0, -1}}, "mainmast", 11.5, {0, 0, 1}},
    };
    for (const auto& [ray, name, distance, normal] : cases) {
        const RayHit hit = ship.CastN(ray).value();
        EXPECT_EQ(ship.BoxName(hit.index), name);
        EXPECT_NEAR(hit.distance, distance, 1e-9);
        EXPECT_LT(Distance(hit.normal, normal), 1e-9);
        // The second argument limits the reach: a limit 0.01 short of the hit must find nothing.
        EXPECT_FALSE(ship.CastN(ray, distance - 0.01));
    }
    EXPECT_FALSE(GeoShip().CastN({{5, 0, 0}, {-1, 0, 0}}));
    EXPECT_THROW(ShipFrom(R"({"hullmesh": {"groups": ["a"], "verts": [0,0,0], "tris": [0,0,1]}})"),
                 ParseError);
}

TEST(HitGeometry, EveryHullFacesOutwardsAllRound) {
    for (const char* model : {"sloop", "fluyt", "carrack", "line_rate2", "xebec", "galley"}) {
        SCOPED_TRACE(model);
        const GeoShip ship = Baked(model);
        EXPECT_EQ(PartMet(ship, {50, 0.1, 0.4}, {-1, 0, 0}), "hull_starboard");
        EXPECT_EQ(PartMet(ship, {-50, 0.1, 0.4}, {1, 0, 0}), "hull_port");
        EXPECT_EQ(PartMet(ship, {0.8, 80, 0.4}, {0, -1, 0}), "hull_bow");
        EXPECT_EQ(PartMet(ship, {0.5, 0.1, -20}, {0, 0, 1}), "hull_lower");
        // From within the hull a ray passes out unhindered, because hull faces count from their
        // outer side. The plain boxes above differ: they do stop a ray from inside.
        EXPECT_EQ(PartMet(ship, {0, 0.1, -0.5}, {1, 0, 0}), "nothing");
        EXPECT_TRUE(ship.HasMast(1));
    }
}

TEST(HitGeometry, FallenMastsAndShutPortsStopNothing) {
    GeoShip ship = Baked("galleon");
    const Vec2d wholeRig = ship.RigAim().value();
    const Vec3d abeamOfMainmast(50, 0, 37);
    EXPECT_EQ(PartMet(ship, abeamOfMainmast, {-1, 0, 0}), "mainmast");
    ship.SetMastDown(1, true);
    EXPECT_EQ(PartMet(ship, abeamOfMainmast, {-1, 0, 0}), "nothing");
    // The mask has one bit for each fallen mast, so mast 1 alone gives 2.
    EXPECT_EQ(ship.MastMask(), 2);
    EXPECT_LT(ship.RigAim()->y, wholeRig.y);

    const GunPortDef& port = ship.Data().gunports[4];
    const Vec3d abeamOfPort(50, port.pos.y, port.pos.z);
    // The argument is a number of ports and not a mask: 5 opens indices 0 to 4, which takes in the
    // port under test, and 4 shuts it again so that the hull behind answers.
    ship.SetOpenPorts(5);
    EXPECT_EQ(PartMet(ship, abeamOfPort, {-1, 0, 0}), port.id);
    ship.SetOpenPorts(4);
    EXPECT_EQ(PartMet(ship, abeamOfPort, {-1, 0, 0}), "hull_starboard");
    // Syncing replaces the earlier state: the four open ports give way to the single one that
    // matches the gun's position.
    ship.SyncOpenPorts(std::array{SideGun{port.pos, true}});
    EXPECT_EQ(ship.OpenPortCount(), 1);
    EXPECT_EQ(PartMet(ship, abeamOfPort, {-1, 0, 0}), port.id);
}

TEST(HitGeometry, OarsStopAboutOneRayInTen) {
    const GeoShip ship = ShipFrom(R"({"hitboxes": [{"name": "oars_port", "half": [1, 20, 1]}]})");
    int stopped = 0;
    // The rays start at y from 0 to 9.99, well within the box's half length of 20, so a ray that
    // goes through was let through by the oars and did not miss the box.
    for (int ray = 0; ray < 1000; ++ray)
        stopped += ship.CastN({{5, ray * 0.01, 0}, {-1, 0, 0}}).has_value();
    EXPECT_NEAR(stopped, 100, 30);
}

TEST(Armour, ThinsAboveTheDeckAndWithWear) {
    Armour armour(2.5);
    armour.SetHull({10, 20, 30, 40}, 1);
    const Vec3d side(1, 0, 0);
    EXPECT_EQ(armour.HullThickCm({}, {0, 0, -1}, true), 20);
    // At 0.05 below the deck height of 2.5 the side has thinned from 30 almost to the 10 of the
    // upper planking.
    EXPECT_DOUBLE_EQ(armour.HullThickCm({0, 0, 2.45}, side, true), 10.5);
    // Wear belongs to a panel of the side. The point at y = 0 shares the panel worn at y = 1 and
    // keeps 30 * (1 - 0.24) = 22.8, the one at y = 3 does not, and the last argument of
    // HullThickCm decides whether wear counts.
    armour.WearPanel({0, 1, 0}, side, 0.24);
    EXPECT_DOUBLE_EQ(armour.HullThickCm({}, side, true), 22.8);
    EXPECT_EQ(armour.HullThickCm({}, side, false), 30);
    EXPECT_EQ(armour.HullThickCm({0, 3, 0}, side, true), 30);
    armour.WearPanel({}, side, 1);
    // Wear adds up but stops at 0.7, so a panel always keeps some of its thickness.
    EXPECT_EQ(armour.PanelWear({}, side), 0.7);
}

TEST(CrewZones, RakingShotKillsMoreThanOneFromAbeam) {
    const std::array decks{CrewZoneDef{"aft", {-2, -10, 0}, {2, -5, 2}, 1},
                           CrewZoneDef{"fore", {-2, -5, 0}, {2, 10, 2}, 1}};
    const auto killedBy = [&](const Ray& ray) {
        CrewZones zones;
        zones.EnsureZones(decks, 20);
        // The second call must change nothing, since the zones are already manned. The men are
        // shared by size: the aft zone is 5 long and the fore zone 15, so 20 men split into 5 and
        // 15.
        zones.EnsureZones(decks, 999);
        EXPECT_DOUBLE_EQ(zones.MenIn(0), 5);
        std::array<double, 2> kills{};
        double internalM = 0;
        const double killed = zones.ZoneKills({ray, 1, 14}, kills, internalM);
        EXPECT_NEAR(zones.MenIn(0) + zones.MenIn(1), 20 - killed, 1e-9);
        return killed;
    };
    // The raking ray runs through both zones lengthwise, while the one from abeam crosses the
    // width of the fore zone alone. Each call mans fresh zones, so neither shot thins the crew for
    // the other.
    EXPECT_GT(killedBy({{0, -10, 1}, {0, 1, 0}}), 1.2 * killedBy({{2, 0, 1}, {-1, 0, 0}}));

    const std::array vitals{CritZoneDef{"magazine", {4, -1, -1}, {6, 1, 1}}};
    // The magazine begins 4 from the muzzle end of the ray: a reach of 9 gets there, a reach of 3
    // stops short and gives no dose.
    EXPECT_DOUBLE_EQ(CritDose(vitals, {{{}, {1, 0, 0}}, 1, 9}).magazine, 0.85 * std::exp(-0.2));
    EXPECT_EQ(CritDose(vitals, {{{}, {1, 0, 0}}, 1, 3}).magazine, 0);
}

TEST(Gunnery, WorkedNumbers) {
    const GunBall ball = BallOf({.id = "culverin", .shotLb = 12});
    EXPECT_NEAR(ball.diamM, 0.1130, 1e-4);
    EXPECT_NEAR(ball.dragC, 0.00104, 1e-5);
    EXPECT_NEAR(PenetrationCm(ball.massKg, ball.diamM, ball.v0), 112, 0.6);
    // At the muzzle the ball pierces about 112 cm, so 113 cm is out of its power at any distance
    // and the range is 0.
    EXPECT_EQ(PenRangeM(ball, 113), 0);
    EXPECT_DOUBLE_EQ(Spread(1, 0, 1, 1, 0).biasV, 3.6);

    Rng rng(1);
    EXPECT_EQ(ImpactPen(std::cos(Radians(50.0)), 10, 40, rng).Result(), Outcome::Ricochet);
    EXPECT_EQ(ImpactPen(1, 10, 40, rng).Result(), Outcome::Stuck);
    // The leak is the share of penetration left behind the plank: 1 - 40 / 100 = 0.6.
    EXPECT_DOUBLE_EQ(ImpactPen(1, 100, 40, rng).leak, 0.6);
}

TEST(Gunnery, LaidGunCarriesToItsRange) {
    // The two functions check each other: the angle found for a target 3 m below the gun is flown
    // from a height of 3 m with the same speed and drag, and must come down near 600.
    const Laying laying = Elevation(400, 0.001, 600, -3);
    const Splash splash =
        WaterPoint({{0, 0, 3},
                    Vec3d(std::cos(laying.elevation), 0, std::sin(laying.elevation)) * 400.0,
                    0.001})
            .value();
    EXPECT_NEAR(splash.point.x, 600, 3);
    EXPECT_NEAR(splash.flightT, laying.flightT, 0.02);
}

TEST(Volley, HitsTheSideThatFacesItAndLeadsAMovingTarget) {
    GeoShip ship = Baked("sloop");
    Volley volley = Broadside(200);
    volley.aim.z = 0.8;
    const HitReport atRest = FireBallistic(ship, volley, {});
    EXPECT_GT(atRest.Share("hull_starboard"), 0.1);
    // The guns lie south of a ship heading east, so her port side is hidden behind the starboard
    // one.
    EXPECT_EQ(atRest.Share("hull_port"), 0);
    EXPECT_GT(atRest.missShare(), 0.05);
    EXPECT_GT(atRest.PierceShare("hull_starboard"), 0.9);

    volley.targetVelocity = {30, 0};  // Without a lead every ball would pass astern.
    EXPECT_NEAR(FireBallistic(ship, volley, {}).hits, atRest.hits, 25);
    EXPECT_GT(
        Fire(ship, volley.target, volley.muzzle, volley.aim, 1, 20, 1).Share("hull_starboard"),
        0.8);
}

TEST(Volley, LoggingRecordsEveryBallAndChangesNothingElse) {
    const auto fire = [](bool logged) {
        // Each run needs a new ship, because the volley wears her hull and kills her crew. A
        // reused one would make the second report differ even with the same seed.
        GeoShip ship = Baked("galleon");
        ship.EnsureZones(200);
        return FireBallistic(ship, Broadside(100),
                             {.damage = {true, true, true, true}, .LogHits = logged});
    };
    const HitReport quiet = fire(false);
    const HitReport logged = fire(true);
    EXPECT_GT(quiet.crewKills, 1);
    EXPECT_GT(ValueOr(quiet.byPart, "hull_starboard").wear, 0);
    EXPECT_TRUE(quiet.hitLog.empty());
    // The log has an entry for each ball fired, so its size is the number of shots and not of
    // hits.
    EXPECT_EQ(logged.hitLog.size(), 100u);
    EXPECT_EQ(logged.Ranked(), quiet.Ranked());
    EXPECT_EQ(logged.zoneKills, quiet.zoneKills);
}

}  // namespace
}  // namespace Korvane::Battle
