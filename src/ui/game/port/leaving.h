// The ways out of a port, and the storm warning that guards them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

inline bool PortSeaTap = true;  // a tap on the sea or on another port offers to sail there

// True when the player is asked whether to sail into a storm; `go` then waits for his answer.
bool WxPierAsk(std::function<void()> go);
// The first storm that threatens the port, in two lines.
std::optional<std::string> WxPierTile();

// These three ask about storms first. The first leaves the fleet outside the harbour, for the
// player to steer. SailTo then weighs the voyage, off the frame, and asks whether to sail when the
// stores will not last to the first port call; `stay` runs when he stays.
void SetSail();
void SailTo(const PortData& destination, std::function<void()> stay = {});
void IntelSail(std::string_view portId);

// Once the voyage chosen at the pier is weighed, asks about the stores or sails. Every frame.
void WeighingTick();
// Gives up the voyage being weighed: its plan neither sails nor asks. Every other order that the
// player gives his fleet calls this, and so does signing out; leaving the window of the port that
// he chose it in gives it up too.
void ForgetWeighing();

// Closes the port's windows and sets the course.
void PierSailTo(const PortData& destination);

// After everything else over the view of the port has had the tap.
void PortSeaTapTick(const PortData& port);

}  // namespace Korvane::GameUI
