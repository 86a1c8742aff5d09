/*
 * Fills placeholders such as {0,8:0.0#} in a text and writes numbers by patterns. FormatList cuts
 * up the text, AppendPlaceholder reads index, width and pattern, and ToText hands numbers to
 * NumberText. There, plain patterns take a quick way through WriteRoundedPlaces or PlainText,
 * while others turn the number into a Decimal that ApplyPattern rounds and prints by a Form. Both
 * ways must agree on every text, so a change to the rounding concerns all of them.
 */
#include "core/format.h"

#include "core/maths.h"
#include "core/parse.h"
#include "core/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace Korvane {
namespace {

// A number as decimal digits: 0.d1d2d3... times ten to the power of `point`.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 12.5 has the digits 125 and a point of 2; 0.05 has a 5 first and a point of -1.
    int point = 0;

    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
    // Places outside the digits read as zero, so rounding and printing may ask for any place on
    // either side.
    char DigitAt(int index) const { return HasIndex(digits, index) ? digits[index] : '0'; }
};

// A floating number is cut to the digits that its type can be trusted for, so that 2.675, which is
// stored as 2.67499..., still rounds up.
template <class Number>
Decimal ToDecimal(Number value) {
    Decimal decimal;
    if constexpr (std::is_integral_v<Number>) {
        decimal.digits = std::to_string(value);
        decimal.negative = decimal.digits.starts_with('-');
        // The sign is cut from the text rather than the value negated, which would overflow for
        // the smallest integer.
        if (decimal.negative) decimal.digits.erase(0, 1);
        decimal.point = Count(decimal.digits);
    } else {
        constexpr int trusted = std::is_same_v<Number, float> ? 7 : 15;
        char buffer[32];
        char* end = std::to_chars(buffer, std::end(buffer), std::abs(value),
                                  std::chars_format::scientific, trusted - 1)
                        .ptr;
        decimal.negative = value < 0;
        // The text looks like 2.500000e+00 for a float: one digit, the point, trusted - 1 digits,
        // then the e. The exponent thus starts at trusted + 2, and gains one because a Decimal's
        // point stands before its first digit.
        decimal.digits.assign(1, buffer[0]).append(buffer + 2, trusted - 1);
        decimal.point = ParseInt(std::string_view(buffer + trusted + 2, end)) + 1;
    }
    return decimal;
}

// `kept` is how many digits stay. 2.675 at two places has a point of 1 and keeps 3 digits; the
// next is a 5, so 267 becomes 268. If `kept` is negative, the digit asked for reads as zero and
// nothing is left, which is zero.
void RoundHalfAway(Decimal& decimal, int places) {
    const int kept = decimal.point + places;
    if (kept >= Count(decimal.digits)) return;
    const bool up = decimal.DigitAt(kept) >= '5';
    decimal.digits.resize(Max(kept, 0));
    if (!up) return;
    // Nines that carry are dropped, as missing digits read as zero: 1.99 at one place goes from 19
    // to 2, which prints as 2.0. If none are left, as for 0.96, the number becomes a 1 one place
    // higher.
    while (decimal.digits.ends_with('9'))
        decimal.digits.pop_back();
    if (decimal.digits.empty()) {
        decimal.digits = "1";
        ++decimal.point;
    } else {
        ++decimal.digits.back();
    }
}

// One form of a pattern, such as "+#,0.0#%".
struct Form {
    // Both are views into the pattern, which must outlive the form.
    std::string_view prefix;
    std::string_view suffix;
    bool showsNumber = false;
    bool grouped = false;
    bool percent = false;
    int minWhole = 0;
    int minPlaces = 0;
    int maxPlaces = 0;
};

