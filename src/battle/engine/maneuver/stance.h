// How much a fleet's captains will risk, by its stance order.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// The stance that her captains follow: the fleet's stance order while direct orders are obeyed.
inline DirectStance Stance(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return v2.DirectOrderV3 ? fleet.ordStance : DirectStance::Normal;
}

// Picks the figure of the fleet's stance; any stance but these two is the normal one.
inline double ByStance(const ManeuverV2& v2, const MV2Fleet& fleet, double normal,
                       double aggressive, double cautious) {
    switch (Stance(v2, fleet)) {
        case DirectStance::Aggressive: return aggressive;
        case DirectStance::Cautious: return cautious;
        default: return normal;
    }
}

// The hull and rigging shares below which a ship withdraws, and the same while her fleet presses
// the attack.
inline double WdHullOf(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return ByStance(v2, fleet, v2.WdHull, v2.StAggWdHull, v2.StCauWdHull);
}
inline double WdRigOf(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return ByStance(v2, fleet, v2.WdRig, v2.StAggWdRig, v2.StCauWdRig);
}
inline double WdPressHullOf(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return ByStance(v2, fleet, v2.WdPressHull, v2.StAggPressHull, v2.StCauPressHull);
}
inline double WdPressRigOf(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return ByStance(v2, fleet, v2.WdPressRig, v2.StAggPressRig, v2.StCauPressRig);
}
// What a ship needs to cover a friend; the aggressive stance asks the same as the normal one.
inline double CoverHullOf(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return ByStance(v2, fleet, v2.CoverHull, v2.CoverHull, v2.StCauCoverHull);
}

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
    return {WdHullOf(v2, fleet),
            WdRigOf(v2, fleet),
            WdPressHullOf(v2, fleet),
            WdPressRigOf(v2, fleet),
            CoverHullOf(v2, fleet),
            ByStance(v2, fleet, 0.6, 0.45, 0.75),
            ByStance(v2, fleet, 0.45, 0.3, 0.6)};
}

}  // namespace Korvane::Battle
