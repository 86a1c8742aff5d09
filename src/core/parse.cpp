/*
 * Reads numbers with std::from_chars, which ignores the locale. TryParse makes the checks and
 * gives nullopt on failure; Parse turns that into a ParseError, and the public functions fix the
 * number type.
 */
#include "core/parse.h"

#include "core/text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Korvane {
namespace {

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    // from_chars refuses a leading plus, so one is removed. "+-5" keeps its plus and fails, where
    // stripping it would give -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // `stop != end` refuses leftovers, as in "12px"; from_chars reads "inf" and "nan" as
    // floating-point values, so isfinite must refuse those.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class Number>
Number Parse(std::string_view text) {
    if (const auto value = TryParse<Number>(text)) return *value;
    constexpr int shownCharacters = 40;
    throw ParseError("Bad number \"" + std::string(Left(text, shownCharacters)) + '"');
}

}  // namespace

std::optional<int> TryParseInt(std::string_view text) {
    return TryParse<int>(text);
}
std::optional<std::int64_t> TryParseInt64(std::string_view text) {
    return TryParse<std::int64_t>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return TryParse<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return TryParse<double>(text);
}

int ParseInt(std::string_view text) {
    return Parse<int>(text);
}
std::int64_t ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}
float ParseFloat(std::string_view text) {
    return Parse<float>(text);
}
double ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace Korvane
