/*
 * Turns the result of a battle into changes to the world. ApplyEncounter writes back the allies'
 * losses, counts kills and lets ApplyPirateResult settle the two principals by ransom, repulse,
 * plunder or escape. Only then does it deal with experience, protection and the removal of beaten
 * pirates. Each ending changes the fleets first, then leaves a trace on the map and tells both
 * sides. Booty goes through DistributeLoot to Credit, which pays out less gold than the goods are
 * worth.
 */
#include "simulation/shipping/encounter_results.h"

#include "battle/resolver/ammo_statistics.h"
#include "core/log.h"
#include "model/crew.h"
#include "model/experience.h"
#include "model/gold.h"
#include "quests/pirate_hunts.h"
#include "simulation/core/experience.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/battle_experience.h"
#include "simulation/shipping/commission_progress.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/pirate_encounters.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane {

namespace {

using namespace Battle;
using BattleBridge::Result;

// Booty is sold in a hurry, for this share of its worth.
constexpr float FenceShare = 0.8f;
constexpr float RansomDiplomacyXp = 25;
constexpr float RepelledRestDays = 8;
constexpr int RepelledLoss = 400;
constexpr int RewardPerShip = 120;

// What an ending does to the security of the waters, and the mark that it leaves on the map.
struct Trace {
    float security;
    Color mark;
};
constexpr Trace RansomTrace{-3, {0.9f, 0.8f, 0.2f, 1}};
constexpr Trace RepelledTrace{2, {0.2f, 1, 0.4f, 1}};
constexpr Trace PlunderTrace{-5, {1, 0.15f, 0.1f, 1}};
constexpr Trace SinkingTrace{-8, PlunderTrace.mark};
constexpr Trace EscapeTrace{-1, {1, 0.9f, 0.2f, 1}};
constexpr float MarkSeconds = 10;

void LeaveTrace(WorldSim& sim, const Captain& victim, const Trace& trace) {
    // A fight in which the victim is a pirate leaves the security of the waters as it was and only
    // makes the mark.
    if (!victim.isPirate) sim.zones.Hit(victim.pos, trace.security);
    Marker(sim, victim.pos, trace.mark, MarkSeconds);
}

// A caravan's gains and news are its owner's.
Captain& Beneficiary(Captain& captain) {
    // A captain without a living owner answers for himself. The local pointer ends with the call,
    // so the owner must be held elsewhere for the returned reference to stay good.
    const CaptainPtr owner = captain.owner.lock();
    return owner ? *owner : captain;
}

struct News {
    std::string toVictim;  // empty when he has been told otherwise
    std::string toAttacker;
    std::string toLog;
};

void Tell(const WorldSim& sim, const Captain& attacker, Captain& victim, const News& news) {
    const Captain& concerned = Beneficiary(victim);
    if (!news.toVictim.empty()) Notify(sim, concerned, news.toVictim);
    Notify(sim, attacker, news.toAttacker);
    // A caravan counts as its owner here, so an attack on a human's caravan is left out of the
    // log.
    if (sim.devLogFolder && attacker.isBot && concerned.isBot) Log::Info(news.toLog);
}

float LootDivisor(const Captain& victim) {
    return Led(victim) ? BotLootDiv : 1;
}

int ShareOf(float share, std::int64_t value) {
    // Fractions are cut off. SeizeCargo also uses this as a plain product of price and units: 12.5
    // for each of 3 units gives 37.
    return TruncToInt(share * static_cast<float>(value));
}

void PayRansom(WorldSim& sim, Captain& taker, Captain& payer, float offer) {
    const auto asked = static_cast<float>(BattleBridge::CargoValue(payer, offer));
    // The purse is the value being clamped, so an empty one pays nothing. An asking price of 3000
    // falls to 300 for a fleet that Led accepts; a purse of 250 then yields 250, and one of 900
    // yields 300.
    const int ransom = Clamp(payer.gold, 0, TruncToInt(asked / LootDivisor(payer)));
    payer.gold -= ransom;
    // A ransom is coin and is credited whole; FenceShare applies only to booty.
    AddGold(taker.gold, ransom);
    taker.loot += ransom;
    taker.cooldown = PirateCooldownDays;
    ++sim.shipping->stats.pirateRansoms;

    MarkLooted(sim, payer);
    // The protection is keyed by the taker's id, so it holds against him and not against other
    // pirates.
    payer.immune[taker.id] = Now(sim) + Aftermath::RansomImmunityDays;
    AddXp(payer, Skill::Diplomacy, RansomDiplomacyXp, sim.clock);
    LeaveTrace(sim, payer, RansomTrace);
    Tell(sim, taker, payer,
         {Aftermath::MerchantMessage(taker.name, ransom, Aftermath::RansomImmunityDays),
          Format("{0} paid you a ransom of {1} gold.", payer.name, ransom),
          Format("[Pirates] {0} bought off {1} for {2}", payer.name, taker.name, ransom)});
}

// Any laden fleet may have bought the battle off: an ally, or an attacker who lost his nerve.
void ApplyRansom(WorldSim& sim, Captain& attacker, Captain& victim, const Result& result) {
    for (const auto& [captain, fleet] : result.members) {
        if (fleet->fate != Fate::Ransomed) continue;
        // The payer's team decides who is paid: a fleet on the attacking team pays the victim, any
        // other pays the attacker. The first ransomed member settles the matter. If no member is
        // marked as ransomed, the victim pays on the offer of the result as a whole.
        PayRansom(sim, fleet->team == AttackingTeam ? victim : attacker, *captain, fleet->offer);
        return;
    }
    PayRansom(sim, attacker, victim, result.offer);
}

void ApplyRepelled(WorldSim& sim, Captain& attacker, Captain& victim, const Result& result) {
    BattleBridge::Apply(victim, *result.vf);
    BattleBridge::Apply(attacker, *result.pf);
    attacker.cooldown = RepelledRestDays;
    // The loss stops at zero: 1000 gold becomes 600, and 300 becomes 0.
    attacker.gold = Max(attacker.gold - RepelledLoss, 0);
    if (!attacker.isNavy) {
        // The gold goes to the fleet that fought, while fame and the step towards a commission go
        // to a caravan's owner. Three ships bring 360 gold.
        const int reward = RewardPerShip * Count(attacker.ships);
        AddGold(victim.gold, reward);
        Captain& hero = Beneficiary(victim);
        // A crew of 40 counts for 1.5 * 40 + 60 = 120.
        AddFame(sim, hero, FameKind::Combat, RoundToInt(1.5 * Crew(attacker)) + 60,
                Format("pirate repelled {0}, reward {1} gold", attacker.name, reward));
        QuestPirateRepelled(sim, hero);
    }
    LeaveTrace(sim, victim, RepelledTrace);
    Tell(sim, attacker, victim,
         {"", "Defeat: " + victim.name + " repelled your attack.",
          "[Pirates] " + victim.name + " repelled " + attacker.name});
}

// Takes a share of every good, rounded up, and returns its worth at catalogue prices.
std::int64_t SeizeCargo(WorldSim& sim, Captain& victim, float share) {
    std::int64_t booty = 0;
    // The loop runs over a copy because Unload changes the victim's own cargo.
    const auto cargo = victim.cargo;
    for (const auto& [id, units] : cargo) {
        // Rounding up means that even a small share costs at least one unit of each good aboard:
        // 0.05 of 5 units takes 1, and half of 5 takes 3.
        const int taken = CeilToInt(share * static_cast<float>(units));
        // A good that the catalogue does not know is still taken, but adds nothing to the worth.
        if (const GoodDef* good = Eco::Good(id)) booty += ShareOf(good->price, taken);
        victim.Unload(id, taken);
    }
    if (victim.isBot && !victim.cargoGood.empty()) {
        // This comes first, while cargoGood and cargoQty still describe the load as it was before
        // the loss.
        ReleaseInbound(sim, victim);
        victim.cargoQty = victim.CargoUsed();
        if (victim.cargoQty == 0) victim.cargoGood.clear();
    }
    return booty;
}

std::string Deed(const Captain& victim, Fate fate) {
    if (victim.IsCaravan()) return "attacked the caravan " + victim.name;
    if (fate == Fate::Sunk) return "sank your ships";
    return fate == Fate::Surrendered ? "forced you to surrender"
                                     : "boarded and plundered your ships";
}

void ApplyPlunder(WorldSim& sim, Captain& attacker, Captain& victim, const Result& result) {
    const Aftermath::Report& report = result.report;
    MarkLooted(sim, victim);
    // The divisor is applied before the cap: a loot share of 0.6 is held to 0.5 for a human, but
    // becomes 0.06 for a fleet that Led accepts.
    const std::int64_t booty =
        SeizeCargo(sim, victim, Min(report.loot / LootDivisor(victim), MaxCargoLoss));
    const int shipsLost =
        BattleBridge::Apply(victim, *result.vf, report.crewKept, report.hullAfter, !victim.isBot);
    BattleBridge::Apply(attacker, *result.pf);
    // Booty worth 1000 gives 45 + 5 = 50 points, and the limit of 150 is reached at a worth of
    // about 3222.
    AddXp(attacker, Skill::Plunder, Min(static_cast<float>(booty) * 45 / 1000 + 5, 150), sim.clock);
    DistributeLoot(result, attacker, booty);
    ++sim.shipping->stats.pirateAttacks;
    sim.shipping->stats.pirateLoot += booty;

    LeaveTrace(sim, victim, result.victimFate == Fate::Sunk ? SinkingTrace : PlunderTrace);
    // Both this and the last argument of Apply above depend on the victim being human, so the news
    // speaks of raising ships only to him.
    const bool hasWrecks = !victim.isBot && shipsLost > 0;
    Tell(sim, attacker, victim,
         {Format("Pirate {0} {1}, cargo worth {2} gold was lost{3}.", attacker.name,
                 Deed(victim, result.victimFate), booty,
                 hasWrecks ? "; sunk ships can be raised at a shipyard" : ""),
          Format("Victory over {0}: booty worth {1} gold, your share {2}.", victim.name, booty,
                 ShareOf(ValueOr(result.shares, result.pf->id, 1), booty)),
          Format("[Pirates] {0} beat {1} ({2}): {3} gold", attacker.name, victim.name,
                 NameOf(result.victimFate), booty)});
}

void ApplyEscape(WorldSim& sim, Captain& attacker, Captain& victim, const Result& result) {
    BattleBridge::Apply(victim, *result.vf);
    BattleBridge::Apply(attacker, *result.pf);
    ++sim.shipping->stats.pirateEscapes;
    LeaveTrace(sim, victim, EscapeTrace);
    Tell(sim, attacker, victim,
         {Format("Pirate {0} chased {1}, but the prey broke away from the chase.", attacker.name,
                 victim.isBot ? victim.name : "you"),
          victim.name + " slipped away from you.",
          "[Pirates] " + victim.name + " escaped from " + attacker.name});
}

void ApplyPirateResult(WorldSim& sim, Captain& attacker, Captain& victim, const Result& result) {
    if (Led(victim)) ++victim.routeAttacks;
    // The order matters: a ransom is settled as such whatever the victory flags say, and a battle
    // that neither side won is left over as an escape.
    if (result.outcome == Outcome::Ransom) {
        ApplyRansom(sim, attacker, victim, result);
    } else if (result.victimWon) {
        ApplyRepelled(sim, attacker, victim, result);
    } else if (result.pirateWon) {
        ApplyPlunder(sim, attacker, victim, result);
    } else {
        ApplyEscape(sim, attacker, victim, result);
    }
}

void BotAmmoCheck(Captain& captain) {
    const bool warship = IsFreeBot(captain) && (captain.isPirate || captain.isNavy);
    // Exactly half of the shot is still enough. Below that the whole fleet is refilled at once and
    // pays with a rest of at least 2 days.
    if (!warship || BattleBridge::AmmoLeft(captain) >= AmmoLowFrac) return;
    for (const ShipPtr& ship : captain.ships) {
        ship->Arm().FillAmmo(BattleBridge::ProfFor(captain, *ship));
    }
    // Max keeps a longer rest that the ending has already set, such as the 8 days after a repulse.
    captain.cooldown = Max(captain.cooldown, AmmoRefillCooldown);
    BattleBridge::RecordBotRefill();
}

void Credit(Captain& captain, std::int64_t booty) {
    captain.loot += booty;
    // Booty worth 1000 adds 1000 to the loot on record but only 800 to the purse.
    AddGold(captain.gold, ShareOf(FenceShare, booty));
}

}  // namespace

