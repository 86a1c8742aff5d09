// The lines of text at the top and the bottom of the sign-in screen.
#pragma once

#include "core/rect.h"

#include <string_view>

namespace Korvane {

class RemoteWorld;

namespace SignIn {

// Why signing in failed, or why the player's own server does not run; else empty.
std::string_view MessageOf(const RemoteWorld& link);

// The game's name, the state of the server, and the message.
void DrawHeading(const RemoteWorld& link);

// The state of the content and the version. Gives the area in which the former may be tapped,
// which is empty when there is nothing to open.
Rect DrawFooter(const RemoteWorld& link);

}  // namespace SignIn
}  // namespace Korvane
