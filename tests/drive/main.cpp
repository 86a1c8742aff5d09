// ellowmere-drive: the real game, offscreen, played by a script.
#include "app/game.h"
#include "core/command_line.h"
#include "core/crash_trace.h"
#include "core/development_build.h"
#include "core/files.h"
#include "core/fired.h"
#include "engine/platform/links.h"
#include "legacy/portview/port_scene.h"
#include "online/account_store.h"
#include "render/characters/studio_splash.h"
#include "stage/hub.h"
#include "stage/port_in_world.h"
#include "support/baked_chart.h"
#include "support/driver.h"
#include "support/scene.h"
#include "support/temp_profile.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include <unistd.h>

namespace Korvane {
namespace {

constexpr const char* StandardInput = "-";

// Takes the place of the system's opener, so that a tap on a link shows up in the output and opens
// no browser. True reports the link as opened.
bool PrintLink(const std::string& link) {
    std::cout << "link " << link << '\n';
    return true;
}

// The profile's own server gets the scene, and the player its account; or, with `data`, the
// server at `host` whose data folder that is, before it starts.
void SetScene(const Path& profile, const Path& scene, const std::string& host, const Path& data) {
    // Comes first, as the server's folder and address below are those of the profile in use.
    Folders::UseProfile(profile);
    const bool own = data.empty();
    const Wire::Auth account =
        PrepareScene(own ? LocalServer::FolderOfProfile() : data, ReadFile(scene));
    ForgetBakedChart();
    // A scene may yield no account, and then the profile's stored ones are left as they are. The
    // address must be that of the server which holds the scene, or the player would not be matched
    // with the prepared captain.
    if (!account.id.empty())
        DeviceAccounts().Save(own ? LocalServer::AddressOfProfile() : host,
                              {account.id, account.secret});
}

// Without --profile the player is a new one, whose server has a new world and a port of its own.
bool Play(GameOptions options, const Path& scene, const Path& sceneData, std::istream& script) {
    // Declared before the game, and so destroyed after it: the temporary folder outlasts
    // everything that may still write there.
    const TempProfile newPlayer;
    if (options.profile.empty()) options.profile = newPlayer.Root();
    if (!scene.empty()) SetScene(options.profile, scene, options.host, sceneData);
    // With --scene-data the work ends once the scene is written: no game is started and no step is
    // played.
    if (!sceneData.empty()) return true;
    options.window.offscreen = true;
    Links::Opener = PrintLink;
    Game game(options);
    // The driver advances the game by calling Frame itself, so the steps and the game share one
    // thread of control here. Its result says whether the script succeeded.
    return Driver([&game] { game.Frame(); }, std::cout, std::cerr).Run(script);
}

// With ELLOWMERE_FIRED naming a folder, what the run set going goes into a file of its own there.
void WriteFired() {
    const char* folder = std::getenv("ELLOWMERE_FIRED");
    if (!folder || !*folder) return;
    try {
        // The process id keeps runs that share the folder from overwriting each other's file.
        WriteFileAtomic(Path(folder) / ("drive-" + std::to_string(getpid()) + ".txt"),
                        Fired::Report());
    } catch (const FileError& failure) {
        // Reported and no more, so that a failed write leaves the exit code alone. It also must
        // not escape, since main calls this from inside its own handler, where nothing would catch
        // it.
        std::cerr << failure.what() << '\n';
    }
}

bool PlayScript(const GameOptions& options, const Path& scene, const Path& sceneData,
                const std::string& script) {
    if (script == StandardInput) return Play(options, scene, sceneData, std::cin);
    // The whole file is read before anything else happens, even when --scene-data means that its
    // steps will not be played.
    std::istringstream steps(ReadFile(script));
    return Play(options, scene, sceneData, steps);
}

}  // namespace
}  // namespace Korvane