// "+#,0.0#%" gives the prefix "+", the suffix "%", grouping, at least one whole digit, and one to
// two places. A form without 0 or # is all prefix and shows no number.
Form ReadForm(std::string_view text) {
    Form form;
    const size_t first = text.find_first_of("0#");
    form.prefix = text.substr(0, first);
    if (first == std::string_view::npos) return form;

    const size_t end = text.find_last_of("0#") + 1;
    const std::string_view number = text.substr(first, end - first);
    const std::string_view whole = number.substr(0, number.find('.'));
    // Without a point, `whole` is the entire number, and Min keeps the start from passing its end.
    const std::string_view places = number.substr(Min(whole.size() + 1, number.size()));
    form.suffix = text.substr(end);
    form.showsNumber = true;
    form.grouped = Contains(whole, ",");
    form.percent = Contains(text, "%");
    form.minWhole = static_cast<int>(std::ranges::count(whole, '0'));
    form.minPlaces = static_cast<int>(std::ranges::count(places, '0'));
    form.maxPlaces = Count(places);
    return form;
}

Decimal Rounded(Decimal decimal, const Form& form) {
    // Moves the point to multiply by 100, and has to come before the rounding: 0.125 under "0%" is
    // 12.5 and then 13.
    if (form.percent) decimal.point += 2;
    if (form.showsNumber) RoundHalfAway(decimal, form.maxPlaces);
    // Drops sign, digits and point at once, so that a zero under "#" prints no digit at all.
    if (decimal.IsZero()) decimal = {};
    return decimal;
}

std::string Print(const Decimal& rounded, const Form& form) {
    std::string text(form.prefix);
    if (!form.showsNumber) return text;
    for (int power = Max(rounded.point, form.minWhole); power > 0; --power) {
        text += rounded.DigitAt(rounded.point - power);
        // `power` counts the whole digits still to come, this one included; 1234567 gets its
        // commas at 7 and 4.
        if (form.grouped && power > 1 && power % 3 == 1) text += ',';
    }
    int places = form.maxPlaces;
    // Trailing zeros go only down to the places that the form demands: under "0.0##", 1.5 stays
    // 1.5 and 2 becomes 2.0.
    while (places > form.minPlaces && rounded.DigitAt(rounded.point + places - 1) == '0')
        --places;
    if (places > 0) text += '.';
    for (int place = 0; place < places; ++place)
        text += rounded.DigitAt(rounded.point + place);
    return text.append(form.suffix);
}

// Forms are separated by semicolons: positive, negative, zero. A negative form brings its own
// sign, so -5 under "0;(0)" is (5), and a minus is added only where that form is missing.
std::string ApplyPattern(const Decimal& decimal, std::string_view pattern) {
    const auto forms = Split(pattern, ';');
    const bool ownNegativeForm = decimal.negative && forms.size() > 1;
    const Form form = ReadForm(forms[ownNegativeForm ? 1 : 0]);
    const Decimal rounded = Rounded(decimal, form);
    // Judged after rounding, so -0.4 under "0;(0)" is 0 and not (0). Without a third form, zero
    // takes the first.
    if (rounded.IsZero()) return Print(rounded, ReadForm(forms[forms.size() > 2 ? 2 : 0]));
    return (decimal.negative && !ownNegativeForm ? "-" : "") + Print(rounded, form);
}

// Spells out "F2", "N0" and "D3".
std::string ExpandShorthand(std::string_view pattern) {
    // The pattern must not be empty; NumberText has dealt with that case. One whose rest is not a
    // number, such as "0.00", comes back as it is.
    const auto count = TryParseInt(pattern.substr(1));
    if (!count || *count < 0) return std::string(pattern);
    const std::string zeros(*count, '0');
    switch (pattern[0]) {
        case 'D': return zeros;
        case 'F': return "0." + zeros;
        case 'N': return "#,0." + zeros;
        default: return std::string(pattern);
    }
}

