/*
 * Turns the hits of a landed volley into losses of structure, crew, rigging, masts and rudder, and
 * into fire or an explosion. LandFlight picks the volleys that are due and hands each to Apply,
 * which runs one Blow over it: part by part, then the vitals, then the men inside, and last the
 * settling of the totals. The parts come first because they gather the piercings that later weight
 * the crew's losses. Points may fall below zero until Settle clamps them. Chance is drawn from
 * run.seedCtr, so a change in the order of draws changes the battle.
 */
#include "battle/engine/damage/damage.h"

#include "battle/engine/damage/hit_parts.h"
#include "battle/engine/damage/side_armour.h"
#include "battle/engine/formulas.h"
#include "battle/engine/maneuver/maneuver.h"
#include "battle/engine/maneuver/repel.h"
#include "battle/engine/ship_condition.h"
#include "core/text.h"

namespace Korvane::Battle {
namespace {

constexpr double StructGraze = 0.05;  // For each pound of a ball that does not pierce.
constexpr double SuperStructMul = 0.5;
constexpr double SuperStructV2Mul = 0.12;
constexpr double GunportStructV2Mul = 0.35;
constexpr float SuperMinHullShare = 0.25f;  // Hits on her upperworks take a hull no lower.

constexpr double CrewHitBase = 0.5;
constexpr double CrewPerLb = 0.03;
constexpr double DeckCrewBase = 0.15;
constexpr double DeckCrewPerLb = 0.01;
constexpr double SuperCrewV2Mul = 1.65;
constexpr double CrewLossMul = 1;  // Of the men that the balls find in their zones.
constexpr double GunportCrewV2Mul = 2;

constexpr double RudderHitDmg = 0.2;
constexpr double SteerHitDmg = 0.25;

constexpr double RigPerArea = 0.786;
constexpr double ChainAreaMul = 7;
constexpr double MastTrunkK = 3;
constexpr double MastYardK = 1;
constexpr double MastRopeK = 0.6;
constexpr double MastSailK = 0.3;
constexpr double MastBrkP1 = 0.08;
constexpr double MastBrkP2 = 0.25;
constexpr double MastBrkP3 = 0.5;

constexpr double MagIgniteP = 3;
constexpr double FireHit = 0.6;
constexpr double FireCalRefLb = 12;
constexpr double FireCalPow = 0.65;
constexpr double FireCalMin = 0.3;
constexpr double FireCalMax = 2;
constexpr double FireStackK = 1.35;
constexpr int FireStackMaxN = 6;
constexpr double FireDoseCap = 3;

constexpr float OverkillExplodeFrac = 0.45f;
constexpr double OverkillLandS = 8;

void Lose(float& points, double loss) {
    points -= static_cast<float>(loss);
}

// Of a ball through a mast: it stands while its rigging holds it.
double SnapChance(float rigRatio) {
    // With 0.65 or more of her rigging left a ball never snaps a mast by chance, and only worn-out
    // strength brings it down. At 0.5 each ball has a chance of 0.08.
    if (rigRatio < 0.15) return MastBrkP3;
    if (rigRatio < 0.4) return MastBrkP2;
    return rigRatio < 0.65 ? MastBrkP1 : 0;
}

// What damage to a part aloft counts for against its mast.
double TophamperWeight(std::string_view part) {
    // The yard is tested first, so a name that holds both words weighs 1 and not 0.3. Shrouds,
    // stays and the rest fall through to 0.6.
    if (Contains(part, "yard")) return MastYardK;
    return Contains(part, "sail") ? MastSailK : MastRopeK;
}

class Blow {
public:
    Blow(BattleRun& battle, const Pending& landed) : run(battle), volley(landed) {}

    void Land() {
        // Volleys that land at the same time share one base, the structure before the first of
        // them. If the first takes her below zero, the second can still blow her up, because
        // Settle looks at this base and not at what the first one left.
        if (tuning.OverkillOn && target.ovT != run.time) {
            target.ovT = run.time;
            target.ovBase = target.structure;
        }
        for (const auto& [part, tally] : report.byPart)
            HitPart(part, tally);
        if (!volley.chain && model.CriticalOn) HitVitals();
        if (!volley.chain && model.CrewZonesOn) SweepDecks();
        Settle();
    }

private:
    // When neither switch is on, a hit on the upperworks does no structural damage. HitPart then
    // treats it as a hit on the open deck, which can only kill men.
    bool IsStructural(PartClass kind) const {
        return kind == PartClass::Hull || kind == PartClass::Gunport ||
               (kind == PartClass::Superstructure && (model.CriticalOn || tuning.SuperDmgV2));
    }

