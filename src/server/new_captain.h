// The start of a human's career: his name, his port and his clothes.
#pragma once

#include "model/refusal.h"
#include "protocol/session_lines.h"

namespace Korvane {
class WorldSim;
struct Seat;
}  // namespace Korvane

namespace Korvane::Server {

// A code of Wire::StartError, unless it is 3 to 20 letters, digits, spaces, - and ', and its
// letters are of one script. Its spaces must have been collapsed.
[[nodiscard]] Refusal NameFault(std::string_view name);

// Seats him, dressed as his port demands. Null when the nation has no port to start from.
Seat* StartCareer(WorldSim& sim, const Wire::StartCaptain& wish);

}  // namespace Korvane::Server
