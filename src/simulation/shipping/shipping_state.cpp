/*
 * Finds and drops the notes kept for a fleet under its captain's id; the first request makes an
 * empty entry.
 */
#include "simulation/shipping/shipping_state.h"

#include "simulation/core/world_sim.h"
#include "simulation/shipping/inbound.h"

namespace Korvane {

BotNotes& NotesOn(WorldSim& sim, const Captain& bot) {
    return sim.shipping->bots[bot.id];
}

void ForgetBot(WorldSim& sim, const Captain& bot) {
    // Goes first, while the booking is still in the notes.
    ReleaseInbound(sim, bot);
    sim.shipping->bots.erase(bot.id);
}

// Holding `bot` by value keeps the captain alive throughout.
void RemoveBot(WorldSim& sim, CaptainPtr bot) {
    ForgetBot(sim, *bot);
    std::erase(sim.Captains, bot);
}

}  // namespace Korvane
