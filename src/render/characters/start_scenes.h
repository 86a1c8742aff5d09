// The 3D scenes behind sign-in and captain creation: the remembered flagship at sea, and the
// flagship off the capital of the nation being chosen. Main thread only.
#pragma once

#include "core/vector.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

struct Captain;
struct PortData;
struct Seat;

namespace LoginScene3D {

inline Vec2 Spot{19245, 13495};    // where the flagship lies
inline constexpr float Hdg = 111;  // her heading on the screen, degrees

// The flagship as the player last had her, kept between runs in the preferences.
struct SavedShipState {
    std::string cls;
    std::string name;
    std::string culture;
    float hullPct = 100;
    float loadFrac = 0;
    // By sector: bow, port, starboard, stern. Shorter lists in a stored record mean no armament.
    std::vector<std::string> gunIds = std::vector<std::string>(4);
    std::vector<int> gunCounts = std::vector<int>(4);
    std::string hullPaint, trimPaint, sailPaint, pennantId, flagId, figureheadId, skinId;
};

// None without a flagship.
std::optional<SavedShipState> Snapshot(const Captain& captain);
// Never fails: a fresh install gets a Portuguese sloop.
SavedShipState LoadState();
// Writes only what differs from the last record written.
void RememberShip(const Captain& captain);
// Gives the captain the remembered flagship, as first of his ships, and her nation.
void DressFlagship(Captain& captain);

// The scene's share of a frame: the ship's motions and the eased weights of each step.
struct Effects {
    float spd = 0, hourK = 0, rollK = 0, windK = 0, dropK = 0;
    float helmAng = 0;
};
const Effects& Now();

}  // namespace LoginScene3D

namespace CharacterCreate3D {
// Water where the coast field says so, and everywhere before it is loaded.
bool Water(Vec2 point);
}  // namespace CharacterCreate3D

namespace StartScenes {
// Connects both scenes to the sign-in screen, the game screen and the fleet camera.
void Install();
}  // namespace StartScenes

}  // namespace Korvane
