// The game screen of a captain of the real server, in one of its ports or at sea.
#pragma once

#include "core/scope.h"
#include "model/port_data.h"
#include "model/weather_net.h"
#include "stage/port_in_world.h"
#include "support/game_screen.h"
#include "support/scene.h"
#include "support/server_process.h"
#include "ui/game/dialogs.h"
#include "ui/game/modal.h"
#include "ui/game/port/leaving.h"
#include "ui/game/view_state.h"

#include <set>
#include <stdexcept>
#include <string>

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

// The game screen of the scene's captain, signed in to the real server. `arrival` plays on from
// "Tap to play" until he is in the world.
struct SignedInRig : ServerWithScene, GameScreenRig {
    SignedInRig(std::string_view scene, std::string_view arrival, Vec2i size, int timeScale)
        : ServerWithScene(scene, timeScale), GameScreenRig(size.x, size.y, server.Host()) {
        GiveConsent(true);
        link.TakeAccount({account.id, account.secret});
        link.Connect(ConnectMode::Auth);
        panel = Panel::Slots;
        if (!Play("tap Tap to play\n" + std::string(arrival))) {
            throw std::runtime_error("The captain did not come into the world.");
        }
    }

    // Runs until the server has answered every action.
    void Settle() {
        do {
            Play("sleep 0.05");
        } while (link.actions.Waiting() > 0);
    }
};

// A captain who lies in a port of the real server. No camera is there to fly, so a medal opens its
// window at once.
struct PortRig : SignedInRig {
    explicit PortRig(std::string_view scene, Vec2i size = {1280, 720}, int timeScale = 1)
        : SignedInRig(scene, "tap To City\nwait Back to Ship", size, timeScale) {}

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
};

// A captain at sea, where the scene's "atSea" puts him.
struct AtSeaRig : SignedInRig {
    explicit AtSeaRig(std::string_view scene, Vec2i size = {1280, 720}, int timeScale = 1)
        : SignedInRig(scene, "wait Days at sea", size, timeScale) {}
};

// The pier hears of storms from the server alone, and asks about them over the port's painted
// picture.
struct ServersStormWatch {
    ~ServersStormWatch() { WeatherNet::ClearSwn(); }

    const ScopedValue<bool> flatView{PortInWorld::Enabled, false};
    const ScopedValue<bool> serversWatch{WeatherNet::LocalSwn, false};
    const ScopedValue<std::set<int>> noneSailedThrough{wxSailed, {}};
};

// The harbour master's warning of a storm that may reach the port, as the server sends it.
inline void WarnOfAStorm(std::string_view port) {
    WeatherNet::ApplyWl({});
    WeatherNet::ApplySwn({std::string(port), 3.4f, {{1, 1, "the cape", 300, 2, 4, 0}}});
}

}  // namespace Korvane::GameUI
