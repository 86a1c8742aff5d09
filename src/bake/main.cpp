// ellowmere-bake: makes the game's packaged files from open data and generators.
#include "bake/baker.h"
#include "bake/cookbook.h"
#include "core/command_line.h"
#include "core/crash_trace.h"
#include "core/files.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    using namespace Korvane;
    using namespace Korvane::Bake;

    TraceFatalSignals();
    std::string source;
    std::string out;
    std::string system = "/usr/share";
    // The defaults must be set before the options are added, as capture_default_str() copies them
    // into the help text there.
    std::string cache = (UserCacheFolder() / "bake").string();
    CLI::App app(
        "Makes Ellowmere's packaged files. Products are cached, so a second run is quick.");
    app.add_option("--source", source, "The repository's assets folder")->required();
    app.add_option("--out", out, "The game's assets folder")->required();
    app.add_option("--system-data", system, "Where the data packages are")->capture_default_str();
    app.add_option("--cache", cache, "Where finished products are kept")->capture_default_str();
    // Holds a value when the program should end here, with that exit code.
    if (const auto exitCode = ParseCommandLine(app, argc, argv)) {
        return *exitCode;
    }

    try {
        // The list and the cache are temporaries that live until BakeAll returns, which the
        // baker's pointers and references rely on.
        BakeAll(Cookbook({source, system}), Cache(cache), out, std::cout);
    } catch (const std::exception& error) {
        // The line break comes first because a failed bake leaves its "Baking ..." line open.
        std::cerr << "\nellowmere-bake: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
