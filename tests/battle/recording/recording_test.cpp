/*
 * Pins down how recorded battles are read and replayed. MiniJson turns text into values,
 * BattleRecording::Parse builds the first segment from them, and Append merges later segments into
 * it. Queries by time then work on the merged lists, so the tests check both what a merge keeps
 * and which entry a given moment selects. The last test builds the path of a missed ball without
 * any recording.
 */
#include "battle/recording/battle_recording.h"
#include "battle/recording/miss_traj.h"
#include "core/parse.h"

#include <gmock/gmock.h>

namespace Korvane::Battle::Director {
namespace {

using testing::ElementsAre;

TEST(MiniJson, TakesLenientText) {
    // The key a appears twice and the later value wins. Its numbers are looser than strict JSON
    // allows, yet add up as 5 + 5 + 0.5 + 1000 = 1010.5.
    const JsonValue value = MiniJson::Parse(
        "\uFEFF"
        R"({"a": 1, "a": [+5, 05, .5, 1e3], "s": "\u0041\q\n\ud83d\ude00"} )");
    EXPECT_EQ(value["a"][0].Num() + value["a"][1].Num() + value["a"][2].Num() + value["a"][3].Num(),
              1010.5);
    EXPECT_EQ(value["s"].Str(), "Aq\n😀");
    EXPECT_EQ(value["absent"][7]["deeper"].Num(-1), -1);
}

TEST(MiniJson, SaysWhereTheTextGoesWrong) {
    // Positions count characters, not bytes: é takes two bytes in UTF-8, yet the trailing 2 is
    // reported at 4.
    const std::pair<std::string, std::string> cases[] = {
        {" ", "json: unexpected end"},
        {"[1,]", "json: unexpected ']' at 3"},
        {"tru", "json: unexpected 't' at 0"},
        {"\"é\" 2", "json: trailing data at 4"},
        {R"({"a" 1})", "json: ':' expected at 5"},
        {"{1}", "json: string expected at 1"},
        {"[1;", "json: ',' or ']' expected at 2"},
        {R"("\u00)", "json: unexpected end"},
        {std::string(100'000, '['), "json: nested too deeply at 65"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&text = text] { MiniJson::Parse(text); },
                    testing::ThrowsMessage<ParseError>(message));
    }
}

TEST(Recording, InterpolatesMotionButNotDamage) {
    const auto recording =
        BattleRecording::Parse(R"({"ships": [{"id": 7, "hullMax": 100}, {"id": 8}], "frames": [
        [10, [[0, 0, 350, 2, 1, 150, 50, 9, 4, 8, 2, 1, 0]]],
        [20, [[30, 0, 10, 4, 1, 0.5, 50, 9, 1, 8, 2, 1, 21]]]]})");
    // Time 15 lies midway between the frames. The heading takes the short way from 350 to 10 and
    // stays unwrapped at 360, while the hull comes from the earlier frame: 150 of 100, capped at
    // 1.
    const RecPose halfway = recording.PoseAt(7, 15);
    EXPECT_EQ(halfway.x, 15);
    EXPECT_EQ(halfway.hdg, 360);
    EXPECT_EQ(HullFrac(recording.ships[0], halfway), 1);
    EXPECT_FALSE(halfway.exploded);

    const RecPose after = recording.PoseAt(7, 25);
    // The last number of the frame, 21, is 16 + 5: the 16 marks the explosion and 5 is left as the
    // mast mask.
    EXPECT_EQ(after.mastMask, 5);
    EXPECT_TRUE(after.exploded);
    EXPECT_EQ(SideFrac(recording.ships[0], after, 0), 0.25);
    EXPECT_EQ(recording.LostTime(7), 20);

    for (const int withoutPose : {8, 9})
        EXPECT_EQ(recording.PoseAt(withoutPose, 15).speed, 0);
    EXPECT_EQ(recording.LostTime(9), -1);
}

TEST(Recording, LaterSegmentsAddOnlyWhatIsNew) {
    auto recording =
        BattleRecording::Parse(R"({"meta": {"wind": 0.6, "seed": 3}, "ships": [{"id": 1}],
        "frames": [[3, []], [5, []]], "volleys": [[5, 1, 2, 0, 0, 0, 0, 0, 0, 0]],
        "turns": [[1, 0, [[1, "board", 2, 3], [1]]]], "ctl": {"t": 5, "eflag": [1.5, "2", true]},
        "finfo": [{"role": "War"}]})");
    EXPECT_THROW(recording.Append("[]"), ParseError);
    recording.Append(
        R"({"meta": {"wind": 0.8}, "ships": [{"id": 2}], "frames": [[5, []], [6, 0], [8, []]],
        "volleys": [[5, 1, 2, 0, 0, 0, 0, 0, 0, 0], [4, 3, 2, 0, 0, 0, 0, 0, 0, 0], [9],
                    [10, 1, 2, 2, 1, 1, 0, 0, 0, 2, [[0, "miss", 1, 2, 300, 0, 5, 0.001, 1.2], []], [4, 5],
                     [[1, [[0, 0, 0, 0, 1], [0, 0, 0, 0, 0], [0, 0, 0, 0, 1]]]], 0, 3.9, 45]],
        "turns": [[1, 0, []]], "ctl": {"t": 8, "eflag": [1, 2]}, "finfo": [{"role": 4, "go": [1, 2, -1]}]})");

