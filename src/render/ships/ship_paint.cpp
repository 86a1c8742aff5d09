/*
 * Makes the materials that ships are drawn with and keeps them, so that parts with the same look
 * share one. DecoCol turns a ship's record into a colour for a role, and Mat turns role, colour
 * and finish into a material, taking the skin's texture first, then the role's own, then plain
 * colour. Pictures are read through PatternAt and materials made through Shared, each kept under a
 * text key in a static map that nothing here empties. The variants for merged or see-through
 * meshes are copies, keyed by the name of the material they start from.
 */
#include "render/ships/ship_paint.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "map/fleets/fleet_names.h"
#include "model/ship.h"
#include "stage/ship_water.h"

#include <bit>
#include <map>

namespace Korvane::ShipPaint {
namespace {

constexpr UniformId ToneId = "_Tone";
constexpr int RopeQueue = 3005;
constexpr int SeeThroughQueue = 3010;
constexpr float RopeRadius = 0.035f;
constexpr Color TarredRope{0.16f, 0.12f, 0.08f};

// With no texture the mean stays white, so multiplying a colour by it changes nothing.
struct Pattern {
    TexturePtr texture;
    Color mean = Colors::White;
};

// A file that is missing or cannot be decoded gives an empty pattern, not an error. The mean must
// be taken before the image is moved into the texture.
Pattern ReadPattern(const std::string& path) {
    const auto file = Resources::Read(path, Resources::Need::Optional);
    auto image = file ? Image::Decode(*file) : std::nullopt;
    if (!image) return {};
    Color sum;
    for (int pixel = 0; pixel < image->width * image->height; ++pixel)
        sum = sum + image->At(pixel % image->width, pixel / image->width);
    const Color mean = sum * (1.0f / (image->width * image->height));
    // The models count v down from the top of the file.
    image->FlipRows();
    return {
        Texture::Create(std::move(*image), {Filter::Bilinear, Wrap::Repeat, Wrap::Repeat, true}),
        mean};
}

// Misses are kept too, so a role without a picture costs one attempt at reading and no more. The
// reference stays good while other patterns are added, because the nodes of a std::map do not
// move.
const Pattern& PatternAt(const std::string& path) {
    static std::map<std::string, Pattern> patterns;
    const auto found = patterns.find(path);
    return (found != patterns.end() ? found : patterns.emplace(path, ReadPattern(path)).first)
        ->second;
}

// Only these three roles can wear a skin's texture. For the dark hull DecoCol picks a matching
// colour instead.
Pattern SkinPattern(std::string_view skinId, PartRole role) {
    const bool skinned = role == PartRole::Hull || role == PartRole::Trim || role == PartRole::Sail;
    if (!PremiumSkinsOn || skinId.empty() || !skinned) return {};
    return PatternAt(Format("ShipTex/Skins/{0}_{1}", skinId, NameOf(role)));
}

// The tone is the colour times the texture's average: a channel of 0.5 under a mean of 0.8 gives
// 0.4. ToneOf reads it back.
void Paint(Material& material, Color color, const Pattern& pattern = {}) {
    material.SetColor(color);
    material.Set(ToneId, color * pattern.mean);
    material.SetTexture(pattern.texture);
    material.SetKeyword("_UseTex", pattern.texture != nullptr);
}

// Falls from the painted texture to the generated one, and to plain colour when neither can be
// read. Only a sail with the painted texture has its colour shaded; the generated one takes it as
// given.
void PaintTextured(Material& material, PartRole role, Color color) {
    const Pattern painted =
        UseAiTex ? PatternAt(Format("ShipTex/ai_{0}", NameOf(role))) : Pattern();
    if (!painted.texture)
        return Paint(material, color, PatternAt(Format("ShipTex/tex_{0}", NameOf(role))));
    Paint(material, role == PartRole::Sail ? color.Shaded(0.82f) : color, painted);
}

// Without depth writes, what is drawn later behind the surface is not cut away. With these factors
// an alpha of 0.25 keeps three quarters of what is already on the screen. On a copy this must run
// after the copying, which would otherwise bring the source's state back.
void MakeSeeThrough(Material& material, int queue) {
    material.state.queue = queue;
    material.state.depthWrite = false;
    material.state.source = Blend::SourceAlpha;
    material.state.target = Blend::OneMinusSourceAlpha;
    material.state.stencil = {};
}

// Runs setUp only when the material is first made, so the key must hold everything that setUp
// depends on. Each lambda is a type of its own and so gets its own map: keys need to differ only
// within one caller. If creation fails the entry stays null, and the next call tries again.
template <class SetUp>
MaterialPtr Shared(const std::string& key, SetUp setUp) {
    static std::map<std::string, MaterialPtr> mats;
    MaterialPtr& material = mats[key];
    if (!material && (material = Material::Create(ShaderName))) {
        material->name = key;
        setUp(*material);
    }
    return material;
}

// Every bit of all four channels, so that no two colours share a material.
std::string ExactText(Color color) {
    std::string text;
    for (const float channel : {color.r, color.g, color.b, color.a})
        text += std::to_string(std::bit_cast<std::uint32_t>(channel)) + ":";
    return text;
}

// Shades one texel, sampled at its centre. The two sides lose up to 13 percent within 0.15 of the
// edge, and the end where v nears 1 up to 12 percent within 0.09. The remainder runs from 0 to 4,
// so the weave varies the cloth by at most 2.4 percent either way: column 0, row 0 gives 0.976.
Color ClothAt(int column, int row, int side) {
    const float u = (column + 0.5f) / side;
    const float v = (row + 0.5f) / side;
    const float leech = 1 - 0.13f * (1 - Smooth01(Min(u, 1 - u) / 0.15f));
    const float foot = 1 - 0.12f * (1 - Smooth01((1 - v) / 0.09f));
    const float weave = 1 + 0.012f * ((13 * row + 7 * column) % 5 - 2);
    const float base = (1 - 0.18f * v * v) * 0.97f * leech * foot * weave;
    return {base, base * (0.95f + 0.03f * (1 - v)), base * (0.86f - 0.04f * (1 - v))};
}

}  // namespace

// Short forms have each digit doubled, so "#fa0" is parsed as "ffaa00". The length is tested after
// the '#' is gone. Alpha digits are accepted but then overruled.
std::optional<Color> Hex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    std::string digits;
    for (const char digit : text)
        digits.append(text.size() <= 4 ? 2 : 1, digit);
    const auto color = ParseHexColor(digits);
    return color ? std::optional(color->WithAlpha(1)) : std::nullopt;
}

