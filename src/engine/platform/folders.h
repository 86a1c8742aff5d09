// Where the player's files live. Needs no window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Korvane::Folders {

// Keeps settings, data and cache under `profile`. An empty path returns to the XDG folders.
// Preferences that were not saved are dropped.
void UseProfile(const std::filesystem::path& profile);
const std::filesystem::path& Profile();

// The player's folders. Each is created when it is asked for.
std::filesystem::path Settings();
std::filesystem::path Data();
std::filesystem::path Cache();

// Bytes that may still be written to the disk that holds `folder`, when the system tells.
std::optional<std::uintmax_t> FreeBytes(const std::filesystem::path& folder);

}  // namespace Korvane::Folders
