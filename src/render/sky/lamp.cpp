/*
 * Builds lamps from a table of kinds and packs them into quads of one material. Make fills a Lamp
 * from its kind's row and a hashed seed, Put writes it out as vertices, and GlowBatch gathers such
 * quads up to a limit and draws them together. A batch keeps its lamps until Clear, so it is
 * cleared, filled and drawn in turn.
 */
#include "render/sky/lamp.h"

#include "core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "render/sky/viewpoint.h"

namespace Korvane::NightLights {
namespace {

struct KindDef {
    Color c;  // its alpha is the strength
    float r;
    float px;
    float fl;
};

// In the order of `Kind`.
constexpr KindDef Defs[]{
    {{1, 0.68f, 0.32f, 1}, 0.9f, 1.6f, 0.1f},        // Stern
    {{1, 0.78f, 0.45f, 0.55f}, 0.55f, 1, 0.05f},     // Window
    {{1, 0.6f, 0.25f, 0.22f}, 0.35f, 0.8f, 0.04f},   // Binnacle
    {{1, 0.62f, 0.28f, 0.35f}, 0.5f, 0.9f, 0.08f},   // Gangway
    {{1, 0.8f, 0.45f, 0.45f}, 0.1f, 0.9f, 0.05f},    // TownWindow
    {{1, 0.78f, 0.42f, 0.7f}, 0.12f, 1, 0.06f},      // TavernWindow
    {{1, 0.66f, 0.3f, 0.6f}, 0.14f, 1, 0.08f},       // Door
    {{1, 0.55f, 0.2f, 0.85f}, 0.2f, 1.3f, 0.2f},     // Torch
    {{1, 0.55f, 0.2f, 0.85f}, 0.24f, 1.4f, 0.2f},    // Brazier
    {{1, 0.55f, 0.2f, 1.1f}, 0.4f, 2, 0.25f},        // TowerFire
    {{1, 0.58f, 0.22f, 1.6f}, 0.75f, 3.2f, 0.22f},   // Lighthouse
    {{1, 0.5f, 0.22f, 0.6f}, 0.13f, 1, 0.06f},       // Paper
    {{1, 0.62f, 0.26f, 0.45f}, 0.07f, 0.8f, 0.12f},  // Clay
    {{1, 0.45f, 0.16f, 0.5f}, 0.22f, 1.2f, 0.18f},   // YardFire
    {{1, 0.64f, 0.28f, 0.7f}, 0.16f, 1.1f, 0.1f},    // PierLantern
    {{1, 0.62f, 0.3f, 0.55f}, 0, 1, 0.05f},          // TownFar
    {{1, 0.76f, 0.42f, 0.17f}, 1, 1.2f, -1},         // TownGlow
};
// Checks the number of rows only: a new kind must go in at the same place in both lists, as DefOf
// takes the enumerator for the index.
static_assert(Count(Defs) == static_cast<int>(Kind::TownGlow) + 1);

const KindDef& DefOf(Kind kind) {
    return Defs[static_cast<int>(kind)];
}

}  // namespace

Lamp Make(Kind kind, Vec3 point, float scale, std::uint32_t seed, float need, float strK,
          float radK) {
    const KindDef& def = DefOf(kind);
    // One hash serves twice: its low 16 bits set the flicker's phase, its high 16 the threshold
    // from 0.05 to 0.45. The same seed gives the same lamp again.
    const std::uint32_t dice = Hash(seed);
    return {.p = point,
            .c = def.c.Faded(strK),
            .r = def.r * scale * radK,
            .px = def.px * std::sqrt(Max(radK, 0.3f)),
            .ph = static_cast<float>(dice & 0xFFFF) / 65535,
            .fl = def.fl,
            .th = Lerp(0.05f, 0.45f, static_cast<float>(dice >> 16) / 65535),
            .need = need};
}

float KindRadius(Kind kind) {
    return DefOf(kind).r;
}

// Each step can be undone, as both multipliers are odd, so two different seeds never share a hash.
// Seed 0 gives 0. The products wrap at 32 bits.
std::uint32_t Hash(std::uint32_t bits) {
    bits = (bits ^ (bits >> 16)) * 0x7FEB352D;
    bits = (bits ^ (bits >> 15)) * 0x846CA68B;
    return bits ^ (bits >> 16);
}

// Looked for again while it is missing, but its absence is told once.
const MaterialPtr& Mat() {
    static MaterialPtr material;
    static bool warned = false;
    if (!material) {
        material = Material::Create("Game/Glow");
        if (material) {
            material->name = "NightGlow";
        } else if (!warned) {
            Log::Warn("[NightLights] shader Game/Glow not found");
            warned = true;
        }
    }
    return material;
}

void Put(const Lamp& lamp, MeshData& quads) {
    for (const Vec2& corner : QuadCorners) {
        // All corners share the lamp's point and the corner itself goes into uv0, so the quad has
        // no area until the shader spreads it.
        quads.positions.push_back(lamp.p);
        quads.uv0.emplace_back(corner, lamp.r, lamp.px);
        quads.uv1.emplace_back(lamp.ph, lamp.fl, lamp.th, lamp.need);
        quads.colors.push_back(lamp.c);
    }
    CloseQuad(quads);
}

GlowBatch::GlowBatch(const char* name, int maxQuads)
    : mesh(BoundlessMesh({}, name)), capacity(maxQuads) {}

void GlowBatch::Clear() {
    mesh->Edit().Clear();
}

bool GlowBatch::Add(const Lamp& lamp) {
    // Limit may set the capacity below what is already in; those lamps stay and further ones are
    // refused.
    if (Quads() >= capacity) return false;
    Put(lamp, mesh->Edit());
    return true;
}

int GlowBatch::Quads() const {
    return Count(mesh->Data().positions) / Count(QuadCorners);
}

void GlowBatch::Draw(const Camera& camera, const ShaderValues* overrides) const {
    if (Quads() > 0) SkyView{camera}.Draw(mesh, Mat(), overrides);
}

}  // namespace Korvane::NightLights
