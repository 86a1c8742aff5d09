/*
 * Spawns a ship's model, paints its parts and adds merged meshes to be drawn in their place. The
 * constructor's order matters: `common` is filled first, `canvas` is copied from it, then the
 * parts are painted, and the batches borrow materials from those parts. SetDetail then decides
 * which renderers are hidden, and ChooseLevel which meshes the near and distant batches use.
 * PoseSails and PoseOars write only to the renderers of the present detail, so both are needed
 * again after a change to or from `Detail::Parts`.
 */
#include "render/ships/ship_body.h"

#include "core/text.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"
#include "model/ship.h"
#include "render/ships/ship_lights.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_paint.h"
#include "render/ships/ship_rig.h"
#include "render/ships/ship_visual.h"
#include "render/ships/water_cap.h"

#include <ranges>

namespace Korvane {
namespace {

constexpr float NearPixels = 110;
constexpr float SpeckPixels = 16;
constexpr float OpaqueFrom = 0.999f;
constexpr Color Weathering{0.16f, 0.12f, 0.1f};  // paintwork is duller than bunting

// A number for the objects that carry her, from their names: the same on every run, so that a film
// of a recording tears each ship's sails alike each time it is made.
std::uint32_t NamesHash(const SceneObject& object) {
    // Two ships of one model differ here only if some object above them has another name, so the
    // whole chain of parents goes in.
    std::uint32_t hash = Fnv1a(object.name);
    for (const SceneObject* above = object.Parent(); above; above = above->Parent())
        hash = Fnv1a(above->name, hash);
    return hash;
}

MaterialPtr RoleMat(PartRole role, const Livery& livery, const ShipModel& model, bool underwater) {
    const Color color =
        role == PartRole::Flag ? livery.flag : ShipPaint::DecoCol(role, livery.record);
    const std::string_view skin = livery.record ? livery.record->skinId : std::string_view();
    return ShipPaint::Mat(role, color, {ShipPaint::Textured(model.name), underwater, skin});
}

// `opaque` must be the material from before any fading, not the renderer's present one, which may
// already be the translucent form.
void Fade(MeshRenderer& renderer, const MaterialPtr& opaque, float alpha) {
    renderer.material = alpha < OpaqueFrom ? ShipPaint::TransSailMat(opaque) : opaque;
    renderer.overrides.Set("_Alpha", alpha);
}

}  // namespace

// Each bound belongs to the finer side: 110 pixels give Near, 109 and 16 give Distant, 15 gives
// Speck.
ShipBody::Detail ShipBody::DetailAt(float pixels) {
    return pixels >= NearPixels    ? Detail::Near
           : pixels >= SpeckPixels ? Detail::Distant
                                   : Detail::Speck;
}

ShipBody::ShipBody(SceneObject& parent, const ShipModel& shipModel, const Livery& livery)
    : model(shipModel), root(model.file.Spawn(&parent)), flags(model) {
    ShipPalette palette;
    for (int index = 0; index < PartRoleCount; ++index) {
        const auto role = static_cast<PartRole>(index);
        if (const MaterialPtr material = RoleMat(role, livery, model, false)) {
            palette.Set(role, ShipPaint::ToneOf(*material));
        }
    }
    // Has to follow the loop, which may have set this slot to the undulled tone. A flag's red of
    // 0.8 becomes 0.8 * 0.6 + 0.16 * 0.4 = 0.544.
    palette.Set(PartRole::Flag, Lerp(livery.flag, Weathering, 0.4f));
    palette.WriteTo(common);
    if (const ShipLights::Pts* lamps = ShipLights::For(model)) {
        common.Set("_LampAstern", Vec4(lamps->kMid, 1));
        if (lamps->gang) common.Set("_LampOnDeck", Vec4(0, lamps->gang->y, lamps->gang->z - 1, 1));
    }
    PaintSails(livery);
    PaintParts(livery);
    AddBatches();
    // Comes after PaintParts, as do the batches: that method pairs each renderer under `root` with
    // a model part by its number, and these have no part.
    flagRenderer = &AddRenderer("flags", nullptr, nullptr);
    if (ShipRig::SailFlagsV2) flags.Hoist(*flagRenderer, livery.flag, livery.nation, livery.record);
    // `detail` starts as Parts, so this call is not cut short and hides what Near does not show.
    SetDetail(Detail::Near);
}

void ShipBody::PaintSails(const Livery& livery) {
    const Ship* record = livery.record;
    sailMaterial = RoleMat(PartRole::Sail, livery, model, false);
    canvas = common;
    // The low ten bits keep the seed between 0 and about 177, which is 1023 * 0.173.
    canvas.Set("_DmgSeed", static_cast<float>(NamesHash(root) & 1023) * 0.173f);
    if (!ShipRig::SailFlagsV2 || (record && ShipPaint::SkinTex(record->skinId, PartRole::Sail)))
        return;

    const auto paint = record ? ShipPaint::Hex(record->sailPaint) : std::nullopt;
    // The livery's sail colour wins, then the record's paint if it reads as a colour, then the
    // base.
    canvas.Set(MainColorId, livery.sail.value_or(paint.value_or(ShipPaint::SailBase)).WithAlpha(1));
    canvas.Set(MainTextureId, ShipPaint::ClothTex());
    canvas.SetKeyword("_UseTex", true);
}

void ShipBody::PaintParts(const Livery& livery) {
    for (MeshRenderer* renderer : root.AllInTree<MeshRenderer>()) {
        // `parts` grows by one in each pass, so its size is the number of the part in hand. A pass
        // without the push_back would shift all later pairs.
        const ShipPart& part = model.parts[parts.size()];
        renderer->overrides = part.rigPiece >= 0 ? canvas : common;
        if (part.rigPiece >= 0) {
            renderer->mesh = ShipBatches::Of(model).rigPieces[part.rigPiece];
            renderer->material = sailMaterial;
        } else if (IsRope(part.node)) {
            renderer->material = ShipPaint::RopeMat();
        } else if (part.role) {
            renderer->material = RoleMat(*part.role, livery, model, IsUnderwaterPart(part.node));
        }
        if (livery.record && IsFigurehead(part.node)) {
            renderer->SetEnabled(livery.record->figureheadId != "none");
            if (auto material = ShipPaint::FigureheadMat(*livery.record))
                renderer->material = material;
        }
        if (ShipRig::SailFlagsV2 && flags.Replace(part.node)) renderer->SetEnabled(false);
        // Stored after the last change of material, since Fade returns to this one and AddBatches
        // reads it.
        parts.push_back({renderer, renderer->material});
    }
}

MeshRenderer& ShipBody::AddRenderer(const char* name, MeshPtr mesh, MaterialPtr material) {
    auto& renderer = SceneObject::Create(name, &root).Add<MeshRenderer>(mesh, material);
    renderer.overrides = common;
    return renderer;
}

void ShipBody::AddBatches() {
    const ShipBatches& batches = ShipBatches::Of(model);
    // ChooseLevel finds the batches by this order: the patterned ones, then the plain one, then
    // the ropes.
    for (const auto& [mesh, firstPart] : batches.patterned)
        nearBatches.push_back(
            &AddRenderer("batch", mesh, ShipPaint::FrontsOnly(parts[firstPart].opaque)));
    const MaterialPtr palette = ShipPaint::FrontsOnly(ShipPaint::PaletteMat());
    nearBatches.push_back(&AddRenderer("batch", batches.plain, palette));
    nearBatches.push_back(&AddRenderer("batch", batches.ropes, ShipPaint::RopeMat()));
    distantBatch = &AddRenderer("batch", batches.distant, palette);
    oarBatch = &AddRenderer("batch", batches.oars, ShipPaint::PaletteMat());
    rigBatch = &AddRenderer("batch", batches.rig, sailMaterial);
    rigBatch->overrides = canvas;
}

void ShipBody::SetDetail(Detail wanted) {
    if (std::exchange(detail, wanted) == wanted) return;
    for (size_t index = 0; index < parts.size(); ++index) {
        const std::string& node = model.parts[index].node;
        const bool unbatched = IsFigurehead(node) || IsPackagedFlag(node) || IsHelmWheel(node);
        if (MeshRenderer* renderer = parts[index].renderer) {
            renderer->hidden = detail < (unbatched ? Detail::Near : Detail::Parts);
        }
    }
    for (MeshRenderer* batch : nearBatches)
        batch->hidden = detail != Detail::Near;
    // These tests lean on the order of the enum. The distant mesh shows at Speck and Distant, the
    // rig from Speck to Near, the oars at Distant and Near, and the flags from Distant to Parts.
    distantBatch->hidden = detail > Detail::Distant || detail == Detail::Unseen;
    rigBatch->hidden = detail == Detail::Parts || detail == Detail::Unseen;
    oarBatch->hidden = detail == Detail::Parts || detail <= Detail::Speck;
    flagRenderer->hidden = detail <= Detail::Speck;
}

void ShipBody::ChooseLevel(float pixelsPerMetre) {
    const ShipBatches& batches = ShipBatches::Of(model);
    const auto within = [=](const auto& level) { return level.error * pixelsPerMetre <= 1; };
    MeshPtr distant = batches.distant;
    // Stops at the first level that strays too far, so errors must rise along the list. At 10
    // pixels a metre, errors of 0.02, 0.05 and 0.2 span 0.2, 0.5 and 2 pixels, and the second is
    // taken. With none within a pixel, the full mesh stays.
    for (const ShipBatches::Level& level : batches.coarser | std::views::take_while(within))
        distant = level.mesh;
    distantBatch->mesh = std::move(distant);

    const ShipBatches::NearLevel* near = nullptr;
    for (const ShipBatches::NearLevel& level : batches.coarserNear | std::views::take_while(within))
        near = &level;
    for (size_t index = 0; index < batches.patterned.size(); ++index)
        nearBatches[index]->mesh = near ? near->patterned[index] : batches.patterned[index].mesh;
    nearBatches[batches.patterned.size()]->mesh = near ? near->plain : batches.plain;
}

void ShipBody::PoseSails(const ShipRig& rig, float alpha) {
    if (detail != Detail::Parts) {
        rig.WriteTo(rigBatch->overrides);
        return Fade(*rigBatch, sailMaterial, alpha);
    }
    for (const RigPiece& piece : model.rig) {
        const Part& part = parts[piece.part];
        if (!part.renderer) continue;
        rig.WriteTo(part.renderer->overrides);
        // With `alpha` at 0.4 and `fa` at 0.7, a sail gets 0.4 and any other piece 0.7.
        Fade(*part.renderer, part.opaque, piece.isSail ? Min(alpha, part.fa) : part.fa);
    }
}

void ShipBody::PoseOars(float stroke, float amount) {
    const auto pose = [=](ShaderValues& values) {
        values.SetKeyword("_OarOn", true);
        values.SetKeyword("_UseTex", false);
        values.Set("_OarPhase", stroke);
        values.Set("_OarAmp", amount);
    };
    if (detail != Detail::Parts) return pose(oarBatch->overrides);
    for (size_t index = 0; index < parts.size(); ++index) {
        if (model.parts[index].oar && parts[index].renderer) pose(parts[index].renderer->overrides);
    }
}

void ShipBody::FadeParts(const std::function<float(const Bounds&)>& alphaOf, float step) {
    for (size_t index = 0; index < parts.size(); ++index) {
        Part& part = parts[index];
        const ShipPart& source = model.parts[index];
        if (!part.renderer || (source.rigPiece < 0 && source.role != PartRole::Mast)) continue;
        const Bounds box = source.mesh->GetBounds().Transformed(part.renderer->Object().ToWorld());
        // Without `alphaOf` the parts ease back to full: from 0.2, with a step of 0.1, in eight
        // calls.
        part.fa = MoveTowards(part.fa, alphaOf ? Clamp01(alphaOf(box)) : 1, step);
        // Leaves out the alpha given to PoseSails, so a sail shows the lower of the two only if
        // PoseSails runs after this.
        Fade(*part.renderer, part.opaque, part.fa);
    }
}

void ShipBody::PrimeShaders() const {
    const MeshPtr& point = Primitives::Primer();
    const Mat4d at = root.ToWorld();
    ShaderValues values;
    // The sail that is neither torn nor holed is left out. Each of these three is drawn with the
    // opaque and the translucent material, six draws in all.
    for (const auto& [torn, holed] :
         {std::pair(true, false), std::pair(true, true), std::pair(false, true)}) {
        values = rigBatch->overrides;
        values.SetKeyword("TORN", torn);
        values.Set("_HoleN", holed ? 1.0f : 0.0f);
        for (const MaterialPtr& material : {sailMaterial, ShipPaint::TransSailMat(sailMaterial)})
            DrawMesh(point, material, at, {.overrides = &values});
    }
    if (model.parts.end() != std::ranges::find_if(model.parts, &ShipPart::oar)) {
        values = common;
        values.SetKeyword("_OarOn", true);
        DrawMesh(point, ShipPaint::PaletteMat(), at, {.overrides = &values});
    }
}

void ShipBody::ShowCap(bool shown) {
    if (shown && !capR) capR = &AddRenderer("watercap", WaterCap::MeshOf(model), nullptr);
    if (capR) capR->material = shown ? WaterCap::Mat() : nullptr;
}

void ShipBody::TintUnderwater(float level, float perMetre) {
    // `tintSent` changes only when values go out, so a slow drift adds up instead of being lost:
    // after 1.200, a level of 1.204 is skipped and 1.206 is sent. At strength 0 the level does not
    // matter. The initial strength of -1 lets the first call through.
    if (perMetre == tintSent.y && (perMetre == 0 || std::abs(level - tintSent.x) < 0.005f)) return;
    tintSent = {level, perMetre};
    // Hidden renderers are told too, so a change of detail needs no new call.
    for (MeshRenderer* renderer : root.AllInTree<MeshRenderer>()) {
        renderer->overrides.Set("_WatZ", level);
        renderer->overrides.Set("_WatK", perMetre);
        renderer->overrides.Set("_WatCol",
                                ShipVisual::HullWaterCol.WithAlpha(ShipVisual::HullWaterMax));
    }
}

}  // namespace Korvane
