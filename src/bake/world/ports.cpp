// Makes ports.json from the table of ports, settling each town on land and each dock at sea.
#include "bake/table.h"
#include "bake/world/coast_distance.h"
#include "bake/world/land.h"
#include "bake/world/nav_grid.h"
#include "bake/world/places.h"
#include "bake/world/recipes.h"
#include "core/json.h"
#include "model/geo_math.h"

#include <limits>
#include <optional>

namespace Korvane::Bake {
namespace {

// In map units, to each side of the wanted place. The search covers a square, so a point near its
// corner may be almost 100 units away.
constexpr int SearchRadius = 70;
constexpr float TownInland = 3.5f;  // Enough to be land in the coarse coast field too.
// Keeps a hull off the beach in every product that draws the coast. Within that, a dock is the
// town's own waterfront: the water nearest to the town.
constexpr float LeastOffshore = 5;
// How far from the coast the search measures; beyond it all water is alike.
constexpr int CoastReach = 6;

// In the order of the table's columns, since the values index a row.
enum Column { Id, Name, Type, Culture, Owner, Role, Town, Dock };

// Finds places for towns and docks by testing both the fine land mask and the coarse navigation
// grid, so that a result holds in each. It loads them once and then serves all the ports.
class Surveyor {
public:
    explicit Surveyor(const Job& job)
        : mask(LoadLand(job)), grid(LoadNavGrid(job)), mainWater(MainWater(grid)) {}

    Vec2 TownNear(Vec2 wanted) const {
        return Cheapest(wanted, "firm ground", [&](Vec2 point, float inland) -> Cost {
            // The fine coast must be far enough away and the coarse cell blocked. Either alone
            // could leave a town in a cell that ships sail through, or on a beach.
            const bool firm = inland >= TownInland && grid.IsBlocked(point);
            return firm ? Cost(0) : std::nullopt;
        });
    }

    Vec2 DockNear(Vec2 wanted) const {
        return Cheapest(wanted, "open water", [&](Vec2 point, float inland) -> Cost {
            const GridCell cell = WorldMap::CellAt(point);
            // `inland` is negative at sea, so its opposite is the distance offshore. The main
            // water rules out lakes and enclosed seas.
            const bool open = -inland >= LeastOffshore && mainWater(cell.x, cell.y);
            return open ? Cost(0) : std::nullopt;
        });
    }

    // Takes the point exactly as given and does not ask for LeastOffshore, so a dock may lie close
    // to the shore.
    Vec2 DockAt(Vec2 point) const {
        const GridCell cell = WorldMap::CellAt(point);
        const glm::ivec2 square(point);
        // A water cell may still hold some squares of land, so the mask is asked about the very
        // square.
        if (!mainWater(cell.x, cell.y) || mask.IsLand(square.x, square.y)) {
            throw std::runtime_error("the dock is not in open water");
        }
        return point;
    }

private:
    using Cost = std::optional<float>;

    // The point whose own cost and distance from `wanted` come to the least.
    Vec2 Cheapest(Vec2 wanted, const std::string& what,
                  const std::function<Cost(Vec2 point, float inland)>& costOf) const {
        // A wanted place at (1000.4, 500.7) gives the corner (930, 430), and the candidates are
        // the centres of 140 by 140 squares from there.
        const glm::ivec2 corner = glm::ivec2(wanted) - SearchRadius;
        const int side = 2 * SearchRadius;
        // Indexed from the corner of the search, not by map coordinates. CoastReach must not fall
        // below LeastOffshore or TownInland, or the distances asked for could not be measured.
        const Raster<float> inland =
            CoastDistance(mask, {corner.x, corner.y, side, side}, CoastReach);
        std::optional<Vec2> best;
        float least = std::numeric_limits<float>::max();
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const Vec2 point = Vec2(corner.x + x, corner.y + y) + 0.5f;
                const Cost own = costOf(point, inland(x, y));
                // An empty cost rules the point out, while 0 leaves distance alone to decide. Of
                // equally good points the first wins, the southernmost and then the westernmost,
                // so the result is repeatable.
                if (own && *own + glm::distance(point, wanted) < least) {
                    least = *own + glm::distance(point, wanted);
                    best = point;
                }
            }
        }
        if (!best) {
            throw std::runtime_error("there is no " + what + " near the port");
        }
        return *best;
    }

    // The order matters: members are initialised as declared, and mainWater is computed from grid.
    const LandMask mask;
    const WorldMap grid;
    const CellSet mainWater;
};

// With no order the search starts from the town as settled, not as the table gives it. "near"
// searches from another place, and "at" is taken literally or refused.
Vec2 PlaceDock(const Surveyor& surveyor, std::string_view order, Vec2 town) {
    constexpr std::string_view Near = "near ";
    constexpr std::string_view At = "at ";
    if (order.empty()) {
        return surveyor.DockNear(town);
    }
    if (order.starts_with(Near)) {
        return surveyor.DockNear(ParsePlace(order.substr(Near.size())));
    }
    if (order.starts_with(At)) {
        return surveyor.DockAt(ParsePlace(order.substr(At.size())));
    }
    throw std::invalid_argument("a dock is \"near\" or \"at\" a place");
}

// Keeps a float's binary dust out of the file.
double Thousandths(float value) {
    // Widened before rounding, so that the float nearest to 0.1 comes out as the double 0.1.
    return std::round(static_cast<double>(value) * 1000) / 1000;
}

Json Port(const Surveyor& surveyor, const Row& row, const std::string& region) {
    // The town is settled first because the dock may depend on it.
    const Vec2 town = surveyor.TownNear(ParsePlace(row.at(Town)));
    // Dock is the last column, so this checked access also proves that the unchecked ones below
    // are in range.
    const Vec2 dock = PlaceDock(surveyor, row.at(Dock), town);
    return {{"id", row[Id]},
            {"name", row[Name]},
            {"type", row[Type]},
            {"culture", row[Culture]},
            {"region", region},
            {"owner", row[Owner]},
            {"regionCapital", row[Role] == "capital"},
            {"free", row[Role] == "free"},
            {"lat", Thousandths(GeoMath::LatOfY(town.y))},
            {"lon", Thousandths(GeoMath::LonOfX(town.x))},
            {"x", Thousandths(town.x)},
            {"y", Thousandths(town.y)},
            {"dockX", Thousandths(dock.x)},
            {"dockY", Thousandths(dock.y)}};
}

void MakePorts(const Job& job, const Source& table) {
    const Surveyor surveyor(job);
    Json list;
    std::string region;
    ForEachRow(table, [&](const Row& row) {
        // A row with a single column is a heading: it names the region of the ports that follow,
        // until the next heading. Ports before the first heading get an empty region.
        if (row.size() == 1) {
            region = row.front();
        } else {
            list["ports"].push_back(Port(surveyor, row, region));
        }
    });
    job.Write("ports.json", JsonText(list, 1) + '\n');
}

}  // namespace

Recipe PortsRecipe(const SourceFolders& folders) {
    const Source table{folders.Table("ports.txt")};
    return {.name = "ports",
            .version = 2,
            .sources = {table},
            .needs = {"land", "nav_grid"},
            .make = [=](const Job& job) { MakePorts(job, table); }};
}

}  // namespace Korvane::Bake
