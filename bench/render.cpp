// The engine's own cost of a frame. The picture is tiny, so that filling pixels does not count; the
// driver's work for each draw does, except in the cases that only gather.
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/draw_list.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "support/allocations.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

// Times engine frames over two scenes: 30 ships of 10 quads each, which turn in every frame, and
// 10,000 instanced quads that stand still. Each benchmark builds a Stage, which keeps the window,
// GPU, camera and material up for as long as it lives, and hands MeasureFrames the step in which
// the cases differ. The two fleet cases share a scene, so their times can be compared directly.
constexpr int Ships = 30;
constexpr int PartsPerShip = 10;
constexpr int Trees = 10'000;

class Rocking : public Component {
    // Sets the rotation afresh from the clock, so no error builds up and it stays between -5 and
    // 5. The ship's x shifts the phase, and turning her changes the world transforms of her ten
    // parts too.
    void Update() override {
        const float roll = std::sin(static_cast<float>(Time::Now()) + Object().LocalPosition().x);
        Object().SetLocalRotation(Euler(0, 5 * roll, 0));
    }
};

// A window with a camera that looks down on a square of 100 units.
class Stage {
public:
    Stage() {
        Window::Open({.width = 64, .height = 64, .offscreen = true});
        Gpu::Start();
        camera = &SceneObject::Create("camera").Add<Camera>();
        camera->Object().SetPosition({50, 50, -100});
        material = Material::Create("Engine/Unlit");
    }
    // Undoes the constructor in reverse: the scene's objects go while the GPU still runs, and the
    // GPU stops before its window closes.
    ~Stage() {
        Scene::Clear();
        Gpu::Stop();
        Window::Close();
    }

    void AddFleet() const {
        for (int index = 0; index < Ships; ++index) {
            SceneObject& ship = SceneObject::Create("ship");
            ship.SetPosition({index * 3, 50, 0});
            ship.Add<Rocking>();
            for (int part = 0; part < PartsPerShip; ++part) {
                SceneObject& object = SceneObject::Create("part", &ship);
                object.SetLocalPosition({0, part, 0});
                auto& renderer = object.Add<MeshRenderer>(Primitives::Quad(), material);
                // Dividing by a float keeps the fraction, which integer division would cut to 0:
                // ship 15 gets a red of 0.5.
                renderer.overrides.Set(MainColorId, Color(index / float{Ships}, 0, 0));
            }
        }
    }

    Camera* camera;
    MaterialPtr material;
};

template <class Draw>
void MeasureFrames(benchmark::State& state, Draw draw) {
    const auto frame = [&draw] {
        Scene::Update(1.0 / 60);
        draw();
        Rendering::EndFrame();
        Scene::EndFrame();
        Window::Present();
    };
    // Shaders are compiled and lists grow in the first frames.
    for (int i = 0; i < 5; ++i)
        frame();
    size_t allocated = 0;
    for (auto _ : state) {
        // Leaves out what the benchmark loop itself allocates. The counter is the sum over the
        // timed frames, not a figure for one.
        const size_t before = allocations;
        frame();
        allocated += allocations - before;
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["draws"] = Gpu::Stats().draws;
    state.counters["uniforms"] = Gpu::Stats().uniformUploads;
}

void FleetGathered(benchmark::State& state) {
    const Stage stage;
    stage.AddFleet();
    DrawList list;
    MeasureFrames(state, [&] { list.Gather(*stage.camera); });
}

void FleetDrawn(benchmark::State& state) {
    const Stage stage;
    stage.AddFleet();
    MeasureFrames(state, Rendering::DrawCameras);
}

void ForestGathered(benchmark::State& state) {
    const Stage stage;
    std::vector<Mat4> trees;
    // Fills a grid of 100 by 100: tree 250 stands at x 50, y 2.
    for (int i = 0; i < Trees; ++i)
        trees.push_back(Compose({i % 100, i / 100, 0}, {}, Vec3(1)));
    DrawList list;
    MeasureFrames(state, [&] {
        // Submitted anew in each frame, so this is timed along with the gathering; the matrices
        // are built beforehand.
        DrawInstanced(Primitives::Quad(), stage.material, trees);
        list.Gather(*stage.camera);
    });
}

BENCHMARK(FleetGathered)->Unit(benchmark::kMicrosecond);
BENCHMARK(FleetDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(ForestGathered)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Korvane