Color DecoCol(PartRole role, const Ship* record) {
    const Color plain = Cols[static_cast<int>(role)];
    if (!record) return plain;
    // Under a skinned hull the dark planks follow the skin. Without a skin this role drops through
    // to the plain colour at the end, as do the roles that have no paint here.
    if (role == PartRole::DarkHull && SkinTex(record->skinId, PartRole::Hull)) {
        return SkinHullLoCol(record->skinId);
    }
    if (role == PartRole::Hull) return Hex(record->hullPaint).value_or(plain);
    return role == PartRole::Trim ? Hex(record->trimPaint).value_or(plain) : plain;
}

// Multiplying between fields makes a text's position count as well as its content. A new record
// field that alters the look has to join this list, or ships would keep their old one where the
// hash decides. The skin switch is mixed in because it changes the look of an unchanged record.
std::uint32_t DecoHash(const Ship* record) {
    if (!record) return 0;
    std::uint32_t hash = 17;
    for (const auto field : {&Ship::hullPaint, &Ship::trimPaint, &Ship::sailPaint, &Ship::pennantId,
                             &Ship::flagId, &Ship::figureheadId, &Ship::skinId}) {
        hash = hash * 31 + Fnv1a(record->*field);
    }
    return hash * 31 + PremiumSkinsOn;
}

TexturePtr SkinTex(std::string_view skinId, PartRole role) {
    return SkinPattern(skinId, role).texture;
}

// DecoCol asks only for skins whose hull texture was found, so the last colour serves those that
// are not named here.
Color SkinHullLoCol(std::string_view skinId) {
    if (skinId == "black_corsair") return {0.06f, 0.06f, 0.07f};
    if (skinId == "flying_dutchman") return {0.08f, 0.16f, 0.15f};
    if (skinId == "venetian_admiral") return {0.22f, 0.07f, 0.08f};
    if (skinId == "ottoman_sultan") return {0.06f, 0.16f, 0.11f};
    return {0.08f, 0.11f, 0.18f};
}

bool Textured(std::string_view model) {
    constexpr std::string_view Models[] = {
        "galeazza_venice", "galley",      "fusta",     "kalite",        "kadirga",
        "galleass",        "mahone",      "reale_fr",  "sloop",         "caravel",
        "fluyt",           "carrack",     "galleon",   "xebec",         "sambuk",
        "galeon_armada",   "galeon_race", "galeao_pt", "frigate_early", "line_rate2"};
    return std::ranges::find(Models, model) != std::end(Models);
}

