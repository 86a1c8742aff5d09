/*
 * Counts the player's bars, judges whether a port accepts them, and sends the request to buy or
 * invest.
 */
#include "ui/game/port/bullion.h"

#include "model/captain.h"
#include "model/goods.h"
#include "model/port_data.h"
#include "online/court.h"
#include "simulation/player/bullion.h"
#include "simulation/player/crown_law.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {

int BarsHeld() {
    return Me().Cargo(Eco::BullionId);
}

bool TakesBullion(const PortData& port) {
    return Me().Rep(port.culture) >= BullionInvestMinRep;
}

void BullionDo(bool invest, int bars) {
    if (bars <= 0) return;
    Do(Remote::BullionOp(invest, bars));
    // Has to follow the request, or the refresh would miss what it changed.
    RefreshStanding(Sim(), Me());
}

}  // namespace Korvane::GameUI
