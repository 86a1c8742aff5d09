// Starting another program, which may outlive the game.
#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace Korvane::Programs {

// The first word is the program, looked for on the PATH; the others are its arguments as they
// stand. No shell is involved.
[[nodiscard]] std::error_code Launch(std::vector<std::string> command);

}  // namespace Korvane::Programs
