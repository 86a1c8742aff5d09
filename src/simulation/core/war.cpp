/*
 * Settles who may attack whom by two routes. A patent belongs to one attacker and names one enemy
 * nation, so it gives the target no right in return; a war is an entry in sim.wars that holds both
 * ways. AtWar tries the patent first, then looks up the pair of nations.
 */
#include "simulation/core/war.h"

#include "model/access.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

// A side set in warNation comes first, then the owner's nation by these same steps, then a bot's
// culture. Owners must not form a circle, or this would never return.
std::string Nation(const Captain& captain) {
    if (!captain.warNation.empty()) {
        return captain.warNation;
    }
    if (const CaptainPtr owner = captain.owner.lock()) {
        return Nation(*owner);
    }
    return captain.isBot && !captain.isPirate ? captain.culture : std::string();
}

bool Human(const Captain& captain) {
    const CaptainPtr owner = captain.owner.lock();
    return !captain.isBot || (owner && !owner->isBot);
}

bool PatentActive(const WorldSim& sim, const Captain& captain) {
    // A reputation of exactly 0 still upholds the patent.
    return !captain.patent.empty() && sim.clock.UtcTicks() < captain.patentUntil &&
           captain.Rep(captain.patent) >= 0 && !Access::Wanted(captain, captain.patent, sim.clock);
}

bool PatentAllows(const WorldSim& sim, const Captain& attacker, const Captain& target) {
    if (!PatentActive(sim, attacker) || !target.isBot || target.isPirate) {
        return false;
    }
    const CaptainPtr owner = target.owner.lock();
    return (!owner || owner->isBot) && Nation(target) == attacker.patentEnemy;
}

bool AtWar(const WorldSim& sim, const Captain& attacker, const Captain& target) {
    if (PatentAllows(sim, attacker, target)) {
        return true;
    }
    if (sim.wars.empty()) {
        return false;
    }
    const std::string ours = Nation(attacker);
    const std::string theirs = Nation(target);
    return !ours.empty() && !theirs.empty() && ours != theirs &&
           sim.wars.contains(WarKey(ours, theirs));
}

std::string WarKey(std::string_view a, std::string_view b) {
    // Sorting the names makes "B", "A" and "A", "B" both give "A|B", so one erase ends a war
    // whoever declared it.
    return std::string(std::min(a, b)) + "|" + std::string(std::max(a, b));
}

void DeclareWar(WorldSim& sim, std::string_view a, std::string_view b) {
    sim.wars.insert(WarKey(a, b));
}

void MakePeace(WorldSim& sim, std::string_view a, std::string_view b) {
    sim.wars.erase(WarKey(a, b));
}

}  // namespace Korvane
