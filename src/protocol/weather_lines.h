// The weather, in the records of model/weather_net.h.
#pragma once

#include "model/weather_net.h"
#include "protocol/line.h"

#include <cstdint>

namespace Korvane::Wire {

// At the fleet. A block line.
struct LocalWeather : WeatherNet::LocalWeather {
    static constexpr std::string_view Key = "wl";

    static std::optional<Wire::LocalWeather> Read(const Fields& line);
    std::string Write() const;
};

// On the map. A block line.
struct Storms {
    static constexpr std::string_view Key = "st";
    std::vector<WeatherNet::StormIcon> storms;

    static std::optional<Storms> Read(const Fields& line);
    std::string Write() const;
};

// For the port that the player lies in. A full block without this line withdraws it.
struct StormWarning : WeatherNet::StormWarning {
    static constexpr std::string_view Key = "swn";

    static std::optional<Wire::StormWarning> Read(const Fields& line);
    std::string Write() const;
};

// The cloud grid round the player. A message of its own.
struct WeatherBlock : WeatherNet::Block {
    static constexpr std::string_view Key = "wx";

    // Throws ParseError when the cells are not Base64.
    static std::optional<WeatherBlock> Read(const Fields& line);
    std::string Write() const;
};

// Tiles of the whole world's cloud grid. A message of its own, or a block line.
struct WeatherTiles {
    static constexpr std::string_view Key = "wxt";
    int64_t step = 0;
    std::vector<WeatherNet::Tile> tiles;  // those that are not Base64 are left out

    // Throws ParseError when the step does not read.
    static std::optional<WeatherTiles> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
