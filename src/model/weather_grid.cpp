/*
 * Packs a weather cell into three bytes, unpacks it again, and turns map positions into grid
 * columns and rows. Encode and Decode share the same scales, so a change to one needs the same
 * change in the other.
 */
#include "model/weather_grid.h"

#include "model/geo_math.h"

namespace Korvane::WeatherGrid {

namespace {

constexpr float Full = 15;
// With sixteen steps of 5 degrees the range ends at 47.5.
constexpr float ColdestC = -27.5f;
constexpr float DegreesToAStep = 5;

}  // namespace

std::string Cell::Encode() const {
    // Clamping first keeps each value within its four bits. A temperature of 14 packs as 8, from
    // 8.3, and comes back as 12.5.
    const auto pack = [](float upper, float lower) {
        return static_cast<char>(RoundToInt(Clamp(upper, 0, Full)) << 4 |
                                 RoundToInt(Clamp(lower, 0, Full)));
    };
    return {pack(low * Full, mid * Full), pack(high * Full, precipitation * Full),
            pack((tempC - ColdestC) / DegreesToAStep, static_cast<float>(flags))};
}

Cell Cell::Decode(std::string_view bytes) {
    // Plain char may be signed, so without the cast a high first bit would shift down as a
    // negative number.
    const auto upper = [&](int byte) { return static_cast<unsigned char>(bytes[byte]) >> 4; };
    const auto lower = [&](int byte) { return bytes[byte] & 0xF; };
    return {.low = upper(0) / Full,
            .mid = lower(0) / Full,
            .high = upper(1) / Full,
            .precipitation = lower(1) / Full,
            .tempC = ColdestC + upper(2) * DegreesToAStep,
            .flags = lower(2)};
}

// Multiplies what each layer lets through: low and mid at 0.5 give 1 - 0.5 * 0.65 = 0.675.
float Cell::Cloud() const {
    return 1 - (1 - low) * (1 - 0.7f * mid) * (1 - 0.25f * high);
}

int ColumnOf(float x) {
    return FloorToInt(GeoMath::WrapX(x) / CellWidth) % Columns;
}

int RowOf(float y) {
    return FloorToInt(y / CellHeight);
}

}  // namespace Korvane::WeatherGrid
