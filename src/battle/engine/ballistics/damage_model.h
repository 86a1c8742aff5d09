// How finely a battle follows what a ball does once it has struck. Each run has its own.
#pragma once

namespace Korvane::Battle {

struct DamageModel {
    bool CrewZonesOn = false;    // Balls kill men zone by zone.
    bool ArmorWearOn = false;    // Hits wear the planking thin.
    bool StructDepthOn = false;  // Structure damage grows with the depth that balls reach.
    bool CriticalOn = false;     // Balls reach the magazine and the steering.

    static constexpr double CrewSwathM = 0.3;  // The width that a ball cuts through a zone.
    static constexpr double CrewReachM = 14;   // Inside the ship, for each unit of leak.
    static constexpr double CrewEnergyPerKill = 0.4;
    static constexpr double CrewStuckE = 0.25;  // The splinters of a ball that stuck.
    static constexpr double CrewStuckReachM = 3;
    static constexpr double CrewEntryLoss = 0.15;
    static constexpr double CrewClutterPerM = 0.05;
    static constexpr double CrewSplinterPerCm = 0.1;  // The cloud's radius in metres.
    static constexpr double CrewSplinterK = 0.015;
    static constexpr double CrewWearK = 1;

    static constexpr double RakeOuterDeg = 50;  // A shot begins to rake within this angle,
    static constexpr double RakeDeg = 25;       // and rakes fully within this one.
    static constexpr double RakeWidthM = 0.9;

    static constexpr double ArmorWearPierce = 0.12;
    static constexpr double ArmorWearStuck = 0.04;
    static constexpr double ArmorWearMax = 0.7;
    static constexpr double ArmorPanelM = 2;

    static constexpr double StructDepthRefCm = 30;
    static constexpr double StructDepthMin = 0.5;
    static constexpr double StructDepthMax = 2;
    static constexpr double StructWearK = 1;
    static constexpr double StructInternalK = 0.6;
};

}  // namespace Korvane::Battle
