// The view from the flagship's helm (render/characters/helm_view.h), as other views and screens
// see it.
#pragma once

#include "core/hook.h"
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
