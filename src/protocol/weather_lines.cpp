/*
 * Translates the weather messages: conditions at the fleet, storms, storm warnings, and weather
 * cells as one block or as tiles. Local conditions travel as whole numbers scaled by Percent or
 * Decimetres, so reading divides by the factor that writing multiplied by. Storms, threats and
 * tiles are lists with one reader and one writer per row, and both must agree on the field order.
 * Cell data is binary and crosses the line as Base64.
 */
#include "protocol/weather_lines.h"

#include "core/base64.h"
#include "core/maths.h"

namespace Korvane::Wire {
namespace {

using WeatherNet::StormIcon;
using WeatherNet::Threat;
using WeatherNet::Tile;

// Shares travel in percent, and wave heights in decimetres.
constexpr float Percent = 100;
constexpr float Decimetres = 10;

// The initialisers must follow the order in which StormIcon declares its members, which is not the
// wire order: type, src and age come from fields 8, 9 and 10, as WriteStorm puts them.
StormIcon ReadStorm(const Fields& row) {
    return {.id = row.Int(0),
            .type = row.Int(8),
            .src = row.Int(9),
            .x = row.Float(1),
            .y = row.Float(2),
            .R = row.Float(3),
            .vx = row.Float(4),
            .vy = row.Float(5),
            .I = row.Float(6),
            .Hmax = row.Float(7),
            .age = row.Float(10)};
}

std::string WriteStorm(const StormIcon& storm) {
    return Row(',', storm.id, Decimal{storm.x, 0}, Decimal{storm.y, 0}, Decimal{storm.R, 0},
               Decimal{storm.vx, 1}, Decimal{storm.vy, 1}, Decimal{storm.I, 2},
               Decimal{storm.Hmax, 1}, storm.type, storm.src, Decimal{storm.age, 2});
}

Threat ReadThreat(const Fields& row) {
    // Filled by position, so the order of Threat's members is also the order on the wire.
    return {row.Int(0),   row.Int(1),   row.Text(2), row.Float(3),
            row.Float(4), row.Float(5), row.Float(6)};
}

std::string WriteThreat(const Threat& threat) {
    return Row('~', threat.id, threat.type, threat.place, threat.km, threat.days, threat.hs,
               threat.bearing);
}

std::optional<Tile> ReadTile(const Fields& entry) {
    // Cells that fail to decode make this one tile yield nothing. Without the catch the exception
    // would leave WeatherTiles::Read and lose the other tiles too.
    try {
        return Tile{entry.Int(0), entry.Int(1), FromBase64(entry.Span(2))};
    } catch (const ParseError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<LocalWeather> LocalWeather::Read(const Fields& line) {
    if (line.size() < 11) return std::nullopt;
    Wire::LocalWeather weather;
    // Scaled back from whole numbers: a cloud of 75 becomes 0.75, and a wave height of 25 becomes
    // 2.5.
    weather.cloud = line.Float(1) / Percent;
    weather.rain = line.Float(2) / Percent;
    weather.visibility = line.Float(3) / Percent;
    weather.waveHeight = line.Float(4) / Decimetres;
    weather.windFrom = line.Float(5);
    weather.windStrength = line.Float(6) / Percent;
    weather.flags = line.Int(7);
    weather.mode = line.Int(8);
    weather.rule = line.Int(9);
    weather.waveRatio = line.Float(10) / Percent;
    // A line of eleven fields ends at the wave ratio; temperature and pressure then keep the
    // struct's defaults.
    if (line.size() > 11) weather.tempC = line.Float(11);
    if (line.size() > 12) weather.hPa = line.Float(12);
    weather.safeWaveHeight = line.Float(13) / Decimetres;
    return weather;
}

std::string LocalWeather::Write() const {
    // Rounding limits what survives: a cloud of 0.756 is sent as 76 and read as 0.76, and a wave
    // of 2.34 is sent as 23 and read as 2.3.
    return Line(Key, RoundToInt(cloud * Percent), RoundToInt(rain * Percent),
                RoundToInt(visibility * Percent), RoundToInt(waveHeight * Decimetres),
                RoundToInt(windFrom), RoundToInt(windStrength * Percent), flags, mode, rule,
                RoundToInt(waveRatio * Percent), RoundToInt(tempC), RoundToInt(hPa),
                RoundToInt(safeWaveHeight * Decimetres));
}

std::optional<Storms> Storms::Read(const Fields& line) {
    // The rows start at field 2; the count that Write puts in field 1 is not consulted.
    return Storms{ReadRows<StormIcon>(line[2], {';', ',', 11, WeatherNet::MaxStorms}, ReadStorm)};
}

std::string Storms::Write() const {
    return Line(Key, Count(storms), Rows(storms, ';', WriteStorm));
}

std::optional<StormWarning> StormWarning::Read(const Fields& line) {
    // A short line yields an empty warning, not a failed read, so the caller still gets a value.
    if (line.size() < 4) return Wire::StormWarning{};
    return Wire::StormWarning{
        {line.Text(1), line.Float(2), ReadRows<Threat>(line[3], {';', '~', 7}, ReadThreat)}};
}

std::string StormWarning::Write() const {
    return Line(Key, portId, Decimal{safeHs, 1}, Rows(threats, ';', WriteThreat));
}

std::optional<WeatherBlock> WeatherBlock::Read(const Fields& line) {
    if (line.size() < 7) return std::nullopt;
    // Field 1 is skipped; Write fills it with 0. Unlike in ReadTile, an error from decoding the
    // cells goes on to the caller.
    return WeatherBlock{{line.Int(2), line.Int(3), line.Int(4), line.Int(5), FromBase64(line[6])}};
}

std::string WeatherBlock::Write() const {
    return Line(Key, 0, firstColumn, firstRow, width, height, ToBase64(deflatedCells));
}

std::optional<WeatherTiles> WeatherTiles::Read(const Fields& line) {
    if (line.size() < 3) return std::nullopt;
    // The step must read or the whole line throws, whereas ReadTile deals with a bad tile by
    // itself.
    return WeatherTiles{line.Require<int64_t>(1), ReadRows<Tile>(line[2], {';', ',', 3}, ReadTile)};
}

std::string WeatherTiles::Write() const {
    return Line(Key, step, Rows(tiles, ';', [](const Tile& tile) {
                    return Row(',', tile.column, tile.row, ToBase64(tile.cells));
                }));
}

}  // namespace Korvane::Wire