// A skin's key leaves out the colour, since the skin is painted over white and looks the same for
// any. Otherwise the key carries the exact colour and a "T" for textured. Underwater parts need
// their own "U" material because the stencil bit belongs to the material, not to the mesh.
MaterialPtr Mat(PartRole role, Color color, const Finish& finish) {
    const Pattern skin = SkinPattern(finish.skin, role);
    const std::string key = skin.texture ? Format("SKIN:{0}:{1}", finish.skin, NameOf(role))
                                         : Format("{0}{1}{2}", NameOf(role), ExactText(color),
                                                  finish.textured ? "T" : "");
    return Shared(finish.underwater ? key + "U" : key, [&](Material& material) {
        if (skin.texture) {
            Paint(material, Colors::White, skin);
        } else {
            finish.textured ? PaintTextured(material, role, color) : Paint(material, color);
        }
        material.Set("_SailUvFull", skin.texture && role == PartRole::Sail ? 1.0f : 0.0f);
        material.Set("_Cloth", role == PartRole::Sail || role == PartRole::Flag ? 1.0f : 0.0f);
        material.Set("_Gloss", role == PartRole::Trim   ? 0.7f
                               : role == PartRole::Hull ? 0.12f
                                                        : 0.0f);
        // Added with OR, so that other bits already in the reference survive.
        if (finish.underwater) material.state.stencil.reference |= ShipWater::HullStencil;
    });
}

MaterialPtr Flat(const Color& color) {
    return Shared(ToHexRgb(color), [&](Material& material) { Paint(material, color); });
}

MaterialPtr RopeMat() {
    return Shared("rope", [](Material& material) {
        Paint(material, TarredRope);
        MakeSeeThrough(material, RopeQueue);
        material.Set("_RopeRadius", RopeRadius);
        material.state.cull = Cull::Back;
    });
}

MaterialPtr PaletteMat() {
    return Shared("palette", [](Material& material) { material.Set("_Gloss", 0.1f); });
}

// The copy is taken once, at the first call for that name; later changes to the source do not
// reach it.
MaterialPtr FrontsOnly(const MaterialPtr& material) {
    if (!material) return nullptr;
    const std::string name = material->name + "_fronts";
    return Shared(name, [&](Material& culled) {
        culled = *material;
        // The assignment has just overwritten the name that Shared gave.
        culled.name = name;
        culled.state.cull = Cull::Back;
    });
}

namespace {

// Each see-through material, and the one it was made from.
std::map<const Material*, MaterialPtr>& MadeSeeThrough() {
    // Bare addresses can serve as keys because Shared's map holds on to these materials, so none
    // is freed and its address used again.
    static std::map<const Material*, MaterialPtr> made;
    return made;
}

}  // namespace

MaterialPtr TransSailMat(const MaterialPtr& opaque) {
    if (!opaque) return nullptr;
    const std::string name = opaque->name + "_trans";
    MaterialPtr trans = Shared(name, [&](Material& material) {
        material = *opaque;
        material.name = name;
        MakeSeeThrough(material, SeeThroughQueue);
    });
    if (trans) MadeSeeThrough().try_emplace(trans.get(), opaque);
    return trans;
}

// Null is never entered in the map, so a null material comes back as null.
MaterialPtr OpaqueOf(const MaterialPtr& material) {
    const auto found = MadeSeeThrough().find(material.get());
    return found == MadeSeeThrough().end() ? material : found->second;
}

// The flag is looked up before Shared is asked, so a nation without one leaves no entry behind. No
// mean is given for the flag, which makes the tone the plain 0.8 grey.
MaterialPtr EnsignMat(std::string_view nation) {
    const TexturePtr flag = nation.empty() ? nullptr : FleetLabels::FlagTex(nation);
    if (!flag) return nullptr;
    return Shared(Format("ensign:{0}", nation), [&](Material& material) {
        Paint(material, {0.8f, 0.8f, 0.8f}, {flag});
        material.Set("_Cloth", 1.0f);
    });
}

// A skin with a trim texture wins over both gilding and the owner's trim paint. With neither a
// skin, gilding nor a readable paint the result is null.
MaterialPtr FigureheadMat(const Ship& record) {
    if (record.figureheadId.empty()) return nullptr;
    if (SkinTex(record.skinId, PartRole::Trim)) {
        return Mat(PartRole::Trim, Colors::White, {.skin = record.skinId});
    }
    const auto paint = record.figureheadId == "gilded" ? Gilding : Hex(record.trimPaint);
    return paint ? Mat(PartRole::Trim, *paint) : nullptr;
}

const TexturePtr& ClothTex() {
    static const TexturePtr clothTex = [] {
        constexpr int Side = 32;
        Image image(Side, Side);
        for (int pixel = 0; pixel < Side * Side; ++pixel)
            image.Set(pixel % Side, pixel / Side, ClothAt(pixel % Side, pixel / Side, Side));
        TexturePtr texture = Texture::Create(std::move(image), {.mipmaps = true});
        texture->name = "sail_cloth";
        return texture;
    }();
    return clothTex;
}

// Materials that never went through Paint may lack the tone, and then their main colour stands in.
Color ToneOf(const Material& material) {
    return material.Has(ToneId) ? material.GetColor(ToneId) : material.MainColor();
}

}  // namespace Korvane::ShipPaint
