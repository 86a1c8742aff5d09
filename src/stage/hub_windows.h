// The game screen's windows that the Hub's pages hand the player over to. The Hub closes first, and
// gives each window `back`, which opens it again on the very page the player left; a window runs it
// once, when it closes. Without a window to open, a card that leads to one does nothing.
#pragma once

#include "core/hook.h"
#include "model/fwd.h"

#include <functional>
#include <string>
#include <string_view>

namespace Korvane::Hub {

using Back = std::function<void()>;

// TODO(ui/game/ships): connect these six.

// A class's characteristics; with `own`, that ship's own hull, crew and guns beside them.
inline Hook<void(std::string_view cls, const Ship* own, Back back)> OpenShipSpecs;
// Three lines of a class's figures, or of the ship's own where `own` is given.
inline Hook<std::string(std::string_view cls, const Ship* own)> ShipBrief;
// The crew's stations on ship `ship` of the fleet.
inline Hook<void(int ship, Back back)> OpenManageCrew;
inline Hook<void(Back back)> OpenCaravanList;
// The edit screen of the caravan with that captain's id.
inline Hook<void(std::string_view caravanId, Back back)> OpenCaravanMgr;
// "2 changes" while orders wait for the caravan to come home; empty when none do.
inline Hook<std::string(const Captain& caravan)> CarPendText;

}  // namespace Korvane::Hub
