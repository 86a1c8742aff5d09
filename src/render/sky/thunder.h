// The lightning of storms, on deck and in the battle film: a flash in the clouds, often a bolt, and
// now and then a fire on a ship. It is only drawn, and changes nothing in the game.
#pragma once

#include "core/color.h"

#include <string>

namespace Korvane::Thunder {

inline bool On = true;
inline bool Flashes = true;
inline bool Bolts = true;
inline bool ShipHits = true;
inline bool BattleShipHits = false;
inline bool Test = false;  // a lively storm follows the fleet

// What makes a cell of the weather a storm: its least low cloud and precipitation.
inline float LowMin = 0.7333f;
inline float PrecMin = 0.6f;

inline float SlotSec = 0.5f;           // flashes are decided once a slot
inline float FlashChance = 0.04f;      // of a storm cell in a slot
inline float FlashChanceTest = 0.12f;  // the same in a test storm
inline float FlashRange = 1700;        // on the map; a battle's scale multiplies it
inline float FlashK = 0.75f;
inline Color FlashColor{0.72f, 0.78f, 0.98f, 1};
inline float FlashR0 = 80;       // the lit patch of cloud, for a flash over the viewer
inline float FlashRk = 0.3f;     // what it gains with distance
inline float FlashFarK = 0.55f;  // how bright a flash at the end of the range is

inline float BoltRange = 450;
inline float BoltShare = 0.4f;  // of flashes within reach
inline float BoltBright = 1.3f;
inline Color BoltColor{0.82f, 0.86f, 1, 1};
inline float ShipHitShare = 0.12f;  // of bolts
inline float ShipHitR = 45;         // how far from the bolt a ship draws it
inline float FireSec = 7;
inline float FireFadeSec = 2.5f;

inline int MaxQuads = 500;    // of glow in a frame
inline int BattleCells = 11;  // round the film's camera each way, 0 to 30

inline std::string Diag = "off";
inline int CellsNow = 0;  // in which it may flash

// Each asks for one, in the next frame on deck.
void ForceBolt();
void ForceShipHit();

// No flash.
void Defaults();
void Boot();

}  // namespace Korvane::Thunder
