// The battle film's share of the visual profile and the interface preset.
#pragma once

namespace Korvane::Battle::Director {

// Makes the film follow the profile and the preset in force, now and whenever another is applied:
// the ships' decorations, the flight of the balls that miss, the sinking, the surrender flags and
// the strength of a powder blast; the effects' smoke splitting and magazine blasts; the director's
// drone; and from the preset, the wind compass and the move orders on the water.
void FollowFilmSettings();

}  // namespace Korvane::Battle::Director
