// Prepares a saved world with a captain in a situation that would take hours to play into, or that
// no player could reach. docs/server.md describes the JSON. Needs the target `baked`.
#pragma once

#include "core/files.h"
#include "protocol/session_lines.h"

namespace Korvane {

// Adds an account, with that captain in its first slot, to the world in `dataFolder`, which is made
// if there is none. No server may be running there. Throws ParseError for a scene with a mistake.
// A scene for a newcomer makes no account, and gives an empty one; in a world that has run it only
// adds its fleets.
Wire::Auth PrepareScene(const Path& dataFolder, std::string_view sceneJson);

}  // namespace Korvane
