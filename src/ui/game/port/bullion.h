// The crown's bullion as the pier, the governor and the treasury all deal in it.
#pragma once

#include <string_view>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

inline constexpr std::string_view BullionRefusedHere =
    "This port is not friendly to you: the harbour master refuses the bullion.";

int BarsHeld();
// The port is friendly enough for the player to invest there.
bool TakesBullion(const PortData& port);

// Buys or invests. No bars, no request.
void BullionDo(bool invest, int bars);

}  // namespace Korvane::GameUI
