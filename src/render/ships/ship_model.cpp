/*
 * Reads a packaged ship into a list of parts and a list of the sails and spars that move, tied to
 * each other by index. Find loads a model once and keeps it; the constructor spawns a temporary
 * copy, records its mesh renderers one by one, destroys the copy and then measures the hull from
 * the recorded meshes. A part's rig numbers come from the ship's parts description where that
 * applies, or else from the node's own name.
 */
#include "render/ships/ship_model.h"

#include "core/format.h"
#include "core/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

namespace Korvane {
namespace {

// An empty box takes the first one whole; starting from a zero box would pull in the origin.
void Widen(std::optional<Bounds>& box, const Bounds& other) {
    box ? box->Include(other) : void(box = other);
}

// Averages z along the head, where v is near 0, and along the foot, where it is near 1, and
// subtracts. With z down, a head at -12 and a foot at -4 give -8. If either edge has no vertices,
// the height of the mesh's box stands in, negated to match.
float SailDrop(const Mesh& mesh) {
    const MeshData& data = mesh.Data();
    Vec2 head;  // the sum of z, and the count
    Vec2 foot;
    for (size_t vertex = 0; vertex < data.uv0.size(); ++vertex) {
        const Vec2 sample(data.positions[vertex].z, 1);
        if (data.uv0[vertex].y < 0.05f) head += sample;
        if (data.uv0[vertex].y > 0.95f) foot += sample;
    }
    if (head.y == 0 || foot.y == 0) return -mesh.GetBounds().Size().z;
    return head.x / head.y - foot.x / foot.y;
}

// The description has z up, like the guns' places.
// A sail's foot is described with x to port, and z down as in the model.
Vec3 FootInModel(std::span<const float> point) {
    return {-point[0], point[1], point[2]};
}

std::optional<RigPiece> DescribedPiece(const ShipPart& part, const ShipParts& description) {
    constexpr std::string_view Yard = "_yard";
    const bool isYard = part.name.ends_with(Yard);
    // A yard borrows the record of the sail it carries: "main_yard" looks up "main".
    const std::string sailName = part.name.substr(0, part.name.size() - (isYard ? Yard.size() : 0));
    const auto found = std::ranges::find(description.sails, sailName, &SailJ::name);
    if (found == description.sails.end()) return std::nullopt;

    SailJ sail = *found;
    sail.rise = Max(sail.rise, 0.5f);
    for (float* factor : {&sail.trim, &sail.fill}) {
        if (*factor <= 0 || sail.set.empty()) *factor = 1;
    }
    if (!isYard && sail.kind == SailJ::Headsail) {
        const auto [aft, fore] = part.mesh->GetBounds();
        // For a mesh from y 10 to 18, a my of 9 becomes 18 and one of 19 becomes 10, while up to
        // half a metre outside is let pass.
        if (sail.my < aft.y - 0.5f) sail.my = fore.y;
        if (sail.my > fore.y + 0.5f) sail.my = aft.y;
    }
    RigPiece piece{.sail = sail, .isSail = !isYard, .named = true};
    if (piece.isSail && sail.kind == SailJ::Square && sail.foot_a.size() == 3 &&
        sail.foot_b.size() == 3) {
        piece.footLine = {FootInModel(sail.foot_a), FootInModel(sail.foot_b)};
    }
    return piece;
}

// A name such as "x_sl3_k1_a25_mx-40_my310_sail" holds the numbers itself, in hundredths.
std::optional<RigPiece> EncodedPiece(std::string_view node) {
    constexpr std::array<std::string_view, 5> Tags = {"sl", "k", "a", "mx", "my"};
    const auto words = Split(node, '_');
    if (words.size() < Tags.size() + 2) return std::nullopt;
    if (words.back() != "sail" && words.back() != "mast") return std::nullopt;

    std::array<int, Tags.size()> numbers{};
    for (size_t tag = 0; tag < Tags.size(); ++tag) {
        // The tags are found by counting from the end, so the name in front may hold underscores
        // of its own. The example has seven words, and tag 0 reads word 7 - 1 - 5 = 1, "sl3".
        const std::string_view word = words[words.size() - 1 - Tags.size() + tag];
        if (!word.starts_with(Tags[tag])) return std::nullopt;
        const std::string_view digits = word.substr(Tags[tag].size());
        // The sequence number and the kind carry no sign, and the kind is one digit.
        const bool noSign = Tags[tag] == "sl" || Tags[tag] == "k";
        if (digits.empty() || (noSign && digits.front() == '-')) return std::nullopt;
        if (Tags[tag] == "k" && digits.size() != 1) return std::nullopt;
        const auto read = std::from_chars(digits.begin(), digits.end(), numbers[tag]);
        // from_chars stops at the first character it can't use, so without the second test "25b"
        // would pass as 25.
        if (read.ec != std::errc() || read.ptr != word.end()) return std::nullopt;
    }
    // The example gives kind 1, amp 0.25, mx -0.4 and my 3.1.
    const SailJ sail{.kind = numbers[1],
                     .amp = numbers[2] / 100.0f,
                     .mx = numbers[3] / 100.0f,
                     .my = numbers[4] / 100.0f};
    return RigPiece{.sail = sail, .isSail = words.back() == "sail"};
}

}  // namespace

std::string ShipModel::PathOf(std::string_view name) {
    return Format("Ships/ship_{0}", name);
}

const ShipModel* ShipModel::Find(std::string_view name) {
    static std::map<std::string, ShipModel, std::less<>> models;
    // A failed load leaves no entry, so the next call for that name tries again. Entries of a
    // std::map don't move, which keeps the returned pointers good.
    if (const auto found = models.find(name); found != models.end()) return &found->second;
    const Model* packaged = Model::Load(PathOf(name), Resources::Need::Optional);
    return packaged ? &models.try_emplace(std::string(name), name, *packaged).first->second
                    : nullptr;
}

ShipModel::ShipModel(std::string_view modelName, const Model& packaged)
    : name(modelName), file(packaged) {
    SceneObject& sample = file.Spawn();
    for (const MeshRenderer* renderer : sample.AllInTree<MeshRenderer>())
        AddPart(*renderer, ShipParts::Of(name));
    sample.Destroy();
    Measure();
}

void ShipModel::AddPart(const MeshRenderer& renderer, const ShipParts* description) {
    // This refers into the vector, so nothing more may be added to parts before the method ends.
    ShipPart& part =
        parts.emplace_back(ShipPart{.node = renderer.Object().name, .mesh = renderer.mesh});
    const std::string prefix = "ship_" + name + "_";
    if (part.node.starts_with(prefix)) {
        part.name = part.node.substr(prefix.size());
        // In the model "sloop", "ship_sloop_main_yard__2" becomes "main_yard". Parts that differ
        // only after the "__" thus share a name, and BoxOf takes them together.
        part.name = part.name.substr(0, part.name.find("__"));
    }
    // A described part takes its role from its material, any other from its name's ending.
    const bool described = description && !part.name.empty();
    part.role = described ? RoleOfPart(renderer.material ? renderer.material->name : "", "")
                          : RoleOfPart("", part.node);
    part.oar = Contains(part.node, "_oar_") || part.name.starts_with("oars_");

    auto piece = described ? DescribedPiece(part, *description) : EncodedPiece(part.node);
    // Past the limit a part stays in the list, with its rigPiece left at -1.
    if (!piece || Count(rig) == MostRigPieces) return;
    piece->part = Count(parts) - 1;
    piece->h = piece->isSail ? SailDrop(*part.mesh) : 0;
    // A sail named just "jib" has no foot in its description: it is laced along the centre line,
    // from amidships 8.62 m aft, at the height of its drop.
    if (piece->named && piece->isSail && part.name == "jib")
        piece->footLine = {Vec3(0, 0, piece->h), Vec3(0, -8.62f, piece->h)};
    part.rigPiece = Count(rig);
    rig.push_back(*piece);
}

void ShipModel::Measure() {
    std::optional<Bounds> all;
    std::vector<const MeshData*> hull;
    for (const ShipPart& part : parts) {
        Widen(all, part.mesh->GetBounds());
        if (!IsHullPart(part.node)) continue;
        Widen(hullBox, part.mesh->GetBounds());
        hull.push_back(&part.mesh->Data());
    }
    // KeelZ reads the extent, and CutZ may too, so it must be set before the two measurements
    // below.
    extent = all.value_or(Bounds());
    shape = HullShape::Measure(hull, CutZ());
    stem = StemProfile::Measure(hull, CutZ(), KeelZ());
}

std::optional<Bounds> ShipModel::BoxOf(std::string_view partName) const {
    std::optional<Bounds> box;
    for (const ShipPart& part : parts) {
        if (part.name == partName) Widen(box, part.mesh->GetBounds());
    }
    return box;
}

}  // namespace Korvane
