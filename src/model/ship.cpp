/*
 * Gives a ship its guns on first demand, and rates its fighting strength from hull, guns and men.
 */
#include "model/ship.h"

#include "model/ship_classes.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

Loadout& Ship::Arm() const {
    if (!arm) {
        arm = std::make_shared<Loadout>(Loadout::Default(cls, Role::Merchant));
        // A weak reference, so it does not keep the set alive once `arm` is replaced.
        classArm = arm;
    }
    return *arm;
}

bool Ship::ArmIsStandard() const {
    return arm && arm == classArm.lock();
}

float Ship::CombatPower() const {
    constexpr float CrewToServeTheGuns = 0.6f;
    constexpr float MenToAPoundOfShot = 8;
    const ShipSpec* spec = Tables::Ship(cls);
    if (wrecked || !spec) return 0;

    const float armour = 1 + spec->MeanThickness() * std::max(spec->resist, 0.5f) / 30;
    const float defence =
        std::clamp(hull, 0.0f, 1.0f) * (spec->structure + 0.25f * spec->rigging) * armour;

    const ShipClass* shipClass = Eco::Ship(cls);
    const int fullCrew = std::max(1, shipClass ? shipClass->crew : crew);
    // With a full crew of 100, 60 men serve the guns fully and 30 at half rate.
    const float manned = std::clamp(crew / (CrewToServeTheGuns * fullCrew), 0.0f, 1.0f);
    const float attack = Arm().InAction(&GunSpec::shotLb) * MenToAPoundOfShot * manned + crew;
    // A geometric mean: doubling attack and defence together doubles the power, doubling one alone
    // gives about 1.41 times.
    return std::sqrt(std::max(0.0f, defence * attack));
}

}  // namespace Korvane
