// A run of the game, for the program and for the script driver alike.
#pragma once

#include "app/game_options.h"
#include "app/local_server.h"
#include "engine/audio/audio.h"
#include "engine/loop/engine.h"

#include <optional>

namespace Korvane {

class Game {
public:
    // Opens the window, starts the player's own server unless a host is chosen, and installs the
    // game. From then on a fault leaves its trace on standard error. Throws WindowError.
    explicit Game(const GameOptions& options);

    void Frame();

private:
    // In this order, so that the game signs out before its server stops, and its sounds are
    // gone before the sound card closes.
    std::optional<LocalServer> server_;
    std::optional<Audio::Session> sound_;
    std::optional<Engine::Session> engine_;
};

}  // namespace Korvane
