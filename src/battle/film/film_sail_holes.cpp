/*
 * Turns the end of a ball's flight into holes in the sail textures. The first trace searches the
 * carrier's tree and copies the geometry of the sails it finds. A trace then casts a ray through
 * those copies, converts a world radius into texture units at the triangle it meets, and stores an
 * ellipse, whose list goes to the sail's renderer. A ball that meets no triangle may still tear
 * the sail with the vertex closest to its end point.
 */
#include "battle/film/film_sail_holes.h"

#include "core/text.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr float BackOff = 1.5f;  // the trace starts this far before the ball's end point
// Counted from the set-back start, so the ray ends 46.5 - 1.5 = 45 past the ball's end point.
constexpr float Reach = 46.5f;
constexpr float NearVertexSq = 16;  // within 4 of a sail's vertex, a ball that missed it tears it
constexpr float MinAxisM = 0.05f;

// Matching is case-sensitive, so Scan lowers the name first. "mainsail" passes, "mainsail_yard"
// does not.
bool IsSailName(const std::string& name) {
    const bool canvas =
        name.find("sail") != std::string::npos || name.find("lateen") != std::string::npos;
    return canvas && name.find("yard") == std::string::npos &&
           name.find("mast") == std::string::npos;
}

// Möller and Trumbore's test, for a ray of any length: the ray parameter and the barycentric
// coordinates of the second and third corners.
std::optional<Vec3> Intersect(Vec3 origin, Vec3 dir, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 p = Cross(dir, e2);
    const float det = Dot(e1, p);
    // Near zero, the ray runs along the triangle's plane or the triangle has no area. The sign is
    // ignored, so a sail can be hit from either face.
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const float inv = 1 / det;
    const Vec3 s = origin - a;
    const float u = Dot(s, p) * inv;
    if (u < 0 || u > 1) return std::nullopt;
    const Vec3 q = Cross(s, e1);
    const float v = Dot(dir, q) * inv;
    if (v < 0 || u + v > 1) return std::nullopt;
    const float t = Dot(e2, q) * inv;
    if (t < 0) return std::nullopt;
    return Vec3(t, u, v);
}

}  // namespace

BattleSailHoles::BattleSailHoles(SceneObject& carrierObject) : carrier(carrierObject) {}

int BattleSailHoles::Count() const {
    int total = 0;
    for (const Sail& s : sails)
        total += s.n;
    return total;
}

void BattleSailHoles::Scan() {
    // Set even if no sail turns up, so the tree is walked once; sails activated later are not
    // added.
    scanned = true;
    if (!carrier) return;
    carrier->Walk([this](SceneObject& object) {
        MeshRenderer* r = object.Get<MeshRenderer>();
        if (!r || !object.ActiveInScene() || !r->mesh || !IsSailName(ToLower(object.name))) return;
        const MeshData& data = r->mesh->Data();
        // Trace indexes uv by vertex, so the two arrays must match in length.
        if (data.uv0.empty() || data.uv0.size() != data.positions.size()) return;
        Sail s;
        s.r = *r;
        s.v = data.positions;
        for (const Vec4& uv : data.uv0)
            s.uv.emplace_back(uv.x, uv.y);
        s.tri = data.indices;
        const Vec3 extent = r->mesh->GetBounds().Size() * object.WorldScale();
        // The floor of 0.5 keeps Trace from dividing by zero for a flat or tiny mesh.
        s.size = std::max({extent.x, extent.y, extent.z, 0.5f});
        sails.push_back(std::move(s));
    });
}

