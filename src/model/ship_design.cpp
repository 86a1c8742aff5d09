/*
 * Turns a player's choices of wood, rig, size, guns and crew into a ship's figures and its
 * loadout. Choices are first brought into range; they give the ports, gun tiers and weight limit
 * of each deck, and these bound the guns. The ratings then build on the guns' weight, crew and
 * price, so the limits come first, the guns second and the rest after. `ClampToLimits` changes the
 * design itself, while `Calc` and `ToLoadout` leave it as it is.
 */
#include "model/ship_design.h"

#include "core/maths.h"
#include "model/command.h"
#include "model/ship_classes.h"
#include "model/ship_grade.h"

#include <cmath>

namespace Korvane {

// The sentence in a row quotes some of its factors, so a changed factor needs its sentence changed
// too.
const std::array<ShipDesign::Wood, 4> ShipDesign::Woods{{
    {"Pine", 2, 0.85f, 1.05f, 1.06f, 0.82f, 0.9f,
     "Light & cheap: +5% speed, -15% hull/armor, -18% cost"},
    {"Oak", 2, 1, 1, 1, 1, 1, "Standard naval oak: balanced strength & cost"},
    {"Seasoned Oak", 3, 1.12f, 0.98f, 0.96f, 1.22f, 1.12f,
     "L3: +12% hull/armor, +5% weight (-2% speed), +22% cost"},
    {"Teak", 4, 1.22f, 0.99f, 1, 1.55f, 1.25f, "L4: +22% hull/armor, rot-resistant, +55% cost"},
}};

const std::array<ShipDesign::Rig, 4> ShipDesign::Rigs{{
    {"Standard", 2, 1, 1, 1, 0, 1, 0, "Balanced sail plan, no extra ballast"},
    {"Speed Rig", 2, 1.1f, 0.9f, 0.88f, 0.3f, 1.15f, 0,
     "+10% speed, -10% rig HP, ballast: -12% cargo, +0.3m draught"},
    {"Reinforced Masts", 3, 0.98f, 1.25f, 0.94f, 0.1f, 1.18f, 0,
     "L3: +25% rig HP, -2% speed, -6% cargo, +0.1m draught"},
    {"Grand Rig", 4, 1.16f, 1.1f, 0.8f, 0.5f, 1.38f, 0.12f,
     "L4: +16% speed, +10% rig HP, heavy ballast: -20% cargo, +0.5m draught"},
}};

namespace {

// Positions in `Woods`; this enum and the two below must keep the order of the tables they index.
enum WoodIndex { Pine, Oak, SeasonedOak, Teak };
enum RigIndex { StandardRig, SpeedRig, ReinforcedMasts, GrandRig };
enum PresetIndex { Merchant, FastRaider, Balanced, HeavyWarship };

constexpr int GoodYard = 3;
constexpr int BestYard = 4;
constexpr std::string_view FallbackClass = "caravel";

const ShipSpec& HullOf(std::string_view cls) {
    const ShipSpec* hull = Tables::Ship(cls);
    // The fallback is used unchecked, so both catalogues must hold that class.
    return hull ? *hull : *Tables::Ship(FallbackClass);
}

const ShipClass& ClassOf(std::string_view cls) {
    const ShipClass* shipClass = Eco::Ship(cls);
    return shipClass ? *shipClass : *Eco::Ship(FallbackClass);
}

float ToDecimals(float value, int decimals) {
    const double unit = std::pow(10.0, decimals);
    return static_cast<float>(Round(value * unit) / unit);
}

// A design may come from the wire, and NaN would pass through a plain clamp.
float Within(float value, float least, float most) {
    // The middle is a usable choice: 1 for a scale of 0.85 to 1.15, and 0.5 for a share.
    return std::isnan(value) ? (least + most) / 2 : Clamp(value, least, most);
}

// A design's choices, brought within what a yard of the given level can build.
struct Choices {
    // The yard's level bounds the scale alone. Wood and rig are just kept inside their tables;
    // `ClampToLimits` tests whether the yard can supply them. Without a level the widest range
    // applies.
    explicit Choices(const ShipDesign& design, int yardLv = BestYard)
        : wood(ShipDesign::Woods[Clamp(design.wood, Pine, Teak)]),
          rig(ShipDesign::Rigs[Clamp(design.rigType, StandardRig, GrandRig)]),
          scale(Within(design.hullScale, ShipDesign::MinScaleForYard(yardLv),
                       ShipDesign::MaxScaleForYard(yardLv))),
          guns(Within(design.gunDeckShare, 0, 1)),
          crew(Within(design.crewShare, 0, 1)) {}

