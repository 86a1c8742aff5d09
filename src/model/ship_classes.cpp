/*
 * Builds the catalogue once from constant tables: the base hulls, then the conversions derived
 * from them, then the named ships. A lookup tries the catalogue first; an id with a grade's mark
 * then goes to a cache, which derives the graded class from its plain one on first demand. The
 * small queries below all go through that lookup and fall back to a plain answer when it finds
 * nothing.
 */
#include "model/ship_classes.h"

#include "core/maths.h"
#include "model/id_lookup.h"
#include "model/ship_grade.h"

#include <algorithm>
#include <array>

namespace Korvane::Eco {
namespace {

// Bits to be combined: `Unique | GalleonHull` is 12, and `ClassOf` tests each on its own.
enum Trait { Oared = 1, Lateen = 2, Unique = 4, GalleonHull = 8 };

struct ClassRow {
    const char* id;
    const char* name;
    float speed;
    int hold;
    int crew;
    int price;
    int tier;
    int traits;
    const char* portTypes;
    const char* proto = "";
};

// `BaseShips` takes as many classes from the head of the catalogue as there are rows here, and
// `VariantOf` finds its hull here by id.
constexpr ClassRow BaseHulls[] = {
    {"sloop", "Sloop", 1.15f, 30, 12, 1500, 1, 0, "vck"},
    {"caravel", "Caravel", 1, 70, 25, 4500, 2, 0, "ck"},
    {"fluyt", "Fluyt", 0.9f, 160, 15, 6500, 3, 0, "ck"},
    {"carrack", "Carrack", 0.8f, 240, 70, 9000, 4, 0, "k"},
    {"galleon", "Galleon", 0.85f, 190, 100, 14000, 4, 0, "k"},
    {"fusta", "Fusta", 1.1f, 20, 40, 2500, 1, Oared, "vck"},
    {"galley", "Galley", 1, 45, 140, 7000, 2, Oared, "ck"},
    {"galleass", "Galleass", 0.85f, 70, 280, 13000, 4, Oared, "k"},
};

// Each has a model of its own.
constexpr ClassRow NamedShips[] = {
    {"sambuk", "Sambuk", 1.05f, 70, 18, 2500, 1, Lateen, "",
     "Arab / Persian Gulf and Red Sea dhow: lateen rig, sewn hull, shallow draught, monsoon "
     "trader"},
    {"xebec", "Xebec", 1.2f, 55, 45, 5500, 2, Lateen, "",
     "Barbary xebec, sail only: three lateen masts, fast and shallow, many guns and men for its "
     "size"},
    {"kalite", "Kalite", 1.05f, 25, 100, 4000, 1, Oared, "",
     "Ottoman light galley (kalite / galiot): ~20 benches, corsair favourite"},
    {"kadirga", "Kadirga", 0.95f, 40, 200, 9000, 3, Oared, "",
     "Ottoman war galley: 24-26 benches, sipahis and janissary archers, one big bow gun"},
    {"mahone", "Mahone", 0.8f, 70, 320, 14000, 4, Oared, "",
     "Ottoman galleass (maone), built after Lepanto: heavy sides and bow battery"},
    {"galeazza_venice", "Galeazza of Venice", 0.85f, 70, 450, 25000, 5, Oared | Unique, "",
     "Venetian galeazza of Lepanto: ~1000 t, ~40 guns on a gun platform, 300 rowers"},
    {"reale_fr", "La Reale", 1, 30, 450, 30000, 5, Oared | Unique, "",
     "French royal flagship galley (La Reale): 26 benches, ornate, 5 bow guns, 450 men"},
    {"galeon_armada", "Galleon of the Guard", 0.82f, 130, 220, 30000, 5, Unique | GalleonHull, "",
     "Spanish Armada de la Guarda galleon, ~500 t, ~36 guns, ~100 soldiers"},
    {"galeon_race", "Race-built galleon", 1, 110, 200, 26000, 5, Unique | GalleonHull, "",
     "English race-built galleon like Drake's Revenge: low castles, fast and weatherly, ~34 guns"},
    {"galeao_pt", "Galeao", 0.78f, 200, 300, 40000, 5, Unique | GalleonHull, "",
     "Portuguese galeao like the Sao Martinho, flagship of the Armada: ~1000 t, ~60 guns"},
    {"frigate_early", "Early Frigate (32-gun)", 1.08f, 120, 180, 28000, 4, Unique | GalleonHull, "",
     "Early 17th-century Dunkirk-style 32-gun frigate: sleek low-built hull, long flush gun deck, "
     "fast hunter"},
    {"line_rate2", "2nd-Rate Ship of the Line (80-gun)", 0.76f, 260, 550, 75000, 5,
     Unique | GalleonHull, "",
     "Heavy 80-gun 2nd-rate ship of the line: three gun decks, double stern gallery, towering rig"},
};

// Factors on a base hull's figures.
struct Conversion {
    const char* variant;
    const char* namePrefix;
    float speed;
    float hold;
    float crew;
    float price;
    const char* proto;
};

constexpr Conversion ForPiracy{
    "p",
    "Pirate ",
    1.08f,
    0.55f,
    1.8f,
    0.6f,
    "stripped down: castles cut, thinner sides, packed with men, few guns"};
// A war carrack: hold 240 * 0.6 = 144, crew 70 * 1.5 = 105, price 9000 * 1.5 = 13500, speed 0.8 *
// 0.95 = 0.76.
constexpr Conversion ForWar{
    "w",
    "War ",
    0.95f,
    0.6f,
    1.5f,
    1.5f,
    "merchant hull converted for war: gun deck, reinforced sides, soldiers aboard"};
// A galleass for trade: hold 70 * 2 = 140, crew 280 * 0.55 = 154, price 13000 * 0.8 = 10400.
constexpr Conversion ForTrade{"t",
                              "Flanders ",
                              1,
                              2,
                              0.55f,
                              0.8f,
                              "galleass converted for trade: gun deck turned into hold, fewer "
                              "rowers, higher freeboard and a bigger sail plan for the Atlantic"};

struct VariantRow {
    std::string_view baseId;
    // A reference, so the conversion must outlive the table; those above are constants at
    // namespace scope.
    const Conversion& conversion;
    // Replaces the hull's own tier instead of scaling it: a caravel goes from 2 to 3 for war, a
    // galleass from 4 to 3 for trade.
    int tier;
};

constexpr VariantRow Variants[] = {
    {"sloop", ForPiracy, 1},   {"caravel", ForPiracy, 2}, {"galleon", ForPiracy, 4},
    {"caravel", ForWar, 3},    {"carrack", ForWar, 4},    {"galleon", ForWar, 5},
    {"galleass", ForTrade, 3},
};

ShipClass ClassOf(const ClassRow& row) {
    ShipClass ship;
    ship.id = row.id;
    ship.name = row.name;
    ship.speed = row.speed;
    ship.hold = row.hold;
    ship.crew = row.crew;
    ship.price = row.price;
    ship.portTypes = row.portTypes;
    ship.shipTier = row.tier;
    // A named galleon joins the galleon family, so "frigate_early" has the base "galleon". Without
    // the trait a ship is its own family.
    ship.baseId = row.traits & GalleonHull ? "galleon" : row.id;
    ship.proto = row.proto;
    ship.unique = row.traits & Unique;
    ship.oared = row.traits & Oared;
    ship.lateen = row.traits & Lateen;
    // Otherwise the variant stays at its default, "m".
    if (ship.unique) ship.variant = 'u';
    return ship;
}

ShipClass VariantOf(const VariantRow& row) {
    const Conversion& conversion = row.conversion;
    // The result is used unchecked, so each `baseId` in `Variants` must be the id of a row in
    // `BaseHulls`.
    ShipClass ship = ClassOf(*std::ranges::find(BaseHulls, row.baseId, &ClassRow::id));
    ship.variant = conversion.variant;
    // "galleon" becomes "galleon_w". `baseId` was set before this and stays "galleon", which keeps
    // the variant in its family.
    ship.id += '_' + ship.variant;
    ship.name = conversion.namePrefix + ship.name;
    ship.speed *= conversion.speed;
    ship.hold = std::max(5, RoundToInt(ship.hold * conversion.hold));
    ship.crew = std::max(4, RoundToInt(ship.crew * conversion.crew));
    ship.price = RoundToInt(ship.price * conversion.price);
    // The yards of the base hull must not carry over to the conversion.
    ship.portTypes.clear();
    ship.shipTier = row.tier;
    ship.proto = conversion.proto;
    return ship;
}

std::vector<ShipClass> BuildShips() {
    std::vector<ShipClass> ships;
    // The base hulls have to go in first, because `BaseShips` is a slice from the front.
    std::ranges::transform(BaseHulls, std::back_inserter(ships), ClassOf);
    std::ranges::transform(Variants, std::back_inserter(ships), VariantOf);
    for (const ClassRow& row : NamedShips) {
        ships.push_back(ClassOf(row));
        // A ship with a model of its own is named here; without this `Model` would show a galleon
        // for the ships of that family.
        ships.back().model = row.id;
    }
    return ships;
}

std::optional<ShipClass> BuildGraded(std::string_view id) {
    const std::optional<ShipGrade::Info> info = ShipGrade::Parse(id);
    // `Ship` is entered again from inside the cache's build. A base id that is in the catalogue
    // returns before the cache is touched.
    const ShipClass* plain = info ? Ship(info->baseId) : nullptr;
    if (!plain) return std::nullopt;

    // Starts as a full copy, so the family, variant, model and rig are those of the plain class.
    ShipClass ship = *plain;
    ship.id = id;
    ship.speed = plain->speed * info->speed / 100;
    // The grade's figures are percentages: a hold of 190 at 110 gives 209. Dividing by a float
    // keeps the fraction for the rounding: 12 men at 90 are 10.8, so 11.
    ship.hold = std::max(3, RoundToInt(plain->hold * info->hold / 100.0f));
    ship.crew = std::max(2, RoundToInt(plain->crew * info->crew / 100.0f));
    ship.price = RoundToInt(ShipGrade::Quality(*info) * plain->price);
    ship.portTypes.clear();
    ship.plainId = plain->id;
    ship.yard = info->yard;
    ship.grade = info->grade;
    ship.prof = info->prof;
    return ship;
}

}  // namespace

const std::vector<ShipClass>& Ships() {
    // Built on the first call, which the language makes safe across threads, and constant from
    // then on, so pointers into it stay good.
    static const std::vector<ShipClass> ships = BuildShips();
    return ships;
}

std::span<const ShipClass> BaseShips() {
    return std::span(Ships()).first(std::size(BaseHulls));
}

const ShipClass* Ship(std::string_view id) {
    static const IdIndex<ShipClass> catalogue(Ships());
    static IdCache<ShipClass> graded;
    // No id of the catalogue has a grade's mark, and most ids are the catalogue's.
    if (const ShipClass* plain = catalogue.Find(id)) return plain;
    // The test for a mark keeps other unknown ids from reaching the builder and the cache.
    return ShipGrade::Is(id) ? graded.FindOrBuild(id, BuildGraded) : nullptr;
}

std::string Base(std::string_view id) {
    const ShipClass* ship = Ship(id);
    return ship ? ship->baseId : std::string(id);
}

std::string Model(std::string_view id) {
    const ShipClass* ship = Ship(id);
    // "sambuk" has its own model; "galleon_w" has none and falls back to "galleon".
    return ship && !ship->model.empty() ? ship->model : Base(id);
}

std::string IconId(std::string_view id) {
    const ShipClass* ship = Ship(id);
    // A graded ship shares the icon of its plain class. A variant has no `plainId` and keeps its
    // own id.
    return ship && !ship->plainId.empty() ? ship->plainId : std::string(id);
}

std::string Label(std::string_view id, bool hidden) {
    const ShipClass* ship = Ship(id);
    if (!ship) return std::string(id);
    if (hidden || ship->grade == 0) return ship->name;
    // A grade is a single char, so the double S needs a code of its own and is spelled out here,
    // as in "Galleon [SS]".
    const std::string grade = ship->grade == ShipGrade::DoubleS ? "SS" : std::string{ship->grade};
    return ship->name + " [" + grade + "]";
}

bool IsOared(std::string_view id) {
    const ShipClass* ship = Ship(id);
    return ship && ship->oared;
}

bool IsLateen(std::string_view id) {
    const ShipClass* ship = Ship(id);
    return ship && ship->lateen;
}

int TierOf(std::string_view id) {
    const ShipClass* ship = Ship(id);
    return ship ? ship->shipTier : 1;
}

int HoldOf(std::string_view id) {
    const ShipClass* ship = Ship(id);
    return ship ? ship->hold : 0;
}

std::string TierRoman(int tier) {
    constexpr std::array Numerals{"I", "II", "III", "IV", "V"};
    // Out of range goes to the nearest end: 0 gives "I" and 9 gives "V".
    return Numerals[std::clamp(tier, 1, static_cast<int>(Numerals.size())) - 1];
}

std::string TierLabel(int tier) {
    return "Class " + TierRoman(tier);
}

}  // namespace Korvane::Eco
