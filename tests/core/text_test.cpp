/*
 * Checks how numbers become text and text becomes numbers, and how strings are counted, cut and
 * hashed. Formatting is tested both against fixed results and against itself, by giving one value
 * two patterns of equal meaning that take different paths. The text cases mix accents, Cyrillic,
 * an emoji and broken UTF-8, so that a helper working in bytes where it should work in characters
 * fails.
 */
#include "core/text.h"
#include "core/format.h"
#include "core/parse.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <tuple>

namespace Korvane {
namespace {

using testing::ElementsAre;

TEST(Format, PatternsRoundHalfAwayAndNeverShowMinusZero) {
    // Rounding goes by the decimal digits of the number, not its exact binary value: 2.675 is
    // stored slightly below that, yet gives 2.68. The sign is settled after rounding, so -0.2
    // under "+0;-0" counts as zero and takes the first section, giving "+0".
    const std::tuple<double, const char*, const char*> cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {2.675, "0.00", "2.68"},
        {-0.04, "0.0", "0.0"},
        {9.96, "0.#", "10"},
        {0.5, "0", "1"},
        {0.004, "0.##", "0"},
        {0.05, "0.0##", "0.05"},
        {7, "00", "07"},
        {0, "0.0", "0.0"},
        {1234567, "#,0", "1,234,567"},
        {1234.5, "N0", "1,235"},
        {1.25, "F1", "1.3"},
        {0.256, "0%", "26%"},
        {3, "+0;-0;0", "+3"},
        {-3, "+0;−0;0", "−3"},
        {-0.2, "+0;-0;0", "0"},
        {-0.2, "+0;-0", "+0"},
        {1e20, "0", "100000000000000000000"},
        {-0.0, "", "0"},
        {NAN, "0.0", "NaN"},
    };
    for (const auto& [value, pattern, text] : cases)
        EXPECT_EQ(ToText(value, pattern), text) << pattern;
    // A float is rounded by its own shortest digits. Widened to double, 0.35f is slightly less
    // than 0.35 and would give 0.3.
    EXPECT_EQ(ToText(0.35f, "0.0"), "0.4");
    EXPECT_EQ(ToText(0.1f), "0.1");
    // Above 2^53, where a trip through double would lose the final 1.
    EXPECT_EQ(ToText(639000000000000001LL, "0"), "639000000000000001");
    EXPECT_EQ(ToText(255, "X4"), "00FF");
}

// "0.##" has a quick path of its own; "#0.##" means the same and takes the general one.
TEST(Format, PlainPatternsWriteWhatTheGeneralReaderWrites) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-9, 16);
    const double edges[] = {0, -0.0, 0.5, -0.5, 2.675, 9.995, 99.5, 0.0049999, 1e-7, 123456.785};
    for (int index = 0; index < 20000; ++index) {
        // The first ten rounds take the edges, the rest random values of widely different sizes.
        const double value = index < std::ssize(edges)
                                 ? edges[index]
                                 : mantissa(random) * std::pow(10.0, exponent(random));
        for (const std::string places : {"", ".#", ".##", ".###", ".######"}) {
            ASSERT_EQ(ToText(value, "0" + places), ToText(value, "#0" + places))
                << value << " " << places;
            const float single = static_cast<float>(value);
            ASSERT_EQ(ToText(single, "0" + places), ToText(single, "#0" + places))
                << single << " " << places;
        }
    }
    // Halves at the last place, and the doubles beside them, which are worked digit by digit.
    std::uniform_int_distribution<std::int64_t> units(0, 99'999'999);
    for (int index = 0; index < 20000; ++index) {
        const int places = index % 7;
        // With units of 12 and two places this is 12.5 / 100 = 0.125, a tie for the pattern
        // "0.##".
        const double half = (static_cast<double>(units(random)) + 0.5) / std::pow(10.0, places);
        const std::string pattern = places == 0 ? "0" : "0." + std::string(places, '#');
        // The nearest doubles on either side must round their own way, and the value two
        // billionths larger lies close to the tie without being next to it.
        for (const double value : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9),
                                   half * (1 + 2e-9), -half}) {
            ASSERT_EQ(ToText(value, pattern), ToText(value, "#" + pattern))
                << value << " " << pattern;
        }
    }
}

TEST(Format, PlacesAndAlignsArgumentsByCharacters) {
    // Widths count characters: "Réal" is four of them in five bytes, so it gets one space to fill
    // five. A negative width aligns left, and doubled braces stand for single ones.
    EXPECT_EQ(Format("{1,-5}|{0,6:0.0}|{{{2}}}{3}", 1.25f, "Réal", true, 'x'),
              "Réal |   1.3|{True}x");
    for (const char* bad : {"{1}", "{}", "{0", "{0,x}"}) {
        EXPECT_THROW(Format(bad, 1), std::invalid_argument) << bad;
    }
}

TEST(Parse, TakesOnlyAWholeFiniteNumber) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt64("639000000000000001"), 639000000000000001);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150);
    // The last is one more than an int can hold, and is refused rather than wrapped.
    for (const char* bad : {"", "1.5", "12x", "+-1", "2147483648"}) {
        EXPECT_THROW(ParseInt(bad), ParseError) << bad;
    }
    // 1e99 is well formed but too large for a float, and must fail instead of becoming infinity.
    for (const char* bad : {"nan", "inf", "1e99", "1,5"})
        EXPECT_FALSE(TryParseFloat(bad)) << bad;
}

TEST(Text, CountsCharactersNotBytes) {
    EXPECT_EQ(TextLength("São Флот"), 8);
    EXPECT_EQ(Left("Флот", 2), "Фл");
    EXPECT_EQ(ToUpper("são флот"), "SÃO ФЛОТ");
    EXPECT_EQ(Capitalized("évora"), "Évora");
    // Each broken byte gives a replacement of its own, and reading resumes at the z.
    EXPECT_EQ(ToUtf32("a\xE2\x82z\xFF"), U"a\uFFFD\uFFFDz\uFFFD");
}

TEST(Text, SplitKeepsEmptyFieldsAndTheTail) {
    EXPECT_THAT(Split("a||b|", '|'), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Split("", '|'), ElementsAre(""));
    // The limit counts fields, and the last one keeps its separators.
    EXPECT_THAT(Split("a|b|c", '|', 2), ElementsAre("a", "b|c"));
    EXPECT_THAT(SplitNonEmpty(";a;;b", ';'), ElementsAre("a", "b"));
}

TEST(Text, HashesRunOverUtf16Units) {
    // The hash starts at 17 and for each unit multiplies by 31 and adds it. "é" is one unit, E9,
    // though two bytes; the emoji below is two units, a surrogate pair.
    EXPECT_EQ(PolynomialHash("é", 17, 31), 17u * 31 + 0xE9);
    EXPECT_EQ(PolynomialHash("😀", 0, 31), 0xD83Du * 31 + 0xDE00);
    EXPECT_EQ(Fnv1a("a"), 0xE40C292Cu);
}

}  // namespace
}  // namespace Korvane