void BattleSailHoles::Trace(Vec3 worldPoint, Vec3 worldDir, float ballDiam, float calK,
                            float slashM) {
    if (!scanned) Scan();
    if (sails.empty() || LengthSquared(worldDir) < 1e-8f) return;
    const Vec3 d = Normalized(worldDir);
    // With calK 0, a ball of diameter 0.1 gives 0.27 + 0.2 = 0.47.
    const float radius =
        calK > 0 ? std::max(0.5f * calK, 0.25f) : std::max(2.7f * ballDiam + 0.2f, 0.35f);
    // Chain shot widens the hole along u and narrows it along v: radius 0.5 with slashM 2 gives 2
    // by 0.35.
    const float ru = std::max(radius, slashM);
    const float rv = slashM > 0 ? 0.7f * radius : radius;
    const Vec3 start = worldPoint - BackOff * d;

    bool any = false;
    for (Sail& s : sails) {
        if (!s.r) continue;
        const SceneObject& object = s.r->Object();
        const Mat4d toWorld = object.ToWorld();
        const Mat4d toLocal = glm::inverse(toWorld);
        const Vec3 origin(toLocal * glm::dvec4(start, 1));
        // Not normalised again, so the ray parameter is no world distance; the reach is checked in
        // world space instead.
        const Vec3 dir = Mat3(toLocal) * d;
        const auto world = [&](Vec3 local) { return Vec3(toWorld * glm::dvec4(local, 1)); };
        for (size_t i = 0; i + 2 < s.tri.size(); i += 3) {
            const uint32_t ia = s.tri[i], ib = s.tri[i + 1], ic = s.tri[i + 2];
            const auto hit = Intersect(origin, dir, s.v[ia], s.v[ib], s.v[ic]);
            if (!hit) continue;
            const float bu = hit->y, bv = hit->z;
            const Vec3 point = world(s.v[ia] * (1 - bu - bv) + s.v[ib] * bu + s.v[ic] * bv);
            if (Dot(point - start, d) > Reach) continue;
            const Vec2 A = s.uv[ia], B = s.uv[ib], C = s.uv[ic];
            const float D = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
            if (std::abs(D) < 1e-9f) continue;
            const Vec3 pA = world(s.v[ia]), pB = world(s.v[ib]), pC = world(s.v[ic]);
            // World length of one unit of u, and of v below. Where u runs 0 to 1 across 10 m of
            // canvas, lu is 10 and a radius of 0.5 becomes 0.05.
            const float lu = Length(((pB - pA) * (C.y - A.y) - (pC - pA) * (B.y - A.y)) / D);
            const float lv = Length(((pC - pA) * (B.x - A.x) - (pB - pA) * (C.x - A.x)) / D);
            const Vec2 uv = A * (1 - bu - bv) + B * bu + C * bv;
            Add(s, uv, ru / std::max(lu, MinAxisM), rv / std::max(lv, MinAxisM));
            Push(s);
            any = true;
            // One hole a sail for each ball, at the first triangle that qualifies in index order;
            // the other sails are still tested.
            break;
        }
    }
    if (any) return;

    Sail* nearest = nullptr;
    size_t vertex = 0;
    float best = NearVertexSq;
    for (Sail& s : sails) {
        if (!s.r) continue;
        const Mat4d toWorld = s.r->Object().ToWorld();
        for (size_t i = 0; i < s.v.size(); ++i) {
            const float d2 = LengthSquared(Vec3(toWorld * glm::dvec4(s.v[i], 1)) - worldPoint);
            if (d2 < best) best = d2, nearest = &s, vertex = i;
        }
    }
    if (!nearest) return;
    // With no triangle to give a scale, the sail's largest dimension serves for both axes.
    Add(*nearest, nearest->uv[vertex], ru / nearest->size, rv / nearest->size);
    Push(*nearest);
}

// A full sail takes no more holes, and a centre within half the radii of an earlier hole is
// dropped: beside a hole at 0.50 with radii 0.04, one at 0.51 on both axes adds nothing.
void BattleSailHoles::Add(Sail& s, Vec2 uv, float ru, float rv) {
    if (s.n >= Max) return;
    for (int i = 0; i < s.n; ++i) {
        const Vec4& h = s.holes[i];
        if (std::abs(uv.x - h.x) < 0.5f * h.z && std::abs(uv.y - h.y) < 0.5f * h.w) return;
    }
    s.holes[s.n++] = {uv.x, uv.y, ru, rv};
}

void BattleSailHoles::Push(Sail& s) {
    if (!s.r) return;
    ShaderValues& values = s.r->overrides;
    // The whole array goes out each time; the count tells how many slots are filled.
    values.Set("_Holes", std::span<const Vec4>(s.holes));
    values.Set("_HoleN", static_cast<float>(s.n));
}

}  // namespace Korvane::Battle::Director
