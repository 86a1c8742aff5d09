// How much a fleet's captains will risk, by its stance order.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Shares of a ship's hull or rigging.
struct StanceLimits {
    double withdrawHull = 0;
    double withdrawRig = 0;
    double pressHull = 0;  // The same two while the fleet presses the attack.
    double pressRig = 0;
    double coverHull = 0;  // What she needs to cover a friend,
    double rakeHull = 0;   // and to look for an exposed enemy,
    double rakeSkill = 0;  // which takes this much skill too.
};

inline StanceLimits LimitsOf(const ManeuverV2& v2, const MV2Fleet& fleet) {
    switch (v2.DirectOrderV3 ? fleet.ordStance : DirectStance::Normal) {
        case DirectStance::Aggressive:
            return {v2.StAggWdHull,
                    v2.StAggWdRig,
                    v2.StAggPressHull,
                    v2.StAggPressRig,
                    v2.CoverHull,
                    0.45,
                    0.3};
        case DirectStance::Cautious:
            return {v2.StCauWdHull,
                    v2.StCauWdRig,
                    v2.StCauPressHull,
                    v2.StCauPressRig,
                    v2.StCauCoverHull,
                    0.75,
                    0.6};
        default:
            return {v2.WdHull, v2.WdRig, v2.WdPressHull, v2.WdPressRig, v2.CoverHull, 0.6, 0.45};
    }
}

}  // namespace Korvane::Battle