// The places of "0" and "0.#" to "0.######", which wire lines write many thousands of times a
// second; nullopt for any other pattern.
std::optional<int> PlainPlaces(std::string_view pattern) {
    // Matches the largest scale in WriteRoundedPlaces, 10 to the power of 6.
    constexpr std::size_t MostPlaces = 6;
    if (pattern == "0") return 0;
    if (pattern.size() < 3 || pattern.size() > 2 + MostPlaces || !pattern.starts_with("0.") ||
        pattern.find_first_not_of('#', 2) != std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<int>(pattern.size()) - 2;
}

std::optional<std::string> ClearlyRounded(double value, int places) {
    char text[RoundedPlacesSize];
    const std::size_t length = WriteRoundedPlaces(value, places, text);
    // Zero length means that the value lies too near a half or out of range, and the digits have
    // to decide.
    if (length == 0) return std::nullopt;
    return std::string(text, length);
}

// What ApplyPattern makes of such a pattern, worked in place without its allocations.
template <class Number>
std::string PlainText(Number value, int places) {
    constexpr int trusted = std::is_same_v<Number, float> ? 7 : 15;
    char buffer[32];
    const char* end = std::to_chars(buffer, std::end(buffer), std::abs(value),
                                    std::chars_format::scientific, trusted - 1)
                          .ptr;
    char digits[trusted];
    digits[0] = buffer[0];
    std::copy(buffer + 2, buffer + trusted + 1, digits + 1);
    int count = trusted;
    int point = ParseInt(std::string_view(buffer + trusted + 2, end)) + 1;
    const auto digitAt = [&](int index) {
        return index >= 0 && index < count ? digits[index] : '0';
    };

    if (const int kept = point + places; kept < count) {
        const bool up = digitAt(kept) >= '5';
        // Digits past `count` stay in the array, but digitAt reads them as zero.
        count = Max(kept, 0);
        if (up) {
            while (count > 0 && digits[count - 1] == '9')
                --count;
            // 9.96 at one place loses both its nines and becomes a 1 with the point moved from 1
            // to 2, which prints as 10.
            if (count == 0) {
                digits[0] = '1';
                count = 1;
                ++point;
            } else {
                ++digits[count - 1];
            }
        }
    }
    // Also true when no digit is left. It comes before the sign, so -0.2 under "0" is 0 and not
    // -0.
    if (std::all_of(digits, digits + count, [](char digit) { return digit == '0'; })) return "0";

    std::string text;
    if (value < 0) text += '-';
    for (int power = Max(point, 1); power > 0; --power) {
        text += digitAt(point - power);
    }
    while (places > 0 && digitAt(point + places - 1) == '0')
        --places;
    if (places > 0) text += '.';
    for (int place = 0; place < places; ++place) {
        text += digitAt(point + place);
    }
    return text;
}

template <class Number>
std::string NumberText(Number value, std::string_view pattern) {
    if constexpr (std::is_floating_point_v<Number>) {
        // These have no digits, so they must leave before anything reads the text of to_chars as a
        // number.
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
        if (const auto places = PlainPlaces(pattern)) {
            // A float has to round by its seven digits, while WriteRoundedPlaces agrees with the
            // fifteen of a double.
            if constexpr (std::is_same_v<Number, double>) {
                if (auto text = ClearlyRounded(value, *places)) return std::move(*text);
            }
            return PlainText(value, *places);
        }
    } else if (pattern.starts_with('X') || pattern.starts_with('x')) {
        // The number after the letter is the least width, filled with zeros: "X4" writes 255 as
        // 00FF.
        const int width = TryParseInt(pattern.substr(1)).value_or(1);
        const std::string digits = fmt::format("{:0{}x}", value, width);
        return pattern[0] == 'X' ? ToUpper(digits) : digits;
    }
    // The test for zero also keeps a negative zero from showing its sign.
    if (pattern.empty()) return value == 0 ? "0" : fmt::to_string(value);
    std::string expanded = ExpandShorthand(pattern);
    // "N0" expands to "#,0.", whose point would land in the suffix and be printed after the
    // number.
    if (expanded != pattern && expanded.ends_with('.')) expanded.pop_back();
    return ApplyPattern(ToDecimal(value), expanded);
}

// `placeholder` is what stands between the braces.
void AppendPlaceholder(std::string& out, std::string_view placeholder,
                       std::initializer_list<FormatArgument> arguments) {
    const size_t colon = Min(placeholder.find(':'), placeholder.size());
    // Only a comma before the colon starts a width; in "{0:#,0}" it belongs to the pattern.
    // "{1,-8:0.0}" has index 1, width -8 and pattern "0.0".
    const size_t comma = Min(placeholder.find(','), colon);
    const auto index = TryParseInt(placeholder.substr(0, comma));
    const auto width = comma < colon ? TryParseInt(placeholder.substr(comma + 1, colon - comma - 1))
                                     : std::optional(0);
    if (!index || !width || !HasIndex(arguments, *index)) {
        throw std::invalid_argument("Bad placeholder {" + std::string(placeholder) + "}");
    }
    const std::string_view pattern = placeholder.substr(Min(colon + 1, placeholder.size()));
    const std::string text = ToText(arguments.begin()[*index], pattern);
    // A positive width pads on the left, a negative one on the right. Text that is longer than the
    // width is not cut.
    const int padding = *width == 0 ? 0 : Max(std::abs(*width) - TextLength(text), 0);
    if (*width > 0) out.append(padding, ' ');
    out += text;
    if (*width < 0) out.append(padding, ' ');
}

}  // namespace

