// Which ports the player knows, by the server's list, the tavern's rumours and the fog; and which
// of them are news to him. Make a fresh one for each captain who is played.
#pragma once

#include "core/ordered_map.h"
#include "online/link_events.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

struct Mirror;
struct PortData;
struct Seat;

// The nation's nearest port that is a fair sail from its capital; failing that its nearest, or the
// capital itself. Empty for a nation without a capital.
std::string StartPortId(std::string_view nation, const std::vector<PortData>& ports);

class KnownPortsSync {
public:
    void FogArrived();
    void RevealByRumor(Seat& seat, std::string_view portId);

    // Call these every frame, with the rumours in between.
    void NoteFog(const Seat& seat, const LinkEvents& events);
    void Apply(Seat& seat, Mirror& mirror, const LinkEvents& events);

private:
    bool EverKnown(const Seat& seat, const PortData& port) const;
    void ApplyList(Seat& seat, const std::vector<std::string>& ids, const LinkEvents& events);

    TextSet revealedPorts;  // by rumours
    TextSet knEverKnown;
    bool knFirst = true;  // no list has been applied yet, and the first brings no news
    bool fogInitDone = false;
    bool fogInitPending = false;
    bool fogChanged = true;
    std::string knownFor;  // the nation whose starting knowledge was last worked out
};

}  // namespace Korvane
