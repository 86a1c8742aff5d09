/*
 * Turns a decided battle into figures: what the winner takes, what the loser keeps, and how the
 * winning fleets divide the spoils. Evaluate combines LootFraction with the survival figures for
 * the loser's fate, while Shares reads the damage that the sim has summed on each fleet. The
 * remaining functions price insurance and ransoms from bare numbers. Nothing here changes a fleet
 * or keeps state between calls.
 */
#include "battle/resolver/aftermath.h"

#include "battle/resolver/battle_sim.h"
#include "core/format.h"

#include <algorithm>

namespace Korvane::Battle::Aftermath {

namespace {

constexpr float LootSunk = 0.3f;
constexpr float LootSurrendered = 0.65f;
constexpr float LootBoarded = 1;
// The weight of a difference in skill between winner and loser.
constexpr float SkillSwing = 0.3f;

constexpr float ShareDealt = 0.6f;
constexpr float ShareTaken = 0.4f;
constexpr float ShareWinBonus = 0.1f;

// Shares of the ship's price, by Insurance.
constexpr std::array RaiseShare = {0.25f, 0.15f, 0.08f, 0.03f};
constexpr std::array DailyPremiumShare = {0.0f, 0.0004f, 0.0009f, 0.0016f};

struct Survival {
    float crew;
    float hull;
};

Survival SurvivalOf(Fate fate) {
    switch (fate) {
        case Fate::Sunk: return {0.35f, 0.4f};
        case Fate::Surrendered: return {0.85f, 0.9f};
        case Fate::Boarded: return {0.65f, 0.8f};
        default: return {1, 1};
    }
}

bool Stayed(const BFleet& fleet) {
    return !fleet.left && !fleet.fled;
}

struct TeamTotals {
    float fleets = 0;
    float stayed = 0;
    float dealt = 0;
    float taken = 0;
};

// Dividing by the weights in use rescales the part when one total is missing: with nothing dealt
// and 30 of 60 taken, it is 0.4 * 0.5 / 0.4 = 0.5. With neither total, the fleets count equally.
float PartInFighting(const BFleet& fleet, const TeamTotals& team) {
    float part = 0;
    float weight = 0;
    if (team.dealt > 0) {
        part += ShareDealt * fleet.dealt / team.dealt;
        weight += ShareDealt;
    }
    if (team.taken > 0) {
        part += ShareTaken * fleet.taken / team.taken;
        weight += ShareTaken;
    }
    return weight > 0 ? part / weight : 1 / team.fleets;
}

}  // namespace

float LootFraction(Fate fate, float winnerPlunder, float loserCunning) {
    if (fate != Fate::Sunk && fate != Fate::Surrendered) {
        return fate == Fate::Boarded ? LootBoarded : 0;
    }
    const float base = fate == Fate::Sunk ? LootSunk : LootSurrendered;
    // A winner with plunder 0.8 against cunning 0.3 takes (0.5 * 0.3 + 1) * 0.3 = 0.345 from a
    // sunk fleet. The cap of 0.95 leaves a boarded fleet the only one that can lose everything.
    return std::clamp(((winnerPlunder - loserCunning) * SkillSwing + 1) * base, 0.0f, 0.95f);
}

Report Evaluate(Fate fate, const BFleet& winner, const BFleet& loser) {
    Report report{fate, LootFraction(fate, winner.plunder, loser.cunning), 1, 1};
    // A ransomed loser keeps the full crew and hull set above, whatever the skills.
    if (fate != Fate::Ransomed) {
        const Survival survival = SurvivalOf(fate);
        report.crewKept = std::clamp(
            survival.crew + (loser.diplomacy - winner.plunder) * SkillSwing, 0.05f, 1.0f);
        // Sunk, with repair 0.5 and plunder 0.5: 0.1 + 0.4 * 0.9 = 0.46.
        report.hullAfter = std::clamp(
            loser.repair * 0.2f + survival.hull * (1 - winner.plunder * 0.2f), 0.1f, 1.0f);
    }
    return report;
}

float DamageValue(float structD, float armorD, float rigD, float crewD) {
    return armorD * 0.3f + structD + rigD * 0.25f + crewD * 0.5f;
}

std::map<int, float> Shares(const BattleSim& sim, int winnerTeam) {
    auto winners = sim.fleets | std::views::filter([winnerTeam](const auto& fleet) {
                       return fleet->team == winnerTeam;
                   });
    TeamTotals team;
    // The totals need a pass of their own, since each share below divides by them.
    for (const auto& fleet : winners) {
        team.fleets += 1;
        team.stayed += Stayed(*fleet) ? 1.0f : 0.0f;
        team.dealt += fleet->dealt;
        team.taken += fleet->taken;
    }
    std::map<int, float> shares;
    float sum = 0;
    for (const auto& fleet : winners) {
        // The division runs only for a fleet that stayed, so the count is at least 1 here.
        const float bonus = Stayed(*fleet) ? 1 / team.stayed : 0;
        const float share =
            PartInFighting(*fleet, team) * (1 - ShareWinBonus) + bonus * ShareWinBonus;
        shares[fleet->id] = share;
        sum += share;
    }
    for (auto& [id, share] : shares) {
        // If nobody stayed, no bonus was paid and the shares add up to about 0.9; this brings them
        // back to 1.
        share = sum > 0 ? share / sum : 1 / team.fleets;
    }
    return shares;
}

float RaiseCost(float shipPrice, Insurance cover) {
    return RaiseShare.at(static_cast<std::size_t>(cover)) * shipPrice;
}

float DailyPremium(float shipPrice, Insurance cover) {
    return DailyPremiumShare.at(static_cast<std::size_t>(cover)) * shipPrice;
}

float RansomChance(float payerDiplomacy, float payerCunning, float takerCunning, float offer) {
    const float persuasion = ((payerDiplomacy + payerCunning) * 0.5f - takerCunning) * 0.5f + 0.7f;
    // An offer of 0.25 gives a factor of 1, and beyond 0.4375 a higher offer gains nothing. With
    // all skills at 0.5, the default offer succeeds with a chance of 0.7.
    const float temptation = std::clamp(offer * 0.4f * 4 + 0.6f, 0.6f, 1.3f);
    return std::clamp(persuasion * temptation, 0.1f, 0.95f);
}

float RansomOffer(float merchantDiplomacy, float merchantHaggling) {
    // Two skills of 0.5 take 0.04 off the default, for an offer of 0.21.
    return std::clamp(RansomDefault - (merchantDiplomacy + merchantHaggling) * 0.08f * 0.5f, 0.1f,
                      0.5f);
}

std::string PirateMessage(int gold, int days) {
    return Format(
        "You didn't quite understand what happened, but the merchant paid you {0} gold, and you "
        "cannot attack him for {1} days.",
        gold, days);
}

std::string MerchantMessage(std::string_view pirate, int gold, int days) {
    return Format("You bought off {0} for {1} gold. You are safe from him for {2} days.", pirate,
                  gold, days);
}

}  // namespace Korvane::Battle::Aftermath
