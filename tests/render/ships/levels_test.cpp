// The coarser forms of a far ship.
#include "engine/render/mesh.h"
#include "engine/render/vertex_order.h"
#include "model/ship_classes.h"
#include "render/ships/ship_batches.h"
#include "render/ships/ship_model.h"
#include "support/fleet_scene.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

// The furthest that a corner of the full form lies from the coarse one's surface.
float FurthestStray(const MeshData& full, const MeshData& coarse) {
    float furthest = 0;
    for (const uint32_t corner : full.indices) {
        const Vec3 p = full.positions[corner];
        float nearest = INFINITY;
        for (size_t index = 0; index + 2 < coarse.indices.size() && nearest > furthest;
             index += 3) {
            const Vec3 a = coarse.positions[coarse.indices[index]];
            const Vec3 b = coarse.positions[coarse.indices[index + 1]];
            const Vec3 c = coarse.positions[coarse.indices[index + 2]];
            // One with no area covers nothing.
            if (Length(Cross(b - a, c - a)) > 1e-8f)
                nearest = Min(nearest, Distance(p, NearestOnTriangle(p, a, b, c)));
        }
        furthest = Max(furthest, nearest);
    }
    return furthest;
}

// Around the drawn corners that have the mast's colour.
Bounds MastBox(const MeshData& mesh) {
    std::vector<Vec3> corners;
    for (const uint32_t corner : mesh.indices) {
        if (mesh.uv0[corner].z == ShipPalette::SlotOf(PartRole::Mast))
            corners.push_back(mesh.positions[corner]);
    }
    return Bounds::Of(corners);
}

MeshData Merged(const std::vector<MeshPtr>& meshes) {
    MeshData merged;
    for (const MeshPtr& mesh : meshes)
        merged.Append(mesh->Data(), Mat4(1));
    return merged;
}

// The fixed meshes near by, and far off.
std::array<MeshData, 2> Forms(const std::vector<MeshPtr>& patterned, const MeshPtr& plain,
                              const MeshPtr& distant) {
    std::vector<MeshPtr> near = patterned;
    near.push_back(plain);
    return {Merged(near), distant->Data()};
}

// Each level is drawn once its error spans at most a pixel, so what it leaves out must lie within
// that error of what it keeps; and however far she is, her masts stand as tall and wide.
TEST(ShipBatches, EachCoarserLevelStraysNoFurtherThanItsErrorAndKeepsTheMasts) {
    OffscreenEngine engine(320, 180);
    for (const char* name : {"galleon", "galley"}) {
        const ShipModel& model = *ShipModel::Find(name);
        const ShipBatches& batches = ShipBatches::Of(model);
        std::vector<MeshPtr> patterned;
        for (const ShipBatches::Patterned& batch : batches.patterned)
            patterned.push_back(batch.mesh);
        const std::array full = Forms(patterned, batches.plain, batches.distant);
        ASSERT_FALSE(batches.coarser.empty()) << name;
        ASSERT_FALSE(batches.coarserNear.empty()) << name;
        for (size_t level = 0; level < Max(batches.coarser.size(), batches.coarserNear.size());
             ++level) {
            const auto& near = batches.coarserNear[Min(level, batches.coarserNear.size() - 1)];
            const auto& distant = batches.coarser[Min(level, batches.coarser.size() - 1)];
            const std::array coarse = Forms(near.patterned, near.plain, distant.mesh);
            for (const auto& [form, error] :
                 {std::pair(0, near.error), std::pair(1, distant.error)}) {
                const Bounds masts = MastBox(full[form]);
                ASSERT_GT(masts.Size().z, 10) << name;
                EXPECT_LT(ShadedVertices(coarse[form].indices), ShadedVertices(full[form].indices))
                    << name;
                EXPECT_LE(FurthestStray(full[form], coarse[form]), error) << name << " " << form;
                const Bounds box = MastBox(coarse[form]);
                EXPECT_NEAR(Distance(box.min, masts.min) + Distance(box.max, masts.max), 0, 1e-4f)
                    << name;
            }
        }
        for (size_t level = 1; level < batches.coarser.size(); ++level)
            EXPECT_GT(batches.coarser[level].error, batches.coarser[level - 1].error) << name;
    }
}

}  // namespace
}  // namespace Korvane
