// Whether the overview mock-up holds the screen. The Hub then acts as if there were no world, and
// the idle cinema keeps still. Nothing sets it, the mock-up included.
#pragma once

namespace Korvane::UiProto {

inline bool Active = false;

}  // namespace Korvane::UiProto
