// The game's own link: the one that RemoteWorld::I points to, which feeds chat, weather and the
// other things of which a program has only one.
#pragma once

#include "online/remote_world.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

// While one lives, the game is online through it.
class GameLink : public RemoteWorld {
public:
    explicit GameLink(LinkOptions options);
    ~GameLink();
};

namespace Remote {

// Makes the game's link, with the device's accounts, and has the scene update it every frame. It
// goes to `chosenHost`, else to the host that the player chose last, else to the default one.
void Install(std::string_view chosenHost);

struct HostPreset {
    std::string host;
    std::string label;
};

std::vector<HostPreset> HostPresets();
// Moves the game's link to a host and remembers the choice. A blank one is the default.
void ChooseHost(std::string_view host);

}  // namespace Remote
}  // namespace Korvane
