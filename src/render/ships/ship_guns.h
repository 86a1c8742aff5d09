// Arming a ship's model: where each gun stands, which places carry one, and the objects for them.
//
// Mounts are numbered through the starboard guns, then port, bow and stern, as the battle engine
// numbers them.
#pragma once

#include "model/tables.h"
#include "render/ships/gun_meshes.h"

#include <vector>

namespace Korvane {

class SceneObject;
class ShipGunsState;
struct Loadout;
struct ShipParts;

namespace ShipGuns {

inline constexpr std::string_view RootName = "ship_guns_root";
inline bool Enabled = true;
inline bool ChaserDecor = true;  // bow places without a gun get a small one for show
// How far a gun on deck may train and lay; a gun in a port is held by the port's sides too.
inline float DeckMaxYawDeg = 60;
inline float DeckMaxElevDeg = 15;
inline float DeckMaxDepDeg = 10;
inline float MaxElevDeg = 10;
inline float MaxDepDeg = 6;

// In the model's frame.
struct Place {
    std::string id;
    MountKind kind = MountKind::Deck;
    Sector sector = Sector::Bow;
    Vec3 pos;
    Vec3 dir;
    Vec2 opening{0.5f, 0.4f};
    bool port = false;  // a hole in the hull, with a frame and a lid
    bool occupied = false;
    bool spare = false;  // a port beyond what her side may arm: always closed
};

// Which of `places` carry `guns`, spread evenly.
std::vector<int> Spread(int places, int guns);
// Every place of a hull, in the order of the mounts, and the spare ports last.
std::vector<Place> PlacesOf(const ShipParts& parts, const ShipSpec& spec, const Loadout& loadout);

// Replaces the model's guns. Without a loadout she gets the usual one of her class.
void Apply(SceneObject& model, std::string_view cls, const Loadout* loadout);
// Null for no model, and for one without guns.
ShipGunsState* StateOf(const SceneObject* model);

}  // namespace ShipGuns
}  // namespace Korvane