    // Runs before HitPart turns chain away, so chain that strikes the hull is counted though it
    // does no harm there.
    void Tally(PartClass kind, const PartTally& tally) {
        if (IsStructural(kind)) {
            shooter.hitHull += tally.hits;
            shooter.hitPierced += tally.pierced;
            target.pierTaken += tally.pierced;
        } else {
            (kind == PartClass::Rig ? shooter.hitRig : shooter.hitOther) += tally.hits;
        }
        target.hitsTaken += tally.hits;
        if (shooter.fireMode == FireMode::AtWill) target.hitsTakenFull += tally.hits;
    }

    void HitPart(std::string_view part, const PartTally& tally) {
        const PartClass kind = ClassOfPart(part, tuning.SuperDmgV2);
        Tally(kind, tally);
        if (kind == PartClass::Rig) return HitRig(part, tally);
        if (volley.chain) return;
        if (IsStructural(kind)) {
            HitStructure(part, kind, tally);
            KillBehind(kind, tally.pierced);
        } else if (kind == PartClass::Rudder) {
            if (model.CriticalOn) HarmRudder(RudderHitDmg * tally.pierced);
        } else if (!model.CrewZonesOn) {
            Kill((DeckCrewBase + DeckCrewPerLb * lb) * tally.hits);
        }
    }

    // Deep piercings through worn planking do the most harm.
    double DepthFactor(const PartTally& tally) const {
        // Depth and wear are sums over the piercings, so both are divided by their number: 60 cm
        // over 3 balls is 20 cm each. The early return also keeps that division from zero.
        if (!model.StructDepthOn || tally.pierced < 1) return 1;
        const double depth =
            tally.depthCm > 0 ? Clamp(tally.depthCm / tally.pierced / DamageModel::StructDepthRefCm,
                                      DamageModel::StructDepthMin, DamageModel::StructDepthMax)
                              : 1;
        return depth * (1 + DamageModel::StructWearK * tally.wear / tally.pierced);
    }

    double StructureWeight(PartClass kind) const {
        if (kind == PartClass::Superstructure)
            return tuning.SuperDmgV2 ? SuperStructV2Mul : SuperStructMul;
        return kind == PartClass::Gunport && tuning.SuperDmgV2 ? GunportStructV2Mul : 1;
    }

    void HitStructure(std::string_view part, PartClass kind, const PartTally& tally) {
        // Of 5 hits by 24 lb balls with 3 piercing, the other 2 graze for 0.05 * 2 * 24 = 2.4
        // points.
        const double perPiercing = DepthFactor(tally) * BattleTime::StructPerLb * lb;
        const double grazes = StructGraze * (tally.hits - tally.pierced) * lb;
        double damage = StructureWeight(kind) * (perPiercing * tally.pierced + grazes);
        // With 1000 points at most and 300 left, a hit here takes no more than 50. At 250 or fewer
        // it takes nothing.
        if (kind == PartClass::Superstructure && tuning.SuperDmgV2)
            damage = Min(damage, Max(target.structure - SuperMinHullShare * target.structMax, 0));
        // Credited before the side armour takes its share, so the shooter's figure includes what
        // the planking soaks up.
        shooter.dealt += damage;

        const auto sector = tuning.SectOn ? SectIndex(part, tuning.SuperDmgV2) : std::nullopt;
        // Parts that have a sector also have a structure weight of 1, so the unweighted damage of
        // a piercing is right for Absorb. A new part with both a sector and another weight would
        // break this.
        if (sector)
            damage -= Absorb(target, *sector, {report, part, tally.pierced, perPiercing, lb});
        Lose(target.structure, damage);
    }

    // Where the skill curve gives 1, the factor is 0.7 and 10 men become 7. The clamp keeps it
    // between half and one and a half.
    void Kill(double men) {
        Lose(target.crew, men * Clamp(1 - 0.3 * SkillCurve(target.Med()), 0.5, 1.5));
    }

