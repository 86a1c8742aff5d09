/*
 * Decides which shot a captain wants and sorts his loaded guns by what they hold. UseChain gives
 * the wish from orders, range, closing speed and rigging; LoadShot takes it and lets crews with
 * the wrong shot change after a delay. The battery remembers since when it has held wrong shot,
 * and the ship counts the draws that decide which guns change.
 */
#include "battle/engine/fire/shot_choice.h"

#include "battle/engine/formulas.h"
#include "battle/engine/strength.h"

namespace Korvane::Battle {
namespace {

// Shares of the guns' range: chain reaches no further than the first, and within the second round
// shot is too good to give up.
constexpr double AimedRoundFrac = 0.6;
constexpr double ChainCloseMps = 1;
constexpr double ChainNoviceP = 0.05;
constexpr double ChainWeakRatio = 0.9;
constexpr double ChainStrongK = 0.35;
constexpr double ChainDecisionS = 20;

constexpr double AmmoLagMinS = 3;
constexpr double AmmoLagMaxS = 20;
constexpr double AmmoShareMin = 0.5;

void ChangeShot(BMShip& ship, const Guns& wrong, bool wantChain, double dueForS) {
    const double drill = SkillNorm(ship.Gun());
    // The wait runs from 20 s for an undrilled crew to 3 s for the best, with 11.5 s halfway.
    if (dueForS < std::lerp(AmmoLagMaxS, AmmoLagMinS, drill)) return;
    for (GunMount* gun : wrong) {
        // The count goes up with each draw, so a gun that fails to change gets a new draw next
        // time. The result stays below 1, so a fully drilled crew always changes.
        const double draw = (Stir(ship.id, ship.IndexOf(*gun), ++ship.swCount) & 0xFFFF) / 65536.0;
        if (draw < std::lerp(AmmoShareMin, 1.0, drill)) gun->chain = wantChain;
    }
}

// The answer where the rule gives one; none where it leaves the choice to the captain.
std::optional<bool> ChainByRule(const BMShip& ship, const BMShip& target, double closeRate) {
    const double distance = Distance(ship.st, target.st);
    // The range limit comes before ChainInRange, so even that order gives round shot beyond it.
    if (ship.ammoPolicy == AmmoPolicy::RoundOnly ||
        distance > ship.gunRangeM * BattleTime::ChainRangeMul)
        return false;
    if (ship.ammoPolicy == AmmoPolicy::ChainInRange) return true;
    const bool called = distance > ship.gunRangeM * AimedRoundFrac && closeRate < ChainCloseMps &&
                        target.RigRatio() > BattleTime::ChainMinRig;
    if (!called) return false;
    return std::nullopt;
}

}  // namespace

bool UseChain(const BMShip& ship, const BMShip& target, double closeRate, double time) {
    if (ship.tuning->ChainSkillOn) return UseChainV4(ship, target, closeRate, time);
    // What the rule leaves open counts as chain here; only UseChainV4 puts it to the captain's
    // skill.
    return ChainByRule(ship, target, closeRate).value_or(true);
}

bool UseChainV4(const BMShip& ship, const BMShip& target, double closeRate, double time) {
    if (const auto byRule = ChainByRule(ship, target, closeRate)) return *byRule;
    const double wit = SkillNorm(0.5 * ship.Cun() + 0.3 * ship.Gun() + 0.2 * ship.Look());
    double chance = std::lerp(ChainNoviceP, 1.0, wit);
    // The rule has already ruled out closing at 1 m/s or more, so this is for an enemy who holds
    // her distance or closes slowly. At a wit of 0.5 the chance falls from 0.525 to about 0.18.
    if (ship.tuning->StrengthOn && closeRate >= 0 &&
        EstStrengthRatio(ship, target, time) >= ChainWeakRatio)
        chance *= ChainStrongK;
    return WindowHash(ship.id, target.id, time, ChainDecisionS) < chance;
}

LoadedGuns LoadShot(BMShip& ship, Battery& battery, const Guns& ready, bool wantChain,
                    double time) {
    LoadedGuns loaded;
    for (GunMount* gun : ready) {
        // A gun with no shot chosen yet takes the wanted one at once, which also makes the
        // optional safe to read below. Without AmmoLag each gun does, and none is ever wrong.
        if (!gun->chain || !ship.tuning->AmmoLag) gun->chain = wantChain;
        (*gun->chain ? loaded.chain : loaded.round).push_back(gun);
    }
    const Guns& wrong = wantChain ? loaded.round : loaded.chain;
    if (wrong.empty()) {
        battery.swSince.reset();
    } else {
        // Keeps the first moment, so the delay runs on across calls until no ready gun holds the
        // wrong shot.
        battery.swSince = battery.swSince.value_or(time);
        // The lists are already made, so a changed gun still goes out with its old shot in this
        // volley.
        ChangeShot(ship, wrong, wantChain, time - *battery.swSince);
    }
    return loaded;
}

}  // namespace Korvane::Battle
