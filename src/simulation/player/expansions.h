// Extra reserve slots, manor places and manor styles. They are for a real-money shop that is not
// connected, so outside development they only explain that. Each returns its answer to the player.
#pragma once

#include "model/fwd.h"

#include <string>

namespace Korvane {

// Set by development builds, in which the purchases are free.
inline bool TestShop = false;

std::string BuyReserveSlot(Captain& captain);
std::string BuyManorSlot(Captain& captain);
std::string ChangeManorStyle(Captain& captain);

}  // namespace Korvane
