// The pages of the shipyard, each drawn in place of the yard's tabs while `yard.ySelKind` names it,
// and the operations that several of them share.
#pragma once

#include "core/rect.h"
#include "ui/game/ships/yard_state.h"

#include <string>
#include <string_view>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// The yard's tabs, or the page that is open.
void DrawYardWindow();

void DrawOrderWindow(const PortData& port);
void DrawChoiceWindow();
void DrawNameShipWindow();
void DrawShipDetail(const PortData& port);
void DrawRefitWindow();
// The refit takes its values from the ship afresh.
void ForgetRefit();
void DrawReplacePick(const PortData& port);
void DrawReserveTab(const Rect& area, const PortData& port);

// Buys a ship and gives it the name, unless that is shorter than two letters. A refusal keeps the
// naming page open.
void BuyNamed(std::string_view cls, std::string_view name);
// Opens the page of a ship, or of a class for sale: `ySel` or `ySelIdx` says which. Its lower card
// starts at the top, whatever the page before it was scrolled to.
void OpenShipPage(YardPage page);
// Drags the lower card of a ship's page.
void ShCardScroll(const Rect& area);
// The typing of the naming page, in every frame.
void YnTick();

// The reserve can be used: it is on, and so is the server's.
bool ReserveOk();
// A ship for sale may take the place of any ship of the fleet.
bool ReplaceAny();
std::string ResPortName(std::string_view portId);

// `back` is the page to which the choice returns.
void OpenClaimChoice(YardPage back);
void OpenSwapWithReserve(int shipIdx, YardPage back);
void OpenReserveTake(int entry, std::string_view cls, std::string_view name);

}  // namespace Korvane::GameUI
