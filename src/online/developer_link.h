// The developer's lines from the server ("god_", "promo_" and "port_ovr|"), which the developer's
// tools take before the link's own handling.
#pragma once

#include "core/hook.h"

#include <string_view>

namespace Korvane::DeveloperLink {

// True when the line was taken.
inline Hook<bool(std::string_view line)> Take;

}  // namespace Korvane::DeveloperLink