// Runs in a fixed order: defaults, parsing, the check of options that clash, then play. Options
// are bound to local variables by reference, so those must live until parsing is done, and a
// default has to be set before it.
int main(int argc, char** argv) {
    using namespace Korvane;

    TraceFatalSignals();
    GameOptions options;
    Path scene;
    std::string script;
    CLI::App commandLine("Plays the game offscreen by a script.", "ellowmere-drive");
    AddGameOptions(commandLine, options);
    commandLine.add_option("--time-scale", options.timeScale, "Speed up the game's own server")
        ->check(CLI::PositiveNumber)
        ->option_text("N");
    commandLine.add_option("--hour", options.hour, "Hold the sky at this hour of the day")
        ->check(CLI::Range(0.0, 24.0))
        ->option_text("H");
    Path sceneData;
    commandLine.add_option("--scene", scene, "Start with a prepared captain; see docs/server.md")
        ->option_text("FILE.json");
    commandLine
        .add_option("--scene-data", sceneData,
                    "Only write the scene into the data folder of the server at --host, which "
                    "must not be running, and keep its captain's account in the profile")
        ->needs("--scene")
        ->needs("--host")
        ->needs("--profile")
        ->option_text("DIR");
    commandLine.add_flag("--developer-keys", options.developerKeys,
                         "Let the developer's keys work, as in a development build");
    if constexpr (!DevelopmentBuild) AddMockupOption(commandLine, options);
    // A script waits at sea as it pleases: the game films itself only when asked to.
    options.idleCinema = false;
    commandLine.add_flag_callback(
        "--idle-cinema", [&options] { options.idleCinema = true; },
        "Let the game film itself when it is left alone at sea");
    commandLine.add_option("--record-sound", options.soundRecording, "Write the game's mix here")
        ->option_text("FILE.wav");
    bool splash = false;
    commandLine.add_flag("--splash", splash,
                         "Open with the studio's splash, whose end the taps wait for; without it "
                         "a script's steps keep the timing that its world was written for");
    commandLine
        .add_option_function<std::string>(
            "--hub",
            [](const std::string& layout) {
                // Two switches make three layouts: tiles sets both, tabs sets InfoUi alone, and
                // classic clears both. Without the option neither is touched.
                Hub::TileMenu = layout == "tiles";
                Hub::InfoUi = layout != "classic";
            },
            "The Hub's layout: its home of tiles, a row of tabs, or the classic windows")
        ->check(CLI::IsMember({"tiles", "tabs", "classic"}))
        ->option_text("tiles|tabs|classic");
    commandLine.add_flag_callback(
        "--old-port-view",
        [] {
            // The two go together: the old view is chosen and the port drawn within the world is
            // turned off.
            PortScene3D::Legacy = true;
            PortInWorld::Enabled = false;
        },
        "Show a docked port as the old view's city seen from the water");
    commandLine.add_option("SCRIPT", script, "A step a line; - reads standard input")->required();
    commandLine.footer(
        "Steps: tap TEXT | tap-if TEXT | tap-field TEXT | tap-at X Y | drag X Y X Y | wheel N\n"
        "       type TEXT | key NAME | wait TEXT | gone TEXT | sleep SECONDS | shot FILE.png\n"
        "       texts | stats N | monkey SECONDS SEED\n"
        "       portrait STEP | landscape STEP: the step on that shape of screen only");
    // A value means that the program should end now with that code; an empty result lets it go on.
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;
    // Has to follow parsing, which is what fills the flag.
    StudioSplash::On = splash;
    // Without this check the scene and its account would go to the profile's own server, while the
    // game was told to play on another.
    if (!scene.empty() && !options.host.empty() && sceneData.empty()) {
        std::cerr << "--scene with --host needs --scene-data: a scene is written before its "
                     "server starts\n";
        return EXIT_FAILURE;
    }

    // Switched on before the game exists, because starts are not counted while it is off.
    Fired::Counting = true;
    try {
        const bool played = PlayScript(options, scene, sceneData, script);
        WriteFired();
        return played ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        // The tally is written after a failure too, so what ran up to that point is still on
        // record.
        WriteFired();
        return EXIT_FAILURE;
    }
}
