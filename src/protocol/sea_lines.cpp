/*
 * Turns four voyage messages into structs and back: route points, speed factors, fog payload and
 * fleet gauges. Each Read takes its values from the field positions that the matching Write fills,
 * so the two must change together. Lists of points and gauges go through one helper per row, which
 * returns nothing for a row it can't use.
 */
#include "protocol/sea_lines.h"

#include <algorithm>

namespace Korvane::Wire {
namespace {

std::optional<Vec2> ReadPoint(const Fields& point) {
    const auto x = point.Get<float>(0);
    const auto y = ReadValue<float>(point.Span(1));
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

std::optional<FleetGauges> ReadGauges(const Fields& entry) {
    constexpr int AllGauges = (1 << FleetGauges::Bits) - 1;
    FleetGauges gauges;
    // Whole, with no upper bound: the fleets of players are numbered from FirstHumanContact up.
    gauges.fleet = entry.Int(0);
    // Bits above the eighth are dropped, so 261 becomes 5. A mask that is then 0 shows no gauge,
    // and the row is refused.
    gauges.mask = entry.Int(1) & AllGauges;
    if (gauges.mask == 0) return std::nullopt;

    const Fields values(entry[2], '.');
    // The values are packed: only shown gauges have one, so next moves on only for those. Mask 5
    // with "70.40" sets gauge 0 to 70 and gauge 2 to 40, and the rest to Full.
    size_t next = 0;
    for (int i = 0; i < FleetGauges::Bits; ++i) {
        gauges.p[i] = gauges.Shows(i) ? std::clamp(values.Int(next++), 0, FleetGauges::Full)
                                      : FleetGauges::Full;
    }
    return gauges;
}

std::string WriteGauges(const FleetGauges& gauges) {
    Joiner values('.');
    for (int i = 0; i < FleetGauges::Bits; ++i) {
        if (gauges.Shows(i)) values.Add(std::clamp(gauges.p[i], 0, FleetGauges::Full));
    }
    return Row(':', gauges.fleet, gauges.mask, values.Take());
}

}  // namespace

std::optional<Route> Route::Read(const Fields& line) {
    return Route{ReadRows<Vec2>(line[2], {';', ',', 2}, ReadPoint)};
}

std::string Route::Write() const {
    // The 0 holds the place of field 1, which Read skips.
    return Line(Key, 0, Rows(points, ';', [](Vec2 point) {
                    return Row(',', Decimal{point.x, 1}, Decimal{point.y, 1});
                }));
}

std::optional<SpeedFactors> SpeedFactors::Read(const Fields& line) {
    constexpr size_t FirstFactor = 4;
    SpeedFactors speed;
    const auto readInto = [&](float& number, size_t i) {
        const std::optional<float> value = line.Get<float>(i);
        number = value.value_or(0);
        return value.has_value();
    };
    if (!readInto(speed.topSpeed, 1) || !readInto(speed.hull, 2)) return std::nullopt;
    speed.slowestShip = line.Text(3);
    // The nine factors take fields 4 to 12, in the order of the Factor enum; one that does not
    // read rejects the whole line.
    for (size_t i = 0; i < speed.factors.size(); ++i) {
        if (!readInto(speed.factors[i], FirstFactor + i)) return std::nullopt;
    }
    return speed;
}

std::string SpeedFactors::Write() const {
    // The factors are joined by the line's own '|', so that each is a separate field for Read.
    return Line(Key, Decimal{topSpeed, 3}, Decimal{hull, 3}, slowestShip) + '|' +
           Rows(factors, '|', [](float factor) {
               return Decimal{factor, 3};
           });
}

std::optional<FogOfWar> FogOfWar::Read(const Fields& line) {
    if (line.size() < 3) return std::nullopt;
    return FogOfWar{std::string(line.Span(2))};
}

std::string FogOfWar::Write() const {
    return Line(Key, 0, payload);
}

std::optional<Coins> Coins::Read(const Fields& line) {
    return Coins{ReadRows<FleetGauges>(line.Span(1), {';', ':', 2}, ReadGauges)};
}

std::string Coins::Write() const {
    return Line(Key, Rows(fleets, ';', WriteGauges));
}

}  // namespace Korvane::Wire
