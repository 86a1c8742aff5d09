// Puts a window of the server's weather grid into the client's store.
#pragma once

#include "model/weather_net.h"

namespace Korvane {

// In fifteenths.
struct CloudCell {
    int low = 0;
    int mid = 0;
    int high = 0;
    int precipitation = 0;
    bool snow = false;

    std::string Bytes() const {
        return {static_cast<char>(low << 4 | mid), static_cast<char>(high << 4 | precipitation),
                static_cast<char>(snow)};
    }
};

inline void SetCloudGrid(Vec2i first, int side, CloudCell everywhere) {
    WeatherNet::GridI0 = first.x;
    WeatherNet::GridJ0 = first.y;
    WeatherNet::GridW = WeatherNet::GridH = side;
    WeatherNet::Grid.clear();
    for (int i = 0; i < side * side; ++i) {
        WeatherNet::Grid += everywhere.Bytes();
    }
    ++WeatherNet::GridVer;
}

// The same weather over a point and far round it, with the line that says so.
inline void SetWeatherAround(Vec2 point, CloudCell everywhere) {
    constexpr int side = 50;
    const Vec2i cell(WeatherGrid::ColumnOf(point.x), WeatherGrid::RowOf(point.y));
    SetCloudGrid({FloorMod(cell.x - side / 2, WeatherGrid::Columns), cell.y - side / 2}, side,
                 everywhere);
    const auto decoded = WeatherGrid::Cell::Decode(everywhere.Bytes());
    WeatherNet::ApplyWl({.cloud = decoded.Cloud(),
                         .rain = decoded.precipitation,
                         .visibility = 1 - 0.75f * decoded.precipitation,
                         .waveHeight = 1.4f + 7 * decoded.precipitation,
                         .windFrom = 300,
                         .windStrength = 0.4f + 0.6f * decoded.precipitation,
                         .flags = everywhere.snow ? WeatherNet::Snowing : 0});
}

}  // namespace Korvane
