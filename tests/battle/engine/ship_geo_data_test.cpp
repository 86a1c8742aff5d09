// A ship model's hit geometry as its file gives it: points, and what is refused.
#include "battle/engine/ballistics/ship_geo_data.h"
#include "core/parse.h"

#include <gmock/gmock.h>

namespace Korvane::Battle {
namespace {

// Feeds one small JSON text through the reader and checks each kind of record. The unknown key is
// passed over without an error.
TEST(ShipGeoData, ReadsEachRecordAndTakesAShortPointForTheOrigin) {
    const ShipGeoData data = ReadShipGeoData(R"({
        "hitboxes": [{"name": "hull", "shape": "box", "center": [1, 2, 3], "half": [4, 5]}],
        "crew_zones": [{"name": "deck", "min": [0, -1, 0], "max": [2, 1, 3], "density_per_m2": 0.5}],
        "gunports": [{"id": "p1", "side": "starboard", "pos": [6, 7, 8], "yaw_fwd_deg": 12}],
        "endguns": {"bow": [{"id": "b1", "kind": "chaser", "pos": [0, 9, 1], "yaw_deg": 0}]},
        "unknown": true
    })");
    ASSERT_EQ(data.hitboxes.size(), 1u);
    EXPECT_EQ(data.hitboxes[0].center, Vec3(1, 2, 3));
    // The two values are not kept in part: the whole point becomes zero.
    EXPECT_EQ(data.hitboxes[0].half, Vec3(0)) << "two values are no point";
    EXPECT_EQ(data.crew_zones.at(0).min, Vec3(0, -1, 0));
    EXPECT_FLOAT_EQ(data.crew_zones.at(0).density_per_m2, 0.5f);
    EXPECT_TRUE(data.gunports.at(0).OnStarboard());
    EXPECT_EQ(data.gunports.at(0).pos, Vec3(6, 7, 8));
    EXPECT_EQ(data.endguns.bow.at(0).pos, Vec3(0, 9, 1));
    // Only the bow list was given, so the absent stern list reads as empty instead of being
    // refused.
    EXPECT_TRUE(data.endguns.stern.empty());
}

TEST(ShipGeoData, RefusesABadValueByItsKeyAndAMeshThatPointsNowhere) {
    // Returns the error's text, or the word accepted when nothing was thrown, so a missing refusal
    // shows up as a failed match. An exception of another type is not caught and fails the test.
    const auto refusal = [](const char* text) {
        try {
            ReadShipGeoData(text);
        } catch (const ParseError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    EXPECT_THAT(refusal(R"({"hitboxes": [{"center": "amidships"}]})"),
                testing::HasSubstr("\"center\""));
    // One bad element among three is enough to refuse the point, and the message names its key.
    EXPECT_THAT(refusal(R"({"gunports": [{"pos": [1, "two", 3]}]})"),
                testing::HasSubstr("\"pos\""));
    // With one vertex and one group the only index is 0, so the 1 in tris refers to nothing.
    EXPECT_THAT(
        refusal(R"({"hullmesh": {"groups": ["hull"], "verts": [0, 0, 0], "tris": [0, 0, 1]}})"),
        testing::HasSubstr("does not have"));
    EXPECT_THAT(refusal("[]"), testing::Not("accepted"));
}

}  // namespace
}  // namespace Korvane::Battle
