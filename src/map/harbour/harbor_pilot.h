// The harbour pilot sails the player's fleet to its berth when he enters a port, and out again when
// he leaves. It is only for show: by the rules the fleet is in port, or out of it, at once.
#pragma once

#include <functional>
#include <string>

namespace Korvane {

class Fleet;
struct PortData;

namespace HarborPilot {

// A fleet that comes from far away starts its approach at the seaward end of the lane.
inline bool FromOffing = true;

// Starts the pilot, who takes on the player's seat as soon as there is one.
void Boot();

bool Driving();
bool Outbound();

// The pilot has brought the fleet to its berth. Only from there does he take it out.
bool Moored();

// What he last did, for a diagnostics page.
const std::string& Status();

void BeginDock(const PortData& port, Fleet& fleet);

// True when `after` has been called, or will be when the fleet is out. Otherwise the caller must
// place the fleet himself.
bool BeginLeave(const PortData& port, Fleet& fleet, std::function<void()> after);

// Ends an inbound drive at once, at the berth. False when none is under way.
bool SkipToPier(Fleet& fleet);

// Leaves the fleet where it is.
void Cancel();

// Has the next approach start from the offing.
void ForgetSea();

// Shows the approach again, with the harbour searched afresh.
void Replay(const PortData& port, Fleet& fleet);

}  // namespace HarborPilot
}  // namespace Korvane
