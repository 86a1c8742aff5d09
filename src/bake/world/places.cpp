/*
 * Turns the text of tables into map points, lines and strokes. ReadStrokes takes each row apart
 * and leaves its line to ParseLine, which leaves each place to ParsePlace, so one bad place stops
 * the whole read.
 */
#include "bake/world/places.h"

#include "bake/table.h"
#include "core/parse.h"
#include "core/text.h"
#include "model/geo_math.h"

namespace Korvane::Bake {

Vec2 ParsePlace(std::string_view text) {
    const auto numbers = Split(Trim(text), ' ');
    if (numbers.size() == 2) {
        const float latitude = ParseFloat(numbers[0]);
        const float longitude = ParseFloat(numbers[1]);
        // Both limits are exclusive: a longitude of exactly 180 is refused.
        if (std::abs(latitude) < GeoMath::LatMax && std::abs(longitude) < 180) {
            return {GeoMath::XOfLon(longitude), GeoMath::YOfLat(latitude)};
        }
    }
    throw std::invalid_argument('"' + std::string(text) + "\" is not a place on the map");
}

std::vector<Vec2> ParseLine(std::string_view text) {
    std::vector<Vec2> line;
    for (const auto& place : Split(text, ',')) {
        line.push_back(ParsePlace(place));
    }
    return line;
}

// The line needs at least one point.
std::vector<Vec2> PointsAlong(const std::vector<Vec2>& line, float spacing) {
    std::vector<Vec2> points{line.front()};
    for (size_t corner = 1; corner < line.size(); ++corner) {
        const Vec2 leg = line[corner] - line[corner - 1];
        // A leg of 2.5 at spacing 1 gets 3 steps of about 0.83. Two equal corners get none, so
        // nothing is divided by zero and the point is not repeated.
        const float steps = std::ceil(glm::length(leg) / spacing);
        for (float step = 1; step <= steps; ++step) {
            points.push_back(line[corner - 1] + leg * (step / steps));
        }
    }
    return points;
}

std::vector<Stroke> ReadStrokes(const Source& table) {
    std::vector<Stroke> strokes;
    ForEachRow(table, [&](const Row& row) {
        // The columns are name, width in map units, and line.
        strokes.push_back({row.at(0), ParseFloat(row.at(1)), ParseLine(row.at(2))});
    });
    return strokes;
}

}  // namespace Korvane::Bake
