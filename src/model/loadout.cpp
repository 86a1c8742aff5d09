/*
 * Builds, reads, writes and trims a ship's armament, and works out weights and shot counts from
 * it. The weights and the locker's size look guns up through GunIn, which joins a sector's id and
 * count to the gun tables, so an unarmed sector drops out of the sums. AmmoCapShots sizes the shot
 * locker from the guns and the profile letter, and FillAmmo, ClampAmmo and AmmoFraction measure
 * against it, so guns have to be settled before shot. Parse knows no hull; fitting guns to one is
 * left to Validate.
 */
#include "model/loadout.h"

#include "core/maths.h"
#include "core/parse.h"
#include "core/text.h"
#include "model/ship_grade.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace Korvane {
namespace {

// Shots to a gun.
constexpr ByAmmo<int> TradeMix{20, 0, 4};
constexpr ByAmmo<int> FightingMix{30, 6, 6};

constexpr float BestReloadShare = 0.65f;  // of the usual time, for a crack crew
constexpr float CrewAtTheGuns = 0.6f;     // the share of a crew that can leave the sails
constexpr int MostGunsInText = 100;

struct RoleArms {
    int tierDrop;  // below the heaviest gun that the hull takes
    float broadsideShare;
    bool chasers;
    float gunsManned;
    float boarders;  // as a share of the crew
    ByAmmo<int> mix;
};

// Indexed by Role, so the rows must keep the order of that enum: merchant, pirate, warship.
constexpr EnumArray<Role, RoleArms, 3> ArmsByRole{
    RoleArms{1, 0.3f, false, 0.6f, 0, TradeMix},
    RoleArms{0, 0.8f, true, 0.9f, 1.5f, FightingMix},
    RoleArms{0, 1, true, 1, 0.6f, FightingMix},
};

// Text that is no number becomes -1 and fails the same test as a negative one. `count` is
// overwritten even on failure, so callers must drop the result then.
bool ReadCount(std::string_view text, int most, int& count) {
    count = TryParseInt(text).value_or(-1);
    return count >= 0 && count <= most;
}

// An empty part or "-" leaves both outputs untouched, which means unarmed only because Parse
// passes in a fresh Loadout.
bool ReadSector(std::string_view text, std::string& gunId, int& count) {
    if (text.empty() || text == "-") return true;
    const auto parts = Split(text, '*');
    if (parts.size() != 2 || !Tables::Gun(parts[0])) return false;
    gunId = parts[0];
    return ReadCount(parts[1], MostGunsInText, count);
}

}  // namespace

// Chasers are one tier lighter than the broadside guns, whose tier is the hull's heaviest less the
// role's drop.
Loadout Loadout::Default(std::string_view shipId, Role role) {
    const ShipSpec* hull = Tables::Ship(shipId);
    if (!hull) return {};
    const RoleArms& arms = ArmsByRole[role];
    const int tier = Tables::GunTier(hull->maxGun) - arms.tierDrop;
    const GunSpec& main = Tables::GunOfTier(tier);
    const GunSpec& chaser = Tables::GunOfTier(tier - 1);
    // A hull with side ports gets at least one gun a side: a merchant with 10 ports mounts 3, and
    // with 1 port the rounded 0.3 would leave none.
    const int side = hull->side > 0 ? std::max(1, RoundToInt(arms.broadsideShare * hull->side)) : 0;

    Loadout loadout;
    loadout.gunId = {chaser.id, main.id, main.id, chaser.id};
    loadout.count = {arms.chasers ? hull->bow : 0, side, side, arms.chasers ? hull->stern : 0};
    // Counts must be final here, because the shot below is dealt out per gun actually mounted.
    loadout.Validate(*hull);
    for (int kind = 0; kind < AmmoKindCount; ++kind) {
        loadout.ammo[kind] = arms.mix[kind] * loadout.GunCount();
    }
    // Only one broadside is manned. For a warship with 10 guns a side, 4 men to a gun and a crew
    // of 50, 40 gunners are needed and 30 come from the sails, so 10 are added, plus 30 boarders.
    const int gunners = CeilToInt(arms.gunsManned * side * main.crew);
    loadout.extraCrew = std::max(0, gunners - FloorToInt(CrewAtTheGuns * hull->crew)) +
                        FloorToInt(arms.boarders * hull->crew);
    return loadout;
}

