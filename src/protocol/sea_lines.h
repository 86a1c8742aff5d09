// What the server tells about the voyage besides the snapshot: the route, the speed factors, the
// fog of war and the status coins. Each is a message of its own.
#pragma once

#include "core/vector.h"
#include "protocol/line.h"

#include <array>
#include <cstdint>

namespace Korvane::Wire {

// No points: there is no route.
struct Route {
    static constexpr std::string_view Key = "rt";
    std::vector<Vec2> points;

    static std::optional<Route> Read(const Fields& line);
    std::string Write() const;
};

struct SpeedFactors {
    static constexpr std::string_view Key = "spd";
    enum Factor { Skill, Load, Command, Crew, Food, Wind, Sea, Oars, Weather, FactorCount };
    float topSpeed = 0;  // km per real second
    float hull = 0;      // of the slowest ship
    std::string slowestShip;
    std::array<float, FactorCount> factors{};

    static std::optional<SpeedFactors> Read(const Fields& line);
    std::string Write() const;
};

struct FogOfWar {
    static constexpr std::string_view Key = "fog";
    std::string payload;  // Base64 of the raw deflate of the bitset

    static std::optional<FogOfWar> Read(const Fields& line);
    std::string Write() const;
};

struct FleetGauges {
    static constexpr int Bits = 8;
    static constexpr int Full = 100;
    int fleet = 0;  // a contact number; 0 is the player's own fleet
    int mask = 0;   // bit i: gauge i is shown
    std::array<int, Bits> p{};

    bool Shows(int gauge) const { return (mask >> gauge & 1) != 0; }
};

// Complete each time: a fleet that is not listed has no coins.
struct Coins {
    static constexpr std::string_view Key = "cst";
    std::vector<FleetGauges> fleets;

    static std::optional<Coins> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
