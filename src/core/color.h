// Colours in gamma space with straight alpha: `Color` to compute with, `Color32` to store.
#pragma once

#include "core/maths.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    // From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }

    // Hue, saturation and value, each 0..1.
    static Color FromHsv(float hue, float saturation, float value);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color Faded(float factor) const { return {r, g, b, a * factor}; }

    // Brighter or darker at the same alpha; `color * factor` scales the alpha too.
    constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }

    constexpr float Luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    constexpr bool operator==(const Color&) const = default;
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color x, float k) {
    return {x.r * k, x.g * k, x.b * k, x.a * k};
}
constexpr Color operator*(float k, Color x) {
    return x * k;
}

constexpr Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * Clamp01(t);
}

namespace Colors {
inline constexpr Color White{1, 1, 1};
inline constexpr Color Black{0, 0, 0};
inline constexpr Color Grey{0.5f, 0.5f, 0.5f};
inline constexpr Color Clear{0, 0, 0, 0};
}  // namespace Colors

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;
};

// A share of 0..1, clamped, as the nearest byte.
inline std::uint8_t ToByte(float share) {
    return static_cast<std::uint8_t>(RoundToInt(Clamp01(share) * 255));
}

inline Color32 ToColor32(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

constexpr Color ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Reads "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
std::optional<Color> ParseHexColor(std::string_view text);

// "RRGGBB" in capitals.
std::string ToHexRgb(Color color);

}  // namespace Korvane
