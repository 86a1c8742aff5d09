// ellowmere-thin: a small client of the game's server, which draws the world flat.
#include "core/command_line.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "legacy/prototypes/thin_client.h"
#include "online/default_host.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    using namespace Korvane;

    std::string host = "127.0.0.1:7580";
    CLI::App commandLine("A small client of the game's server, which draws the world flat.",
                         "ellowmere-thin");
    commandLine.add_option("--host", host, "The server, until another is typed in")
        ->option_text("HOST:PORT");
    // A value here ends the run with that exit code, before the session is opened.
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;

    try {
        Engine::Session session({.title = "Ellowmere thin client"});
        // Set before the client exists, so that nothing in it can see the earlier address.
        DefaultHost::Address = host;
        SceneObject::Create("NetClient").Add<NetClient>();
        while (!Engine::Quitting()) {
            Engine::Frame();
            Engine::WaitForNextFrame();
        }
    } catch (const std::exception& failure) {
        // The session was local to the try block, so it is already destroyed when this message is
        // printed.
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
