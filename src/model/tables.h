// The fixed data of sea battles: guns, shot, and hulls as they fight. A hull as it is bought,
// loaded and sailed is in `Eco`, a different table with different figures.
// Everything here may be read from any thread, and pointers stay good for the whole run.
#pragma once

#include "model/enum_array.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

enum class Sector { Bow, Port, Starboard, Stern };
enum class AmmoKind { Round, Chain, Grape };

constexpr int SectorCount = 4;
constexpr int AmmoKindCount = 3;
constexpr int RangeBandCount = 5;
constexpr std::array<Sector, SectorCount> Sectors{Sector::Bow, Sector::Port, Sector::Starboard,
                                                  Sector::Stern};

template <class Value>
using BySector = EnumArray<Sector, Value, SectorCount>;
template <class Value>
using ByAmmo = EnumArray<AmmoKind, Value, AmmoKindCount>;
using ByRangeBand = std::array<float, RangeBandCount>;

struct GunSpec {
    std::string id;
    std::string name;
    float shotLb;
    float weightT;
    float reloadS;
    float speedSens;  // how much speed spoils the aim
    float penCm;      // planking it pierces
    int crew;         // gunners to a gun
    int maxRange;     // farthest range band
    int price;
    ByRangeBand acc;  // chance to hit
};

struct AmmoSpec {
    std::string id;
    std::string name;
    float hull;  // damage factors
    float rigging;
    float crew;
    float accMul;
    float reloadMul;
    int maxRange;
};

struct ShipSpec {
    bool oared = false;
    bool lateen = false;
    std::string id;
    float hitSize = 0;
    float structure = 0;  // hull points
    float rigging = 0;    // rig points
    float resist = 0;
    float maneuver = 0;
    float baseSpeed = 0;
    float crew = 0;
    BySector<float> thick{};  // planking in centimetres
    int side = 0;             // gun ports to a broadside
    int bow = 0;
    int stern = 0;
    std::string maxGun;  // the heaviest gun the hull takes

    BySector<int> GunPorts() const { return {bow, side, side, stern}; }
    float MeanThickness() const;
    void ScalePlanking(float factor);
};

namespace Tables {

// Speed by angle off the wind, for square and lateen rigs.
constexpr std::array<float, 5> PolarAngle{0, 45, 90, 135, 180};
constexpr std::array<float, 5> PolarMul{0.15f, 0.5f, 0.85f, 1, 0.9f};
constexpr std::array<float, 5> PolarMulLateen{0.25f, 0.65f, 0.95f, 1, 0.7f};

constexpr ByRangeBand PenRangeFalloff{1, 0.85f, 0.65f, 0.45f, 0};
constexpr ByRangeBand HitSizeRangeWeight{0.2f, 0.4f, 0.7f, 1, 0};
constexpr ByRangeBand ProjBow{0.8f, 0.5f, 0.25f, 0.12f, 0};
constexpr ByRangeBand ProjStern{0.8f, 0.5f, 0.25f, 0.12f, 0};

constexpr float ArmorHpPerCm = 8;
constexpr float ArmorDamageShare = 0.6f;
constexpr float MinLeak = 0.08f;
constexpr float RakeStructure = 1.5f;
constexpr float RakeCrew = 1.5f;
constexpr float RigBowSternMul = 1.5f;
constexpr float ShieldCm = 16;
constexpr float MinExposure = 0.05f;
constexpr float SternExposureMul = 1.3f;
constexpr float CrewPerLb = 0.25f;
constexpr float TurnSeconds = 30;
constexpr float CloseCaptureFrac = 0.5f;
constexpr float OaredSpeedMul = 0.65f;
constexpr float FatiguePerTurn = 0.16f;
constexpr float FatigueRest = 0.1f;
constexpr float FatigueSpeedLoss = 0.55f;
constexpr float OaredCrewMul = 1.6f;
constexpr float OaredMinExposure = 0.6f;

// Lightest first: a gun's index is its tier.
const std::vector<GunSpec>& Guns();
const GunSpec* Gun(std::string_view id);
// 0 for an id that is not a gun's.
int GunTier(std::string_view id);
// The nearest gun to a tier that may lie outside the table.
const GunSpec& GunOfTier(int tier);

const ByAmmo<AmmoSpec>& Ammos();
const AmmoSpec& Ammo(AmmoKind kind);

const std::vector<ShipSpec>& Ships();
// Takes plain, variant and graded ids; null for any other.
const ShipSpec* Ship(std::string_view id);

}  // namespace Tables
}  // namespace Korvane
