// Three small windows: the guilds, the bank's tasks for its debtors, and who else lies in port.
#pragma once

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

void DrawGuildsFull(const PortData& port);
void DrawBankFull(const PortData& port);
void DrawViewFull(const PortData& port);

// Does nothing at sea.
void OpenBank();

}  // namespace Korvane::GameUI
