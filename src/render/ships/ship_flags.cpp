/*
 * Keeps all of a ship's flags in one mesh and bends it to the wind. The constructor finds the
 * hoists by the names of the model's parts, pennants first and then at most one ensign; MakeMesh,
 * Replace and Hoist count on that order to tell the two kinds apart. UpdateFlags walks the same
 * list in the same order to write the positions, which have no shape before its first call.
 */
#include "render/ships/ship_flags.h"

#include "core/easing.h"
#include "core/text.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "model/ship.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_paint.h"

namespace Korvane {
namespace {

constexpr Color FallbackRed{0.78f, 0.12f, 0.14f};
// The place in this list is also the mast's bit in `fallenMasts`.
constexpr std::array<std::string_view, 3> MastWords = {"fore", "main", "mizzen"};

// The middle of the top face of its box; z points down.
Vec3 TopOf(const ShipPart& part) {
    const Bounds box = part.mesh->GetBounds();
    return {box.Center().x, box.Center().y, box.min.z};
}

bool IsTrunk(std::string_view node, std::string_view mast) {
    return node.ends_with("mast") && Contains(node, std::string(mast) + "mast") &&
           !ContainsAny(node, {"shrouds", "backstays", "partner", "__trim"});
}

bool CarriesLateen(const ShipModel& model, std::string_view mast) {
    const std::string word = std::string("_").append(mast) + "_lateen";
    return std::ranges::any_of(model.parts, [&](auto& part) { return Contains(part.node, word); });
}

}  // namespace

bool IsPackagedFlag(std::string_view node) {
    return node.ends_with("ensign__flag") || node.ends_with("pennants__flag");
}

ShipFlags::ShipFlags(const ShipModel& model) {
    // With the default shares, a model 30 m long gets an ensign of 2.25 by 1.5 m and a main
    // pennant of 6.6 by 0.375 m. Anything shorter than 8 m counts as 8.
    const float length = Max(model.extent.Size().y, 8);
    AddPennants(model, length);
    for (const ShipPart& part : model.parts) {
        if (!part.node.ends_with("ensign__mast")) continue;
        flagDefs.push_back(
            {TopOf(part) + Vec3(0, 0, 0.1f), length * EnsignLen, length * EnsignWid, 2.7f, 5});
        break;
    }
    MakeMesh(length);
}

void ShipFlags::AddPennants(const ShipModel& model, float length) {
    for (const ShipPart& part : model.parts) {
        for (int mast = 0; mast < Count(MastWords); ++mast) {
            if (!IsTrunk(part.node, MastWords[mast])) continue;
            if (CarriesLateen(model, MastWords[mast])) {
                lateen = true;
                continue;
            }
            const float size = length * (MastWords[mast] == "main" ? 1 : 0.7f);
            flagDefs.push_back({TopOf(part) + Vec3(0, 0, 0.3f), size * PennantLen,
                                size * PennantWid, 1.9f * Count(flagDefs) + 0.4f, 6, mast, true});
        }
    }
}

void ShipFlags::MakeMesh(float length) {
    MeshData data;
    uint32_t pennantIndices = 0;
    for (const FlagDef& flag : flagDefs) {
        for (int column = 0; column <= flag.segs; ++column) {
            const uint32_t top = data.uv0.size();
            for (const float v : {1, 0})
                data.uv0.emplace_back(static_cast<float>(column) / flag.segs, v, 0, 0);
            if (column > 0) data.AddQuad(top - 2, top - 1, top + 1, top);
        }
        // Right only while no ensign comes before a pennant. Without pennants the first submesh is
        // empty, and the ensign still gets the second material.
        if (flag.pennant) pennantIndices = data.indices.size();
    }
    data.positions.resize(data.uv0.size());
    data.subMeshes = {
        {0, pennantIndices},
        {pennantIndices, static_cast<uint32_t>(data.indices.size()) - pennantIndices}};
    flagMesh = Mesh::Create(std::move(data), "flags");
    // UpdateFlags moves the vertices without setting the bounds again, so this box has to serve
    // for every wind.
    flagMesh->SetBounds(
        Bounds::Around(Vec3(0, 0, -0.3f) * length, Vec3(1.4f, 1.8f, 0.9f) * length));
}

bool ShipFlags::Replace(std::string_view node) const {
    if (flagDefs.empty()) return lateen && node.ends_with("pennants__flag");
    if (node.ends_with("pennants__flag")) return flagDefs.front().pennant;
    return node.ends_with("ensign__flag") && !flagDefs.back().pennant;
}

void ShipFlags::Hoist(MeshRenderer& renderer, Color color, std::string_view nation,
                      const Ship* record) const {
    const Color fallback = color.a < 0.5f ? FallbackRed : color.WithAlpha(1);
    const Color pennant = record ? ShipPaint::Hex(record->pennantId).value_or(fallback) : fallback;
    // The record's flag id goes before the nation; if the one chosen gives no material, plain
    // cloth in `fallback` serves.
    const MaterialPtr ensign =
        ShipPaint::EnsignMat(record && !record->flagId.empty() ? record->flagId : nation);
    renderer.mesh = flagMesh;
    renderer.material = ShipPaint::Mat(PartRole::Flag, pennant);
    renderer.laterMaterials = {ensign ? ensign : ShipPaint::Mat(PartRole::Flag, fallback)};
}

void ShipFlags::UpdateFlags(ShipWind wind, float speedShare, int fallenMasts, float seconds) {
    // The wind's angle is where it comes from, hence the minus; her own speed adds wind from
    // ahead. With strength 0.5 from astern at full speed, 0.75 forward less 0.9 leaves 0.15 aft.
    const Vec2 apparent = -HeadingVector(wind.relDeg) * (1.2f * wind.strength + 0.15f) -
                          Vec2(0, 0.9f * Clamp01(speedShare));
    const float wanted = Length(apparent) > 0.02f ? HeadingOf(apparent) : 180;
    // The first update snaps to the wind, as there is no angle yet to turn from.
    flagAng = std::isnan(flagAng) ? wanted : LerpAngle(flagAng, wanted, EaseShare(3, seconds));

    const float strength = Min(Length(apparent) / 0.9f, 1);
    const float droop = 1 - SmoothEdge(0.1f, 0.7f, strength);
    const float amplitude = 0.1f * (0.75f * strength + 0.25f) * (1 - 0.5f * droop) * FlagFlutter;
    // Wraps after five whole turns because the sag below uses 0.8 of the phase: that makes exactly
    // four turns, so neither sine jumps.
    flutter = Repeat(flutter + (7 * strength + 5) * seconds, 5 * TwoPi);
    const Vec3 fly(HeadingVector(flagAng), 0);
    const Vec3 aside(fly.y, -fly.x, 0);
    const Vec3 down(0, 0, 1);
    const Vec3 across =
        aside * std::sin(FlagRollDeg * DegToRad) + down * std::cos(FlagRollDeg * DegToRad);

    auto vertex = flagMesh->Edit().positions.begin();
    for (const FlagDef& flag : flagDefs) {
        // The ensign belongs to no mast, and its -1 must not reach the shift.
        const bool fallen = flag.mastIdx >= 0 && (fallenMasts >> flag.mastIdx & 1);
        for (int column = 0; column <= flag.segs; ++column) {
            const float along = static_cast<float>(column) / flag.segs;
            const float phase = flutter - 5.5f * along + flag.ph;
            const float sag = 0.4f * amplitude * std::sin(0.8f * phase + 1.3f) +
                              along * droop * (flag.pennant ? 0.55f : 0.3f);
            const Vec3 line =
                flag.hoist +
                (fly + aside * (amplitude * std::sin(phase)) + down * sag) * (along * flag.len);
            const Vec3 width = across * flag.wid * (flag.pennant ? 1 - 0.93f * along : 1);
            // A pennant tapers about its middle line to 0.07 of its width, while an ensign hangs
            // below its line. A fallen mast's flag shrinks to a single point and so shows nothing.
            const Vec3 top = flag.pennant ? line - width / 2.0f : line;
            *vertex++ = fallen ? Vec3() : top;
            *vertex++ = fallen ? Vec3() : top + width;
        }
    }
}

}  // namespace Korvane
