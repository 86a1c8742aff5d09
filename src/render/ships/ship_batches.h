// A model's dozens of parts merged into a few meshes, which all ships of that model share. The
// fixed ones are for materials that cull the backs of faces: their open sheets have a second face.
//
// Where a mesh mixes roles, each vertex names its colour in a palette by uv0.z. In the rig uv0.w is
// the number of the piece, and uv1 the point on the yard to which that cloth is furled.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "engine/render/fwd.h"
#include "render/ships/part_role.h"

#include <vector>

namespace Korvane {

class ShipModel;

class ShipPalette {
public:
    // Slot 0 stands for the material's own colour, and the roles follow it.
    static constexpr int SlotOf(PartRole role) { return static_cast<int>(role) + 1; }
    static constexpr int Window = PartRoleCount + 1;
    static constexpr int Lantern = PartRoleCount + 2;

    void Set(PartRole role, Color color);
    void WriteTo(ShaderValues& values) const;

private:
    // The alpha is how brightly it shines at night.
    std::array<Vec4, Lantern + 1> colors = [] {
        std::array<Vec4, Lantern + 1> fixed{};
        fixed[Window] = {0.1f, 0.15f, 0.2f, 0.7f};
        fixed[Lantern] = {0.9f, 0.75f, 0.35f, 1};
        return fixed;
    }();
};

struct ShipBatches {
    static const ShipBatches& Of(const ShipModel& model);

    // Parts whose pattern can be seen from near by, and so need their own material.
    struct Patterned {
        MeshPtr mesh;
        int firstPart = 0;
    };
    std::vector<Patterned> patterned;
    MeshPtr plain;  // the other fixed parts
    MeshPtr ropes;
    MeshPtr distant;  // in place of all those three, without what is too small to see
    // Coarser copies of `distant`, each for where her parts stray from their full form by less
    // than a pixel: by at most `error`, in the model's metres. The finest comes first.
    struct Level {
        MeshPtr mesh;
        float error = 0;
    };
    std::vector<Level> coarser;
    // The same for `patterned` and `plain`, in their order.
    struct NearLevel {
        std::vector<MeshPtr> patterned;
        MeshPtr plain;
        float error = 0;
    };
    std::vector<NearLevel> coarserNear;
    MeshPtr oars;
    MeshPtr rig;
    std::vector<MeshPtr> rigPieces;  // the same one by one
};

}  // namespace Korvane
