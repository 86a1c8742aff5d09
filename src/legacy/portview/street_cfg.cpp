/*
 * Holds the lookups and the run-long caches behind the old view's streets. Index helpers clamp
 * their input, so a tier or surface out of range still lands inside the tables. The town textures
 * are searched for once and then published to the shaders with an on/off flag, while street
 * materials are made one by one when first asked for.
 */
#include "legacy/portview/street_cfg.h"

#include "core/log.h"
#include "core/maths.h"
#include "engine/render/material.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "legacy/portview/city_builder.h"

#include <string>

namespace Korvane {

// The tables by tier have four entries: tier 7 reads the last, and -1 the first.
int StreetCfg::TierIndex(int tier) {
    return Clamp(tier, 0, 3);
}

std::size_t StreetCfg::SurfIndex(StreetSurf surface) {
    return Min(static_cast<std::size_t>(surface), SurfName.size() - 1);
}

namespace TownTex {
namespace {

bool tried = false;
bool on = false;
int tries = 0;

void Find() {
    int found = 0;
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const TexturePtr texture =
            Texture::Load("Town/" + std::string(Names[i]), Tiling, Resources::Need::Optional);
        if (!texture) continue;
        ShaderGlobals().Set(UniformId::Of("_TownT" + std::to_string(i + 1)), texture);
        ++found;
    }
    // A partial set counts as none, though the textures that were found stay published.
    on = found == static_cast<int>(Names.size());
    if (!on) {
        Log::Warn("[TownTex] textures missing ({0}/{1}): city without textures", found,
                  Names.size());
    }
}

}  // namespace

void Setup(float unit) {
    try {
        if (!tried) {
            // Set before the search, so that a search that throws is not repeated on the next
            // call.
            tried = true;
            ++tries;
            Find();
        }
    } catch (const std::exception& failure) {
        on = false;
        Log::Warn("[TownTex] {0}", failure.what());
    }
    // Published on each call, not just the first, so the latest `unit` holds.
    ShaderGlobals().Set("_TownTile", unit);
    ShaderGlobals().Set("_TownTexOn", on ? 1.0f : 0.0f);
}

bool On() {
    return on;
}

int Tries() {
    return tries;
}

}  // namespace TownTex

// Meshes of one surface share one material. A failed creation is not stored, so the next call
// tries again.
MaterialPtr CityBuilder::StreetMat(StreetSurf surface) {
    static std::array<MaterialPtr, StreetCfg::TexName.size()> streetMats;
    const std::size_t i = StreetCfg::SurfIndex(surface);
    if (streetMats[i]) return streetMats[i];
    MaterialPtr mat = Material::Create("Game/TownStreet");
    if (!mat) return nullptr;
    mat->name = "Street_" + std::string(StreetCfg::SurfName[i]);
    mat->SetTexture(StreetCfg::Tex(surface));
    mat->Set("_Bright", StreetCfg::Bright[i]);
    streetMats[i] = mat;
    return mat;
}

}  // namespace Korvane
