// What a player's lines show of his captain, each part folded into one number, so that a step can
// tell cheaply whether it is about to show him a change that is not yet on the disk. Only what the
// rules change by themselves counts: where he lies, his gold, ships, hold, standing, the law's
// timers, his career and his caravans. His position, speed and provisions, which move with every
// tick, do not; a crash may take a few seconds of them back.
#pragma once

#include <cstdint>

namespace Korvane {
class CaravanIndex;
class WorldSim;
}  // namespace Korvane

namespace Korvane::Server {

struct Player;

struct Shown {
    std::uint64_t glance = 0;  // what every snapshot shows
    std::uint64_t whole = 0;   // what a full block shows besides

    bool operator==(const Shown&) const = default;
};

// Of a player in the world, or of one out of it by his record.
std::uint64_t GlanceOf(const WorldSim& sim, const Player& player);
Shown ShownOf(const WorldSim& sim, const Player& player, const CaravanIndex& caravans);

}  // namespace Korvane::Server
