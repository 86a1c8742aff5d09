/*
 * Brings a run up one layer at a time, from the profile folder to the game's own parts, and then
 * gives each frame first to the local server, if there is one, and then to the engine.
 */
#include "app/game.h"

#include "app/install.h"
#include "core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "net/certificates.h"
#include "online/default_host.h"

namespace Korvane {

Game::Game(const GameOptions& options) {
    Device::ReturnLargeBlocks();
    Folders::UseProfile(options.profile);
    // The profile is chosen first because the log's path is taken from Folders::Data().
    Log::AlsoToFile(Folders::Data() / "ellowmere.log");
    engine_.emplace(options.window);
    if (options.soundRecording.empty()) {
        sound_.emplace(Audio::StartOptions{});
    } else {
        sound_.emplace(Audio::StartOptions{.output = Audio::Output::Loopback,
                                           .recording = options.soundRecording});
    }
    if (options.host.empty()) {
        server_.emplace(ProgramFolder() / "ellowmere-server", options.timeScale);
    } else {
        DefaultHost::Address = options.host;
        Net::SetTrustedCertificate(options.trust);
    }
    InstallGame(options);
}

void Game::Frame() {
    if (server_) server_->Update();
    Engine::Frame();
}

}  // namespace Korvane
