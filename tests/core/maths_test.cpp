/*
 * Pins down the numeric helpers on which other code can rely exactly: rounding, angles, damping,
 * rotations, colours, seeded random numbers, noise and dates. The cases lean towards ties,
 * wrap-around and degenerate input, where a plausible rewrite would differ first.
 */
#include "core/clock.h"
#include "core/color.h"
#include "core/noise.h"
#include "core/random.h"
#include "core/rect.h"

#include <gmock/gmock.h>

#include <set>

namespace Korvane {
namespace {

TEST(Maths, RoundsHalfToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    // In float the product is exactly 16.5, a tie that goes to the even 16. Worked in double it
    // would lie just above the half and give 17.
    EXPECT_EQ(RoundToInt(30 * 0.55f), 16);
    EXPECT_EQ(RoundToInt(1e20), INT_MAX);
    EXPECT_EQ(FloorToInt(NotSet), 0);
    // The result takes the sign of the divisor, where the % operator would give -1.
    EXPECT_EQ(FloorMod(-1, 5), 4);
}

TEST(Maths, AnglesTakeTheShortWay) {
    EXPECT_EQ(DeltaAngle(350.0f, 10), 20);
    // The short way from 10 to 350 is 20 degrees down through zero, so a step of 5 gives 5.
    EXPECT_EQ(MoveTowardsAngle(10, 350, 5), 5);
    EXPECT_NEAR(HeadingOf({-1, 0}), 270, 1e-3);
}

TEST(Maths, SpringSettlesWithoutOvershoot) {
    float position = 0;
    float velocity = 0;
    for (int step = 0; step < 200; ++step) {
        // The velocity is passed by reference and carries the motion from one step to the next.
        position = SmoothDamp(position, 10, velocity, 0.3f, 0.02f);
        ASSERT_LE(position, 10);
    }
    EXPECT_NEAR(position, 10, 1e-3);
}

TEST(Vector, RotationsFollowTheStatedAxesEvenWhenDegenerate) {
    // The second case fixes the order of turns: z takes x to y, then x takes y to z. Later ones
    // have an up parallel to the view, exactly opposite directions, and a zero vector, which must
    // stay zero.
    const std::pair<Vec3, Vec3> cases[] = {
        {Euler(0, 0, 90) * Vec3(1, 0, 0), {0, 1, 0}},
        {Euler(90, 0, 90) * Vec3(1, 0, 0), {0, 0, 1}},
        {LookRotation({0, 1, 0}, {0, 0, -1}) * Vec3(1, 0, 0), {1, 0, 0}},
        {LookRotation({0, 2, 0}, {0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0}},
        {FromToRotation({1, 0, 0}, {-3, 0, 0}) * Vec3(1, 0, 0), {-1, 0, 0}},
        {Normalized(Vec3()), {0, 0, 0}},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_LT(Distance(actual, expected), 1e-5);
}

TEST(Color, ReadsAndWritesHex) {
    EXPECT_EQ(ToHexRgb(*ParseHexColor("#1a80Ff")), "1A80FF");
    EXPECT_EQ(ToHexRgb(Color::FromHsv(1 / 3.0f, 1, 1)), "00FF00");
    EXPECT_FALSE(ParseHexColor("12345g"));
}

TEST(Random, RepeatsForASeedAndFillsItsRange) {
    Random random(0);
    EXPECT_EQ(random.NextBits(), 0xE220A8397B1DCDAFu);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw)
        seen.insert(random.Next(-2, 2));
    // The upper bound is left out, so 2 is never drawn.
    EXPECT_THAT(seen, testing::ElementsAre(-2, -1, 0, 1));
    EXPECT_EQ(random.Next(0), 0);
}

TEST(Noise, IsSmoothAndVaries) {
    float lowest = 1;
    float highest = 0;
    for (float x = -20; x < 20; x += 0.01f) {
        const float value = PerlinNoise(x, 3.4f);
        ASSERT_NEAR(value, PerlinNoise(x + 0.01f, 3.4f), 0.03);
        lowest = Min(lowest, value);
        highest = Max(highest, value);
    }
    // Guards against a constant, which would pass the smoothness check above.
    EXPECT_GT(highest - lowest, 0.5f);
}

TEST(Calendar, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime{}.Ticks(), 0);
    const DateTime start{1580, 3, 15, 6, 30, 1};
    EXPECT_EQ(DateTime::FromTicks(start.Ticks()), start);
    // 1580 is a leap year: 31 + 29 + 15 = 75.
    EXPECT_EQ(start.DayOfYear(), 75);
}

}  // namespace
}  // namespace Korvane
