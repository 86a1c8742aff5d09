// The server that the game was started for: the one named with --host, else the player's own on
// this machine. The program's start-up fills this in and keeps it current. Main thread only.
#pragma once

#include <string>

namespace Korvane::DefaultHost {

// "host:port". For the player's own server it is the same in every run of a profile.
inline std::string Address;

// The player's own server has been started and does not answer yet: it is not "offline".
inline bool Starting = false;

// Why the player's own server does not run, as a sentence for the player; else empty.
inline std::string Failure;

}  // namespace Korvane::DefaultHost
