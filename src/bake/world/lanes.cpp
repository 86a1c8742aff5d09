// Builds the sea lanes between the ports, so that no start of the game has to.
#include "bake/world/nav_grid.h"
#include "bake/world/recipes.h"
#include "core/files.h"
#include "navigation/lane_builder.h"
#include "navigation/port_registry.h"
#include "navigation/route_finder.h"

namespace Korvane::Bake {
namespace {

void MakeLanes(const Job& job) {
    const WorldMap grid = LoadNavGrid(job);
    const PortRegistry ports = PortRegistry::Parse(ReadFile(job.Input("ports", "ports.json")));
    const RouteFinder finder(grid, {.Fast = true});
    WriteLaneFile(job.Output(LaneFileName), BuildAll(finder, HubsOf(ports)));
}

}  // namespace

Recipe LanesRecipe() {
    return {.name = "lanes", .version = 2, .needs = {"nav_grid", "ports"}, .make = MakeLanes};
}

}  // namespace Korvane::Bake
