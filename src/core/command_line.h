// What every program's command line has in common. Options are declared with CLI11.
#pragma once

#include <optional>
#include <string_view>

namespace CLI {
class App;
}

namespace Korvane {

std::string_view ProgramVersion();

// Adds --version and parses. Gives the exit code when the program should end at once: after --help
// or --version, or after one sentence about a bad option.
std::optional<int> ParseCommandLine(CLI::App& options, int argc, const char* const* argv);

}  // namespace Korvane