// Any letter other than War and Exploration gets the smallest locker.
float Loadout::ProfFactor(char prof) {
    if (prof == ShipGrade::War) return 1;
    return prof == ShipGrade::Exploration ? 0.5f : 0.25f;
}

std::optional<Loadout> Loadout::Parse(std::string_view text) {
    constexpr int Any = std::numeric_limits<int>::max();
    const auto parts = Split(text, '/');
    if (parts.size() != SectorCount + 2) return std::nullopt;

    // Nothing is compared with a hull's ports or calibre here; ids need only exist and counts stay
    // in range.
    Loadout loadout;
    for (int sector = 0; sector < SectorCount; ++sector) {
        if (!ReadSector(parts[sector], loadout.gunId[sector], loadout.count[sector])) {
            return std::nullopt;
        }
    }
    const auto shot = Split(parts[SectorCount], '.');
    if (shot.size() != AmmoKindCount) return std::nullopt;
    for (int kind = 0; kind < AmmoKindCount; ++kind) {
        if (!ReadCount(shot[kind], Any, loadout.ammo[kind])) return std::nullopt;
    }
    if (!ReadCount(parts.back(), Any, loadout.extraCrew)) return std::nullopt;
    return loadout;
}

std::string Loadout::Serialize() const {
    std::string text;
    for (const Sector sector : Sectors) {
        // A sector whose gun id is not in the tables is written as "-" too, losing its count,
        // since Parse would reject the whole text for it.
        text += GunIn(sector) ? gunId[sector] + "*" + std::to_string(count[sector]) : "-";
        text += '/';
    }
    for (int kind = 0; kind < AmmoKindCount; ++kind) {
        if (kind > 0) text += '.';
        text += std::to_string(ammo[kind]);
    }
    return text + "/" + std::to_string(extraCrew);
}

const GunSpec* Loadout::GunIn(Sector sector) const {
    return count[sector] > 0 ? Tables::Gun(gunId[sector]) : nullptr;
}

// Counts guns by number alone, even where GunIn finds no gun for the id; the weights skip those.
int Loadout::GunCount() const {
    return std::accumulate(count.begin(), count.end(), 0);
}

float Loadout::GunWeightT() const {
    float tons = 0;
    for (const Sector sector : Sectors) {
        if (const GunSpec* gun = GunIn(sector)) tons += gun->weightT * count[sector] * CarriageMul;
    }
    return tons;
}

// The mean is weighted by guns: 2 of 4 lb and 6 of 12 lb give 80 / 8 = 10 lb. With no guns it is
// 0, which avoids dividing by zero.
float Loadout::AvgShotLb() const {
    float pounds = 0;
    int guns = 0;
    for (const Sector sector : Sectors) {
        if (const GunSpec* gun = GunIn(sector)) {
            pounds += gun->shotLb * count[sector];
            guns += count[sector];
        }
    }
    return guns > 0 ? pounds / guns : 0;
}

// Shot is not tracked by calibre, so all of it weighs the average. At 10 lb, 240 shots come to
// about 1.58 tons with powder; without guns, shot weighs nothing.
float Loadout::AmmoWeightT() const {
    return AvgShotLb() * AmmoTotal() * LbToTon * PowderMul;
}

float Loadout::CrewWeightT() const {
    return extraCrew * ManHoldT;
}

float Loadout::TotalT() const {
    // Weighed for every ship of a fleet at sea each tick, so each sector's gun is looked up once;
    // the sums are those of GunWeightT, AvgShotLb and AmmoWeightT, in their order.
    float tons = 0;
    float pounds = 0;
    int guns = 0;
    for (const Sector sector : Sectors) {
        if (const GunSpec* gun = GunIn(sector)) {
            tons += gun->weightT * count[sector] * CarriageMul;
            pounds += gun->shotLb * count[sector];
            guns += count[sector];
        }
    }
    const float averageShotLb = guns > 0 ? pounds / guns : 0;
    // A change to the formula of any of the separate weights has to be repeated here, or the total
    // and its parts drift apart.
    return tons + averageShotLb * AmmoTotal() * LbToTon * PowderMul + CrewWeightT();
}

