// Text is UTF-8. Lengths, cuts and case count characters, not bytes; a byte that is not valid
// UTF-8 counts as one U+FFFD. Views that are returned point into the argument.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

// Removes the first character from `text`, which must not be empty, and returns it.
char32_t PopCharacter(std::string_view& text);

std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view characters);
std::string ToUtf8(char32_t character);

bool IsUtf8(std::string_view text);
// The text with each byte that begins no valid character made a U+FFFD, so that it is valid.
std::string RepairedUtf8(std::string_view text);

int TextLength(std::string_view text);

// The first `count` characters, or all if there are fewer.
std::string_view Left(std::string_view text, int count);

// What follows the first `count` characters.
std::string_view Skip(std::string_view text, int count);

// By Unicode's rules, whatever the locale; digits are 0 to 9 only.
bool IsLetter(char32_t character);
bool IsSpace(char32_t character);
bool IsControl(char32_t character);
constexpr bool IsDigit(char32_t character) {
    return character >= '0' && character <= '9';
}
char32_t ToUpper(char32_t character);
char32_t ToLower(char32_t character);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
std::string Capitalized(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// These remove ASCII white space.
std::string_view Trim(std::string_view text);
// Each run of white space, by Unicode's rules, becomes one plain space, and none is left at the
// ends.
std::string CollapseSpaces(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

constexpr bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// Keeps empty fields, so "" gives one. With `maxFields`, the last field holds all the rest.
std::vector<std::string_view> Split(std::string_view text, char separator, int maxFields = 0);
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

// Joins what `toText` makes of each item.
template <class Range, class ToText>
std::string Join(const Range& items, std::string_view separator, ToText toText) {
    std::string joined;
    bool first = true;
    for (const auto& item : items) {
        if (!first) joined += separator;
        joined += toText(item);
        first = false;
    }
    return joined;
}

template <class Range>
std::string Join(const Range& texts, std::string_view separator) {
    return Join(texts, separator, [](std::string_view text) { return text; });
}

// hash = hash * multiplier + unit, over the UTF-16 units, wrapping.
std::uint32_t PolynomialHash(std::string_view text, std::uint32_t seed, std::uint32_t multiplier);

// FNV-1a over the UTF-16 units.
std::uint32_t Fnv1a(std::string_view text, std::uint32_t seed = 2166136261u);

}  // namespace Korvane
