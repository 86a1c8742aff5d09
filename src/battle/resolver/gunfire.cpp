/*
 * Plays the gunfire of one fleet at another for a turn. Fire gathers what holds for the whole
 * fleet; each ship then loads a salvo, and every shot picks a victim, is tested for a hit and, if
 * it strikes, does its damage at once. A ship can therefore fall out in the middle of a salvo, and
 * later shots go to those still fighting. Gun crews and the planking that a ball meets are read
 * from the copies made as the turn began, so these must be taken before anyone fires.
 */
#include "battle/resolver/gunfire.h"

#include "battle/resolver/aftermath.h"
#include "battle/resolver/battle_sim.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle {

namespace {

// The share of the sailors that can be spared for the guns.
constexpr float GunCrewShare = 0.6f;
constexpr float RicochetArmorShare = 0.25f;

// What is the same for every ship of the firing fleet in this turn.
struct Engagement {
    BFleet& fleet;
    BFleet& target;
    // The pair's range band, also used as the index into the tables by range.
    std::size_t range;
    Sector firing;
    Sector struck;
    AngleState angle;
    float motion;    // how much the two fleets' way spoils the aim
    float gaugeMul;  // firing from leeward is harder
};

// What one ship fires in this turn.
struct Salvo {
    // Stays null, with no shots, when the ship cannot fire.
    const GunSpec* gun = nullptr;
    AmmoKind kind = AmmoKind::Round;
    const AmmoSpec* ammo = nullptr;
    float gunnery = 0;
    int shots = 0;
};

int MannedGuns(const BShip& ship, const GunSpec& gun, int guns) {
    // Extra men all serve the guns, and losses thin them along with the sailors. With 100 sailors,
    // 10 extra men and half the crew left, (60 + 10) * 0.5 gives 35 gunners, enough for 7 guns of
    // 5 men; a part of a gun crew mans nothing.
    const float crewLeft = ship.crewMax > 0 ? ship.crewSnap / ship.crewMax : 0;
    const float gunners =
        (ship.baseCrew * GunCrewShare + static_cast<float>(ship.extraCrew)) * crewLeft;
    return std::min(guns, static_cast<int>(gunners / static_cast<float>(gun.crew)));
}

// Loads the guns that bear and takes the shot from the locker. No shots if the ship cannot fire.
Salvo LoadSalvo(const Engagement& engagement, BShip& ship) {
    const Sector sector = engagement.firing;
    const int range = static_cast<int>(engagement.range);
    const GunSpec* gun = ship.gun[sector];
    // The crew counts as it was when the turn began, but the structure as it is now, so a ship
    // sunk earlier in the turn stays silent.
    if (!ship.AliveSnap() || !gun || gun->maxRange < range) {
        return {};
    }
    AmmoKind kind = engagement.fleet.order.ammo;
    // Round shot stands in when the ordered kind cannot reach or its locker is empty.
    if (Tables::Ammo(kind).maxRange < range || ship.ammo[kind] < 1) {
        kind = AmmoKind::Round;
    }
    int& locker = ship.ammo[kind];
    const int manned = MannedGuns(ship, *gun, ship.guns[sector]);
    if (manned < 1 || locker < 1) {
        return {};
    }
    Salvo salvo{.gun = gun,
                .kind = kind,
                .ammo = &Tables::Ammo(kind),
                .gunnery = ship.gunnery >= 0 ? ship.gunnery : engagement.fleet.gunnery};
    // A gunnery of 1 cuts the reloading time to 65 per cent.
    const float reloadSeconds = gun->reloadS * salvo.ammo->reloadMul * (1 - 0.35f * salvo.gunnery);
    const float loaded =
        Tables::TurnSeconds / reloadSeconds * static_cast<float>(manned) + ship.carry[sector];
    // With 7.6 shots loaded, 7 can go now and 0.6 waits for the next time this sector fires. If
    // the locker holds only 5, those 5 go and the other 2 are not carried over.
    ship.carry[sector] = loaded - std::trunc(loaded);
    salvo.shots = std::min(static_cast<int>(loaded), locker);
    locker -= salvo.shots;
    return salvo;
}

// Larger ships draw more of the fire. With none left it answers the first, which is out.
std::size_t PickShip(const BFleet& target, Rng& rng) {
    // Summed anew for each shot, since the shot before may have put a ship out of the fight.
    float total = 0;
    for (const BShip& ship : target.AliveShips()) {
        total += ship.spec->hitSize;
    }
    float remaining = total * rng.F();
    std::size_t picked = 0;
    for (std::size_t index = 0; index < target.ships.size(); ++index) {
        if (!target.ships[index].Alive()) {
            continue;
        }
        // Remembered before the test, so that if rounding leaves a little over at the end, the
        // last fighting ship is picked. For sizes 1 and 3, a draw of 0.5 leaves 2, then 1 after
        // the first ship, and so picks the second.
        picked = index;
        remaining -= target.ships[index].spec->hitSize;
        if (remaining <= 0) {
            break;
        }
    }
    return picked;
}

float Silhouette(const Engagement& engagement) {
    // End-on the target shows less or more of itself by range, as the tables say; a broadside is
    // the measure of 1.
    switch (engagement.struck) {
        case Sector::Bow: return Tables::ProjBow[engagement.range];
        case Sector::Stern: return Tables::ProjStern[engagement.range];
        default: return 1;
    }
}

float HitChance(const Engagement& engagement, const Salvo& salvo, const BShip& victim) {
    // A size of 1 is neutral at any range. A size of 0.6 with a range weight of 0.5 gives 0.8.
    const float size = std::clamp(
        (victim.spec->hitSize - 1) * Tables::HitSizeRangeWeight[engagement.range] + 1, 0.3f, 1.2f);
    // Movement costs at most 70 per cent of the chance, and a gunnery of 1 takes away 60 per cent
    // of its effect.
    const float unsteady =
        std::min(0.7f, engagement.motion * salvo.gun->speedSens * (1 - 0.6f * salvo.gunnery));
    const float chance = Silhouette(engagement) * size * (1 - unsteady) *
                         salvo.gun->acc[engagement.range] * salvo.ammo->accMul *
                         engagement.gaugeMul;
    return std::clamp(chance, 0.0f, 0.95f);
}

// Degrees between the ball's path and the perpendicular to the planking.
float AngleDeg(AngleState angle, Rng& rng) {
    constexpr std::array<float, 4> Bounds = {0, 20, 50, 75};
    // The state picks two neighbouring bounds: Square 0 to 20, Oblique 20 to 50, Glancing 50 to
    // 75. The roll then shifts the angle by up to 10 degrees either way.
    const float low = Bounds[static_cast<std::size_t>(angle)];
    const float high = Bounds[static_cast<std::size_t>(angle) + 1];
    const float approach = low + (high - low) * rng.F();
    const float roll = (2 * rng.F() - 1) * 10;
    return std::clamp(approach + roll, 0.0f, 85.0f);
}

// Centimetres of planking that a ball meets, as the turn began.
float ArmorMet(const BShip& victim, Sector struck) {
    // The points only give the share that is intact: 30 of 40 points on 20 cm of planking with a
    // resistance of 1 leave 15 cm. A sector that never had any gives 0.
    const float intact =
        victim.armorMax[struck] > 0 ? victim.armorSnap[struck] / victim.armorMax[struck] : 0;
    return intact * victim.spec->thick[struck] * victim.spec->resist;
}

bool Ricochets(float penetration, float armor, float degrees, Rng& rng) {
    // The floor of 0.1 keeps bare sectors from dividing by zero.
    const float overmatch = penetration / std::max(armor, 0.1f);
    // The better the ball pierces, the flatter it may strike. At equal penetration and armour the
    // limit is 55 degrees, so 60 degrees gives a chance of a third and 70 a chance of 1. From an
    // overmatch of 1.5 the limit is 90, which AngleDeg never reaches.
    const float limit = std::clamp((overmatch - 0.5f) * 70 + 20, 20.0f, 90.0f);
    return degrees > limit && rng.F() < std::min(1.0f, (degrees - limit) / 15);
}

// The share of a ball's force that gets through the planking.
float Leak(float penetration, float armor, float degrees) {
    if (penetration <= 0) {
        return Tables::MinLeak;
    }
    // A slanting path lengthens the way through: 4 cm at 60 degrees count as 8, so a penetration
    // of 10 leaves 0.2. The floor on the cosine stops this growth at about 70 degrees.
    const float slant = std::max(std::cos(degrees * DegToRad), 0.35f);
    return std::clamp((penetration - armor / slant) / penetration, Tables::MinLeak, 1.0f);
}

float CrewExposure(const BShip& victim, Sector struck, float armor) {
    float exposure = std::clamp(1 - armor / Tables::ShieldCm, Tables::MinExposure, 1.0f);
    if (struck == Sector::Stern) {
        exposure *= Tables::SternExposureMul;
    }
    // Applied last, so that the floor for oared ships holds whatever the sector.
    return victim.spec->oared ? std::max(exposure, Tables::OaredMinExposure) : exposure;
}

void Wear(float& points, float damage) {
    points = std::max(0.0f, points - damage);
}

// Applies one hit, adds it to the volley's tally, and returns its damage value.
float Strike(const Engagement& engagement, const Salvo& salvo, BShip& victim, BattleEvent& tally,
             Rng& rng) {
    const float pounds = salvo.gun->shotLb;
    const float armor = ArmorMet(victim, engagement.struck);
    const float penetration = salvo.gun->penCm * Tables::PenRangeFalloff[engagement.range];
    const float degrees = AngleDeg(engagement.angle, rng);
    // Damage goes to the live points, while the armour met above comes from the copy; a hit does
    // not ease the way for the next ball in the same turn.
    float& planking = victim.armor[engagement.struck];

    // Only round shot can glance off. It then dents the planking, which the tally shows, but
    // returns no damage value to either side.
    if (salvo.kind == AmmoKind::Round && Ricochets(penetration, armor, degrees, rng)) {
        const float dent = pounds * Tables::ArmorDamageShare * RicochetArmorShare;
        Wear(planking, dent);
        tally.armorD += dent;
        ++tally.ric;
        return 0;
    }

    const AmmoSpec& ammo = *salvo.ammo;
    const bool raking = IsEndOn(engagement.struck);
    const float structD = Leak(penetration, armor, degrees) * pounds * ammo.hull *
                          (raking ? Tables::RakeStructure : 1);
    const float armorD = pounds * Tables::ArmorDamageShare * ammo.hull;
    const float rigD = pounds * ammo.rigging * (raking ? Tables::RigBowSternMul : 1);
    const float crewD = CrewExposure(victim, engagement.struck, armor) * pounds * ammo.crew *
                        Tables::CrewPerLb * (raking ? Tables::RakeCrew : 1) *
                        (victim.spec->oared ? Tables::OaredCrewMul : 1);
    // Structure alone may fall below zero; the other points stop there. The tally takes the full
    // damage even where fewer points were left.
    victim.structure -= structD;
    Wear(planking, armorD);
    Wear(victim.rigging, rigD);
    Wear(victim.crew, crewD);
    tally.structD += structD;
    tally.armorD += armorD;
    tally.rigD += rigD;
    tally.crewD += crewD;
    return Aftermath::DamageValue(structD, armorD, rigD, crewD);
}

void FireShip(BattleSim& sim, const Engagement& engagement, int shipIndex) {
    BShip& ship = engagement.fleet.ships[static_cast<std::size_t>(shipIndex)];
    const Salvo salvo = LoadSalvo(engagement, ship);
    // One tally for each target ship, at the same index as the ship, so that a salvo spread over
    // several is logged separately for each.
    std::vector<BattleEvent> volleys(engagement.target.ships.size(), {.kind = EvKind::Volley,
                                                                      .a = engagement.fleet.id,
                                                                      .b = engagement.target.id,
                                                                      .ai = shipIndex,
                                                                      .sec = engagement.struck,
                                                                      .ammo = salvo.kind});
    for (int shot = 0; shot < salvo.shots; ++shot) {
        const std::size_t picked = PickShip(engagement.target, sim.rng);
        BShip& victim = engagement.target.ships[picked];
        // Happens once the whole target is out of the fight. The remaining shots are lost, having
        // left the locker when the salvo was loaded.
        if (!victim.Alive()) {
            continue;
        }
        BattleEvent& volley = volleys[picked];
        volley.bi = static_cast<int>(picked);
        ++volley.shots;
        if (sim.rng.F() >= HitChance(engagement, salvo, victim)) {
            continue;
        }
        ++volley.hits;
        const float value = Strike(engagement, salvo, victim, volley, sim.rng);
        engagement.fleet.dealt += value;
        engagement.target.taken += value;
        ship.dealt += value;
        victim.taken += value;
    }
    for (const BattleEvent& volley : volleys) {
        if (volley.shots > 0) {
            sim.Emit(volley);
        }
    }
}

}  // namespace

void Fire(BattleSim& sim, BFleet& fleet, BFleet& target) {
    const Pair& pair = sim.GetPair(fleet.id, target.id);
    const float speed = sim.Speed(fleet);
    const float targetSpeed = sim.Speed(target);
    // The fleet's own speed weighs fully in the motion; the target's speed and the difference
    // between the two weigh half. Speeds of 0.8 and 0.4 give 0.28 + 0.175 * (0.4 + 0.4) = 0.42.
    const Engagement engagement{
        .fleet = fleet,
        .target = target,
        .range = static_cast<std::size_t>(pair.range),
        .firing = pair.FacingOf(fleet),
        .struck = pair.FacingOf(target),
        .angle = pair.angle,
        .motion = 0.35f * speed + 0.35f * 0.5f * (targetSpeed + std::abs(speed - targetSpeed)),
        .gaugeMul = pair.gauge == fleet.id ? 1.0f : 0.9f,
    };
    // The ships fire one after another, so each chooses among the targets that those before it
    // have left.
    for (int index = 0; index < std::ssize(fleet.ships); ++index) {
        FireShip(sim, engagement, index);
    }
}

}  // namespace Korvane::Battle
