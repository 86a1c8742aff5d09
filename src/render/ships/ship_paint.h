// The colours of ships: a shared material for each role, paint and skin. A null record means the
// model's own look.
#pragma once

#include "core/color.h"
#include "engine/render/fwd.h"
#include "render/ships/part_role.h"

#include <cstdint>
#include <string_view>

namespace Korvane {

struct Ship;

namespace ShipPaint {

inline constexpr std::string_view ShaderName = "Game/Ship";

// By role.
inline constexpr std::array<Color, PartRoleCount> Cols = {{{0.28f, 0.17f, 0.10f},
                                                           {0.50f, 0.31f, 0.16f},
                                                           {0.74f, 0.60f, 0.40f},
                                                           {0.85f, 0.70f, 0.25f},
                                                           {0.33f, 0.22f, 0.12f},
                                                           {0.94f, 0.91f, 0.82f},
                                                           {0.85f, 0.12f, 0.12f}}};
inline constexpr Color SailBase{0.80f, 0.76f, 0.67f};
inline constexpr Color Gilding{0.898f, 0.722f, 0.231f};

inline bool UseAiTex = true;  // a painted "ShipTex/ai_" texture goes before the generated one
inline bool PremiumSkinsOn = true;

// A paint as a record holds it: 3, 4, 6 or 8 hex digits, with or without '#'. Always opaque.
std::optional<Color> Hex(std::string_view text);
Color DecoCol(PartRole role, const Ship* record);
// Changes with anything that the record's look depends on. 0 for none.
std::uint32_t DecoHash(const Ship* record);

// Null when skins are off, or the skin has no texture for that role.
TexturePtr SkinTex(std::string_view skinId, PartRole role);
Color SkinHullLoCol(std::string_view skinId);
// Whether the model's planks are laid out for the role textures.
bool Textured(std::string_view model);

struct Finish {
    bool textured = false;
    bool underwater = false;  // the sea is blended over it
    std::string_view skin;
};

// These are all null without the shader.
MaterialPtr Mat(PartRole role, Color color, const Finish& finish = {});
MaterialPtr Flat(const Color& color);
// Never thinner than a pixel, and fainter instead, so that rigging does not flicker.
MaterialPtr RopeMat();
// For meshes whose vertices take their colours from a `ShipPalette`.
MaterialPtr PaletteMat();
// A copy that shows only the fronts of faces, for the merged meshes of `ShipBatches`.
MaterialPtr FrontsOnly(const MaterialPtr& material);
// A copy that is blended by "_Alpha".
MaterialPtr TransSailMat(const MaterialPtr& opaque);
// The material that a see-through one was made from; any other as it is.
MaterialPtr OpaqueOf(const MaterialPtr& material);
// Also null for a nation without a flag.
MaterialPtr EnsignMat(std::string_view nation);
// Null when the figurehead keeps its own.
MaterialPtr FigureheadMat(const Ship& record);

const TexturePtr& ClothTex();
// The colour that a material of `Mat` or `Flat` shows from afar.
Color ToneOf(const Material& material);

}  // namespace ShipPaint
}  // namespace Korvane
