/*
 * Builds a tub for each ship model, open below and set just inside the sides of its hull, and
 * hands out the material for it. MeshOf calls MakeCap once a model. That gathers the hull's
 * triangles by part name, lets Survey sort them into bins along y, asks it for one Section a bin,
 * and has Loft join the sections ring to ring. Down is +z, so a top is a smallest z and slices
 * count downwards.
 */
#include "render/ships/water_cap.h"

#include "core/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "render/ships/ship_model.h"
#include "stage/ship_water.h"

#include <algorithm>
#include <map>

namespace Korvane::WaterCap {
namespace {

float SkirtZ() {
    return ShipModel::DesignWaterZ + CapSkirtBelowM;
}
constexpr int CapBins = 40;
constexpr float SliceHeight = 0.1f;

// An empty span runs from Infinity to -Infinity, so Joined turns it into the other span, and
// Within leaves it empty.
struct Width {
    float left = Infinity;
    float right = -Infinity;

    bool Found() const { return left <= right; }
    Width Joined(Width other) const { return {Min(left, other.left), Max(right, other.right)}; }
    Width Within(Width other) const { return {Max(left, other.left), Min(right, other.right)}; }
};

// A cut across the tub.
struct Section {
    float top = 0;
    std::array<Width, 3> widths;  // at the top, half way down, and at the skirt
};

bool HoldsWaterOut(std::string_view node) {
    return IsHullPart(node) ||
           (Contains(node, "bulwark") && !ContainsAny(node, {"rail", "anchor", "boat"})) ||
           (Contains(node, "deck") && !ContainsAny(node, {"partner", "stairs", "helm", "cathead"}));
}

// How high and how wide the hull is, in bins along its length and slices down its side.
class Survey {
public:
    // Slices reach from the highest point to just past the skirt: 2.95 m gives 30 + 2 = 32. Slices
    // is initialised from box and widths from slices, so their declarations must keep that order.
    Survey(std::span<const Vec3> corners, const Bounds& extent)
        : box(extent),
          slices(Clamp(CeilToInt((SkirtZ() - box.min.z) / SliceHeight) + 2, 4, 256)),
          widths(CapBins * slices) {
        tops.fill(Infinity);
        for (size_t corner = 0; corner < corners.size(); corner += 3)
            AddTriangle(corners[corner], corners[corner + 1], corners[corner + 2]);
    }

    std::optional<Section> SectionAt(int bin) const {
        if (tops[bin] == Infinity) return std::nullopt;
        // Keeps the top at least 0.2 m above the skirt. With the skirt at 0.25 and the hull's top
        // at 0.1, it is 0.05 and not 0.15.
        const float top = Min(tops[bin] + CapBelowRailM, SkirtZ() - 0.2f);
        const Width upper = WidthAt(bin, top);
        const Width middle = WidthAt(bin, (top + SkirtZ()) / 2);
        Width lower = WidthAt(bin, SkirtZ());
        if (!upper.Found() || !middle.Found() || !lower.Found()) return std::nullopt;
        const Width waterline = WidthAt(bin, ShipModel::DesignWaterZ);
        // Clipped to the width at the waterline, so that the skirt does not stand out beyond the
        // hull there.
        if (waterline.Found()) lower = lower.Within(waterline);
        return Section{top, {upper, middle.Within(upper).Within(lower), lower}};
    }

private:
    int SliceOf(float z) const { return FloorToInt((z - box.min.z) / SliceHeight); }

    // Corners alone would leave gaps in the bins that a large triangle spans, so points are laid
    // over it: a longest side of 1 m gives 4 steps and 15 points. Beyond 4.8 m the 16 steps
    // stretch.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
        const float longest = std::max({Distance(a, b), Distance(b, c), Distance(c, a)});
        const float steps = Clamp(std::ceil(longest / 0.3f), 1, 16);
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; i + j <= steps; ++j)
                AddPoint(a + (b - a) * (i / steps) + (c - a) * (j / steps));
        }
    }

    void AddPoint(Vec3 point) {
        // A point at the very end comes to 40, and belongs in bin 39.
        const int bin =
            Min(FloorToInt(InverseLerp(box.min.y, box.max.y, point.y) * CapBins), CapBins - 1);
        tops[bin] = Min(tops[bin], point.z);
        const int slice = SliceOf(point.z);
        if (slice < 0 || slice >= slices) return;
        Width& width = widths[bin * slices + slice];
        width = width.Joined({point.x, point.x});
    }

    // Takes in the slices next to z as well, then reaches up to 10 slices, or 1 m, either way
    // until it finds a sample. The result is empty if there is none.
    Width WidthAt(int bin, float z) const {
        const auto at = [&](int slice) {
            return widths[bin * slices + Clamp(slice, 0, slices - 1)];
        };
        const int middle = Clamp(SliceOf(z), 0, slices - 1);
        Width width = at(middle);
        for (int reach = 1; reach <= 10; ++reach) {
            width = width.Joined(at(middle - reach)).Joined(at(middle + reach));
            if (width.Found()) break;
        }
        return width;
    }

    Bounds box;
    int slices;
    std::vector<Width> widths;
    std::array<float, CapBins> tops;
};

