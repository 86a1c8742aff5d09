// The web pages that the game sends the player to. Their host is a preference, so that whoever
// runs a server can name their own.
#pragma once

#include <string>
#include <string_view>

namespace Korvane::Site {

inline constexpr std::string_view PrefWebHost = "web_host";

// The https address of `path`, such as "/terms", on the web host. Without one, on the game's
// server.
std::string Page(std::string_view path);

}  // namespace Korvane::Site
