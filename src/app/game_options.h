// What the command line says about a run of the game.
#pragma once

#include "core/files.h"
#include "engine/platform/window.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace Korvane {

struct GameOptions {
    Path profile;      // empty for the XDG folders
    std::string host;  // "host:port"; empty for a server of the game's own
    Path trust;
    WindowOptions window{.title = "Ellowmere"};
    bool mockup = false;  // the overview mock-up over the game; a development build's option

    // Only the script driver sets these.
    std::optional<double> timeScale;  // of the game's own server
    std::optional<float> hour;        // of the day that the sky shows
    Path soundRecording;              // the mix goes to this WAV file, and not to a sound card
    bool developerKeys = false;       // the developer's keys work in any build
    std::optional<bool> idleCinema;   // overrides the player's choice, for this run
};

// Declares --profile, --host, --trust, --size and --fullscreen, to be read into `options`, and in
// a development build --mockup.
void AddGameOptions(CLI::App& commandLine, GameOptions& options);
// Declares --mockup alone, for a tool that offers it in any build.
void AddMockupOption(CLI::App& commandLine, GameOptions& options);

}  // namespace Korvane