Section Between(const Section& a, const Section& b) {
    Section mean{(a.top + b.top) / 2, {}};
    for (int band = 0; band < 3; ++band) {
        mean.widths[band] = {(a.widths[band].left + b.widths[band].left) / 2,
                             (a.widths[band].right + b.widths[band].right) / 2};
    }
    return mean;
}

// Six vertices, left then right from the top down, no wider than the neighbouring sections.
void AddRing(MeshData& tub, const std::vector<Section>& sections, int index, float y) {
    const Section& section = sections[index];
    for (int band = 0; band < 3; ++band) {
        const Width width = section.widths[band]
                                .Within(sections[Max(index - 1, 0)].widths[band])
                                .Within(sections[Min(index + 1, Count(sections) - 1)].widths[band]);
        // A span too narrow for both insets closes to its middle instead of crossing over: 0 to
        // 0.05 gives 0.025 twice, not 0.04 and 0.01.
        const float middle = (width.left + width.right) / 2;
        const float z = Lerp(section.top, SkirtZ(), band / 2.0f);
        tub.positions.emplace_back(Min(width.left + CapInsetM, middle), y, z);
        tub.positions.emplace_back(Max(width.right - CapInsetM, middle), y, z);
    }
}

MeshData Loft(const std::vector<Section>& sections, float fromY, float binLength) {
    MeshData tub;
    const int last = Count(sections) - 1;
    for (int index = 0; index <= last; ++index) {
        const float inBin = index == 0      ? CapInsetM
                            : index == last ? binLength - CapInsetM
                                            : binLength / 2;
        AddRing(tub, sections, index, fromY + index * binLength + inBin);
        const uint32_t ring = 6 * index;
        if (index == 0 || index == last) {
            for (const uint32_t band : {ring, ring + 2})
                tub.AddQuad(band, band + 1, band + 3, band + 2);
        }
        if (index == 0) continue;
        // Vertices 0, 2 and 4 run down the left side, and 1, 3 and 5 down the right. The pair 0, 1
        // makes the lid; without a pair 4, 5 the bottom stays open.
        for (const auto& [a, b] : {std::pair(0, 1), {0, 2}, {2, 4}, {1, 3}, {3, 5}})
            tub.AddQuad(ring + a - 6, ring + b - 6, ring + b, ring + a);
    }
    return tub;
}

MeshPtr MakeCap(const ShipModel& model) {
    std::vector<Vec3> corners;
    for (const ShipPart& part : model.parts) {
        if (!HoldsWaterOut(part.node)) continue;
        for (const uint32_t index : part.mesh->Data().indices)
            corners.push_back(part.mesh->Data().positions[index]);
    }
    const Bounds box = Bounds::Of(corners);
    if (corners.size() < 9 || box.Size().y < 1 || SkirtZ() <= box.min.z) return nullptr;

    const Survey survey(corners, box);
    std::vector<Section> sections;
    int first = 0;
    for (int bin = 0; bin < CapBins; ++bin) {
        const auto section = survey.SectionAt(bin);
        if (!section) continue;
        if (sections.empty()) first = bin;
        // Loft takes section i to be bin first + i, so gaps must be filled. Each filler lies half
        // way from the one before to the next real section: tops of -2 in bin 3 and -1 in bin 6
        // give -1.5 and -1.25 between.
        while (first + Count(sections) < bin)
            sections.push_back(Between(sections.back(), *section));
        sections.push_back(*section);
    }
    if (sections.size() < 4) return nullptr;
    const float binLength = box.Size().y / CapBins;
    return Mesh::Create(Loft(sections, box.min.y + first * binLength, binLength), "watercap");
}

}  // namespace

const MeshPtr& MeshOf(const ShipModel& model) {
    static std::map<const ShipModel*, MeshPtr> capMeshes;
    // A null cap is kept too, so a model with too little hull is surveyed only once.
    const auto [entry, isNew] = capMeshes.try_emplace(&model);
    if (isNew) entry->second = MakeCap(model);
    return entry->second;
}

const MaterialPtr& Mat() {
    static const MaterialPtr capMat = Material::Create("Game/ShipCap");
    // Set at each call, so that a change of the switch reaches the one shared material.
    if (capMat) capMat->state.depthWrite = !ShipWater::WaterCapStencil;
    return capMat;
}

}  // namespace Korvane::WaterCap
