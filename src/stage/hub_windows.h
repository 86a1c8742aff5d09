// The caravan manager, which the Hub's pages hand the player over to. The Hub closes first, and
// gives it `back`, which opens the Hub again on the very page the player left; the manager runs it
// once, when it closes. Until the manager is connected, a card that leads to it does nothing.
#pragma once

#include "core/hook.h"
#include "model/fwd.h"

#include <functional>
#include <string>
#include <string_view>

namespace Korvane::Hub {

using Back = std::function<void()>;

inline Hook<void(Back back)> OpenCaravanList;
// The edit screen of the caravan with that captain's id.
inline Hook<void(std::string_view caravanId, Back back)> OpenCaravanMgr;
// "2 changes" while orders wait for the caravan to come home; empty when none do.
inline Hook<std::string(const Captain& caravan)> CarPendText;

}  // namespace Korvane::Hub
