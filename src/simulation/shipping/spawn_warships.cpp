/*
 * Makes pirate and navy fleets, readies them in port and adds them to the world. Both spawners run
 * the same course: take a home port, choose a pool of ship classes by that port's waters, draw a
 * few ships armed for their role, and append the fleet to sim.Captains. A pirate's own culture is
 * "pirate", so his home port's culture decides his pool; a navy takes on its port's culture, which
 * also turns drawn classes into national ones.
 */
#include "simulation/shipping/spawn_warships.h"

#include "core/text.h"
#include "model/access.h"
#include "simulation/core/names.h"
#include "simulation/core/port_size.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/bot_parts.h"

namespace Korvane {

namespace {

constexpr std::array PirateNames = {"Black Juan",      "Red Thomas", "Bloody Jean",
                                    "One-Eyed Pietro", "Sea Wolf",   "Iron-Hand Piet",
                                    "Mad Duarte",      "Grey Shark"};

constexpr int PirateGold = 2000;
constexpr float FirstAttackAfterDays = 2.5f;
constexpr int NavyGold = 5000;
// Bounds the search, so a world where no port suits a navy still gets one. Were half the ports
// fit, twenty misses in a row would come about once in a million.
constexpr int NavyHomeDraws = 20;

bool GalleySea(std::string_view region) {
    return Contains(region, "Mediterranean") || region.starts_with("Arabia");
}

ClassPool PirateFleetPool(const PortData& home) {
    if (!GalleySea(home.region)) return {"sloop_p", "caravel_p", "caravel_p", "galleon_p", "fusta"};
    if (Access::IsMuslim(home.culture)) {
        return {"xebec", "xebec", "kalite", "kalite", "kadirga", "fusta"};
    }
    return {"galley", "galley", "fusta", "fusta", "galleass", "sloop_p", "caravel_p"};
}

// In galley seas reale_fr and galeazza_venice are in the pool for every navy; NationalClass
// replaces them for all but the French and the Italian.
ClassPool NavyFleetPool(const PortData& home) {
    if (!GalleySea(home.region)) return {"caravel_w", "caravel_w", "carrack_w", "galleon_w"};
    return {"galley",    "galley",    "galleass", "caravel_w",
            "carrack_w", "galleon_w", "reale_fr", "galeazza_venice"};
}

std::string_view GreatGalleonOf(std::string_view culture) {
    if (culture == "spanish") return "galeon_armada";
    if (culture == "english") return "galeon_race";
    return culture == "portuguese" ? "galeao_pt" : "galleon_w";
}

// A navy sails its own nation's kind of each ship.
std::string_view NationalClass(Random& random, std::string_view drawn, std::string_view culture) {
    const bool ottoman = culture == "ottoman";
    // The chance is drawn even for a nation without a galleon of its own, for which both outcomes
    // are galleon_w.
    if (drawn == "galleon_w") return random.Chance(0.5) ? GreatGalleonOf(culture) : drawn;
    if (drawn == "reale_fr" && culture != "french") return ottoman ? "kadirga" : "galley";
    if (drawn == "galeazza_venice" && culture != "italian") return ottoman ? "mahone" : "galleass";
    // Of the eight entries for galley seas, an Ottoman navy thus gets on average two kadirga (one
    // from reale_fr, one from half the galleys), one kalite and two mahone, besides the three _w
    // ships.
    if (ottoman && drawn == "galley") return random.Next(2) != 0 ? "kalite" : "kadirga";
    return ottoman && drawn == "galleass" ? "mahone" : drawn;
}

void AddArmedShip(Captain& captain, std::string_view classId, std::string name, Role role) {
    captain.ships.push_back(NewShip(classId, std::move(name)));
    // Each ship gets a Loadout of its own, so changing one ship's arms leaves the others alone.
    captain.ships.back()->arm = std::make_shared<Loadout>(Loadout::Default(classId, role));
}

const PortData& DrawNavyHome(WorldSim& sim) {
    for (int draw = 0; draw < NavyHomeDraws; ++draw) {
        const PortData& port = sim.rnd.Pick(sim.ports);
        if (!IsVillage(port) && !Access::IsMuslim(port.culture)) return port;
    }
    return sim.rnd.Pick(sim.ports);
}

}  // namespace

CaptainPtr SpawnPirate(WorldSim& sim) {
    if (sim.ports.empty()) return nullptr;
    const PortData& home = sim.rnd.Pick(sim.ports);
    CaptainPtr pirate = NewBot(sim, "pirate", sim.rnd.Pick(PirateNames), "pirate");
    pirate->isPirate = true;
    pirate->gold = PirateGold;
    pirate->cooldown = FirstAttackAfterDays;
    const ClassPool pool = PirateFleetPool(home);
    for (int ships = 1 + sim.rnd.Next(2); ships > 0; --ships) {
        const std::string_view classId = sim.rnd.Pick(pool);
        AddArmedShip(*pirate, classId, "Black " + RandShipName(sim), Role::Pirate);
    }
    ReadyInPort(*pirate, home, sim.rnd.Range(10, 70));
    sim.Captains.push_back(pirate);
    return pirate;
}

CaptainPtr SpawnNavy(WorldSim& sim, const PortData* home) {
    if (sim.ports.empty()) return nullptr;
    // Only a missing home is drawn; a given one is used as it is, whatever its size or culture.
    if (!home) home = &DrawNavyHome(sim);
    CaptainPtr navy = NewBot(sim, "navy", RandName(sim, home->culture), home->culture);
    navy->isNavy = true;
    navy->gold = NavyGold;
    const ClassPool pool = NavyFleetPool(*home);
    for (int ships = 1 + sim.rnd.Next(3); ships > 0; --ships) {
        const std::string_view classId = NationalClass(sim.rnd, sim.rnd.Pick(pool), navy->culture);
        AddArmedShip(*navy, classId, RandShipName(sim), Role::Warship);
    }
    navy->skills.Randomize(sim.rnd, 0.5f, 0.85f);
    ReadyInPort(*navy, *home, sim.rnd.Range(5, 45));
    sim.Captains.push_back(navy);
    return navy;
}

}  // namespace Korvane
