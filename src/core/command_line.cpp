/*
 * Gives a CLI11 parser its version flag, runs it, and turns the outcome into an exit code, or
 * nothing when the program should carry on.
 */
#include "core/command_line.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

namespace Korvane {

std::string_view ProgramVersion() {
    return ELLOWMERE_VERSION;
}

std::optional<int> ParseCommandLine(CLI::App& options, int argc, const char* const* argv) {
    constexpr int badUsage = 2;
    options.set_version_flag("--version", "Ellowmere " + std::string(ProgramVersion()));
    try {
        options.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& request) {
        // CLI11 derives Success from ParseError, so this handler must come first.
        return options.exit(request);
    } catch (const CLI::ParseError& error) {
        std::cerr << error.what() << " (see --help).\n";
        return badUsage;
    }
}

}  // namespace Korvane
