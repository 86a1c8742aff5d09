/*
 * Counts the owner's caravans that have orders waiting: where CarMetaOf returns a record, its pend
 * list alone decides, otherwise a non-empty carOps or pendingIn is enough.
 */
#include "ui/game/caravans_waiting.h"

#include "model/captain.h"
#include "online/remote.h"
#include "simulation/player/caravan.h"
#include "ui/game/view_state.h"

#include <algorithm>

namespace Korvane::GameUI {

int CaravansWaiting(const Captain& owner) {
    return std::ranges::count_if(Caravans(Sim(), owner), [](const CaptainPtr& caravan) {
        if (const Remote::CarMeta* told = Remote::CarMetaOf(*caravan)) return !told->pend.empty();
        return !caravan->carOps.empty() || !caravan->pendingIn.empty();
    });
}

}  // namespace Korvane::GameUI
