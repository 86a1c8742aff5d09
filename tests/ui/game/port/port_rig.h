// The game screen of a captain who lies in a port of the real server. No camera is there to fly, so
// a medal opens its window at once.
#pragma once

#include "model/port_data.h"
#include "support/game_screen.h"
#include "support/scene.h"
#include "support/server_process.h"
#include "ui/game/dialogs.h"
#include "ui/game/modal.h"
#include "ui/game/port/leaving.h"
#include "ui/game/view_state.h"

#include <stdexcept>

namespace Korvane::GameUI {

struct ServerWithScene {
    ServerWithScene(std::string_view scene, int timeScale)
        : server({"--time-scale", std::to_string(timeScale)}),
          account(PrepareScene(server.Folder(), scene)) {
        server.Start();
    }

    ServerProcess server;
    Wire::Auth account;
};

struct PortRig : ServerWithScene, GameScreenRig {
    explicit PortRig(std::string_view scene, Vec2i size = {1280, 720}, int timeScale = 1)
        : ServerWithScene(scene, timeScale), GameScreenRig(size.x, size.y, server.Host()) {
        GiveConsent(true);
        link.TakeAccount({account.id, account.secret});
        link.Connect(ConnectMode::Auth);
        panel = Panel::Slots;
        if (!Play("tap Tap to play\ntap To City\nwait Back to Ship")) {
            throw std::runtime_error("The captain did not reach his port.");
        }
    }

    // From an open window, to the view of that port's city. The server's time should run fast.
    bool SailTo(std::string_view portId) {
        IntelSail(portId);
        // The voyage is weighed against the stores before the course is sent.
        if (!Play("wait Plotting a course...\ngone Pier")) return false;
        const Stopwatch sailing;
        while (!Docked() && sailing.Seconds() < 120) {
            Wait(1);
            Play("sleep 0.1");
        }
        ClearDialogs();
        // The lookout may have seen something on the way.
        Play("sleep 0.5");
        if (Shows("Ship's logbook")) engine.Tap("Close");
        return Docked() && DockedPort()->id == portId && Play("tap To City");
    }

    // Runs until the server has answered every action.
    void Settle() {
        do {
            Play("sleep 0.05");
        } while (link.actions.Waiting() > 0);
    }
};

}  // namespace Korvane::GameUI
