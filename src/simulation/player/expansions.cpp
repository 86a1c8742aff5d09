/*
 * Each purchase changes a single field of the captain and answers with a sentence, whether it
 * succeeded or not.
 */
#include "simulation/player/expansions.h"

#include "model/career.h"

namespace Korvane {

std::string BuyReserveSlot(Captain& captain) {
    if (captain.donatSlots >= Career::MaxDonatSlots) {
        return "The maximum of extra slots has been reached.";
    }
    // Tested after the limit, so a captain who already has the most slots is told that, whether or
    // not the shop is open.
    if (!TestShop) {
        return "Reserve expansion is a real-money purchase; the shop is not connected yet.";
    }
    ++captain.donatSlots;
    return "Reserve slot added (test).";
}

std::string BuyManorSlot(Captain& captain) {
    if (captain.donatManor >= Career::MaxDonatManor) {
        return "The maximum of extra places has been reached.";
    }
    if (!TestShop)
        return "Manor expansion is a real-money purchase; the shop is not connected yet.";
    ++captain.donatManor;
    return "Manor place added (test).";
}

std::string ChangeManorStyle(Captain& captain) {
    if (!TestShop) {
        return "Manor appearance is a cosmetic real-money purchase; the shop is not connected yet.";
    }
    // Wraps round to the first style after the last: with 3 styles, 0, 1, 2 and then 0 again.
    captain.manorStyle = (captain.manorStyle + 1) % Count(Career::ManorStyles);
    return "Manor appearance changed (test).";
}

}  // namespace Korvane
