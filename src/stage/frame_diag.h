// How smoothly the game runs, for the Hub's frame card. Connected by the frame diagnostics.
#pragma once

#include "core/hook.h"

#include <string>

namespace Korvane::FrameDiag {

// The last minute's frames, summed up in one line.
inline Hook<std::string()> Line;
// Empties the measurement; the line shows zeros until its next refresh.
inline Hook<void()> Reset;

}  // namespace Korvane::FrameDiag
