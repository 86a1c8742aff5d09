// Numbers from text, the same in every locale. Blanks around the number and a leading "+" are
// allowed; anything else left over, a value out of range, NaN and infinity are not.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Korvane {

// Input that does not have its format. Catch it where the input enters the program.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

// These throw ParseError.
int ParseInt(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace Korvane
