// The figures of a player's fleet that his tick reads at every tick, kept from one tick to the
// next.
#pragma once

#include "model/crew.h"
#include "model/loadout.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

// Each is what the function named beside it gives for the fleet as it stands.
struct FleetFigures {
    float crew = 1;             // CrewFactor: the crew's share of the top speed
    float speed = 1;            // SpeedMul: the slowest hull, the load, the gear and the command
    float seaRating = 0;        // Sea::FleetRating
    bool oared = false;         // AllOared
    bool lateen = false;        // AllLateen
    float dailyRations = 0;     // DailyRations, with the captain's Provisioning as it is now
    float insurancePerDay = 0;  // InsurancePerDay
};

// FleetFigures of one fleet, worked out again only when something that they come from differs
// from what they were worked out from: a ship's class, condition, men, berths, provision days,
// insurance, station priorities or guns and shot; the ships themselves; the cargo aboard; the
// captain's skills that they read, his gear, whether he sails for a navy or as a pirate; and the
// switches of the provisions and of the crew's stations. Nothing says when these change, so each
// call compares them; they seldom do. His Provisioning grows at every tick at sea, so only what the
// ships' crews eat is kept and his saving on it is applied at each call. With provisions counted
// as plain days, the load changes as they are eaten, so everything is worked out at every call.
class FleetFiguresMemo {
public:
    const FleetFigures& Of(const Captain& captain);

private:
    struct ShipInputs {
        std::string cls;
        float hull = 0;
        int crew = 0;
        int crewCap = 0;
        float provDaysCap = 0;
        Insurance ins = Insurance::None;
        std::optional<CrewPriorities> priorities;
        std::optional<Loadout> arm;  // none while the ship has none of her own yet

        bool operator==(const ShipInputs&) const = default;
    };

    struct CaptainInputs {
        float cunning = -1;  // a skill is never negative, so that the first call works them out
        float seamanship = -1;
        float leadership = -1;
        bool navy = false;
        bool pirate = false;
        int cargo = 0;
        bool provMeasure = false;
        bool crewStations = false;

        bool operator==(const CaptainInputs&) const = default;
    };

    static CaptainInputs CaptainOf(const Captain& captain);
    bool Holds(const Captain& captain) const;
    void Keep(const Captain& captain);

    CaptainInputs inputs;
    std::vector<std::string> gear;  // for his sextant: comparing a few short ids costs less
    std::vector<ShipInputs> ships;
    float shipsRations = 0;  // ShipsRations
    FleetFigures figures;
};

// What FleetFigures::crew is worked out from, when nothing is kept.
float CrewFactor(const Captain& captain);

}  // namespace Korvane
