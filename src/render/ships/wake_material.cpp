/*
 * Keeps what wakes share in file statics: the chosen quality, one material made on demand, and a
 * short list of washes. Mat() builds the material with its foam and refreshes its settings at the
 * first call in a frame. ShoreAdd gathers washes and ShoreFlush hands them to the shader globals
 * and empties the list, so the flush has to follow the frame's adds.
 */
#include "render/ships/wake_material.h"

#include "core/value_noise.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/ships/wake_trail.h"

#include <algorithm>

namespace Korvane::Wakes {
namespace {

using T = WakeTuning;

constexpr std::string_view QualityKey = "wake_q";
constexpr double ShaderRetryS = 2;
constexpr int BestQuality = 2;
constexpr size_t ShoreMax = 4;

// Empty until the preference is first read. It may lie out of range, as Quality() clamps on the
// way out.
std::optional<int> chosenQuality;
std::vector<std::pair<float, Wash>> washes;  // by their distance from the camera

// The lattice wraps at `period`.
float Hash2(Vec2i cell, int period, uint32_t seed) {
    // Wrapping the cell first makes the pattern tile: with a period of 16, cell -1 hashes as cell
    // 15. The unsigned products may overflow, which is harmless in a hash.
    uint32_t hash = FloorMod(cell.x, period) * 374761393u + FloorMod(cell.y, period) * 668265263u +
                    seed * 2246822519u;
    hash = (hash ^ hash >> 13) * 1274126177u;
    return ((hash >> 16 ^ hash) & 0xFFFFFF) / 16777215.0f;
}

float PerNoise(Vec2 uv, int period, uint32_t seed) {
    return ValueNoise(uv * static_cast<float>(period), [=](int x, int y) {
        return Hash2({x, y}, period, seed);
    });
}

// Noise, the distance to the nearest bubble's middle, and to its wall.
Color FoamAt(Vec2 uv) {
    constexpr int Cells = 16;
    const Vec2 point = uv * float{Cells};
    std::array<float, 9> distances;
    for (int neighbour = 0; neighbour < Count(distances); ++neighbour) {
        const Vec2i cell = Vec2i(point) + Vec2i(neighbour % 3 - 1, neighbour / 3 - 1);
        // The bubble's place uses the unwrapped cell but its hash the wrapped one, so distances
        // stay right across the texture's edge.
        const Vec2 bubble =
            Vec2(cell) + 0.1f + 0.8f * Vec2(Hash2(cell, Cells, 11), Hash2(cell, Cells, 23));
        distances[neighbour] = Distance(point, bubble);
    }
    // The two nearest suffice: their difference falls to 0 halfway between two bubbles, where the
    // wall is.
    std::ranges::partial_sort(distances, distances.begin() + 2);
    return {0.62f * PerNoise(uv, 7, 3) + 0.38f * PerNoise(uv, 17, 5), distances[0],
            distances[1] - distances[0]};
}

TexturePtr FoamTexture() {
    constexpr Sampling FoamSampling{Filter::Trilinear, Wrap::Repeat, Wrap::Repeat, true};
    if (!T::WakeProcTex) return Texture::Load("Wake/wake_foam", FoamSampling);
    constexpr int Side = 256;
    Image image(Side, Side);
    for (int row = 0; row < Side; ++row) {
        for (int column = 0; column < Side; ++column)
            image.Set(column, row, FoamAt((Vec2(column, row) + 0.5f) / float{Side}));
    }
    TexturePtr texture = Texture::Create(std::move(image), FoamSampling);
    texture->name = "WakeFoamProc";
    return texture;
}

MaterialPtr MakeMaterial() {
    MaterialPtr material = Material::Create("Game/Wake");
    if (!material) return nullptr;
    const TexturePtr foam = FoamTexture();
    material->name = "WakeV6";
    material->Set("_FoamTex", foam);
    material->Set("_TexAmt", foam ? 1.0f : 0.0f);
    return material;
}

}  // namespace

int Quality() {
    if (!chosenQuality)
        chosenQuality = Preferences::GetInt(QualityKey, Device::IsMobile() ? 0 : BestQuality);
    return Clamp(*chosenQuality, 0, BestQuality);
}

void SetQuality(int quality) {
    chosenQuality = quality;
    // The clamped value is saved, so 5 is stored as 2.
    Preferences::SetInt(QualityKey, Quality());
}

const MaterialPtr& Mat() {
    static MaterialPtr mat;
    static double nextShaderTry = 0;
    static int matFrame = -1;
    if (!mat && Time::UnscaledNow() >= nextShaderTry) {
        mat = MakeMaterial();
        nextShaderTry = Time::UnscaledNow() + ShaderRetryS;
    }
    // The exchange returns the frame of the last refresh, so this runs once in a frame. It is not
    // reached without a material, so a new one gets its settings at once.
    if (mat && std::exchange(matFrame, Time::FrameCount()) != Time::FrameCount()) {
        mat->SetKeyword("_Q", Quality() > 0);
        mat->Set("_V2", Vec4(T::RidgeWaterA, T::SlickGlossA, T::SlickEddyA, T::SlickEdgeA));
        mat->state.depthOffsetSteps = T::WakeZBias;
    }
    return mat;
}

void ShoreAdd(const Wash& wash) {
    if (!T::ShoreRun || wash.strength <= 0.01f) return;
    const Camera* camera = Camera::Main();
    const float distance = camera ? Distance(wash.position, Vec2(camera->Object().Position())) : 0;
    const auto farther =
        std::ranges::find_if(washes, [&](auto& other) { return other.first > distance; });
    washes.insert(farther, {distance, wash});
    // The list runs from near to far, so the farthest of five drops out. Without a camera all
    // distances are 0 and the first four stay.
    if (washes.size() > ShoreMax) washes.pop_back();
}

void ShoreFlush() {
    // Unused slots go up as zeros, which clears the washes of the flush before.
    std::array<Vec4, ShoreMax> places{};
    std::array<Vec4, ShoreMax> sizes{};
    for (size_t slot = 0; slot < washes.size(); ++slot) {
        const Wash& wash = washes[slot].second;
        places[slot] = {wash.position, wash.forward};
        sizes[slot] = {wash.strength, wash.breadth, wash.reach, 0};
    }
    washes.clear();
    ShaderGlobals().Set("_ShoreShipA", std::span<const Vec4>(places));
    ShaderGlobals().Set("_ShoreShipB", std::span<const Vec4>(sizes));
}

}  // namespace Korvane::Wakes