    // Figures grow with size at different rates: at scale 1.1 a power of 2.5 gives about 1.27.
    float Scaled(float power) const { return std::pow(scale, power); }

    const ShipDesign::Wood& wood;
    const ShipDesign::Rig& rig;
    float scale;
    float guns;  // shares of the hull
    float crew;
};

ByDeck<int> PortsByDeck(const ShipSpec& hull, const Choices& chosen) {
    constexpr int FewestForTwoDecks = 4;
    // A place without ports stays without them, and one that has ports keeps at least one.
    const auto scaled = [](int ports, float wanted) {
        return ports > 0 ? Max(1, RoundToInt(wanted)) : 0;
    };
    const auto chasers = [&](int ports) {
        return scaled(ports, (chosen.guns * 0.45f + 0.75f) * ports * std::sqrt(chosen.scale));
    };
    // Ports of one side, shared between two decks unless the hull is oared or has too few. With 10
    // in the hull, scale 1 and a gun share of 0.5, 9.75 rounds to 10: 6 below and 4 above, so the
    // decks get 12 and 8 for both sides.
    const int side = scaled(hull.side, chosen.scale * (chosen.guns * 0.75f + 0.6f) * hull.side);
    const int lower = hull.oared || hull.side < FewestForTwoDecks ? side : CeilToInt(side * 0.56f);
    return {2 * lower, 2 * (side - lower), chasers(hull.bow), chasers(hull.stern)};
}

// The higher a gun stands, and the further aft, the lighter it must be. A galley is built round
// its bow gun.
// The very heaviest guns are never carried above the lower deck.
ByDeck<int> TiersByDeck(const ShipSpec& hull) {
    constexpr int HeaviestAbove = 4;
    const int heaviest = Tables::GunTier(hull.maxGun);
    const bool great = heaviest > HeaviestAbove;
    // A heaviest tier of 3 gives 2 here, 2 at the bow and 1 at the stern; a tier of 5 gives 4, 4
    // and 3. An oared hull's bow takes the heaviest in either case.
    const int upper = Clamp(heaviest - 1, 0, Min(HeaviestAbove, heaviest));
    const int bow = great ? HeaviestAbove : Clamp(heaviest - 1, 0, heaviest);
    const int stern = great ? HeaviestAbove - 1 : Clamp(heaviest - 2, 0, heaviest);
    return {heaviest, upper, hull.oared ? heaviest : bow, stern};
}

float WeightLimit(GunDeck deck, int ports, int tier, const Choices& chosen) {
    constexpr ByDeck<float> DeckStrength{0.88f, 0.62f, 0.95f, 0.95f};
    // This comes to 0.15 * scale + 0.85, so it is 1 at scale 1.
    const float frames = 0.15f * chosen.Scaled(2.5f) / chosen.Scaled(1.5f) + 0.85f;
    // At scale 1 and a gun share of 0.5 the other factors are 1, and the lower deck bears 88% of
    // the weight of its heaviest guns in all ports. Filling the ports then takes lighter guns.
    const float carried = (chosen.guns * 0.56f + 0.72f) * (chosen.guns * 0.3f + 0.85f) *
                          DeckStrength[deck] * Tables::GunOfTier(tier).weightT *
                          Loadout::CarriageMul * ports * chosen.Scaled(1.5f) * frames;
    // The least limit for a deck: one pair, or one chaser, of the next lighter tier, so a small
    // hull is not left unable to carry a gun.
    const float fewestLighterGuns =
        (IsBroadside(deck) ? 2 : 1) * Tables::GunOfTier(tier - 1).weightT * Loadout::CarriageMul;
    return ToDecimals(Max(fewestLighterGuns, carried), 1);
}

// Broadside guns go in pairs.
int Paired(GunDeck deck, int guns) {
    return IsBroadside(deck) ? guns - guns % 2 : guns;
}

int GunsThatFit(GunDeck deck, const DeckLimit& limit, std::string_view gunId) {
    const float each = ShipDesign::GunCarriageWeightT(gunId);
    // The thousandth keeps float error from costing a gun when the limit is an exact multiple of
    // the weight. A gun of no weight is bounded by the ports alone.
    const int byWeight =
        each > 0.001f ? FloorToInt((limit.maxWeightT + 0.001f) / each) : limit.maxPorts;
    // Seven broadside guns by weight become six. The ports need no pairing, since `PortsByDeck`
    // doubles them for the broadside decks.
    return Min(limit.maxPorts, Max(0, Paired(deck, byWeight)));
}

ShipDesign PresetHull(int preset, int yardLv) {
    const bool good = yardLv >= GoodYard;
    const bool best = yardLv >= BestYard;
    const int strongWood = good ? SeasonedOak : Oak;
    const int strongRig = good ? ReinforcedMasts : StandardRig;
    switch (preset) {
        case Merchant: return {Oak, 1.05f, StandardRig, 0.15f, 0.25f};
        case FastRaider:
            // The raider's hull is 0.95 below level 3, where the yard's minimum is above 0.92.
            return {Pine, Max(0.92f, ShipDesign::MinScaleForYard(yardLv)),
                    best ? GrandRig : SpeedRig, 0.55f, 0.75f};
        case Balanced: return {strongWood, 1, strongRig, 0.5f, 0.5f};
        default:
            // The large hull is held to 1.05 below level 3 and to 1.1 at level 3; the best yard
            // gives the full 1.12.
            return {best ? Teak : strongWood, Min(1.12f, ShipDesign::MaxScaleForYard(yardLv)),
                    strongRig, 0.9f, 0.85f};
    }
}

struct PresetGuns {
    ByDeck<int> tiersBelowHeaviest;
    ByDeck<float> fill;
};

// One row for each preset, in the order of `PresetIndex`. The raider mounts its heaviest bow gun
// and fills all that fits there, but is a tier lighter elsewhere.
constexpr std::array<PresetGuns, 4> GunsOfPreset{{
    {{1, 1, 1, 1}, {0.55f, 0.35f, 0.5f, 0.5f}},
    {{1, 1, 0, 1}, {0.8f, 0.8f, 1, 0.8f}},
    {{0, 1, 1, 1}, {0.85f, 0.85f, 0.85f, 0.85f}},
    {{0, 0, 0, 0}, {1, 1, 1, 1}},
}};

struct Battery {
    int gunners = 0;  // for the chasers and one side
    int price = 0;
};

// Fills in the figures of the guns, and returns what the other figures need to know of them.
Battery CountGuns(const ShipDesign& design, ShipDesignStats& stats) {
    Battery battery;
    for (const GunDeck deck : GunDecks) {
        const GunSpec& gun = Tables::GunOfTier(Tables::GunTier(design.gun[deck]));
        // Relies on `deckLimits` being filled in already. Counts are held to the ports here, not
        // to the weight limit.
        const int count = Clamp(design.count[deck], 0, stats.deckLimits[deck].maxPorts);
        // One side fights at a time: 12 broadside guns need crews for 6, while weight and price
        // count all 12.
        const int manned = IsBroadside(deck) ? count / 2 : count;
        const float weight = gun.weightT * count * Loadout::CarriageMul;
        stats.deckWeights[deck] = ToDecimals(weight, 1);
        stats.totalGuns += count;
        stats.totalGunWeightT += weight;
        if (IsBroadside(deck)) stats.broadsideLb += gun.shotLb * manned;
        battery.gunners += gun.crew * manned;
        battery.price += gun.price * count;
    }
    // Rounded after the sum, so the rounding of single decks does not add up.
    stats.totalGunWeightT = ToDecimals(stats.totalGunWeightT, 1);
    stats.broadsideLb = ToDecimals(stats.broadsideLb, 1);
    return battery;
}

void RateHull(const ShipSpec& hull, const Choices& chosen, ShipDesignStats& stats) {
    // Both factors are 1 at scale 1 and a gun share of 0.5, which leaves the hull's own thickness
    // times the wood's factor.
    const float planking = (chosen.scale * 0.15f + 0.85f) * (chosen.guns * 0.2f + 0.9f);
    stats.oakCm = ToDecimals(planking * hull.MeanThickness() * chosen.wood.armorK, 1);
    stats.hullMax = Round((chosen.guns * 0.25f + 0.9f) * hull.structure * chosen.Scaled(2.5f) *
                          chosen.wood.armorK);
    stats.rigMax = Round(hull.rigging * chosen.Scaled(1.8f) * chosen.rig.hpK);
    const float turn = (1 - chosen.guns * 0.08f) * chosen.wood.turnK * hull.maneuver;
    // Size tells strongly on turning: a scale of 1.1 divides it by 1.21.
    stats.turnK = ToDecimals(turn / Square(chosen.scale), 2);
}

void RateCrew(const ShipClass& base, const Choices& chosen, int gunners, ShipDesignStats& stats) {
    const float berths = (chosen.crew * 0.75f + 0.7f) * chosen.Scaled(1.8f) * base.crew;
    const int sailors = Max(2, CeilToInt(chosen.scale * (base.oared ? 0.55f : 0.3f) * base.crew));
    stats.crewMax = Max(4, RoundToInt(berths));
    // A class crew of 25 at scale 1 without oars needs 8 sailors, and 10 gunners add 6, so 14. The
    // cap keeps the minimum from passing the maximum.
    stats.crewMin = Min(stats.crewMax, sailors + CeilToInt(gunners * 0.55f));
}

// What the weight of the guns leaves of the hold and the speed, and adds to the draught.
void RateLading(const ShipClass& base, const Choices& chosen, ShipDesignStats& stats) {
    constexpr float CaravelKnots = 10;
    const float gunsT = stats.totalGunWeightT;
    const float volume = chosen.Scaled(2.5f) * base.hold;
    const float forCargo = (1.16f - chosen.crew * 0.38f) * (1.28f - chosen.guns * 0.6f);
    // Each ton of guns takes 0.85 of cargo, but at least 5 remain.
    stats.cargoT = Max(5, RoundToInt(forCargo * volume * chosen.rig.cargoK - 0.85f * gunsT));

    const float baseDraught = TryShipReq(base.baseId).value_or(ShipReq{0, 2.8f}).draught;
    const float unarmed = chosen.guns * 0.25f + chosen.scale * baseDraught + chosen.rig.draught;
    // Twenty tons of guns in a volume of 100 add 0.13 m. The floor of 40 limits the effect on
    // small hulls.
    stats.draughtM = ToDecimals(unarmed + gunsT / Max(40.0f, volume) * 0.65f, 2);

    // Fourteen tons of guns in a volume of 100 cost 10% of the speed; the loss stops at 14%.
    const float burden = Min(gunsT / Max(60.0f, volume * 1.4f), 0.14f);
    const float knots = (1 - burden) * ((1 - chosen.scale) * 0.28f + 1) * base.speed * CaravelKnots;
    stats.speedKn = ToDecimals(knots * chosen.wood.speedK * chosen.rig.speedK, 1);
}

void RateBuilding(const ShipClass& base, const Choices& chosen, int gunPrice,
                  ShipDesignStats& stats) {
    constexpr float CustomMarkup = 1.25f;
    // `extraDays` is a share of the usual time, not a number of days: 0.12 adds 12% of it before
    // the other factors.
    const float work =
        (chosen.rig.extraDays + chosen.guns * 0.15f + 1) * ShipGrade::BuildDays(base.baseId);
    stats.buildDays = Max(5, RoundToInt(work * chosen.Scaled(1.5f) * chosen.wood.daysK));
    const float hullPrice =
        (chosen.guns * 0.22f + 0.92f) * base.price * CustomMarkup * chosen.Scaled(2.2f);
    // The guns are added at list price, after the markup and the factors of wood and rig.
    stats.costGold =
        Max(500, RoundToInt(hullPrice * chosen.wood.costK * chosen.rig.costK + gunPrice));
}

char ProfileOf(float gunDeckShare) {
    // Both bounds are inclusive: 0.65 is already war and 0.3 still trade.
    if (gunDeckShare >= 0.65f) return ShipGrade::War;
    return gunDeckShare <= 0.3f ? ShipGrade::Trade : ShipGrade::Exploration;
}

std::string GunOr(const std::string& id, const std::string& otherwise) {
    return Tables::Gun(id) ? id : otherwise;
}

}  // namespace

float ShipDesign::MinScaleForYard(int yardLv) {
    // Each level's range is centred on 1, so a hull of the standard size can be built at any
    // level.
    if (yardLv < GoodYard) return 0.95f;
    return yardLv < BestYard ? 0.9f : 0.85f;
}

float ShipDesign::MaxScaleForYard(int yardLv) {
    if (yardLv < GoodYard) return 1.05f;
    return yardLv < BestYard ? 1.1f : 1.15f;
}

float ShipDesign::GunCarriageWeightT(std::string_view gunId) {
    const GunSpec* spec = Tables::Gun(gunId);
    return spec ? spec->weightT * Loadout::CarriageMul : 0;
}

ShipDesign ShipDesign::Preset(std::string_view cls, int preset, int yardLv) {
    preset = Clamp(preset, Merchant, HeavyWarship);
    ShipDesign design = PresetHull(preset, yardLv);
    const PresetGuns& guns = GunsOfPreset[preset];
    // The limits depend on the hull's choices and not on its guns, so they can be taken before the
    // guns are set.
    const ByDeck<DeckLimit> limits = design.ComputeDeckLimits(cls);
    for (const GunDeck deck : GunDecks) {
        const DeckLimit& limit = limits[deck];
        design.gun[deck] = Tables::GunOfTier(limit.maxTier - guns.tiersBelowHeaviest[deck]).id;
        design.count[deck] =
            RoundToInt(guns.fill[deck] * GunsThatFit(deck, limit, design.gun[deck]));
    }
    // Rounding the fill can leave an odd broadside: 0.55 of 12 is 6.6, so 7, which becomes 6 here.
    // This also replaces a wood or rig beyond the yard's level.
    design.ClampToLimits(cls, yardLv);
    return design;
}

ByDeck<DeckLimit> ShipDesign::ComputeDeckLimits(std::string_view cls) const {
    const Choices chosen(*this);
    const ByDeck<int> ports = PortsByDeck(HullOf(cls), chosen);
    const ByDeck<int> tiers = TiersByDeck(HullOf(cls));
    ByDeck<DeckLimit> limits{};
    for (const GunDeck deck : GunDecks) {
        // Otherwise the floor in `WeightLimit` would give a weight to a deck without ports.
        if (ports[deck] == 0) continue;
        limits[deck] = {ports[deck], tiers[deck],
                        WeightLimit(deck, ports[deck], tiers[deck], chosen)};
    }
    return limits;
}

void ShipDesign::ClampToLimits(std::string_view cls, int yardLv) {
    const Choices chosen(*this, yardLv);
    // A wood beyond the yard goes straight to oak, not to the next best: teak at level 3 does not
    // become seasoned oak.
    wood = yardLv < chosen.wood.reqLv ? Oak : Clamp(wood, Pine, Teak);
    rigType = yardLv < chosen.rig.reqLv ? StandardRig : Clamp(rigType, StandardRig, GrandRig);
    hullScale = chosen.scale;
    gunDeckShare = chosen.guns;
    crewShare = chosen.crew;

    // Must follow the lines above, since the ports and weights come from the corrected scale and
    // gun share.
    const ByDeck<DeckLimit> limits = ComputeDeckLimits(cls);
    for (const GunDeck deck : GunDecks) {
        const DeckLimit& limit = limits[deck];
        // A deck with no gun chosen gets one tier below its heaviest.
        const int tier = gun[deck].empty() ? limit.maxTier - 1 : Tables::GunTier(gun[deck]);
        gun[deck] = Tables::GunOfTier(Min(tier, limit.maxTier)).id;
        // Taken after the gun is settled, because a lighter gun lets more fit.
        const int most = GunsThatFit(deck, limit, gun[deck]);
        // The marker for a full deck is tested before pairing and clamping, which would treat it
        // as a plain number.
        count[deck] = count[deck] == AsManyAsFit ? most : Clamp(Paired(deck, count[deck]), 0, most);
    }
}

ShipDesignStats ShipDesign::Calc(std::string_view cls) const {
    const Choices chosen(*this);
    const ShipClass& base = ClassOf(cls);
    ShipDesignStats stats;
    stats.deckLimits = ComputeDeckLimits(cls);
    // Must come after the limits and before the ratings, which read the total weight it leaves in
    // `stats`.
    const Battery battery = CountGuns(*this, stats);
    RateHull(HullOf(cls), chosen, stats);
    RateCrew(base, chosen, battery.gunners, stats);
    RateLading(base, chosen, stats);
    RateBuilding(base, chosen, battery.price, stats);
    return stats;
}

Loadout ShipDesign::ToLoadout(std::string_view cls) const {
    using enum GunDeck;
    const ByDeck<std::string> usual = ShipDesign{}.gun;
    // A loadout has one battery for each side, so the decks are merged: 12 below and 8 above give
    // 6 + 4 = 10 a side.
    const int lower = Max(0, count[Lower]) / 2;
    const int side = lower + Max(0, count[Upper]) / 2;
    const std::string upperGun = GunOr(gun[Upper], usual[Lower]);
    // A side carries a single kind of gun. The lower deck's is used if that deck has any, even for
    // the guns from above.
    const std::string sideGun = lower > 0 ? GunOr(gun[Lower], upperGun) : upperGun;

    Loadout loadout;
    loadout.gunId = {GunOr(gun[Bow], usual[Bow]), sideGun, sideGun,
                     GunOr(gun[Stern], usual[Stern])};
    loadout.count = {count[Bow], side, side, count[Stern]};
    loadout.Validate(HullOf(cls));
    loadout.FillAmmo(ProfileOf(gunDeckShare));
    return loadout;
}

}  // namespace Korvane