    EXPECT_EQ(recording.Version, 2);
    EXPECT_EQ(std::pair(recording.wind, recording.seed), std::pair(0.8, 3));
    EXPECT_EQ(recording.ships.size(), 1u);
    // The repeated frame 5 and the malformed frame 6 add nothing.
    EXPECT_THAT(recording.times, ElementsAre(3, 5, 8));
    EXPECT_EQ(recording.turns.at(0).orders.size(), 1u);

    ASSERT_EQ(recording.volleys.size(), 2u);
    // The start of the span is excluded and its end included, so the volley at 5 is left out and
    // the one at 10 is found.
    ASSERT_EQ(recording.VolleysBetween(5, 10).size(), 1u);
    const RecVolley& volley = recording.VolleysBetween(5, 10)[0];
    EXPECT_EQ(std::pair(volley.ammo, volley.flightS), std::pair(2, 30.0));
    EXPECT_THAT(volley.perBall, ElementsAre(testing::Property(&RecBall::HasWorldVel, true)));
    EXPECT_THAT(volley.pathLen, ElementsAre(testing::Pair(1, 1)));

    // The first block, stamped 5, also serves the earlier time 2. Its mixed values become whole
    // numbers: 1.5 rounds to 2, the string gives 2 and true gives 1.
    EXPECT_THAT(CtlInt3(recording.CtlAt(2), "eflag").value(), ElementsAre(2, 2, 1));
    EXPECT_FALSE(CtlInt3(recording.CtlAt(9), "eflag"));
    EXPECT_EQ(recording.FinfoAt(0)->t0, 3);
    EXPECT_EQ(recording.FinfoAt(4.9)->list[0].role, 0);
    // The second segment's list applies from that segment's first frame at 5, although the frame
    // itself was a duplicate. A role given as the number 4 reads as -1.
    EXPECT_EQ(recording.FinfoAt(5)->list[0].role, -1);
    EXPECT_TRUE(recording.FinfoAt(5)->list[0].goOn);
}

TEST(Recording, HeaderFillsWhatTheShipsLeaveOut) {
    const auto recording =
        BattleRecording::Parse(R"({"ships": [{"deco": ["a", "b", "c", "d", "e"]}, {},
        {"team": 1}, {"team": 1}, {"team": 1}, {"team": 1}, {"team": 1}, {"team": 1}],
        "header": {"sides": "x,pirate,x,2|x,navy,x,5;x,pirate,x,2000000000",
                   "extraKeys": {"deco_a": "1:2:3:4:5:6,short", "pirate_a": "0,1"}}})");
    std::string summary;
    for (const RecShip& ship : recording.ships)
        summary += ship.pirate ? 'P' : static_cast<char>('0' + ship.fleet);
    // The bar separates the teams and the semicolon the fleets within one. pirate_a overrides the
    // first team ship by ship, so its first ship is no pirate. In the second team five ships fill
    // the navy fleet, and the huge count after it covers just the one ship left.
    EXPECT_EQ(summary, "0P00000P");
    EXPECT_EQ(recording.ships.back().fleet, 1);
    EXPECT_THAT(recording.ships[0].deco, ElementsAre("1", "2", "3", "4", "5", "6"));
    EXPECT_TRUE(recording.ships[1].deco.empty());
}

TEST(MissTraj, RunsFromTheMuzzleToTheWater) {
    const MissTraj flight = MissTraj::Build({1, 2, 5}, {100, 0, 0}, 1e-6).value();
    EXPECT_EQ(flight.points.front(), Vec3d(1, 2, 5));
    // A fall of 5 takes about sqrt(2 * 5 / 9.81) = 1.01 seconds. At a speed of 100 the ball gets
    // 101 further, from x = 1 to about 102.
    EXPECT_NEAR(flight.flightT, 1.01, 0.005);
    EXPECT_LT(Distance(flight.points.back(), Vec3d(102, 2, 0)), 0.2);
    EXPECT_FALSE(MissTraj::Build({1, 2, 0}, {100, 0, 0}, 1e-3));
    EXPECT_FALSE(MissTraj::Build({1, 2, 5}, {NAN, 0, 0}, 1e-3));
}

}  // namespace
}  // namespace Korvane::Battle::Director
