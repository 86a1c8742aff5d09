/*
 * Converts a month's grid of wave classes to and from its packed file. Four cells share a byte and
 * each row begins on a new one; Stride and ShiftOf hold that arrangement for the reader and the
 * writer alike, so they must be changed together with the format.
 */
#include "geo/wave_zones.h"

#include "core/bytes.h"

#include <fmt/format.h>

#include <algorithm>

namespace Korvane {
namespace {

constexpr std::string_view Magic = "ELWZ";
constexpr size_t SizeOffset = 8;
constexpr size_t BitsOffset = 28;
constexpr size_t LimitsOffset = 32;
constexpr size_t HeaderSize = 40;
constexpr uint8_t BitsPerCell = 2;
constexpr int CellsPerByte = 4;

// Bytes in a row, rounded up: five cells take two bytes.
size_t Stride(const WaveZones& zones) {
    return (static_cast<size_t>(zones.width) + CellsPerByte - 1) / CellsPerByte;
}

// The first cell of a byte has the lowest bits. Column 6 is in byte 1, shifted by 4.
int ShiftOf(int column) {
    return column % CellsPerByte * BitsPerCell;
}

}  // namespace

std::string WaveZonesResource(int month) {
    return fmt::format("Maps/wave_zones_m{:02}", month);
}

WaveZones ReadWaveZones(std::string_view file, WaveLimits& limits) {
    if (file.size() < HeaderSize || !file.starts_with(Magic)) {
        throw ParseError("bad file");
    }
    limits = {NumberAt<float>(file, LimitsOffset), NumberAt<float>(file, LimitsOffset + 4)};
    WaveZones zones{
        NumberAt<int32_t>(file, SizeOffset), NumberAt<int32_t>(file, SizeOffset + 4), {}};
    // The signs are checked first, so that Stride is not zero and the height survives its cast.
    // Dividing avoids a product that might overflow; bytes left over after the last row are
    // accepted.
    if (zones.width <= 0 || zones.height <= 0 || file[BitsOffset] != BitsPerCell ||
        (file.size() - HeaderSize) / Stride(zones) < static_cast<size_t>(zones.height)) {
        throw ParseError("bad size");
    }
    for (int row = 0; row < zones.height; ++row) {
        const auto packed = file.substr(HeaderSize + row * Stride(zones));
        for (int column = 0; column < zones.width; ++column) {
            const int bits = packed[column / CellsPerByte] >> ShiftOf(column) & 3;
            // Two bits can also hold 3, which has no class and is read as High.
            zones.cells.push_back(std::min(static_cast<WaveClass>(bits), WaveClass::High));
        }
    }
    return zones;
}

std::string WriteWaveZones(const WaveZones& zones, WaveLimits limits) {
    std::string file(Magic);
    file.resize(SizeOffset);
    AppendNumber<int32_t>(file, zones.width);
    AppendNumber<int32_t>(file, zones.height);
    file.resize(BitsOffset);
    AppendNumber<uint8_t>(file, BitsPerCell);
    // Each resize fills the gap before the next field with zero bytes.
    file.resize(LimitsOffset);
    AppendNumber<float>(file, limits.waveLow);
    AppendNumber<float>(file, limits.waveMid);
    auto cell = zones.cells.begin();
    for (int row = 0; row < zones.height; ++row) {
        std::vector<uint8_t> packed(Stride(zones));
        for (int column = 0; column < zones.width; ++column) {
            // The cells Low, Middle, High, Low make 0 + 4 + 32 + 0 = 36. The iterator is not
            // checked, so cells must hold width * height values.
            packed[column / CellsPerByte] |= static_cast<int>(*cell++) << ShiftOf(column);
        }
        file += AsBytes(packed);
    }
    return file;
}

}  // namespace Korvane
