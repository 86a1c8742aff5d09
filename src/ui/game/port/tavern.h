// The tavern's window, a coffee house in Muslim ports: sailors, rumours, errands and captains.
#pragma once

#include <optional>
#include <string>

namespace Korvane {
struct Captain;
struct PortData;
}  // namespace Korvane

namespace Korvane::GameUI {

void DrawTavernFull(const PortData& port);
// Closes the page of a candidate or a recruit.
void ResetTavern();

// How long the provisions last before and after hiring as many of `men` as can be had.
std::optional<std::string> HireHint(const Captain& captain, const PortData& port, int men);

}  // namespace Korvane::GameUI
