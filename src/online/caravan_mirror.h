// The player's caravans as Captains of the world. A caravan keeps its Captain from line to line, so
// a screen that shows one goes on showing it.
#pragma once

#include "core/ordered_map.h"
#include "protocol/caravan_line.h"

#include <optional>

namespace Korvane {

class WorldSim;

namespace Remote {
using CarMeta = Wire::CaravanManagement;
}

class CaravanMirror {
public:
    // The server does not tell where a caravan at sea is, so it is put here, off the map.
    static constexpr Vec2 Nowhere{0, 1'000'000};
    // Nor what it carries: its whole load is this good, which is in no catalogue.
    static constexpr std::string_view AnyCargo = "cargo";

    void SyncCars(WorldSim& sim, const std::vector<Wire::CaravanRow>& rows);

    // What the server told and a Captain has no field for. Good until the next line.
    const Remote::CarMeta* CarMetaOf(const Captain& caravan) const;
    std::optional<int> CarHold(const Captain& caravan) const;

private:
    struct Mirrored {
        CaptainPtr captain;
        std::optional<int> hold;
        std::optional<Remote::CarMeta> meta;
    };

    const Mirrored* Of(const Captain& caravan) const;

    TextMap<Mirrored> carObjs;
};

}  // namespace Korvane
