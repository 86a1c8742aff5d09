/*
 * Checks that cutting the sea mesh down to the camera's view saves triangles without leaving a
 * hole in the picture. For each view the disc is cut with KeepInSight, then points on rings around
 * the eye are bent and projected. Those that land in the picture must lie on a triangle that was
 * kept.
 */
#include "battle/film/sea_disc.h"

#include "core/maths.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvane::Battle {
namespace {

// Where a point of the disc shows, as the sea's shader bends it; none when it is out of the
// picture.
bool InPicture(const Camera& camera, Vec2 point, float eyeHeight, float curve) {
    // z grows downwards, so the sea lies at plus eyeHeight and the curve lowers it further with
    // the square of the distance: 300 out, at 1 / 3000, it drops by 30.
    const Vec3 fromEye{point, eyeHeight + curve * glm::dot(point, point)};
    const Vec4 clip = camera.Projection() * camera.ViewRotation() * Vec4(fromEye, 1);
    // Depth is not tested, so sea beyond the far plane has to be covered as well.
    return clip.w > 0 && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
}

bool OnATriangle(const MeshData& mesh, Vec2 point) {
    const auto side = [](Vec2 a, Vec2 b, Vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    for (size_t at = 0; at + 2 < mesh.indices.size(); at += 3) {
        const Vec2 a(mesh.positions[mesh.indices[at]]);
        const Vec2 b(mesh.positions[mesh.indices[at + 1]]);
        const Vec2 c(mesh.positions[mesh.indices[at + 2]]);
        const float ab = side(a, b, point), bc = side(b, c, point), ca = side(c, a, point);
        // Accepts either winding, and counts a point on an edge as inside, so seams between
        // triangles are not taken for holes.
        if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
    }
    return false;
}

class SeaDiscTest : public testing::Test {
protected:
    void TearDown() override { Scene::Clear(); }

    Camera& camera = SceneObject::Create("Eye").Add<Camera>();
};

TEST_F(SeaDiscTest, KeepsAllThatTheCameraSeesAndLittleElse) {
    const struct {
        const char* view;
        float eyeHeight;
        Vec3 lookingAt;  // from the eye
        float curve;
        double mostKept;  // of the triangles
    } cases[] = {
        {"low, to the horizon in the north", 12, {0, 1000, 12}, 0, 0.4},
        {"low over a curved sea, to the west", 12, {-1000, 0, 12}, 1 / (2 * 1500.0f), 0.4},
        {"from high, steeply down to the north east", 400, {300, 300, 400}, 1 / (2 * 1500.0f), 0.6},
    };
    // Copied, because the temporary disc is gone after this statement.
    const MeshData all = SeaDisc().GetMesh()->Data();
    for (const auto& [view, eyeHeight, lookingAt, curve, mostKept] : cases) {
        SCOPED_TRACE(view);
        camera.Object().SetPosition(Vec3(0));
        camera.Object().LookAt(lookingAt);
        camera.farPlane = 12000;
        SeaDisc disc;
        disc.KeepInSight(camera, eyeHeight, curve);
        const MeshData& kept = disc.GetMesh()->Data();
        EXPECT_LT(kept.indices.size(), mostKept * all.indices.size());

        int seen = 0;
        // Rings widen by a quarter each time: 45 of them, with 120 points each.
        for (float radius = 1; radius < 20000; radius *= 1.25f) {
            for (int step = 0; step < 360; step += 3) {
                const float angle = step * DegToRad;
                const Vec2 point = radius * Vec2(std::cos(angle), std::sin(angle));
                if (!InPicture(camera, point, eyeHeight, curve)) continue;
                ++seen;
                EXPECT_TRUE(OnATriangle(kept, point)) << point.x << ", " << point.y;
            }
        }
        // Without this, a view that saw no sea would pass with nothing checked.
        EXPECT_GT(seen, 100);
    }
}

}  // namespace
}  // namespace Korvane::Battle
