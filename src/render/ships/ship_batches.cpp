#include "render/ships/ship_batches.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_levels.h"
#include "engine/render/shader_values.h"
#include "engine/render/vertex_order.h"
#include "render/ships/ship_flags.h"
#include "render/ships/ship_model.h"

#include <algorithm>
#include <map>

namespace Korvane {
namespace {

void Merge(MeshData& batch, const MeshData& part, int slot) {
    const size_t first = batch.positions.size();
    batch.Append(part, Mat4(1));
    batch.uv0.resize(batch.positions.size());
    for (size_t vertex = first; vertex < batch.uv0.size(); ++vertex)
        batch.uv0[vertex].z = slot;
}

int SlotOf(const ShipPart& part) {
    if (part.name == "windows") return ShipPalette::Window;
    if (part.name == "stern_lanterns") return ShipPalette::Lantern;
    return ShipPalette::SlotOf(part.role.value_or(PartRole::Hull));
}

bool ShowsPattern(const ShipPart& part) {
    if (IsUnderwaterPart(part.node) || !part.role) return true;
    const bool broad = part.role == PartRole::Hull || part.role == PartRole::Deck;
    return broad || SlotOf(part) == ShipPalette::SlotOf(PartRole::Trim);
}

// Parts that are open sheets, whose backs can be seen from the deck or from above. The rest close
// the hull, or lie on it, so that only their fronts show.
bool OpenToBothSides(const ShipPart& part) {
    const bool sheet =
        part.role == PartRole::Mast || part.role == PartRole::Sail || part.role == PartRole::Flag;
    return sheet || ContainsAny(part.node, {"mast", "bulwark", "walls", "paintwork", "cabin",
                                            "beak", "boat", "stairs", "channels", "rail"});
}

// The fixed batches cull the backs of their faces, so a sheet gets a second face on the same
// corners, turned the other way. Its normals stay: both faces are lit as the sheet was when it
// was drawn from both sides.
void MergeFronts(MeshData& batch, const ShipPart& part, int slot, const MeshData& data) {
    const size_t firstIndex = batch.indices.size();
    Merge(batch, data, slot);
    if (!OpenToBothSides(part)) return;
    const size_t lastIndex = batch.indices.size();
    for (size_t index = firstIndex; index < lastIndex; index += 3) {
        batch.AddTriangle(batch.indices[index], batch.indices[index + 2], batch.indices[index + 1]);
    }
}

bool SeenFromAfar(const ShipPart& part) {
    return !IsRope(part.node) &&
           !ContainsAny(part.node, {"rail", "stairs", "anchor", "cathead", "capstan", "helm",
                                    "hatch", "irons", "benches", "channels", "gallery", "door"});
}

// The hull and what stands on it are broad enough to lose triangles. Masts and the like are so thin
// that folding an edge of one would take it out of the picture, however little it moved.
bool Coarsens(const ShipPart& part) {
    const bool broad = part.role == PartRole::Hull || part.role == PartRole::DarkHull ||
                       part.role == PartRole::Deck || part.role == PartRole::Trim;
    return broad && !ContainsAny(part.node, {"mast", "yard", "spar", "bowsprit", "boom"});
}

// Each level keeps that share of each part's triangles, where the part then strays from its full
// form by less than a pixel with the hull that many pixels long.
struct LevelAim {
    float share;
    float hullPixels;
};
constexpr std::array<LevelAim, 2> LevelAims{{{0.5f, 220}, {0.2f, 60}}};
// A level that shades hardly fewer vertices than the one before it is not worth a switch.
constexpr float LeastSaving = 0.1f;

// The top of the cloth that a vertex lies on: the vertex of the head with the nearest u.
Vec3 HeadOver(const MeshData& sail, size_t vertex) {
    const auto remoteness = [u = sail.uv0[vertex].x](const Vec4& uv) {
        return std::abs(uv.x - u) + 4 * uv.y;
    };
    return sail.positions[std::ranges::min_element(sail.uv0, {}, remoteness) - sail.uv0.begin()];
}

MeshData RigPieceData(const ShipModel& model, int index) {
    const RigPiece& piece = model.rig[index];
    const ShipPart& part = model.parts[piece.part];
    MeshData data;
    Merge(data, part.mesh->Data(), piece.isSail ? 0 : SlotOf(part));
    for (size_t vertex = 0; vertex < data.positions.size(); ++vertex) {
        data.uv0[vertex].w = index;
        data.uv1.emplace_back(piece.isSail ? HeadOver(data, vertex) : data.positions[vertex], 0);
    }
    return data;
}

// With room for the shader to swing yards and oars.
MeshPtr MovingMesh(MeshData data, const char* name) {
    OrderForVertexCache(data);
    MeshPtr mesh = Mesh::Create(std::move(data), name);
    const Vec3 size = mesh->GetBounds().Size();
    const float swing = 0.7f * Max(size.x, size.y);
    mesh->SetBounds(Bounds::Around(mesh->GetBounds().Center(), size + Vec3(swing, swing, 2)));
    return mesh;
}

void BatchRig(ShipBatches& batches, const ShipModel& model) {
    MeshData rig;
    for (int index = 0; index < Count(model.rig); ++index) {
        MeshData piece = RigPieceData(model, index);
        rig.Append(piece, Mat4(1));
        batches.rigPieces.push_back(MovingMesh(std::move(piece), "sail"));
    }
    batches.rig = MovingMesh(std::move(rig), "rig");
}

// The merged meshes of the parts that stand still, from each part's triangles as given.
struct Fixed {
    struct Patterned {
        MeshData mesh;
        int firstPart = 0;
    };
    std::vector<Patterned> patterned;
    MeshData plain, ropes, distant;
    float nearError = 0, distantError = 0;  // the furthest that any part of each strays