int Loadout::AmmoTotal() const {
    // The text form puts no limit on the three counts.
    const std::int64_t shots = std::accumulate(ammo.begin(), ammo.end(), std::int64_t{0});
    return SaturateToInt(shots);
}

// The sector that throws the most weight in a turn sets the size, and dividing by the average shot
// turns pounds back into a count. At 4 volleys a turn, 10 guns of 12 lb throw 480 lb; ten turns
// make 4800 lb, or 480 shots of 10 lb at factor 1 and 120 at 0.25.
int Loadout::AmmoCapShots(char prof) const {
    const float average = AvgShotLb();
    if (average <= 0) return 0;
    float heaviestTurnLb = 0;
    for (const Sector sector : Sectors) {
        if (const GunSpec* gun = GunIn(sector)) {
            const float volleys = GMaxRate * Tables::TurnSeconds / (gun->reloadS * BestReloadShare);
            heaviestTurnLb = std::max(heaviestTurnLb, gun->shotLb * volleys * count[sector]);
        }
    }
    // An armed ship has room for at least one shot, so 0 is left to mean that there are no guns.
    return std::max(1, RoundToInt(ProfFactor(prof) * heaviestTurnLb * AmmoTurns / average));
}

// A ship without guns counts as fully stocked, and shot beyond capacity still reads as 1.
float Loadout::AmmoFraction(char prof) const {
    const int capacity = AmmoCapShots(prof);
    return capacity < 1 ? 1 : std::min(1.0f, static_cast<float>(AmmoTotal()) / capacity);
}

void Loadout::SetAmmo(int shots, char prof) {
    const ByAmmo<int>& mix = prof == ShipGrade::Trade ? TradeMix : FightingMix;
    const float whole = std::accumulate(mix.begin(), mix.end(), 0.0f);
    const auto share = [&](AmmoKind kind) {
        // Multiplying as float keeps a large shot count from overflowing an int.
        return RoundToInt(static_cast<float>(mix[kind]) * shots / whole);
    };
    const int chain = share(AmmoKind::Chain);
    const int grape = share(AmmoKind::Grape);
    // Round shot takes the remainder, so rounding does not change the total: 100 shots in the
    // fighting mix give 14 chain, 14 grape and 72 round.
    ammo = {std::max(0, shots - chain - grape), chain, grape};
}

void Loadout::FillAmmo(char prof) {
    SetAmmo(AmmoCapShots(prof), prof);
}

void Loadout::ClampAmmo(char prof) {
    const int capacity = AmmoCapShots(prof);
    const int total = AmmoTotal();
    if (total <= capacity) return;
    // The total is above a capacity that is never negative, so it cannot be zero here.
    const float kept = static_cast<float>(capacity) / total;
    for (int& shots : ammo) {
        // Rounding down can lose a few shots: 100, 25 and 25 cut to a capacity of 100 become 66,
        // 16 and 16. Without guns the capacity is 0 and all shot goes.
        shots = static_cast<int>(kept * shots);
    }
}

// Shot and extra crew are left alone, so a caller that loses guns here must call ClampAmmo itself.
void Loadout::Validate(const ShipSpec& hull) {
    const int heaviest = Tables::GunTier(hull.maxGun);
    for (const Sector sector : Sectors) {
        count[sector] = std::clamp(count[sector], 0, hull.GunPorts()[sector]);
        if (Tables::GunTier(gunId[sector]) > heaviest) gunId[sector] = hull.maxGun;
        // Runs after the clamp, so a sector that just lost its last gun also loses its id.
        // Otherwise two unarmed loadouts could compare as unequal.
        if (count[sector] == 0) gunId[sector].clear();
    }
}

}  // namespace Korvane
