// The one list of what the game starts, in order.
#pragma once

namespace Korvane {

struct GameOptions;

// Call once, with the engine running.
void InstallGame(const GameOptions& options);

}  // namespace Korvane
