/*
 * Draws each building in a mesh of its own, then turns and moves it onto its slot. BuildLod1 adds
 * them to the town and first adjusts the palette in the shared facts; PropsOf reads that palette
 * as it finds it, so it matches the buildings only after BuildLod1 has run on the same facts.
 */
#include "render/towns/close_up.h"

#include "render/towns/brush.h"
#include "render/towns/port_city.h"

#include <algorithm>

namespace Korvane::Towns {
namespace {

constexpr float PlinthDepth = 0.3f;  // in cells: what a building on a slope stands on

// From a cell's frame, its front towards -y, onto the slot: front to the sea, at `lift` above it.
void Put(const MB& cell, const SlotRec& slot, Vec2 origin, float lift, MB& out) {
    out.Append(cell, [&](Vec3 p) {
        // z points down, so taking the lift away raises the mesh.
        return Vec3(slot.c - origin + slot.tx * p.x + slot.ty * p.y, p.z - lift);
    });
}

}  // namespace

void BuildLod1(MB& town, const GroundPatch& ground, Facts& facts, bool muslim, std::uint32_t hash,
               const Grading& grading) {
    facts.cs.Prosper(grading.prosperity, grading.grade);
    int made = 0;
    for (const SlotRec& slot : facts.slots) {
        if (!Lod1Elem(slot.e)) continue;
        MB cell;
        Br brush(cell, 0, 0, 0, slot.s * Lod1K);
        PortCity::Plinth(brush, -0.5f, -0.42f, 0.5f, 0.42f, PlinthDepth, facts.cs);
        // The seed counts buildings drawn, not slots, so adding a drawn place changes the look of
        // those after it.
        PortCity::Building(brush, ElemLook(slot.e, muslim, slot.magistrate), facts.cs, 0,
                           static_cast<int>(hash + 7u * made));
        if (grading.grade > 1) PortCity::GradeDeco(brush, grading.grade, grading.flag);
        Put(cell, slot, Vec2(0), ground.At(slot.c), town);
        ++made;
    }
}

MeshData PropsOf(const Facts& facts, PortElem e, float ground, bool muslim, std::uint32_t hash,
                 const Grading& grading) {
    const auto slot = std::ranges::find(facts.slots, e, &SlotRec::e);
    if (slot == facts.slots.end()) return {};
    MB cell;
    Br brush(cell, 0, 0, 0, slot->s * Lod1K);
    PortCity::Lod2Props(brush, e, facts.cs, muslim, grading.flag,
                        static_cast<int>(static_cast<std::uint32_t>(e) ^ hash), grading.grade);
    if (cell.Empty()) return {};
    MB placed;
    // The slot's centre is also the origin, so the two cancel and the mesh lies about zero.
    Put(cell, *slot, slot->c, ground, placed);
    return placed.Data();
}

}  // namespace Korvane::Towns
