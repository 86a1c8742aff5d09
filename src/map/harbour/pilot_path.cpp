/*
 * Turns a start, some points between and an end into a chain of straight legs, and moves a
 * position along it by distance. The constructor fixes the legs, the length and the speed; Sail
 * then adds to the distance covered, up to the length.
 */
#include "map/harbour/pilot_path.h"

#include "map/harbour/shore.h"

#include <optional>

namespace Korvane::HarborPilot {
namespace {

constexpr float EndPace = 0.45f;     // the share of the speed at either end
constexpr float EaseSeconds = 1.5f;  // of travel, over which it is gained and lost
constexpr float LeastLeg = 0.5f;
constexpr float LeastLastLeg = 0.1f;
constexpr float ShortestPath = 0.01f;
constexpr float ShortestSegment = 0.0001f;

// The first point is preferred; if it is blocked, the farthest clear one is taken and those before
// it are skipped. With none clear, the path begins at the first point instead of the start.
std::optional<std::size_t> JoiningPoint(Vec2 start, std::span<const Vec2> points) {
    if (points.empty() || Clear(start, points.front())) return 0;
    for (std::size_t i = points.size() - 1; i > 0; --i) {
        if (Clear(start, points[i])) return i;
    }
    return std::nullopt;
}

}  // namespace

PilotPath::PilotPath(Vec2 start, std::span<const Vec2> points, Vec2 end) {
    const std::optional<std::size_t> join = JoiningPoint(start, points);
    points_ = {join ? start : points.front()};
    for (const Vec2& point : points.subspan(join.value_or(1)))
        Add(point, LeastLeg);
    Add(end, LeastLastLeg);
    if (length_ > ShortestPath) speed_ = length_ / Clamp(length_ / NominalSpeed, MinS, MaxS);
}

void PilotPath::Add(Vec2 point, float leastGap) {
    const float gap = Distance(points_.back(), point);
    if (gap <= leastGap) return;
    points_.push_back(point);
    length_ += gap;
}

PilotPath::Pose PilotPath::At(float distance) const {
    Pose pose{.point = points_.back()};
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const float leg = Distance(points_[i - 1], points_[i]);
        if (leg >= ShortestSegment) pose.direction = (points_[i] - points_[i - 1]) / leg;
        if (distance <= leg) return {points_[i - 1] + pose.direction * distance, pose.direction};
        distance -= leg;
    }
    return pose;
}

void PilotPath::Sail(float seconds) {
    // At either end this is 0 and the pace 0.45 of full. A pace of 0 at the start would never move
    // the ship.
    const float fromEnds = Min(sailed_, length_ - sailed_) / Max(speed_ * EaseSeconds, 1);
    sailed_ = Min(length_, sailed_ + seconds * speed_ * Lerp(EndPace, 1, fromEnds));
}

}  // namespace Korvane::HarborPilot
