/*
 * Compares the world's wars with those of the last look, and turns the difference into news and
 * the present wars into a line for the clients. The first look takes the wars in as a starting
 * point, without news of them. A pair is shown at war by its entry in warSince, so that map must
 * gain and lose entries exactly as the wars do.
 */
#include "server/diplomacy.h"

#include "core/maths.h"
#include "model/access.h"
#include "model/career.h"
#include "simulation/core/war.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Server {
namespace {

std::string PairName(std::string_view key) {
    const std::size_t bar = key.find('|');
    return Access::NationName(key.substr(0, bar)) + " and " +
           Access::NationName(key.substr(bar + 1));
}

}  // namespace

void Diplomacy::Look(const WorldSim& sim) {
    if (looked && sim.wars == wars) return;
    const double today = Now(sim);
    for (const std::string& war : sim.wars) {
        if (wars.contains(war)) continue;
        warSince[war] = today;
        if (looked) events.push_front(PairName(war) + " are at war.");
    }
    for (const std::string& war : wars) {
        if (sim.wars.contains(war)) continue;
        warSince.erase(war);
        events.push_front(PairName(war) + " have made peace.");
    }
    while (events.size() > MostEvents)
        events.pop_back();
    wars = sim.wars;
    looked = true;

    line = {};
    for (std::size_t a = 0; a < Career::Crowns.size(); ++a) {
        // Starts past a, so each pair comes once: four crowns would make six pairs.
        for (std::size_t b = a + 1; b < Career::Crowns.size(); ++b) {
            const std::string key = WarKey(Career::Crowns[a], Career::Crowns[b]);
            Wire::DiploPair pair{.a = std::string(Career::Crowns[a]),
                                 .b = std::string(Career::Crowns[b])};
            if (const double* since = Find(warSince, key)) {
                pair.state = Wire::DiploState::War;
                pair.rel = WarRelation;
                // Whole days only: a war since day 10.5, looked at on day 13.2, has lasted 2.
                pair.warDays = FloorToInt(Max(today - *since, 0));
            }
            line.pairs.push_back(std::move(pair));
        }
    }
    line.events.assign(events.begin(), events.end());
}

}  // namespace Korvane::Server
