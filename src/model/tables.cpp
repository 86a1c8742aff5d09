/*
 * Expands compact constant rows into full ship records and serves guns, shot and ships by id or
 * index. BuildShips turns the base hulls into specs, derives pirate and war variants from some of
 * them, then adds the named ships. Each table is a static local, built once on first use and
 * handed out by const reference, so pointers into it stay good. Ship searches an index over that
 * list first and turns to ShipGrade when the id is not there.
 */
#include "model/tables.h"

#include "core/maths.h"
#include "model/id_lookup.h"
#include "model/ship_grade.h"

#include <algorithm>
#include <numeric>

namespace Korvane {

// Each sector weighs the same, whatever its size. A sloop's 6, 8, 8 and 4 give 26 / 4 = 6.5 cm.
// The 0.0f start keeps the sum in floating point.
float ShipSpec::MeanThickness() const {
    return std::accumulate(thick.begin(), thick.end(), 0.0f) / SectorCount;
}

void ShipSpec::ScalePlanking(float factor) {
    for (float& plank : thick) {
        plank *= factor;
    }
}

namespace Tables {
namespace {

enum class Rig { Square, Lateen, Oars };

// Ids are plain char pointers so that the tables can be constexpr; SpecOf makes the strings. Rows
// are filled by position, so a field moved here must move in each row too.
struct HullRow {
    const char* id;
    Rig rig;
    float hitSize, structure, rigging, resist, maneuver, baseSpeed, crew;
    // In the order of Sector: bow, port, starboard, stern.
    BySector<float> thick;
    int side, bow, stern;
    const char* maxGun;
};

// clang-format off
constexpr HullRow BaseShips[] = {
    {"sloop",    Rig::Square, 0.6f,  120, 60,  0.9f,  1,     1.15f, 12,  {6, 8, 8, 4},     3,  1, 0, "saker"},
    {"caravel",  Rig::Square, 0.8f,  260, 120, 1,     0.85f, 1,     25,  {9, 12, 12, 6},   5,  1, 1, "demiculverin"},
    {"fluyt",    Rig::Square, 0.9f,  320, 130, 0.85f, 0.6f,  0.85f, 15,  {6, 11, 11, 5},   4,  0, 1, "saker"},
    {"carrack",  Rig::Square, 1.1f,  600, 220, 1,     0.5f,  0.8f,  70,  {15, 20, 20, 9},  10, 2, 2, "culverin"},
    {"galleon",  Rig::Square, 1.3f,  900, 300, 1.1f,  0.45f, 0.75f, 100, {18, 26, 26, 10}, 14, 2, 2, "demicannon"},
    {"fusta",    Rig::Oars,   0.55f, 90,  40,  0.85f, 1.1f,  1.35f, 40,  {4, 5, 5, 3},     2,  1, 0, "minion"},
    {"galley",   Rig::Oars,   0.8f,  200, 70,  0.9f,  0.95f, 1.2f,  140, {8, 7, 7, 4},     2,  3, 1, "demiculverin"},
    {"galleass", Rig::Oars,   1,     420, 140, 1,     0.7f,  1,     280, {12, 12, 12, 6},  8,  5, 2, "culverin"},
};

// These hulls get no pirate or war variant, since BaseShip does not search this table.
constexpr HullRow NamedShips[] = {
    {"sambuk",          Rig::Lateen, 0.7f,  150,  80,  0.9f,  0.9f,  1.1f,  18,  {5, 7, 7, 4},     2,  0, 0, "minion"},
    {"xebec",           Rig::Lateen, 0.75f, 220,  110, 0.95f, 1,     1.25f, 45,  {7, 9, 9, 5},     6,  1, 1, "demiculverin"},
    {"kalite",          Rig::Oars,   0.65f, 130,  50,  0.85f, 1.05f, 1.3f,  100, {5, 6, 6, 3},     2,  2, 0, "saker"},
    {"kadirga",         Rig::Oars,   0.85f, 220,  70,  0.9f,  0.95f, 1.15f, 200, {8, 7, 7, 4},     2,  3, 1, "demiculverin"},
    {"mahone",          Rig::Oars,   1.05f, 480,  150, 1,     0.7f,  0.95f, 320, {12, 12, 12, 6},  8,  4, 2, "culverin"},
    {"galeazza_venice", Rig::Oars,   1.1f,  600,  160, 1.05f, 0.65f, 0.95f, 450, {14, 13, 13, 7},  10, 5, 3, "demicannon"},
    {"reale_fr",        Rig::Oars,   0.95f, 330,  100, 1,     0.9f,  1.1f,  450, {10, 9, 9, 5},    3,  5, 2, "culverin"},
    {"galeon_armada",   Rig::Square, 1.4f,  1150, 340, 1.15f, 0.45f, 0.76f, 220, {20, 28, 28, 11}, 16, 2, 4, "demicannon"},
    {"galeon_race",     Rig::Square, 1.2f,  950,  300, 1.1f,  0.6f,  0.9f,  200, {17, 24, 24, 10}, 15, 2, 2, "demicannon"},
    {"galeao_pt",       Rig::Square, 1.6f,  1500, 420, 1.2f,  0.38f, 0.7f,  300, {24, 32, 32, 13}, 24, 3, 3, "demicannon"},
    {"frigate_early",   Rig::Square, 1,     720,  250, 1,     0.75f, 1.08f, 180, {13, 18, 18, 8},  16, 2, 2, "demicannon"},
    {"line_rate2",      Rig::Square, 1.5f,  1450, 420, 1.15f, 0.4f,  0.76f, 550, {22, 30, 30, 12}, 36, 3, 3, "demicannon"},
};
// clang-format on

ShipSpec SpecOf(const HullRow& row) {
    // Designated initialisers must follow the order in which ShipSpec declares its fields, which
    // is why the two rig flags come first.
    return {.oared = row.rig == Rig::Oars,
            .lateen = row.rig == Rig::Lateen,
            .id = row.id,
            .hitSize = row.hitSize,
            .structure = row.structure,
            .rigging = row.rigging,
            .resist = row.resist,
            .maneuver = row.maneuver,
            .baseSpeed = row.baseSpeed,
            .crew = row.crew,
            .thick = row.thick,
            .side = row.side,
            .bow = row.bow,
            .stern = row.stern,
            .maxGun = row.maxGun};
}

// The id must be one of BaseShips, because the search result is dereferenced without a test.
// BuildShips passes literals that are in the table.
ShipSpec BaseShip(std::string_view id) {
    return SpecOf(*std::ranges::find(BaseShips, id, &HullRow::id));
}

// Works on its own copy, so the plain hull is untouched. A galleon goes from 900 to 765 structure
// and from 100 to 180 crew.
ShipSpec Pirate(ShipSpec ship) {
    ship.id += "_p";
    ship.structure *= 0.85f;
    ship.resist *= 0.95f;
    ship.maneuver *= 1.1f;
    ship.baseSpeed *= 1.08f;
    ship.crew = RoundToInt(ship.crew * 1.8f);
    ship.hitSize *= 0.95f;
    ship.ScalePlanking(0.85f);
    // The test leaves a hull without broadside ports at 0, which the floor of 1 would otherwise
    // raise. A galleon's 14 ports become 10, from 9.8.
    if (ship.side > 0) ship.side = std::max(1, RoundToInt(ship.side * 0.7f));
    return ship;
}

// Unlike a pirate, a war variant gains strength and loses speed and handling.
ShipSpec War(ShipSpec ship) {
    ship.id += "_w";
    ship.structure *= 1.1f;
    ship.resist *= 1.05f;
    ship.maneuver *= 0.95f;
    ship.baseSpeed *= 0.95f;
    ship.crew = RoundToInt(ship.crew * 1.5f);
    ship.ScalePlanking(1.1f);
    // Rounds up, so that even a small broadside gains a port: a caravel's 5 become 7, from 6.5,
    // and a galleon's 14 become 19, from 18.2.
    ship.side = CeilToInt(ship.side * 1.3f);
    ship.bow += 1;
    return ship;
}

// Variants start again from the base row, so changes never stack and a caravel yields both
// "caravel_p" and "caravel_w". The list holds 8 base hulls, 6 variants and 12 named ships.
std::vector<ShipSpec> BuildShips() {
    std::vector<ShipSpec> ships;
    std::ranges::transform(BaseShips, std::back_inserter(ships), SpecOf);
    for (const char* id : {"sloop", "caravel", "galleon"}) {
        ships.push_back(Pirate(BaseShip(id)));
    }
    for (const char* id : {"caravel", "carrack", "galleon"}) {
        ships.push_back(War(BaseShip(id)));
    }
    std::ranges::transform(NamedShips, std::back_inserter(ships), SpecOf);
    return ships;
}

}  // namespace

// In each row maxRange is the index of the last band with a chance to hit above 0, so the two must
// change together. Row order also matters, since GunTier counts from the first row.
const std::vector<GunSpec>& Guns() {
    // clang-format off
    static const std::vector<GunSpec> guns{
        {"falconet",     "Falconet",      1.25f, 0.2f, 6,  0.5f,  4,  2, 1, 60,   {0.85f, 0.7f, 0, 0, 0}},
        {"minion",       "Minion",        4,     0.5f, 9,  0.6f,  8,  3, 2, 150,  {0.85f, 0.72f, 0.5f, 0, 0}},
        {"saker",        "Saker",         6,     0.8f, 12, 0.7f,  11, 4, 2, 260,  {0.85f, 0.75f, 0.55f, 0, 0}},
        {"demiculverin", "Demi-culverin", 10,    1.5f, 16, 0.85f, 15, 5, 3, 480,  {0.85f, 0.75f, 0.58f, 0.35f, 0}},
        {"culverin",     "Culverin",      18,    2.5f, 20, 1,     20, 7, 3, 900,  {0.85f, 0.76f, 0.62f, 0.42f, 0}},
        {"demicannon",   "Demi-cannon",   32,    3.5f, 24, 1.15f, 26, 9, 3, 1500, {0.85f, 0.74f, 0.6f, 0.4f, 0}},
    };
    // clang-format on
    return guns;
}

const GunSpec* Gun(std::string_view id) {
    // Six ids, nearly all of different lengths: comparing them is quicker than hashing one.
    for (const GunSpec& gun : Guns()) {
        if (gun.id == id) return &gun;
    }
    return nullptr;
}

// The pointer from Gun lies inside the same vector, so subtracting its start gives the index:
// "saker" is 2. An unknown id gives 0 just as "falconet" does; call Gun to tell them apart.
int GunTier(std::string_view id) {
    const GunSpec* gun = Gun(id);
    return gun ? static_cast<int>(gun - Guns().data()) : 0;
}

const GunSpec& GunOfTier(int tier) {
    // Tier -1 gives the falconet and tier 9 the demi-cannon. The size is cast before 1 is taken
    // off so that clamp gets three ints.
    return Guns()[std::clamp(tier, 0, static_cast<int>(Guns().size()) - 1)];
}

// Rows must stand in the order of AmmoKind, because Ammo picks them by kind and not by id.
const ByAmmo<AmmoSpec>& Ammos() {
    static const ByAmmo<AmmoSpec> ammos{
        AmmoSpec{"round", "Round shot", 1, 0.1f, 0.1f, 1, 1, 3},
        AmmoSpec{"chain", "Chain shot", 0.15f, 1, 0.2f, 0.8f, 1.1f, 2},
        AmmoSpec{"grape", "Grapeshot", 0.05f, 0.1f, 1, 1, 0.9f, 1},
    };
    return ammos;
}

const AmmoSpec& Ammo(AmmoKind kind) {
    return Ammos()[kind];
}

const std::vector<ShipSpec>& Ships() {
    static const std::vector<ShipSpec> ships = BuildShips();
    return ships;
}

const ShipSpec* Ship(std::string_view id) {
    // Built on the first call, after Ships has filled the list that it indexes.
    static const IdIndex<ShipSpec> index(Ships());
    // The Flanders galleass differs from its base hull in what it carries, not in how it fights.
    // No id of the table has a grade's mark.
    if (const ShipSpec* spec = index.Find(id == "galleass_t" ? "galleass" : id)) return spec;
    return ShipGrade::Is(id) ? ShipGrade::Spec(id) : nullptr;
}

}  // namespace Tables
}  // namespace Korvane
