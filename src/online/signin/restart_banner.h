// The red bar that counts down to a restart of the server.
#pragma once

#include <string>

namespace Korvane {

class RemoteWorld;

namespace SignIn {

std::string RebootText(double secondsLeft);

// Also forgets a restart that is long past.
void DrawRebootBanner(RemoteWorld& link);

}  // namespace SignIn
}  // namespace Korvane
