// The view from the flagship's helm (render/characters/helm_view.h), as other views and screens
// see it.
#pragma once

#include "core/hook.h"
#include "core/rect.h"
#include "core/vector.h"
#include "model/fwd.h"

#include <array>
#include <string_view>

namespace Korvane::HelmView3D {

inline bool On = false;
inline int State = 1;  // the card it shows; the crew mans the helm at 1 and the guns at 4
inline bool WantTranslucentSails = false;  // The flagship's sails would block it.

// A tap on the own fleet.
inline Hook<void()> Enter;
// One of the view's own controls lies at this GUI point.
inline Hook<bool(Vec2)> Covers;

// Whether the view is on and one of its controls lies on `area`. The area is sampled along its
// top, middle and foot, half its height apart, which no medal slips between.
inline bool CoversAny(const Rect& area) {
    if (!On || !Covers.Connected()) return false;
    for (float x = area.x;; x = Min(x + 0.5f * area.height, area.Right())) {
        for (const float y : {area.y, area.Center().y, area.Bottom()})
            if (Covers({x, y})) return true;
        if (x >= area.Right()) return false;
    }
}

// How the escorts sail in the flagship's wake; not the order of battle.
inline constexpr std::array<std::string_view, 3> Formations{"Line ahead", "Close order",
                                                            "Open order"};
inline int Formation = 0;

// Both keep the formation in the preference "fleet_form", and tell the server. A new flagship also
// dresses the backdrop of the sign-in.
// Swaps ship `ship` with the flagship; false, changing nothing, where that cannot be done.
inline Hook<bool(Captain& captain, int ship)> MakeFlagshipFromHub;
inline Hook<void(int formation, bool send)> SetFormation;

}  // namespace Korvane::HelmView3D
