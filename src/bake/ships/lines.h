// The lines of a hull: where its skin lies at any station and level. Everything that touches the
// hull is placed by asking here, so the model, its gun ports and its hit geometry always agree.
#pragma once

#include "bake/ships/design.h"
#include "bake/ships/surface.h"

namespace Korvane::Shipwright {

// From one station, or one level, to another.
struct Span {
    float from = 0;
    float to = 0;

    float At(float share) const { return LerpUnclamped(from, to, share); }
};

class Lines {
public:
    explicit Lines(const Design& dimensions) : design(dimensions) {}

    // The height of the main deck above the water.
    float DeckHeight(float station) const;

    // Points of the starboard skin. `proud` moves one outwards, for what is laid over the planks.
    Vec3 SkinAtHeight(float station, float height) const;
    Vec3 Skin(float station, float level, float proud = 0) const;

    // The same point on the centre line.
    Vec3 Middle(float station, float level) const { return Skin(station, level) * Vec3(0, 1, 1); }

    // A point of the stern; `across` runs from -1 at its port edge to 1.
    Vec3 Stern(float across, float level, float proud = 0) const;

    // The level of the highest deck at a station that lies under `ceiling`.
    float TopLevel(float station, float ceiling = Infinity) const;

    // The middle of that deck.
    Vec3 OnDeck(float station) const { return Middle(station, TopLevel(station)); }

    // The station that lies `metres` ahead of another.
    float Forward(float station, float metres) const { return station + metres / design.length; }

    // The stations at which to cut a run of planking; they crowd at the ends, where it curves.
    static float Station(Span stations, float share);
    int StepsOver(Span stations) const;

    // Planking on the starboard side between two levels.
    Surface Planking(Span stations, Span levels, float proud = 0) const;

    // A moulding that follows the sheer on the starboard side.
    Surface Strake(Span stations, float level, float radius) const;

    Surface Floor(Span stations, float level) const;
    Surface Bulkhead(float station, Span levels, Vec3 outward) const;

private:
    float Section(float height) const;
    float Waterline(float station, float height) const;
    float AlongKeel(float station, float height) const;

    const Design& design;
};

}  // namespace Korvane::Shipwright
