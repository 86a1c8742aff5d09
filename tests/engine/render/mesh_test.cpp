/*
 * Draws small scenes offscreen and judges them by single pixels, draw statistics and captured log
 * messages. Tests place meshes on scene objects or queue them directly, then call DrawFrame, which
 * takes the picture that At reads, so an edit shows only after another DrawFrame. The ray test
 * draws nothing and asks the renderer for hits.
 */
#include "engine/render/mesh.h"

#include "core/log.h"
#include "engine/render/draw.h"
#include "engine/render/model.h"
#include "render_fixture.h"
#include "support/tiny_model.h"

namespace Korvane {
namespace {

using MeshTest = RenderTest;

void AppendSquare(MeshData& data, Vec3 center) {
    data.Append(Primitives::Quad()->Data(), Compose(center, {}, Vec3(8)));
}

TEST_F(MeshTest, SubMeshesAndEditsShowWithEitherIndexWidth) {
    // With 70000 unused vertices in front, the squares' indices pass 65535 and no longer fit in 16
    // bits.
    for (const size_t padding : {0, 70000}) {
        MeshRenderer& renderer = AddSquare({0, 0, 0}, 1, Paint(Red));
        renderer.laterMaterials = {Paint(Colors::White)};
        renderer.mesh = Mesh::Create({.positions = std::vector<Vec3>(padding)});
        AppendSquare(renderer.mesh->Edit(), {-10, 0, 0});
        DrawFrame();
        EXPECT_EQ(At(10, 0), Colors::Black);

        MeshData& data = renderer.mesh->Edit();
        AppendSquare(data, {10, 0, 0});
        data.colors.assign(data.positions.size(), Color(1, 1, 0));
        // Each range is a first index and a count, six for a quad's two triangles. The second
        // range takes the first of laterMaterials. Vertex colours multiply the material's: red
        // times (1, 1, 0) stays red, white turns yellow.
        data.subMeshes = {{0, 6}, {6, 6}};
        DrawFrame();
        EXPECT_EQ(At(-10, 0), Red);
        EXPECT_EQ(At(10, 0), Color(1, 1, 0));
        // Left in place, the yellow square would still show at (10, 0) in the next round, which
        // first expects black there.
        renderer.Destroy();
    }
}

TEST_F(MeshTest, MovedPositionsShowWithoutResendingTheRest) {
    MeshRenderer& renderer = AddSquare({0, 0, 0}, 1, Paint(Red));
    renderer.mesh = Mesh::Create();
    AppendSquare(renderer.mesh->Edit(), {-10, 0, 0});
    DrawFrame();
    EXPECT_EQ(At(-10, 0), Red);

    for (Vec3& position : renderer.mesh->EditPositions())
        position.x += 20;
    DrawFrame();
    EXPECT_EQ(At(-10, 0), Colors::Black);
    EXPECT_EQ(At(10, 0), Red);
    renderer.Destroy();
}

TEST_F(MeshTest, AnIndexOutOfRangeIsLoggedAndNotDrawn) {
    const Log::Capture log;
    MeshRenderer& renderer = AddSquare({0, 0, 0}, 8, Paint(Red));
    renderer.mesh = Mesh::Create(Primitives::Quad()->Data(), "Torn");
    // The quad's corners are 0 to 3, so 4 is one past the end. Its two good triangles are dropped
    // along with the bad one.
    renderer.mesh->Edit().AddTriangle(0, 1, 4);
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(Gpu::Stats().draws, 0);
    EXPECT_EQ(log.CountContaining("Torn"), 1);
}

TEST_F(MeshTest, PrimitivesFaceOutwardsEvenWhenMirrored) {
    // Red tells how far the stored normal faces the camera, which looks along +z, and green the
    // same for the normal of the drawn face. Both are near 1 only if normals and winding agree.
    WriteFileAtomic(assets / "shaders/Normals.shader", R"(
#pragma cull back
VARYING vec3 vNormal;
VARYING vec3 vFromEye;
#ifdef VERTEX
void main() {
    vNormal = NormalToWorld(aNormal);
    vFromEye = ObjectToEye(aPosition);
    gl_Position = EyeToClip(vFromEye);
}
#else
void main() { fragColor = vec4(-vNormal.z, -FaceNormal(vFromEye).z, 0, 1); }
#endif
)");
    MeshRenderer& renderer = AddSquare({0, 0, 30}, 1, Material::Create("Normals"));
    for (const MeshPtr& mesh :
         {Primitives::Quad(), Primitives::Cube(), Primitives::Sphere(), Primitives::Cylinder()}) {
        // A negative width mirrors the mesh, which reverses its winding on screen.
        for (const float width : {40.0f, -40.0f}) {
            renderer.mesh = mesh;
            renderer.Object().SetLocalScale({width, 40, 40});
            DrawFrame();
            EXPECT_GT(Min(At(0, 0).r, At(0, 0).g), 0.9f) << mesh->name << " " << width;
        }
    }
}

TEST_F(MeshTest, QueuedDrawsKeepTheirOwnOverridesAndLastOneFrame) {
    const MaterialPtr material = Paint(Colors::White);
    ShaderValues overrides;
    for (const auto& [x, color] : {std::pair(-10, Red), std::pair(10, Green)}) {
        // The same object is changed between the two draws, so red survives only if DrawMesh takes
        // the values when it is called.
        overrides.Set(MainColorId, color);
        DrawMesh(Primitives::Quad(), material, Placement({x, 0, 0}, {}, Vec3(8)),
                 {.overrides = &overrides});
    }
    DrawFrame();
    EXPECT_EQ(At(-10, 0), Red);
    EXPECT_EQ(At(10, 0), Green);

    DrawMesh(Primitives::Quad(), material, Placement({10, 0, 0}, {}, Vec3(8)));
    DrawFrame();
    EXPECT_EQ(At(-10, 0), Colors::Black);
    EXPECT_EQ(At(10, 0), Colors::White);
}

TEST_F(MeshTest, InstancesInViewAreOneDraw) {
    camera->Object().SetPosition({30000, 0, -20});
    std::vector<Mat4> trees;
    // The view spans x from 29968 to 30032. Of the 2001 instances, those centred at 29980, 30000
    // and 30020 fall inside it: three quads, six triangles.
    for (int i = -1; i < 2000; ++i)
        trees.push_back(Compose({30000 + i * 20, 0, 0}, {}, Vec3(8)));
    DrawInstanced(Primitives::Quad(), Paint(Green), trees);
    DrawFrame();
    EXPECT_EQ(At(-20, 0), Green);
    EXPECT_EQ(At(10, 0), Colors::Black);
    EXPECT_EQ(At(20, 0), Green);
    EXPECT_EQ(Gpu::Stats().draws, 1);
    EXPECT_EQ(Gpu::Stats().triangles, 6);
}

TEST_F(MeshTest, ARayFindsTheNearestFaceOfAScaledObject) {
    MeshRenderer& hull = AddSquare({100, 0, 0}, 1, nullptr);
    hull.mesh = Primitives::Cube();
    hull.Object().SetLocalScale({2, 10, 2});
    hull.Object().SetRotation(AngleAxis(90, {0, 0, 1}));
    const Ray shot{{80, 0.3f, 0}, {1, 0, 0}};
    const RayHit hit = hull.Cast(shot, 100).value();
    // The turn lays the length of 10 along x, so the hull spans 95 to 105 there and -1 to 1 in y.
    // From x = 80 the near face is 15 away: a limit of 14 misses it, and so does a ray at y = 2.
    EXPECT_NEAR(hit.distance, 15, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3);
    EXPECT_FALSE(hull.Cast(shot, 14));
    EXPECT_FALSE(hull.Cast({{80, 2, 0}, {1, 0, 0}}, 100));
    EXPECT_NEAR(hull.WorldBounds().Size().x, 10, 1e-3);
}

TEST_F(MeshTest, APackagedModelSpawnsItsNamedParts) {
    WriteFileAtomic(assets / "Ships/raft.glb", TinyModelFile());
    SceneObject& raft = Model::Load("Ships/raft")->Spawn();
    raft.SetLocalScale(4);
    EXPECT_EQ(raft.name, "hull");
    EXPECT_EQ(raft.FindBelow("deck")->Get<MeshRenderer>()->material->name, "planks");
    DrawFrame();
    EXPECT_EQ(At(-3, -1), Red);
    EXPECT_EQ(At(2, 0), Colors::Black);

    const Log::Capture log;
    WriteFileAtomic(assets / "Ships/wreck.glb", "driftwood");
    EXPECT_EQ(Model::Load("Ships/wreck"), nullptr);
    EXPECT_EQ(Model::Load("Ships/wreck"), nullptr);
    EXPECT_EQ(log.CountContaining("Ships/wreck"), 1);
}

}  // namespace
}  // namespace Korvane
