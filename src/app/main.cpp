// ellowmere: the game.
#include "app/game.h"
#include "battle/film/film_mode.h"
#include "core/command_line.h"
#include "core/crash_trace.h"
#include "render/sky/day_night.h"
#include "render/sky/sky_install.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace Korvane {
namespace {

// Film mode: no server, no sound and no window, only the battle's pictures and logs.
int FilmMode(const Battle::Director::FilmModeOptions& film) {
    Engine::Session engine({.title = "Ellowmere", .width = 960, .height = 540, .offscreen = true});
    // At noon off the Balearics.
    InstallSky();
    DayNight::FixedHour = 12;
    DayNight::FilmPlace = Vec2(20667, 13778);
    const int pictures = Battle::Director::RunFilmMode(film);
    std::cout << pictures << " pictures in " << (film.out / "frames.zip").string() << '\n';
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace Korvane

int main(int argc, char** argv) {
    using namespace Korvane;

    // First, so that a fault as the window's and sound's drivers start leaves its trace too, and
    // one in film mode.
    TraceFatalSignals();
    GameOptions options;
    Battle::Director::FilmModeOptions film;
    CLI::App commandLine("Sea trade and naval war in the age of sail.", "ellowmere");
    AddGameOptions(commandLine, options);
    commandLine.add_option("--film", film.recording, "Turn a battle's recording into pictures")
        ->check(CLI::ExistingFile)
        ->option_text("RECORDING");
    commandLine.add_option("--film-out", film.out, "Where the film's pictures and logs go")
        ->option_text("DIR");
    commandLine.add_option("--film-fps", film.fps, "Pictures a second of battle (default 25)")
        ->check(CLI::Range(1, 120))
        ->option_text("N");
    commandLine.add_option("--film-from", film.start, "Begin at this second of the battle")
        ->check(CLI::NonNegativeNumber)
        ->option_text("S");
    commandLine.add_option("--film-length", film.length, "Seconds of battle to film")
        ->check(CLI::NonNegativeNumber)
        ->option_text("S");
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;

    try {
        if (!film.recording.empty()) {
            if (film.out.empty()) film.out = film.recording.parent_path() / film.recording.stem();
            return FilmMode(film);
        }
        Game game(options);
        while (!Engine::Quitting()) {
            game.Frame();
            Engine::WaitForNextFrame();
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
