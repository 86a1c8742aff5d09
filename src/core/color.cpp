/*
 * Converts HSV to RGB, and colours to and from hexadecimal text.
 */
#include "core/color.h"

#include <fmt/format.h>

#include <charconv>

namespace Korvane {

Color Color::FromHsv(float hue, float saturation, float value) {
    // The channels share one curve over six sectors of hue, shifted by 5, 3 and 1. At hue 0 and
    // full saturation, red's sector 5 clamps to 0 and keeps the full value, while green's 3 and
    // blue's 1 give 1 and drop to 0.
    const auto channel = [&](float sixthsAhead) {
        const float sector = Repeat(sixthsAhead + hue * 6, 6);
        return value * (1 - saturation * Clamp01(Min(sector, 4 - sector)));
    };
    return {channel(5), channel(3), channel(1)};
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so stopping short of the end
    // means bad text.
    if (std::from_chars(text.data(), end, bits, 16).ptr != end) return std::nullopt;
    return text.size() == 6 ? Color::Hex(bits) : Color::Hex(bits >> 8, (bits & 255) / 255.0f);
}

std::string ToHexRgb(Color color) {
    const Color32 bytes = ToColor32(color);
    return fmt::format("{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

}  // namespace Korvane