void ApplyEncounter(WorldSim& sim, Captain& attacker, Captain& victim, const Result& result) {
    for (const auto& [captain, fleet] : result.members) {
        // The two principals are left out because repulse, plunder and escape write their damage
        // back themselves; doing it here as well would count it twice.
        const bool ally = captain.get() != &attacker && captain.get() != &victim;
        if (ally) WriteBackLosses(*captain, *fleet, result);
    }
    Quests::CountKills(sim, result);
    ApplyPirateResult(sim, attacker, victim, result);
    BattleXp(sim, result);
    for (const auto& [captain, fleet] : result.members) {
        BotAmmoCheck(*captain);
        // Fleets that were sunk or forced to surrender get no such respite. CanBeCaught is one
        // place that respects it.
        if (fleet->fate == Fate::None || fleet->fate == Fate::Ransomed) {
            captain->invulUntil = Now(sim) + InvulDays;
        }
        // A beaten pirate is removed only now, after his booty, the kills and the experience have
        // been worked out.
        if (captain->isPirate && result.Beaten(*fleet)) DestroyPirate(sim, *captain);
    }
    if (!attacker.isBot && result.pirateWon) {
        // A remaining crew of 100 counts for 0.5 * 100 + 40 = 90.
        AddFame(sim, attacker, FameKind::Combat, RoundToInt(0.5 * Crew(victim)) + 40,
                "victory over " + victim.name);
    }
}

BattleDone ApplyWhenDone(WorldSim& sim, const Encounter& encounter) {
    return [&sim, encounter](const Result& result) {
        ApplyEncounter(sim, *encounter.attacker, *encounter.defender, result);
    };
}

void WriteBackLosses(Captain& captain, const BFleet& fleet, const Result& result) {
    if (!result.Beaten(fleet)) {
        BattleBridge::Apply(captain, fleet);
        return;
    }
    // An ally may have met a different fate from the main victim, so his further losses are worked
    // out from his own fleet and not taken from the report in the result.
    const Aftermath::Report report = Aftermath::Evaluate(fleet.fate, result.Victor(), fleet);
    BattleBridge::Apply(captain, fleet, report.crewKept, report.hullAfter, !captain.isBot);
}

void DistributeLoot(const Result& result, Captain& leader, std::int64_t value) {
    if (result.members.empty() || result.shares.empty()) {
        Credit(leader, value);
        return;
    }
    for (const auto& [captain, fleet] : result.members) {
        // Each share is cut to whole gold by itself: three shares of a third in 100 credit 33
        // each, and the odd 1 goes to nobody.
        Credit(*captain, ShareOf(ValueOr(result.shares, fleet->id), value));
    }
}

}  // namespace Korvane
