/*
 * Declares two recipes: one builds a model, a part list and hit geometry for each design in the
 * ship table, the other paints the textures. Both spread their work through ForEach, one index to
 * a design or a texture.
 */
#include "bake/ships/recipes.h"

#include "bake/ships/files.h"
#include "bake/ships/textures.h"
#include "core/files.h"

namespace Korvane::Bake {
namespace {

using namespace Shipwright;

std::vector<Design> LoadDesigns(const Source& table) {
    try {
        return ReadDesigns(ReadFile(table.path));
    } catch (const std::runtime_error& error) {
        // Rethrown with the table attached, so that the error names its source.
        throw SourceError(table, error.what());
    }
}

void MakeShips(const Job& job, const Source& table) {
    const std::vector<Design> designs = LoadDesigns(table);
    job.ForEach(Count(designs), [&](int index) {
        // All three files come from this one ship and so agree. They are named by model, so two
        // designs must not share one.
        const Shipwright::Ship ship = BuildShip(designs[index]);
        const std::string& model = ship.design.model;
        job.Write("Ships/ship_" + model + ".glb", ModelGlb(ship));
        job.Write("Ships/ShipParts_" + model + ".json", PartsJson(ship));
        job.Write("Ships/ShipGeo_" + model + ".json", HitGeometryJson(ship));
    });
}

void MakeTextures(const Job& job) {
    const std::vector<TextureOrder> orders = ShipTextures();
    job.ForEach(Count(orders), [&](int index) {
        job.Write(orders[index].file, EncodePng(orders[index].paint()));
    });
}

}  // namespace

Recipe ShipsRecipe(const SourceFolders& folders) {
    const Source table{folders.Table("ships.json")};
    // Captured by value, since the recipe outlives the local `table`.
    return {.name = "ships", .version = 4, .sources = {table}, .make = [=](const Job& job) {
                MakeShips(job, table);
            }};
}

Recipe ShipTexturesRecipe() {
    return {.name = "ship_textures", .version = 1, .make = MakeTextures};
}

}  // namespace Korvane::Bake
