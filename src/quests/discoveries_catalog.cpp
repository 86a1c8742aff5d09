/*
 * Holds the table of discoveries and answers searches over it by id, by trait and by place at sea.
 * A load parses the text, and Install stores the result, indexes it and puts it in force as a
 * whole. Queries go through Ensure, which loads the packaged table if nothing is in force yet.
 * Results are pointers into a catalogue, and these stay good after a later load because earlier
 * catalogues are kept.
 */
#include "quests/discoveries_catalog.h"

#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "simulation/core/regions.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <ranges>

namespace Korvane::DiscoveriesCatalog {
namespace {

constexpr float GridCell = 500;

// The keys of `byId` and the pointers in both indexes refer into `all`, so `all` must not change
// once they are built.
struct Catalog {
    std::vector<DiscoveryDef> all;
    std::vector<std::string> errors;
    std::string source;
    std::map<std::string_view, const DiscoveryDef*> byId;
    std::map<std::pair<int, int>, Entries> grid;  // the sea-direct ones, by column and row
    // The largest radius in the grid, which tells SeaDirectNear how many cells away an entry may
    // lie and still reach a point.
    float maxRadius = 0;
};

std::mutex gate;
// A deque does not move its elements when it grows at the end, so references to older catalogues
// hold. Nothing is ever removed.
std::deque<Catalog> everLoaded;
std::atomic<const Catalog*> inForce = nullptr;

// Rounds down and not toward zero: -10 falls in cell -1 and 10 in cell 0, so the cells by the axes
// are no wider than others.
int Cell(float coordinate) {
    return FloorToInt(coordinate / GridCell);
}

bool Install(Catalog loaded) {
    const std::lock_guard lock(gate);
    // Moved to its final place before indexing, since the indexes point into it.
    Catalog& catalog = everLoaded.emplace_back(std::move(loaded));
    for (const DiscoveryDef& entry : catalog.all) {
        catalog.byId[entry.id] = &entry;
        if (!entry.IsSea()) continue;
        catalog.grid[{Cell(entry.x), Cell(entry.y)}].push_back(&entry);
        catalog.maxRadius = Max(catalog.maxRadius, entry.radius);
    }
    // Set last, so that a reader, who takes no lock, finds the indexes complete. An empty
    // catalogue comes into force too; the result only says whether it has entries.
    inForce = &catalog;
    return !catalog.all.empty();
}

const Catalog& Ensure() {
    // LoadDefault installs a catalogue even when the resource is missing, so there is one to
    // return afterwards.
    if (!inForce) LoadDefault();
    return *inForce;
}

// The total; then by category, by rank and by mode.
std::string TableRow(std::string_view label, const Entries& entries) {
    // Where each group of columns starts: the total is in 0, then four categories, six ranks and
    // two modes. A rank of value 2 is counted in column 7. A new value in one of these enums needs
    // the later starts, Columns and the heading in RegionTable changed with it.
    constexpr int FirstCategory = 1, FirstRank = 5, FirstMode = 11, Columns = 13;
    std::array<int, Columns> counts{Count(entries)};
    for (const DiscoveryDef* entry : entries) {
        ++counts[FirstCategory + int(entry->cat)];
        ++counts[FirstRank + int(entry->rank)];
        ++counts[FirstMode + int(entry->mode)];
    }
    std::string row = Format("| {0}", label);
    for (const int count : counts) {
        row += Format(" | {0}", count);
    }
    return row + " |\n";
}

}  // namespace

// Faults from parsing and from validation are collected in one list and do not stop the catalogue
// from being installed.
bool LoadText(std::string_view text, std::string source) {
    Catalog catalog{.source = std::move(source)};
    catalog.all = Parse(text, catalog.errors);
    std::ranges::move(Validate(catalog.all), std::back_inserter(catalog.errors));
    return Install(std::move(catalog));
}

bool LoadFile(const Path& file) try {
    return LoadText(ReadFile(file), file.string());
} catch (const FileError& error) {
    // A file that cannot be read still replaces the catalogue in force, with an empty one that
    // carries the reason.
    return Install({.errors = {Format("read {0}: {1}", file.string(), error.what())},
                    .source = file.string()});
}

bool LoadDefault() {
    if (const auto text = TryReadFile(AssetsFolder() / FileName)) {
        return LoadText(*text, "Resources/discoveries");
    }
    Log::Warn("The packaged resource \"discoveries\" was not found.");
    // Errors() is read before the new catalogue is in force, so earlier errors are carried over.
    return Install({.errors = Errors(), .source = "none"});
}

bool Loaded() {
    return inForce && !inForce.load()->all.empty();
}

// Does not load anything. LoadDefault calls this while nothing may be in force, so going through
// Ensure here would recurse without end.
std::vector<std::string> Errors() {
    return inForce ? inForce.load()->errors : std::vector<std::string>();
}

std::string Source() {
    return inForce ? inForce.load()->source : "";
}

const std::vector<DiscoveryDef>& All() {
    return Ensure().all;
}

const DiscoveryDef* Get(std::string_view id) {
    const auto& byId = Ensure().byId;
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

Entries Where(const std::function<bool(const DiscoveryDef&)>& passes) {
    Entries found;
    for (const DiscoveryDef& entry : All()) {
        if (passes(entry)) found.push_back(&entry);
    }
    return found;
}

Entries ByRegion(std::string_view region) {
    return Where([region](const DiscoveryDef& entry) { return entry.region == region; });
}

Entries ByCategory(DiscCat cat) {
    return Where([cat](const DiscoveryDef& entry) { return entry.cat == cat; });
}

Entries ByRank(DiscRank rank) {
    return Where([rank](const DiscoveryDef& entry) { return entry.rank == rank; });
}

Entries ByMode(DiscMode mode) {
    return Where([mode](const DiscoveryDef& entry) { return entry.mode == mode; });
}

Entries ByPort(std::string_view portId) {
    return Where([portId](const DiscoveryDef& entry) {
        // Matches the entry's own port or that of any of its steps.
        return entry.port == portId || std::ranges::count(entry.steps, portId, &DiscStep::port) > 0;
    });
}

// Both ranks are inclusive. A null `openRegions` admits every region, while an empty set admits
// none.
Entries QuestCandidates(const Names* openRegions, DiscRank min, DiscRank max, const Names& ownedIds,
                        int month) {
    return Where([&](const DiscoveryDef& entry) {
        return entry.rank >= min && entry.rank <= max &&
               (!openRegions || openRegions->contains(entry.region)) &&
               !ownedIds.contains(entry.id) && entry.InMonth(month);
    });
}

// Adds to `into` without clearing it. With a largest radius of 700 the reach is 2 cells, so x =
// 1200, in column 2, searches columns 0 to 4.
void SeaDirectNear(float x, float y, int month, Entries& into) {
    const Catalog& catalog = Ensure();
    const int reach = CeilToInt(catalog.maxRadius / GridCell);
    for (int column = Cell(x) - reach; column <= Cell(x) + reach; ++column) {
        // The map is ordered by column and then row, so the wanted rows of one column are a single
        // run between the two bounds, and empty cells cost nothing.
        const auto end = catalog.grid.upper_bound({column, Cell(y) + reach});
        for (auto cell = catalog.grid.lower_bound({column, Cell(y) - reach}); cell != end; ++cell) {
            std::ranges::copy_if(cell->second, std::back_inserter(into), [&](const auto* entry) {
                // The cells only narrow the search; each entry is then tested against its own
                // radius, in squares to spare the root.
                return entry->Dist2(x, y) <= Square(entry->radius) && entry->InMonth(month);
            });
        }
    }
}

bool AtFinalPoint(const DiscoveryDef& entry, float x, float y, float tolerance) {
    const DiscStep* last = entry.Final();
    return last && last->HasPoint() &&
           Square(x - last->x) + Square(y - last->y) <= Square(tolerance);
}

std::string RegionTable() {
    std::string table =
        "| Region | Total | Geo | Ani | Arch | Art | C | B | A | S | SS | SSS | Sea | Quest |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    Entries counted;
    for (const std::string_view region : AllRegions) {
        const Entries entries = ByRegion(region);
        table += TableRow(region, entries);
        counted.insert(counted.end(), entries.begin(), entries.end());
    }
    // Sums the rows above, so an entry whose region is not in AllRegions is missing from this
    // total too.
    return table + TableRow("**All**", counted);
}

}  // namespace Korvane::DiscoveriesCatalog
