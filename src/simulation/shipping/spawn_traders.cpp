/*
 * Builds the computer's merchants from random draws and adds them to the world. SpawnTrader
 * settles a home port and a culture, then has MakeBot produce an ordinary trader for that port; a
 * rich house is such a trader with his skills, ships, gold and supplies overwritten. Skills must
 * be drawn before ships, because the fleet is cut to what Leadership can command. Chance comes
 * from sim.rnd, so an added or reordered draw shifts those that follow, while the rotations for
 * experiments count in sim.shipping.
 */
#include "simulation/shipping/spawn_traders.h"

#include "core/log.h"
#include "core/text.h"
#include "model/access.h"
#include "model/command.h"
#include "model/provisions.h"
#include "simulation/core/names.h"
#include "simulation/core/regions.h"
#include "simulation/shipping/bot_parts.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/trade_reach.h"

namespace Korvane {

namespace {

// No trader starts with more fleet than he can command this well.
constexpr float TolerablePenalty = 0.02f;
constexpr double VillageRedrawChance = 0.6;
constexpr int EliteGold = 20000;

struct SkillRange {
    Skill skill;
    float lowest;
    float highest;
};
constexpr SkillRange EliteSkills[] = {{Skill::Leadership, 85, 100},
                                      {Skill::Navigation, 60, 80},
                                      {Skill::Haggling, 60, 80},
                                      {Skill::Provisioning, 55, 75},
                                      {Skill::Seamanship, 50, 70}};

bool InDhowWaters(const PortData& home) {
    return home.region.starts_with("Arabia") || Contains(home.region, "India") ||
           home.culture == "arab";
}

// A class listed several times is drawn that much more often: a town in dhow waters gives a sambuk
// three times in five. A forced class leaves a pool of one.
ClassPool TraderPool(const PortData& home) {
    if (!BotForceShip.empty()) return {BotForceShip};
    if (InDhowWaters(home)) {
        if (IsVillage(home)) return {"sambuk", "sambuk", "sloop"};
        return {"sambuk", "sambuk", "sambuk", "caravel", "carrack"};
    }
    if (IsVillage(home)) return {"sloop", "sloop", "caravel"};
    return {"sloop", "caravel", "fluyt", "carrack", "galleon"};
}

ClassPool ElitePool(const PortData& home) {
    if (InDhowWaters(home)) return {"sambuk", "sambuk", "caravel"};
    return {"caravel", "fluyt", "carrack", "galleon"};
}

Dress DressOf(std::string_view culture) {
    return Access::IsMuslim(culture) ? Dress::Eastern : Dress::EuropeanFormal;
}

// The number is drawn before the settings are looked at, so forcing or rotating the tiers uses up
// the same draw. With TierEqual and a TierMod of 5 the rotation runs 0, 1, 2, 2, 2; a TierMod
// below 3 counts as 3.
int DrawTier(WorldSim& sim) {
    const double draw = sim.rnd.NextDouble();
    if (TierForce >= 0) return TierForce;
    if (TierEqual) return Min(sim.shipping->tierSeq++ % Max(TierMod, 3), 2);
    return draw < 0.6 ? 0 : draw < 0.9 ? 1 : 2;
}

void DrawSkills(WorldSim& sim, Captain& trader) {
    trader.skills.Randomize(sim.rnd, BotSkLo, BotSkHi);
    if (BotFixedSkill >= 0) trader.skills.v.fill(BotFixedSkill);
    if (HagLo >= 0) {
        trader.skills.v[Skill::Haggling] =
            LerpUnclamped(HagLo, HagHi, sim.rnd.NextFloat()) * Skills::MasterLevel;
    }
    NotesOn(sim, trader).botHag0 = trader.Sk(Skill::Haggling);
}

void DrawShips(WorldSim& sim, Captain& trader, const ClassPool& pool, int count) {
    trader.ships.clear();
    while (Count(trader.ships) < count) {
        const std::string_view classId = sim.rnd.Pick(pool);
        trader.ships.push_back(NewShip(classId, RandShipName(sim)));
    }
}

void TrimFleet(Captain& trader) {
    const int most = FleetCap(trader.skills.v[Skill::Leadership]);
    while (Count(trader.ships) > 1 &&
           (Count(trader.ships) > most || CommandPenalty(trader) > TolerablePenalty)) {
        trader.ships.pop_back();
    }
}

// Tries each class in the front slot itself, since CommandPenalty reads the trader's ships, and
// puts the former ship back unless the penalty has strictly fallen. The fleet must not be empty.
void SwapForEasiestShip(Captain& trader, const ClassPool& pool) {
    ShipPtr& only = trader.ships.front();
    for (const std::string_view classId : pool) {
        const float penalty = CommandPenalty(trader);
        const ShipPtr before = std::exchange(only, NewShip(classId, only->name));
        if (CommandPenalty(trader) >= penalty) only = before;
    }
}

void DrawFleet(WorldSim& sim, Captain& trader, const PortData& home) {
    const ClassPool pool = TraderPool(home);
    const int count = BotForceShip.empty() ? 1 + sim.rnd.Next(3) : Max(BotForceN, 1);
    DrawShips(sim, trader, pool, count);
    float& leadership = trader.skills.v[Skill::Leadership];
    leadership = Max(leadership, LeadForFleet(count));
    TrimFleet(trader);
    // Trimming leaves more than the tolerable penalty only when it is down to one ship, so the
    // swap deals with a lone ship.
    if (CommandPenalty(trader) > TolerablePenalty) SwapForEasiestShip(trader, pool);
}

void MakeElite(WorldSim& sim, Captain& trader, const PortData& home) {
    for (const SkillRange& range : EliteSkills) {
        trader.skills.v[range.skill] = sim.rnd.Range(range.lowest, range.highest);
    }
    const int count = Min(3 + sim.rnd.Next(3), FleetCap(trader.skills.v[Skill::Leadership]));
    DrawShips(sim, trader, ElitePool(home), count);
    TrimFleet(trader);
    trader.gold = EliteGold;
    SetSupplies(trader, MaxSupplyDaysFor(trader));
}

// One of the nations that have a home region; none when no port is of such a nation.
std::optional<std::string> DrawSeafaringNation(WorldSim& sim) {
    const PortList ports = PortsWhere(
        sim, [](const PortData& port) { return !CultureHomeRegion(port.culture).empty(); });
    if (ports.empty()) return std::nullopt;
    // A nation's chance grows with its ports: with 30 ports of one and 10 of another, the first
    // comes up three times in four. Under EqualNations the two would alternate.
    if (!EqualNations) return sim.rnd.Pick(ports)->culture;
    std::set<std::string> nations;
    for (const PortData* port : ports) {
        nations.insert(port->culture);
    }
    return *std::next(nations.begin(), sim.shipping->natSeq++ % Count(nations));
}

// The culture can differ from that of the home port, since under RegionReach a trader may be
// placed in any port of his nation's region. DrawOrigin returns no Origin with a null home.
struct Origin {
    const PortData* home = nullptr;
    std::string culture;
};

std::optional<Origin> DrawOrigin(WorldSim& sim, const TraderSpawn& spawn) {
    const PortData* home = spawn.home ? spawn.home : &sim.rnd.Pick(sim.ports);
    // A home passed in without `exact` is not binding: a village may be swapped for any port in
    // the world.
    if (!spawn.exact && IsVillage(*home) && sim.rnd.Chance(VillageRedrawChance)) {
        home = &sim.rnd.Pick(sim.ports);
    }
    std::string culture = home->culture;
    if (!RegionReach || spawn.exact) return Origin{home, culture};

    if (!spawn.home && !spawn.elite) culture = DrawSeafaringNation(sim).value_or(culture);
    const std::string_view region = CultureHomeRegion(culture);
    if (region.empty()) return std::nullopt;
    const PortList ports = PortsOfRegion(sim, region);
    // The port found so far has served to settle the culture; he starts there only if the region
    // has no ports.
    return Origin{ports.empty() ? home : sim.rnd.Pick(ports), culture};
}

void ChangeCulture(WorldSim& sim, Captain& trader, const std::string& culture) {
    trader.culture = culture;
    trader.name = RandName(sim, culture);
    trader.dress = DressOf(culture);
    trader.wardrobe = {trader.dress};
}

}  // namespace

CaptainPtr MakeBot(WorldSim& sim, const PortData& home) {
    CaptainPtr trader = NewBot(sim, "bot", RandName(sim, home.culture), home.culture);
    trader->gold = trader->startGold = 3000 + sim.rnd.Next(5000);
    trader->botTier = static_cast<float>(DrawTier(sim));
    trader->dress = DressOf(home.culture);
    trader->wardrobe.insert(trader->dress);
    DrawSkills(sim, *trader);
    DrawFleet(sim, *trader, home);
    ReadyInPort(*trader, home, sim.rnd.Range(5, 60));
    return trader;
}

CaptainPtr SpawnTrader(WorldSim& sim, const TraderSpawn& spawn) {
    if (sim.ports.empty()) return nullptr;
    const std::optional<Origin> origin = DrawOrigin(sim, spawn);
    if (!origin) return nullptr;
    const PortData& home = *origin->home;
    CaptainPtr trader = MakeBot(sim, home);
    if (spawn.elite) MakeElite(sim, *trader, home);
    if (origin->culture != home.culture) ChangeCulture(sim, *trader, origin->culture);
    // Under RegionReach, TradeAllowed reads this region for a trader below the first navigation
    // level.
    NotesOn(sim, *trader).botHomeReg = home.region;
    if (NavMix) sim.botNav[trader->id] = NavSteps[sim.shipping->navSeq++ % Count(NavSteps)];
    sim.Captains.push_back(trader);
    return trader;
}

void SpawnEliteTraders(WorldSim& sim) {
    OrderedMap<std::string, PortList> townsByCulture;
    for (const PortData& port : sim.ports) {
        if (port.culture.empty() || port.culture == "pirate") continue;
        // The entry is made for villages too, so a culture without towns gets an empty list and no
        // house, and nothing is picked from it. Three towns give one house; four give two, which
        // may share a town.
        PortList& towns = townsByCulture[port.culture];
        if (!IsVillage(port)) towns.push_back(&port);
    }
    for (const auto& [culture, towns] : townsByCulture) {
        const int houses = Count(towns) > 3 ? 2 : Min(Count(towns), 1);
        for (int house = 0; house < houses; ++house) {
            SpawnTrader(sim, {.home = sim.rnd.Pick(towns), .elite = true});
        }
    }
}

void RebaseBots(WorldSim& sim) {
    int rebased = 0;
    // With no fixed skill set, nobody is changed and the log reports 0. Ships are not trimmed to
    // the new Leadership.
    for (const CaptainPtr& captain : sim.Captains) {
        if (!Led(*captain) || BotFixedSkill < 0) continue;
        captain->skills.v.fill(BotFixedSkill);
        ++rebased;
    }
    Log::Info("bots rebased to skill {0}: {1}", BotFixedSkill, rebased);
}

}  // namespace Korvane
