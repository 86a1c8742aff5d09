// The armament of one ship: the guns of each sector, the shot aboard, and the extra gunners.
#pragma once

#include "model/tables.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

enum class Role { Merchant, Pirate, Warship };

// `prof` is a ship's profile letter (see `ShipGrade`), which sizes its shot locker.
struct Loadout {
    static constexpr float LbToTon = 0.000454f;
    static constexpr float ManHoldT = 0.12f;     // hold taken by an extra gunner
    static constexpr float CarriageMul = 1.35f;  // a gun's weight with its carriage
    static constexpr float PowderMul = 1.45f;    // a shot's weight with its powder
    static constexpr float AmmoTurns = 10;       // turns of fire in a full locker
    static constexpr float GMaxRate = 1;         // share of the guns' best rate that it feeds
    static constexpr float AmmoGoldPerLb = 0.08f;

    BySector<std::string> gunId{};  // empty where there are no guns
    BySector<int> count{};
    ByAmmo<int> ammo{};
    int extraCrew = 0;  // gunners and boarders carried on top of the crew

    // Unarmed for an id that names no hull.
    static Loadout Default(std::string_view shipId, Role role);
    static float ProfFactor(char prof);

    // The text form is "bow/port/starboard/stern/round.chain.grape/extraCrew", a sector being
    // "saker*2" or "-". Any fault rejects the whole text.
    static std::optional<Loadout> Parse(std::string_view text);
    std::string Serialize() const;

    // Null when the sector is unarmed.
    const GunSpec* GunIn(Sector sector) const;
    // A figure of the guns summed over those that fight at once: the chasers and one broadside.
    template <class Number>
    Number InAction(Number GunSpec::*figure) const {
        const auto of = [&](Sector sector) {
            const GunSpec* gun = GunIn(sector);
            return gun ? gun->*figure * static_cast<Number>(count[sector]) : Number{};
        };
        return of(Sector::Bow) + of(Sector::Stern) +
               std::max(of(Sector::Port), of(Sector::Starboard));
    }
    int GunCount() const;
    float GunWeightT() const;
    float AvgShotLb() const;
    float AmmoWeightT() const;
    float CrewWeightT() const;
    float TotalT() const;

    int AmmoTotal() const;
    int AmmoCapShots(char prof) const;
    float AmmoFraction(char prof) const;
    void SetAmmo(int shots, char prof);
    void FillAmmo(char prof);
    void ClampAmmo(char prof);

    // Cuts the guns down to the hull's ports and heaviest calibre.
    void Validate(const ShipSpec& hull);

    bool operator==(const Loadout&) const = default;
};

}  // namespace Korvane
