// Makes the star file from the table of the brightest stars.
#include "bake/table.h"
#include "bake/world/recipes.h"
#include "core/parse.h"
#include "core/vector.h"
#include "geo/star_file.h"

namespace Korvane::Bake {
namespace {

void MakeStars(const Job& job, const Source& table) {
    // The year stands in the file's header and must agree with the epoch that Precess1650 turns
    // the places to.
    StarFile catalogue{1650, {}};
    ForEachRow(table, [&](const Row& row) {
        // Columns 0 and 1 are angles in degrees for the epoch J2000. Columns 2 and 3 pass into the
        // file as they are.
        const SkyPlace j2000{glm::radians(ParseDouble(row.at(0))),
                             glm::radians(ParseDouble(row.at(1)))};
        catalogue.stars.push_back(
            {Precess1650(j2000), ParseFloat(row.at(2)), ParseFloat(row.at(3))});
    });
    job.Write("Data/stars_1650.bin", WriteStarFile(catalogue));
}

}  // namespace

Recipe StarsRecipe(const SourceFolders& folders) {
    const Source table{folders.Table("stars.txt")};
    // Captures by value, because the recipe runs after this function has returned and its locals
    // are gone.
    return {.name = "stars", .version = 1, .sources = {table}, .make = [=](const Job& job) {
                MakeStars(job, table);
            }};
}

}  // namespace Korvane::Bake
