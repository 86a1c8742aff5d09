// Feeds the weather store with the server's lines, and answers what it asks about the player.
#pragma once

namespace Korvane {

class RemoteWorld;

namespace Remote {

void ConnectWeather(RemoteWorld& link);

}  // namespace Remote
}  // namespace Korvane
