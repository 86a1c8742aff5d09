// The answer of an operation that the rules may turn down.
#pragma once

#include <optional>
#include <string>

namespace Korvane {

// Empty on success; otherwise the sentence that tells the player why not.
using Refusal = std::optional<std::string>;

}  // namespace Korvane
