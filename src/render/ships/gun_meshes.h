// The shapes of guns, carriages, port frames and lids. Each is made once, in its mount's frame: z
// the way the gun faces and y up, in metres. Its vertices name their colours in a `ShipPalette`.
#pragma once

#include "core/vector.h"

#include <memory>
#include <string_view>

namespace Korvane {

struct MeshData;

namespace ShipGuns {

enum class MountKind { Port, Deck, Swivel, Coursier };
// Any word that is not known means a carriage on deck.
MountKind MountKindOf(std::string_view word);

// The size of a gun's model. These are not the tiers of `Tables`; an unknown gun is a saker.
int GunTier(std::string_view id);
float BarrelLength(int tier);
float BreechRadius(int tier);

Vec3 AimPivot(int tier, MountKind kind);
Vec3 MuzzleLocal(int tier, MountKind kind);

// A shape, and a far simpler one for when it is a few pixels large.
struct GunShape {
    std::shared_ptr<MeshData> fine;
    std::shared_ptr<MeshData> coarse;
};

const GunShape& TubeMesh(int tier, MountKind kind);
const GunShape& CarriageMesh(int tier, MountKind kind);
// For an opening of that width and height. The lid hangs from its hinge.
const GunShape& FrameMesh(Vec2 opening);
const GunShape& LidMesh(Vec2 opening);

}  // namespace ShipGuns
}  // namespace Korvane
