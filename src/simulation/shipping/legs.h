// The legs out of one port as one fleet sees them: where it may trade, and how long each takes.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;

// Whether the port's nation lets the captain in.
bool Admits(const WorldSim& sim, const PortData& port, const Captain& captain);

// A snapshot of the fleet as it is loaded now; make a new one after a deal.
class Legs {
public:
    Legs(const WorldSim& world, const Captain& fleet, const PortData& origin);

    // Within the range of the fleet's hulls.
    bool InRange(const PortData& to) const;
    // Another port, open to the captain, within his skills, and not known to be out of reach.
    bool MayTradeTo(const PortData& to) const;

    // Along the lanes where they are known, else straight.
    float Length(const PortData& to) const;
    // Game days, with today's wind and without any.
    float Days(const PortData& to) const;
    float DaysInStillAir(const PortData& to) const;

    // Whether the provisions last for that many game days, with a margin for foul winds.
    bool Provisioned(float days) const;
    // Wages, dues and, where traders pay for them, provisions for a leg of that many game days.
    float Costs(const PortData& to, float days) const;

private:
    float SailedLength(const PortData& to) const;

    const WorldSim& sim;
    const Captain& captain;
    const PortData& from;
    float range;
    float unitsPerDay;
    float supplyReach;
    float wage;
    bool oared;
    bool lateen;
};

}  // namespace Korvane
