// The way that the harbour pilot takes, and his pace along it: slow at both ends, and such that a
// drive lasts between five and eighteen seconds at its full pace.
#pragma once

#include "core/vector.h"

#include <span>
#include <vector>

namespace Korvane::HarborPilot {

inline constexpr float NominalSpeed = 6;  // map units a second
inline constexpr float MinS = 5;          // the shortest and longest drives, in seconds
inline constexpr float MaxS = 18;

class PilotPath {
public:
    struct Pose {
        Vec2 point{0.0f};
        Vec2 direction{0, 1};
    };

    PilotPath() = default;

    // Joins `points` at the first, if that can be seen from `start`, else at the last that can;
    // if none can, it begins at the first of them instead.
    PilotPath(Vec2 start, std::span<const Vec2> points, Vec2 end);

    float Length() const { return length_; }
    Pose At(float distance) const;

    void Sail(float seconds);
    Pose Now() const { return At(sailed_); }
    Pose End() const { return At(Infinity); }
    bool Arrived() const { return sailed_ >= length_ - 0.001f; }

private:
    void Add(Vec2 point, float leastGap);

    std::vector<Vec2> points_{Vec2(0)};
    float length_ = 0;
    float speed_ = 1;  // map units a second, before the ease at either end
    float sailed_ = 0;
};

}  // namespace Korvane::HarborPilot
