// Lays out the town of one port: its quay, streets and lanes, the buildings of the port's places,
// squares, rows of houses, its place of worship, walls and castle, mills and trees. What the
// world around it says is read first, on the main thread; the town is then drawn from that alone,
// so that it can be drawn on another.
#pragma once

#include "model/port_data.h"
#include "render/sky/lamp.h"
#include "render/towns/close_up.h"
#include "render/towns/town_kit.h"
#include "render/towns/towns.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane::Towns {

struct Site {
    PortData port;
    Vec2 land{0};
    GroundPatch ground;
    bool rule = true;  // ships lie along the shore, where the town meets it
    bool atShore = true;
    Vec2 shB{0};
    Vec2 shU{0, 1};
    Vec2 dockW{0};
    std::optional<float> pierHeading;  // without the shore rule, the pier's own
    std::optional<SeaWay> sea;
    std::vector<PortElem> elements;
    Grading grading;
    int kind = 0;
    bool lod1 = false;
    bool lamps = true;
};

struct Drawn {
    MeshData mesh;  // about `site.land` on the sea's level
    std::vector<NightLights::Lamp> lamps;
    Facts facts;
    int tris = 0;
    std::string note;
};

// None when the port's point has no land near it.
std::optional<Site> SiteOf(const PortData& port);
Drawn CreateSkeleton(const Site& site);

}  // namespace Korvane::Towns
