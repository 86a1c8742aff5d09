// What a battle costs and pays: loot, survivors, the split of the spoils, ransoms and insurance.
#pragma once

#include "battle/resolver/battle_fleet.h"
#include "model/ship.h"

#include <map>
#include <string>
#include <string_view>

namespace Korvane::Battle {

class BattleSim;

namespace Aftermath {

// The share of the cargo's value that a player is first shown as a ransom offer.
constexpr float RansomDefault = 0.25f;
// A merchant who has paid is safe from that pirate for this many game days.
constexpr int RansomImmunityDays = 10;

// What becomes of a beaten fleet.
struct Report {
    Fate fate = Fate::None;
    float loot = 0;       // share of its goods that the winner takes
    float crewKept = 0;   // share of its crew that survives
    float hullAfter = 0;  // the hull left to its ships that were knocked out
};

float LootFraction(Fate fate, float winnerPlunder, float loserCunning);
Report Evaluate(Fate fate, const BFleet& winner, const BFleet& loser);

// The four kinds of damage on one scale.
float DamageValue(float structD, float armorD, float rigD, float crewD);
// Each winning fleet's share of the spoils, by fleet id: mostly for the damage that it dealt and
// took, a little for having stayed to the end. The shares sum to 1.
std::map<int, float> Shares(const BattleSim& sim, int winnerTeam);

float RaiseCost(float shipPrice, Insurance cover);
float DailyPremium(float shipPrice, Insurance cover);

float RansomChance(float payerDiplomacy, float payerCunning, float takerCunning, float offer);
// The better a merchant talks and haggles, the smaller the share that he offers.
float RansomOffer(float merchantDiplomacy, float merchantHaggling);
std::string PirateMessage(int gold, int days);
std::string MerchantMessage(std::string_view pirate, int gold, int days);

}  // namespace Aftermath
}  // namespace Korvane::Battle