    double CrewWeight(PartClass kind) const {
        if (!tuning.SuperDmgV2 || kind == PartClass::Hull) return 1;
        return kind == PartClass::Gunport ? GunportCrewV2Mul : SuperCrewV2Mul;
    }

    // Without crew zones the men fall here: a 24 lb ball through the hull costs 0.5 + 0.03 * 24 =
    // 1.22. With zones only the sums are kept, and SweepDecks draws their mean weight from them.
    void KillBehind(PartClass kind, int pierced) {
        const double weighted = CrewWeight(kind) * pierced;
        piercings += pierced;
        weightedPiercings += weighted;
        if (!model.CrewZonesOn) Kill((CrewHitBase + CrewPerLb * lb) * weighted);
    }

    void HarmRudder(double harm) { target.rudderDmg = Min(target.rudderDmg + harm, 1); }

    // Holes grow with the ball's cross-section, the two-thirds power of its weight: an 8 lb ball
    // makes 0.786 * 4 = 3.144, and chain tears seven times that. A trunk takes the plain figure
    // even from chain, and only piercings of a trunk can snap a mast by chance.
    void HitRig(std::string_view part, const PartTally& tally) {
        const double holes = RigPerArea * tally.hits * std::pow(lb, 2.0 / 3);
        const double torn = holes * (volley.chain ? ChainAreaMul : 1);
        Lose(target.rigging, torn);
        shooter.dealt += torn / 2;
        if (!tuning.MastFall) return;
        if (IsMastTrunk(part)) {
            MastHit(MastIndexOfPart(part), MastTrunkK * holes, tally.pierced);
        } else {
            MastHit(MastIndexOfPart(part), TophamperWeight(part) * torn, 0);
        }
    }

    // Draws once for each ball until one snaps the mast, and not at all when the chance is zero.
    // Three balls at 0.25 bring it down with a chance of 1 - 0.75^3, about 0.58.
    bool Snaps(int ballsThrough) {
        const double chance = SnapChance(target.RigRatio());
        for (int ball = 0; chance > 0 && ball < ballsThrough; ++ball) {
            if (run.seedCtr.Uniform() < chance) return true;
        }
        return false;
    }

    void MastHit(int index, double damage, int ballsThrough) {
        // Must come before the index is used, since NoMast is no place in the array.
        if (index == NoMast || target.MastIsDown(index)) return;
        Mast& mast = target.masts[index];
        // A mast without strength would otherwise count as broken at the first touch, as any
        // damage reaches a limit of zero.
        if (mast.mastMax <= 0) return;
        mast.mastDmg += damage;
        if (mast.mastDmg >= mast.mastMax || Snaps(ballsThrough)) MastBreak(target, index);
    }

    void HitVitals() {
        HarmRudder(SteerHitDmg * report.critSteering);
        if (report.critMagazine <= 0 || target.exploded) return;
        // A 12 lb ball gives 1 and a 24 lb ball about 1.57. The upper limit is reached near 35 lb.
        const double calibre =
            Clamp(std::pow(Max(lb, 1) / FireCalRefLb, FireCalPow), FireCalMin, FireCalMax);
        const double carelessness = Clamp(1 - 0.5 * SkillCurve(target.Cun()), 0.3, 1.7);
        const double heat = (tuning.FireCalOn ? calibre : 1) * carelessness;
        // The chance nears 1 but never passes it, however many hits there are: a heat of 1 and one
        // magazine hit give 1 - exp(-3), about 0.95.
        if (run.seedCtr.Uniform() < 1 - std::exp(-heat * MagIgniteP * report.critMagazine))
            Ignite(heat * FireHit);
    }

    // A fresh fire restarts the clock and the count of hits. Each later hit on a burning ship adds
    // more than the last, 1.35 times the level, then 1.82, up to the sixth power, about 6.05.
    void Ignite(double level) {
        if (target.fireLevel <= 0) {
            target.fireT = 0;
            target.fireHits = 0;
            ++target.fireStarts;
            ++shooter.magBooms;
        } else if (tuning.FireStackOn) {
            level *= std::pow(FireStackK, Min(++target.fireHits, FireStackMaxN));
        }
        if (tuning.FireStackOn) level *= Clamp(report.critMagazine, 1, FireDoseCap);
        target.fireLevel += level;
    }

