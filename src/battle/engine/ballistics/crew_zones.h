// Where a ship's men stand, and how many a ball and its splinters kill on their way through.
#pragma once

#include "battle/engine/ballistics/ship_geo_data.h"
#include "battle/engine/ballistics/solids.h"

#include <span>

namespace Korvane::Battle {

// A ball, or the splinters of one that stuck, travelling on inside the ship.
struct InnerShot {
    Ray ray;
    double energy = 0;  // 1 for a ball that lost nothing in the planking.
    double reachM = 0;
};

class CrewZones {
public:
    // Spreads the crew by floor area and density. Only the first call does anything. The
    // definitions must outlive this.
    void EnsureZones(std::span<const CrewZoneDef> definitions, double crew);

    int ZoneCount() const { return Count(zoneMen); }
    const std::string& ZoneName(int zone) const { return shapes[zone].name; }
    double MenIn(int zone) const { return zoneMen[zone]; }

    // Both give the men killed, and add each zone's to its entry of `kills`.
    double ZoneSplinters(const Ray& ray, double woodCm, double wear, std::span<double> kills);

    // `internalM` grows by the shot's energy times its path within zones.
    double ZoneKills(const InnerShot& shot, std::span<double> kills, double& internalM);

private:
    // Kills those who stand on `floorM2` of the zone.
    double Kill(int zone, double floorM2, std::span<double> kills);

    std::span<const CrewZoneDef> shapes;
    std::vector<double> zoneMen;   // Men in each zone now.
    std::vector<double> zoneArea;  // Its floor, in square metres.
    bool manned = false;
};

struct CriticalDose {
    double magazine = 0;
    double steering = 0;
};

// The energy that reaches the ship's vitals.
CriticalDose CritDose(std::span<const CritZoneDef> zones, const InnerShot& shot);

}  // namespace Korvane::Battle
