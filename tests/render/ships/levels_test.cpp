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

// The nearest point of a triangle to `p`, by the region of the triangle's plane that `p` lies over.
Vec3 NearestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    return a + ab * (vb / sum) + ac * (vc / sum);
}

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

// Each level is drawn once its error spans at most a pixel, so what it leaves out must lie within
// that error of what it keeps; and however far she is, her masts stand as tall and wide.
TEST(ShipBatches, EachCoarserLevelStraysNoFurtherThanItsErrorAndKeepsTheMasts) {
    OffscreenEngine engine(320, 180);
    for (const char* name : {"galleon", "galley", "sloop"}) {
        const ShipModel& model = *ShipModel::Find(name);
        const ShipBatches& batches = ShipBatches::Of(model);
        const MeshData& full = batches.distant->Data();
        const Bounds masts = MastBox(full);
        ASSERT_GT(masts.Size().z, 10) << name;
        ASSERT_FALSE(batches.coarser.empty()) << name;
        int shaded = ShadedVertices(full.indices);
        float error = 0;
        for (const ShipBatches::Level& level : batches.coarser) {
            const MeshData& coarse = level.mesh->Data();
            EXPECT_GT(level.error, error) << name << ": a coarser level is drawn nearer";
            EXPECT_LT(ShadedVertices(coarse.indices), shaded) << name;
            // The library measures its error against the full form's planes, not its surface.
            EXPECT_LE(FurthestStray(full, coarse), level.error * 1.05f) << name;
            const Bounds box = MastBox(coarse);
            EXPECT_NEAR(Distance(box.min, masts.min) + Distance(box.max, masts.max), 0, 1e-4f)
                << name;
            error = level.error;
            shaded = ShadedVertices(coarse.indices);
        }
    }
}

}  // namespace
}  // namespace Korvane