    // Wreckage inside goes straight to the structure, past the side armour and the floor for the
    // upperworks.
    void SweepDecks() {
        const double wreckage = DamageModel::StructInternalK * lb * report.internalM;
        Lose(target.structure, wreckage);
        shooter.dealt += wreckage;
        if (report.crewKills <= 0) return;

        // The mean weight of the piercings stands for all the men hit: with superDmgV2, 3 through
        // the hull and 1 through a gunport give (3 + 2) / 4 = 1.25.
        const double weight = piercings > 0 ? weightedPiercings / piercings : 1;
        const double killed = weight * report.crewKills * CrewLossMul;
        Kill(killed);
        shooter.crewDealt += killed;
        if (report.zoneKills.empty()) return;
        std::vector<double>& totals = shooter.zoneKillsTot;
        // The first report, or one with another number of zones, starts the totals from zero, so
        // the loop below stays within both lists.
        if (totals.size() != report.zoneKills.size()) totals.assign(report.zoneKills.size(), 0);
        for (int zone = 0; zone < Count(totals); ++zone)
            totals[zone] += weight * report.zoneKills[zone];
    }

    void Settle() {
        target.rigging = Max(target.rigging, 0);
        target.crew = Max(target.crew, 0);
        if (!tuning.OverkillOn) {
            target.structure = Max(target.structure, 0);
            return;
        }
        // Structure stays below zero under overkill because its depth is the measure here: a ship
        // of 1000 points explodes at -450.
        const bool smashed = -target.structure >= OverkillExplodeFrac * target.structMax;
        if (smashed && !volley.chain && !target.exploded && target.ovBase > 0) {
            target.exploded = true;
            ++shooter.magBooms;
            ++tuning.OverkillBooms;
        }
        // Set once, at the first blow that leaves her dead. LandsOnWreck counts its seconds from
        // here, so later hits must not move it.
        if (!target.Alive() && !target.deathT) target.deathT = run.time;
    }

    // Members are initialised in the order in which they stand. The references below read run,
    // volley, tuning and shooter, so these must stay ahead of their users.
    BattleRun& run;
    const Pending& volley;
    BattleTime& tuning = run.tuning;
    const DamageModel& model = tuning.ballistics.damage;
    BMShip& shooter = *volley.shooter;
    BMShip& target = *volley.target;
    const HitReport& report = volley.rep;
    const double lb = shooter.gun->shotLb;
    int piercings = 0;
    double weightedPiercings = 0;
};

// Measured from the volley's own time of impact: if she died at 100, one that hits at 108 still
// lands and one at 109 does not.
bool LandsOnWreck(const BattleTime& tuning, const Pending& volley) {
    const BMShip& wreck = *volley.target;
    return tuning.OverkillOn && !wreck.gone && !wreck.exploded && wreck.deathT &&
           volley.tHit - *wreck.deathT <= OverkillLandS;
}

}  // namespace

void Apply(BattleRun& run, const Pending& volley) {
    Blow(run, volley).Land();
    if (run.v2 && run.v2->board)
        OnHit(*run.v2, *volley.shooter, *volley.target, volley.rep.hits, volley.chain);
}

void LandFlight(BattleRun& run, double time) {
    // The small margin lets a volley due exactly at `time` land in spite of rounding.
    const auto due = [time](const Pending& volley) { return volley.tHit <= time + 1e-9; };
    for (const Pending& volley : run.flight) {
        // Asked afresh for each volley, as an earlier one in this loop may have killed the target.
        if (!due(volley) || (!volley.target->Alive() && !LandsOnWreck(run.tuning, volley)))
            continue;
        Apply(run, volley);
        if (volley.mor > 0) MorAdd(*volley.target, -volley.mor);
    }
    // Erased only after the loop, since each Blow refers to a volley inside run.flight. Volleys
    // skipped over a dead target go too.
    std::erase_if(run.flight, due);
}

void FlushFlight(BattleRun& run) {
    LandFlight(run, Infinity);
}

}  // namespace Korvane::Battle
