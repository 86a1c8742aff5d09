// Numbers as text, the same in every locale.
//
//   Format("{0} sold for {1:0.#}", name, price)
//
// A placeholder is {index[,width][:pattern]}; "{{" and "}}" are braces. A positive width aligns
// right and a negative one left, in characters. In a pattern "0" is a digit that always shows, "#"
// one that shows when needed, "," groups thousands, "%" multiplies by 100, ";" separates the forms
// for positive, negative and zero, and anything else stands for itself. "F2", "N0", "D3" and "X2"
// are short for fixed, grouped, zero-padded and hexadecimal. Halves round away from zero, and
// nothing prints as "-0". With no pattern a number takes the shortest form that reads back the
// same, and a bool is "True" or "False". A malformed template throws std::invalid_argument.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Korvane {

// One argument of Format. It refers to text without copying it.
struct FormatArgument {
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(const char* text) : value(std::string_view(text)) {}
    FormatArgument(const char& letter) : value(std::string_view(&letter, 1)) {}
    FormatArgument(bool flag) : value(std::string_view(flag ? "True" : "False")) {}
    FormatArgument(float number) : value(number) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(std::signed_integral auto number) : value(std::int64_t{number}) {}
    FormatArgument(std::unsigned_integral auto number) : value(std::uint64_t{number}) {}
    FormatArgument(const void*) = delete;  // Or any pointer would print as a bool.

    std::variant<std::string_view, std::int64_t, std::uint64_t, float, double> value;
};

std::string FormatList(std::string_view text, std::initializer_list<FormatArgument> arguments);

template <class... Arguments>
std::string Format(std::string_view text, const Arguments&... arguments) {
    return FormatList(text, {FormatArgument(arguments)...});
}

// One value: ToText(2.25f, "0.0") is "2.3".
std::string ToText(const FormatArgument& value, std::string_view pattern = {});

// What ToText gives a double with "0" or "0.#" to "0.######" (`places` of 0 to 6), written into
// `text` without an allocation, when the double lies clearly off a half at its last place; its
// length, or 0 for one near a half, not finite or of a billion units or more, which ToText must
// work through its fifteen digits.
constexpr std::size_t RoundedPlacesSize = 40;
std::size_t WriteRoundedPlaces(double value, int places, char (&text)[RoundedPlacesSize]);

}  // namespace Korvane
