/*
 * Turns deals and days at sea into skill experience, and deeds into fame. A captain's rank follows
 * from his total fame, so AddFame changes it between two readings of the rank and tells a human of
 * the gain together with any new rank. All results go into the captain passed in; the world lends
 * only its clock and its notices.
 */
#include "simulation/core/experience.h"

#include "core/format.h"
#include "model/career.h"
#include "model/experience.h"
#include "model/gold.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

constexpr std::array<std::pair<Skill, float>, 4> XpPerSeaDay = {{
    {Skill::Lookout, 0.8f},
    {Skill::Provisioning, 0.6f},
    {Skill::Medicine, 0.35f},
    {Skill::Stealth, 0.25f},
}};

int& FameOf(Captain& captain, FameKind kind) {
    if (kind == FameKind::Trade) {
        return captain.fameTrade;
    }
    return kind == FameKind::Combat ? captain.fameCombat : captain.fameExplore;
}

}  // namespace

// A deal worth 10,000 hands AddXp 10 * 1.5 + 3 = 18 for Haggling and 10 * 0.5 + 1.5 = 6.5 for
// Cunning.
void TradeXp(const WorldSim& sim, Captain& captain, int gold) {
    const float thousands = static_cast<float>(gold) / 1000;
    AddXp(captain, Skill::Haggling, Min(thousands * 1.5f + 3, 40), sim.clock);
    AddXp(captain, Skill::Cunning, Min(thousands * 0.5f + 1.5f, 15), sim.clock);
}

void SeaDayXp(const WorldSim& sim, Captain& captain, float seaDays) {
    for (const auto& [skill, perDay] : XpPerSeaDay) {
        AddXp(captain, skill, seaDays * perDay, sim.clock);
    }
}

void AddFame(const WorldSim& sim, Captain& captain, FameKind kind, int amount,
             std::string_view why) {
    if (amount < 1) {
        return;
    }
    // Must be read before the fame changes, or no new rank would show.
    const int rankBefore = Career::RankIndex(captain.Fame());
    AddGold(FameOf(captain, kind), amount);
    if (captain.isBot) {
        return;
    }
    std::string news =
        Format("Fame ({0}) +{1}: {2}", Career::FameNames[static_cast<int>(kind)], amount, why);
    if (Career::RankIndex(captain.Fame()) > rankBefore) {
        news += " · new rank: " + Career::Name(captain);
    }
    Notify(sim, captain, news);
}

}  // namespace Korvane
