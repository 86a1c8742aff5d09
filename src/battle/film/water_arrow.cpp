/*
 * Draws the order mark as a flat mesh of coloured triangles. Create makes a child object with an
 * empty mesh and a disabled renderer; each Draw then has Build refill `built`, copies its arrays
 * into the mesh and enables the renderer. Build is static and touches only its arguments, so the
 * triangles can be made without a scene. The renderer pointer also tells whether the component is
 * still usable: once OnDestroy clears it, Draw and Hide do nothing and Shown gives false.
 */
#include "battle/film/water_arrow.h"

#include "core/maths.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

constexpr float ArrowZ = 9;  // a metre over the sea, which lies at z = 10
constexpr int RingSegments = 28;
constexpr int DiscSegments = 12;

struct Writer {
    MeshData& out;
    float x;
    float y;
    Color colour;

    uint32_t Add(float bearing, float r, float alpha) {
        out.positions.push_back({x + r * std::sin(bearing), y + r * std::cos(bearing), ArrowZ});
        out.colors.push_back(colour.WithAlpha(alpha));
        return static_cast<uint32_t>(out.positions.size() - 1);
    }
    // Adds a point `ahead` along the bearing and `side` to its right, with bearing 0 along +y and
    // a quarter turn along +x. At a quarter turn, 2 ahead and 1 aside land at x + 2, y - 1.
    uint32_t Along(float bearing, float ahead, float side, float alpha) {
        const float fx = std::sin(bearing), fy = std::cos(bearing);
        const float rx = std::cos(bearing), ry = -std::sin(bearing);
        out.positions.push_back({x + ahead * fx + side * rx, y + ahead * fy + side * ry, ArrowZ});
        out.colors.push_back(colour.WithAlpha(alpha));
        return static_cast<uint32_t>(out.positions.size() - 1);
    }
};

}  // namespace

BattleWaterArrow* BattleWaterArrow::Create(SceneObject& parent) {
    MaterialPtr material = Material::Create("Engine/Sprite");
    if (!material) return nullptr;
    SceneObject& object = SceneObject::Create("WaterOrderArrow", &parent);
    object.SetLocalPosition(Vec3(0));
    auto& arrow = object.Add<BattleWaterArrow>();
    arrow.mesh = Mesh::Create({}, "WaterOrderArrow");
    arrow.material = std::move(material);
    arrow.renderer = &object.Add<MeshRenderer>(arrow.mesh, arrow.material);
    arrow.renderer->SetEnabled(false);
    return &arrow;
}

void BattleWaterArrow::Hide() {
    if (renderer && renderer->Enabled()) renderer->SetEnabled(false);
}

bool BattleWaterArrow::Shown() const {
    return renderer && renderer->Enabled();
}

void BattleWaterArrow::Build(MeshData& out, float x, float y, float hdgDeg, float size, float alpha,
                             bool amber) {
    out.Clear();
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    Writer w{out, x, y, amber ? Amber : Blue};

    // The ring.
    for (int i = 0; i <= RingSegments; ++i) {
        // The last step repeats the first bearing to close the ring, so 28 segments take 29 pairs
        // of points, inner then outer.
        const float bearing = i * TwoPi / RingSegments;
        w.Add(bearing, 0.5f * size, 0.8f * alpha);
        w.Add(bearing, 0.64f * size, 0.8f * alpha);
        if (i == 0) continue;
        // The last four points are the previous inner and outer, then the new inner and outer; two
        // triangles fill the gap between the pairs.
        const auto n = static_cast<uint32_t>(out.positions.size());
        out.AddTriangle(n - 4, n - 3, n - 2);
        out.AddTriangle(n - 3, n - 1, n - 2);
    }
    // The dot at the point.
    const uint32_t centre = w.Add(0, 0, 0.85f * alpha);
    for (int i = 0; i <= DiscSegments; ++i)
        w.Add(i * TwoPi / DiscSegments, 0.14f * size, 0.85f * alpha);
    // The rim has one point more than the disc has segments, so centre + i + 1 still exists at the
    // last step.
    for (uint32_t i = 1; i <= DiscSegments; ++i)
        out.AddTriangle(centre, centre + i, centre + i + 1);

    if (hdgDeg < 0) return;
    const float h = Radians(hdgDeg);
    const float shaft = 0.13f * size, base = 1.75f * size;
    // The shaft starts faint at the point and strengthens towards the head. For a size of 10 it is
    // 2.6 wide and 17.5 long, and the tip lies 27.5 from the point.
    const uint32_t a = w.Along(h, 0, -shaft, 0.3f * alpha);
    const uint32_t b = w.Along(h, 0, shaft, 0.3f * alpha);
    const uint32_t c = w.Along(h, base, shaft, 0.85f * alpha);
    const uint32_t d = w.Along(h, base, -shaft, 0.85f * alpha);
    out.AddTriangle(a, b, c);
    out.AddTriangle(a, c, d);
    const uint32_t left = w.Along(h, base, -0.52f * size, 0.95f * alpha);
    const uint32_t right = w.Along(h, base, 0.52f * size, 0.95f * alpha);
    const uint32_t tip = w.Along(h, 2.75f * size, 0, alpha);
    out.AddTriangle(left, right, tip);
}

void BattleWaterArrow::Draw(float x, float y, float hdgDeg, float size, float alpha, bool amber) {
    if (alpha < 0.01f || !renderer) {
        Hide();
        return;
    }
    Build(built, x, y, hdgDeg, size, alpha, amber);
    MeshData& data = mesh->Edit();
    data.positions = built.positions;
    data.colors = built.colors;
    data.indices = built.indices;
    if (!renderer->Enabled()) renderer->SetEnabled(true);
}

void BattleWaterArrow::OnDestroy() {
    renderer = nullptr;
    material.reset();
    mesh.reset();
}

}  // namespace Korvane::Battle::Director