    MeshData& PatternedFor(const ShipModel& model, int index) {
        const ShipPart& part = model.parts[index];
        for (auto& [mesh, firstPart] : patterned) {
            const ShipPart& first = model.parts[firstPart];
            const bool sameSide = IsUnderwaterPart(first.node) == IsUnderwaterPart(part.node);
            if (part.role && first.role == part.role && sameSide) return mesh;
        }
        return patterned.emplace_back(MeshData{}, index).mesh;
    }

    void Add(const ShipModel& model, int index, const MeshData& data, float error) {
        const ShipPart& part = model.parts[index];
        if (SeenFromAfar(part)) {
            MergeFronts(distant, part, SlotOf(part), data);
            distantError = Max(distantError, error);
        }
        if (!IsRope(part.node)) nearError = Max(nearError, error);
        if (IsRope(part.node)) {
            Merge(ropes, data, 0);
        } else if (ShowsPattern(part)) {
            MergeFronts(PatternedFor(model, index), part, 0, data);
        } else {
            MergeFronts(plain, part, SlotOf(part), data);
        }
    }

    void Order() {
        for (MeshData* merged : {&plain, &ropes, &distant})
            OrderForVertexCache(*merged);
        for (Patterned& batch : patterned)
            OrderForVertexCache(batch.mesh);
    }

    int NearShaded() const {
        int shaded = ShadedVertices(plain.indices);
        for (const Patterned& batch : patterned)
            shaded += ShadedVertices(batch.mesh.indices);
        return shaded;
    }
};

// Rig pieces and oars move, and the rest of those are drawn apart.
bool Batched(const ShipPart& part) {
    return part.rigPiece < 0 && !IsFigurehead(part.node) && !IsPackagedFlag(part.node) &&
           !IsHelmWheel(part.node);
}

bool Fixes(const ShipPart& part) {
    return Batched(part) && !part.oar;
}

Fixed CoarserCopy(const ShipModel& model, const LevelAim& aim) {
    const float length = model.extent.Size().y;
    Fixed fixed;
    for (int index = 0; index < Count(model.parts); ++index) {
        const ShipPart& part = model.parts[index];
        if (!Fixes(part)) continue;
        if (!Coarsens(part)) {
            fixed.Add(model, index, part.mesh->Data(), 0);
            continue;
        }
        MeshData coarse = part.mesh->Data();
        CoarserTriangles triangles = Coarsen(coarse, aim.share, length / aim.hullPixels);
        coarse.indices = std::move(triangles.indices);
        fixed.Add(model, index, coarse, triangles.error);
    }
    fixed.Order();
    return fixed;
}

// Keeps a level only where it shades fewer vertices than the one before it; it never comes in
// nearer than that one.
template <class Level>
void KeepIfWorth(std::vector<Level>& levels, int& shaded, int levelShaded, Level level) {
    if (levelShaded > (1 - LeastSaving) * shaded) return;
    shaded = levelShaded;
    if (!levels.empty()) level.error = Max(level.error, levels.back().error);
    levels.push_back(std::move(level));
}

void AddLevels(ShipBatches& batches, const ShipModel& model, const Fixed& full) {
    int nearShaded = full.NearShaded();
    int distantShaded = ShadedVertices(full.distant.indices);
    for (const LevelAim& aim : LevelAims) {
        Fixed coarse = CoarserCopy(model, aim);
        ShipBatches::NearLevel near{.error = coarse.nearError};
        for (Fixed::Patterned& batch : coarse.patterned)
            near.patterned.push_back(Mesh::Create(std::move(batch.mesh), "patterned"));
        const int shaded = coarse.NearShaded();
        near.plain = Mesh::Create(std::move(coarse.plain), "plain");
        KeepIfWorth(batches.coarserNear, nearShaded, shaded, std::move(near));
        KeepIfWorth<ShipBatches::Level>(
            batches.coarser, distantShaded, ShadedVertices(coarse.distant.indices),
            {Mesh::Create(std::move(coarse.distant), "distant"), coarse.distantError});
    }
}

ShipBatches Batch(const ShipModel& model) {
    ShipBatches batches;
    Fixed full;
    MeshData oars;
    for (int index = 0; index < Count(model.parts); ++index) {
        const ShipPart& part = model.parts[index];
        if (!Batched(part)) continue;
        if (part.oar) {
            Merge(oars, part.mesh->Data(), SlotOf(part));
        } else {
            full.Add(model, index, part.mesh->Data(), 0);
        }
    }
    full.Order();
    AddLevels(batches, model, full);
    for (auto& [mesh, firstPart] : full.patterned)
        batches.patterned.push_back(
            {Mesh::Create(std::move(mesh), model.parts[firstPart].node), firstPart});
    batches.plain = Mesh::Create(std::move(full.plain), "plain");
    batches.ropes = Mesh::Create(std::move(full.ropes), "ropes");
    batches.distant = Mesh::Create(std::move(full.distant), "distant");
    batches.oars = MovingMesh(std::move(oars), "oars");
    BatchRig(batches, model);
    return batches;
}

}  // namespace

void ShipPalette::Set(PartRole role, Color color) {
    colors[SlotOf(role)] = {color.r, color.g, color.b, 0};
}

void ShipPalette::WriteTo(ShaderValues& values) const {
    values.Set("_Palette", std::span<const Vec4>(colors));
}

const ShipBatches& ShipBatches::Of(const ShipModel& model) {
    static std::map<const ShipModel*, ShipBatches> all;
    const auto found = all.find(&model);
    return (found != all.end() ? found : all.emplace(&model, Batch(model)).first)->second;
}

}  // namespace Korvane
