// The files packaged with the game, by their path below the assets folder. A path may leave out
// its extension: "Ships/ship_galleon" finds Ships/ship_galleon.glb.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::Resources {

// Whether a missing resource deserves a line in the log. It gets one line at most in a run.
enum class Need { Required, Optional };

// Looks in this folder before the packaged one; an empty path ends that.
void SetOverlay(std::filesystem::path folder);

// A path that would leave the assets folder finds nothing.
std::optional<std::filesystem::path> Locate(std::string_view path, Need need = Need::Required);
bool Exists(std::string_view path);
// The whole file, text or binary.
std::optional<std::string> Read(std::string_view path, Need need = Need::Required);

}  // namespace Korvane::Resources