// A double that, scaled to its last place, lies clearly off a half: it rounds as its fifteen
// digits do, and so is written from the scaled number without them. Below 1e9 the fifteen digits
// differ from the double by less than 1e-5 of the last place, and the scaling errs by less still.
std::size_t WriteRoundedPlaces(double value, int places, char (&text)[RoundedPlacesSize]) {
    constexpr double MostScaled = 1e9;
    constexpr double Margin = 1e-4;
    constexpr std::array<std::uint64_t, 7> Scales{1, 10, 100, 1000, 10000, 100000, 1000000};
    if (places < 0 || places >= Count(Scales)) return 0;
    const double scaled = std::abs(value) * static_cast<double>(Scales[places]);
    // Put this way round so that NaN, which fails every comparison, is turned away too.
    if (!(scaled < MostScaled)) return 0;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::abs(fraction - 0.5) < Margin) return 0;
    // Rounding whole units carries by itself: 9.996 at two places is 999.6, then 1000 units, and
    // is written as 10.
    const auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (units == 0) {
        text[0] = '0';
        return 1;
    }
    std::uint64_t decimals = units % Scales[places];
    int shown = places;
    // 2.5 at two places is 250 units: the decimals 50 shrink to 5, and one place is shown.
    while (shown > 0 && decimals % 10 == 0) {
        decimals /= 10;
        --shown;
    }
    char* end = text;
    if (value < 0) *end++ = '-';
    end = std::to_chars(end, std::end(text), units / Scales[places]).ptr;
    if (shown > 0) {
        *end++ = '.';
        char* last = end + shown;
        // Filled from the last place backwards, so that zeros after the point are kept: 1.05 has
        // the decimals 5 in two places, written as 05.
        for (char* digit = last; digit != end; decimals /= 10) {
            *--digit = static_cast<char>('0' + decimals % 10);
        }
        end = last;
    }
    return static_cast<std::size_t>(end - text);
}

std::string ToText(const FormatArgument& value, std::string_view pattern) {
    return std::visit(
        [pattern]<class Held>(Held held) {
            if constexpr (std::is_arithmetic_v<Held>) {
                return NumberText(held, pattern);
            } else {
                // Text ignores its pattern; a width still applies.
                return std::string(held);
            }
        },
        value.value);
}

std::string FormatList(std::string_view text, std::initializer_list<FormatArgument> arguments) {
    std::string out;
    while (!text.empty()) {
        size_t used = 1;
        // Doubled braces have to be tested before a single one: "{{0}}" gives {0} as plain text. A
        // lone closing brace is copied as it stands.
        if (text.starts_with("{{") || text.starts_with("}}")) {
            out += text[0];
            used = 2;
        } else if (text[0] == '{') {
            // The first closing brace ends the placeholder, so a pattern cannot contain one.
            const size_t close = text.find('}');
            if (close == std::string_view::npos) {
                throw std::invalid_argument("Unclosed placeholder " + std::string(text));
            }
            AppendPlaceholder(out, text.substr(1, close - 1), arguments);
            used = close + 1;
        } else {
            out += text[0];
        }
        text.remove_prefix(used);
    }
    return out;
}

}  // namespace Korvane
