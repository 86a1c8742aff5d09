// Copies what the server has said of jobs, cards, boards and sightings into the player's seat.
#pragma once

namespace Korvane {

struct Mirror;
struct Seat;

void ApplyQuests(Seat& seat, Mirror& mirror);

}  // namespace Korvane
