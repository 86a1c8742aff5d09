// Which kind of build this is.
#pragma once

namespace Korvane {

// True under the debug and sanitizer presets, whose programs have cheats and keep extra logs.
#ifdef NDEBUG
inline constexpr bool DevelopmentBuild = false;
#else
inline constexpr bool DevelopmentBuild = true;
#endif

}  // namespace Korvane
