// The lightning of storms, on deck and in the battle film: a flash in the clouds, often a bolt, and
// now and then a fire on a ship. It is only drawn, and changes nothing in the game.
#pragma once

#include <string>

namespace Korvane::Thunder {

inline bool On = true;
inline bool Flashes = true;
inline bool Bolts = true;
inline bool ShipHits = true;
inline bool BattleShipHits = false;
inline bool Test = false;  // a lively storm follows the fleet

inline std::string Diag = "off";
inline int CellsNow = 0;  // in which it may flash

// Each asks for one, in the next frame on deck.
void ForceBolt();
void ForceShipHit();

// No flash.
void Defaults();
void Boot();

}  // namespace Korvane::Thunder
