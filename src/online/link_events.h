// What a link tells, and asks of, the layers above it. Any of these may be left unconnected.
#pragma once

#include "core/hook.h"
#include "core/vector.h"
#include "model/fwd.h"

#include <functional>
#include <string>
#include <string_view>

namespace Korvane {

namespace Wire {
struct BattleReward;
}

struct YesNoQuestion {
    std::string title;
    std::string body;
    std::function<void()> yes;
    std::function<void()> no;
};

struct LinkEvents {
    // The course of the session.
    Signal<> signedIn;
    Signal<> sessionReset;  // by signing out or changing the host
    Signal<> updated;       // at the end of each RemoteWorld::Update
    // Whether the link may sign in again by itself. Unconnected, it may once it has been greeted.
    Hook<bool()> mayAutoSignIn;

    // For the player's eyes.
    Signal<std::string_view> toast;
    Signal<std::string_view, std::string_view> popup;  // title, body
    Signal<std::string_view> dropPopup;                // a queued one, by its title
    Signal<const Wire::BattleReward&> battleReward;
    Signal<bool> showPreviewShips;
    Hook<bool(const YesNoQuestion&)> tryAskYesNo;  // false when the screen has no room for it now

    Signal<std::string_view> fog;  // the payload of Wire::FogOfWar
    Hook<bool(Vec2)> fogSeen;

    // Ships' looks.
    Hook<void(Captain&)> restoreDecorations;
    Signal<const Ship&> decorated;
    // The sign-in scene remembers her.
    Signal<const Ship&> flagshipSeen;
    // How the fleet sails behind her, as the server keeps it.
    Signal<int> formationSent;
};

}  // namespace Korvane
