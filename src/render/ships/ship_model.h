// A packaged ship model, and what is measured from it once for all the ships that use it. Lengths
// are metres in the model's frame: x to starboard, y to the bow, z DOWN.
#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/geometry.h"
#include "render/ships/hull_shape.h"
#include "render/ships/part_role.h"
#include "render/ships/ship_parts.h"

#include <string>
#include <vector>

namespace Korvane {

struct ShipPart {
    std::string node;  // the object's whole name
    std::string name;  // without "ship_<model>_" and the tail; empty if it is named otherwise
    MeshPtr mesh;
    std::optional<PartRole> role;
    bool oar = false;
    int rigPiece = -1;  // in `ShipModel::rig`
};

// A sail, or a spar that moves with one.
struct RigPiece {
    SailJ sail;
    int part = 0;
    bool isSail = false;
    bool named = false;  // by the parts description, not by numbers in the node's name
    float h = 0;         // from the foot up to the head, so negative
    // Where the foot is laced, if it is: there it stays, whatever the wind does to the cloth.
    std::optional<std::array<Vec3, 2>> footLine;
};

class ShipModel {
public:
    static constexpr int MostRigPieces = 32;  // as in Game/Ship.shader; any more stand still
    static constexpr float DesignWaterZ = 0;
    static inline bool SeatDesign = true;  // ships float on their design waterline

    // The height at which the sea cuts a hull.
    static float CutFor(float keelZ) { return SeatDesign ? DesignWaterZ : 0.4f * keelZ; }

    static std::string PathOf(std::string_view name);
    // Kept for the whole run. Null when there is no such model.
    static const ShipModel* Find(std::string_view name);

    ShipModel(std::string_view modelName, const Model& packaged);

    float KeelZ() const { return extent.max.z; }
    float CutZ() const { return CutFor(KeelZ()); }
    // Around all the parts of that name.
    std::optional<Bounds> BoxOf(std::string_view part) const;

    const std::string name;
    const Model& file;
    std::vector<ShipPart> parts;  // in the order of a spawned copy's renderers
    std::vector<RigPiece> rig;
    Bounds extent;
    std::optional<Bounds> hullBox;
    std::optional<HullShape> shape;
    std::optional<StemProfile> stem;

private:
    void AddPart(const MeshRenderer& renderer, const ShipParts* description);
    void Measure();
};

}  // namespace Korvane
