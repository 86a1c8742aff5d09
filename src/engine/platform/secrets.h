// Protected storage for account secrets: the desktop's keyring, or where none runs a file that only
// the player can read. Each profile has its own. Needs no window. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvane::Secrets {

// Tests turn this off, to leave the developer's keyring alone.
inline bool UseKeyring = true;

// Cheap after the first call for a key.
std::optional<std::string> Get(std::string_view key);

// Both take effect on the disk at once. False when that failed; `Get` then still follows the
// change for the rest of the run.
bool Set(std::string_view key, std::string_view secret);
bool Delete(std::string_view key);

}  // namespace Korvane::Secrets
