// The title and sign-in screen: the first that the player sees, and the one that comes back when
// the connection is lost. Round icons stand at its sides, and the chosen one asks on a card.
#pragma once

#include "core/rect.h"
#include "online/signin/apk_updater.h"
#include "online/signin/content_window.h"
#include "online/signin/credits.h"
#include "online/signin/host_window.h"

#include <optional>

namespace Korvane {

class RemoteWorld;

namespace SignIn {

class AccountWindow;

inline bool QuitOnLogin = true;  // the Quit icon is offered

class TitleScreen {
public:
    TitleScreen(RemoteWorld& link, AccountWindow& account) : link(link), account(account) {}

    void Draw();
    // For each frame in which something else holds the screen.
    void Withdraw();

    ApkUpdater updater;

private:
    bool Busy() const;
    bool Reachable() const;
    bool MayConnect() const;

    void WatchLongPress();
    bool DrawOpenWindow();
    void DrawIcons();
    void DrawCard();
    void DrawEnterCard();
    void DrawArenaCard();

    RemoteWorld& link;
    AccountWindow& account;
    HostWindow hostWindow;
    ContentWindow contentWindow;
    CreditsPanel credits;

    // Real times.
    std::optional<double> loginShownAt;
    std::optional<double> hostPress;  // when a press on the bottom band began
};

}  // namespace SignIn
}  // namespace Korvane
