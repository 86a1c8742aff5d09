/*
 * Lays the ground for the offers of one board: a seeded generator and a list of open ports sorted
 * by distance. The makers draw from the one generator in turn, so adding, dropping or moving a
 * draw changes those after it.
 */
#include "quests/board_maker.h"

#include "core/text.h"
#include "navigation/seat.h"
#include "simulation/core/distance.h"

#include <algorithm>
#include <span>

namespace Korvane::Quests {
namespace {

constexpr int Bands = 8;

std::uint32_t Seed(const PortData& port, QBoard board, double day) {
    const auto wholeDays = static_cast<std::uint32_t>(TruncToInt(day));
    // The mask clears the top bit, so the seed fits a signed 32-bit number without turning
    // negative.
    return (static_cast<std::uint32_t>(board) * 977 + Fnv1a(port.id) * 31 + wholeDays) & 0x7fffffff;
}

}  // namespace

BoardMaker::BoardMaker(const WorldSim& world, const Seat& reader, const PortData& port,
                       QBoard which)
    : sim(world),
      captain(*reader.captain),
      here(port),
      board(which),
      openPorts(PortsWhere(
          world,
          [&](const PortData& other) { return &other != &port && reader.View(other).open; })),
      random(Seed(port, which, Now(world))) {
    std::ranges::stable_sort(openPorts, {},
                             [&port](const PortData* other) { return DockDist(port, *other); });
    // Put in after the sort, so that it holds place 0, which FarPort skips.
    openPorts.insert(openPorts.begin(), &port);
}

QJob BoardMaker::NewOffer(std::string id, int kind) const {
    return {.id = std::move(id), .from = here.id, .board = board, .kind = kind};
}

const PortData& BoardMaker::FarPort(int band) {
    const auto others = std::span(openPorts).subspan(1);
    const int count = Count(others);
    if (count == 0) return here;
    // With 16 others, band 3 starts at 6 and ends before 8. The range is at least two ports wide
    // unless the list ends first.
    const int start = Clamp(band * count / Bands, 0, count - 1);
    const int end = Min(start + Max(count / Bands, 2), count);
    return *others[random.Next(start, end)];
}

}  // namespace Korvane::Quests
