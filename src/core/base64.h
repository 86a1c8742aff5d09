// Bytes as text: standard Base64 with padding, and hexadecimal.
#pragma once

#include <string>
#include <string_view>

namespace Korvane {

std::string ToBase64(std::string_view bytes);

// Skips white space. Throws ParseError.
std::string FromBase64(std::string_view text);

// In small letters.
std::string ToHex(std::string_view bytes);

}  // namespace Korvane
