// The window for linking devices and outside sign-ins. It covers the sign-in screen or the game.
#pragma once

#include "core/rect.h"
#include "online/signin/device_link.h"

#include <string>

namespace Korvane::SignIn {

class AccountWindow {
public:
    explicit AccountWindow(RemoteWorld& link);

    void Open();
    bool IsOpen() const { return showLink; }
    void Draw();

    DeviceLink linking;

private:
    // Each begins at `row`; the first two give the row after their last.
    Rect DrawOwnCode(Rect row);
    Rect DrawCodeEntry(const Rect& row);
    void DrawProviders(const Rect& row);

    RemoteWorld& link;
    bool showLink = false;
    std::string linkInput;
};

}  // namespace Korvane::SignIn
