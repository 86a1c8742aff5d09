// ellowmere: the game.
#include "app/game.h"
#include "core/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    using namespace Korvane;

    GameOptions options;
    CLI::App commandLine("Sea trade and naval war in the age of sail.", "ellowmere");
    AddGameOptions(commandLine, options);
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;

    try {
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
