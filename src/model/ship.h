// One ship of a fleet, and a ship laid up in a port's reserve.
#pragma once

#include "model/enum_array.h"
#include "model/fwd.h"
#include "model/loadout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Korvane {

enum class Insurance { None, Standard, Improved, Premium };

enum class CrewStation { Sailing, Rowing, Gunnery, Lookout, DamageControl };
constexpr int CrewStationCount = 5;
template <class Value>
using ByStation = EnumArray<CrewStation, Value, CrewStationCount>;

// How urgently each station is manned: 0 off, 1 normal, 2 high.
using CrewPriorities = ByStation<std::uint8_t>;

struct Ship {
    std::string cls;  // a plain, variant or graded class id
    std::string name;
    float hull = 1;  // condition, 0..1
    int crew = 0;
    bool royal = false;    // a gift of the crown
    bool wrecked = false;  // must be raised at a shipyard
    Insurance ins = Insurance::None;
    // Null until `Arm` is first read. A copy of the ship shares it.
    mutable LoadoutPtr arm;
    mutable std::weak_ptr<const Loadout> classArm;  // the one that `Arm` made, if it made one
    int crewCap = 0;                                // refitted berths; 0 for the class's crew
    float provDaysCap = 0;                          // refitted provision days; 0 for the class's
    std::optional<CrewPriorities> crewPrio;         // none for the first preset

    // Empty for the model's own look.
    std::string hullPaint;
    std::string trimPaint;
    std::string sailPaint;
    std::string pennantId;
    std::string flagId;
    std::string figureheadId;
    std::string skinId;
    std::shared_ptr<ShipDesign> design;  // of a ship from the designer's table

    // The loadout. A ship that has none is given a merchant's, and keeps it.
    Loadout& Arm() const;
    // The loadout is that merchant's set of the class, since none was given or sent for the ship.
    bool ArmIsStandard() const;
    float CombatPower() const;
};

// A ship in reserve at a port, on its way there, or still on the stocks.
struct ResEntry {
    ShipPtr ship;
    PersonPtr cap;      // its captain, if it has one
    double arrive = 0;  // game day from which it can be taken out
};

}  // namespace Korvane
