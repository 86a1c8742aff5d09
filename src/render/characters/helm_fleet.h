// How the player's fleet sails behind the flagship on the map, and the change of flagship. The
// Hub and the server reach both through the hooks of stage/helm_view.h. Main thread only.
#pragma once

#include "model/fwd.h"
#include "stage/helm_view.h"

#include <array>
#include <string>
#include <string_view>

namespace Korvane::HelmView3D {

inline bool FormationOn = true;
inline bool FlagshipUi = true;  // the Hub's fleet page may change the flagship

inline constexpr std::string_view FormPref = "fleet_form";
inline constexpr std::array<std::string_view, Formations.size()> FormInfo{
    "Standard column: each ship one station astern of the one ahead.",
    "Tight column: the escorts close up to two thirds of the standard distance.",
    "Loose column: half again the standard distance, more sea room between the ships."};
// Of each escort's own distance astern. Close order is 0.65, not quite two thirds.
inline constexpr std::array<float, Formations.size()> FormGap{1, 0.65f, 1.5f};

// The formation, read from the preferences the first time.
int CurrentFormation();
// Applies the formation to the escorts, at most once a second; the sea screen's GUI pass calls it.
void FormTick();

// Ship `ship` of the captain's fleet takes the flagship's place, and she hers. Tells the server and
// the sign-in backdrop. Ship 0, an index out of range or an empty slot change nothing.
void MakeFlagship(Captain& captain, int ship);

// A line on the card for a few seconds.
void Say(std::string_view text);
inline std::string msg;
inline double msgT = 0;  // unscaled time until which it shows

// Connects the Hub's and the server's hooks; the formation is read then.
void InstallFleet();

}  // namespace Korvane::HelmView3D
