/*
 * Keeps the catalogue of trade goods as a table of short rows and expands each row into a full
 * `GoodDef` the first time the catalogue is asked for. A row says where its good is made in one of
 * three ways, and that choice, together with the tier, settles the good's kind and so its price
 * limits. The place of a row in the table gives the good its index and its group, so the order of
 * rows is data too. The bullion goes through the same expansion but stays out of the list, and the
 * lookup by id joins the two.
 */
#include "model/goods.h"

#include "core/lists.h"
#include "model/id_lookup.h"
#include "model/sea_regions.h"

#include <algorithm>

namespace Korvane {
namespace {

using Names = GoodDef::Names;
using enum GoodDef::Tier;

// Comes to 64 / 8 = 8. `BuildGoods` divides a row's index by it to find the group, so the table
// must hold exactly eight goods for each name in `Eco::Groups`, in the same order. A ninth good
// among the provisions would push the last good of each later group into the next one.
constexpr int GoodsToAGroup = Eco::GoodCount / Eco::Groups.size();
// Indexed by `GoodDef::Tier`, so the order is staple, middle, luxury, and a luxury has twice the
// elasticity of a staple. If the enum gains a value or changes its order, this table must follow.
constexpr std::array<float, 3> ElasticityByTier{0.45f, 0.7f, 0.9f};
// How far stock can move a price, by kind.
constexpr std::array<float, 3> SpreadLo{0.92f, 0.95f, 0.95f};
// Like the lower limits, these are indexed by `GoodDef::Kind`: common, rare, unique. The upper
// limit is the same for the three, so only the lower one sets a common good apart: its factor may
// fall to 0.92, that of the other two to 0.95.
constexpr std::array<float, 3> SpreadHi{1.15f, 1.15f, 1.15f};

using namespace Region;

// Where a good is made, told in one way only. The three makers below each fill one member and
// leave the others empty, which is what lets `GoodDef::MadeIn` pick its test by looking at which
// list is present.
struct Origin {
    Names cultures;
    // Optional because a missing list and an empty one mean different things: a missing list
    // passes the question on to the next way of telling, while an empty one that is present still
    // settles it.
    std::optional<Names> regions;
    std::optional<Names> ports;
};

// With both optionals unset, `MadeIn` falls through to the cultures. The list is taken by value
// and moved on, so a list written in a row isn't copied again here.
Origin ByCultures(Names cultures) {
    return {std::move(cultures), std::nullopt, std::nullopt};
}

Origin InRegions(Names regions) {
    return {{}, std::move(regions), std::nullopt};
}

// A good made this way becomes `Unique` in `KindOf`, whatever its tier, so choosing ports over
// regions in a row changes its price limits as well as its sources.
Origin InPorts(Names ports) {
    return {{}, std::nullopt, std::move(ports)};
}

// A row writes it as a pair, so `{0.2f, 120}` for grain is a swing of 0.2 that is dearest on day
// 120 of the year. `GoodOf` copies the two into `amp` and `peak`.
struct Season {
    float swing;
    int peakDay;
};

// One line of the catalogue before the derived values are added. Rows are filled by position, so
// the order of these members is the order inside the braces of `GoodRows`. The two lists of
// cultures at the end have the same type, and swapping them would compile and turn buyers into
// those who forbid the good.
struct GoodRow {
    // A view is enough here because the rows are written with string constants, which last for the
    // whole run. `GoodOf` makes the lasting copies.
    std::string_view id;
    std::string_view name;
    float price;
    GoodDef::Tier tier;
    Season season;
    Origin origin;
    Names wantedBy;
    // The default lets a row that nobody bans end after `wantedBy`. A row that has a ban must
    // still give `wantedBy` first.
    Names bannedBy{};
};

// Builds the table anew at each call, and `BuildGoods` drops it once the goods are made. Keep each
// good within its group's block of eight: wine is row 16, counting from 0, and 16 / 8 = 2 is
// "Drinks and stimulants". Ids must differ, since `IdIndex` finds only the first of two records
// with the same id.
std::vector<GoodRow> GoodRows() {
    return {
        // Provisions
        {"grain",
         "Grain",
         20,
         Staple,
         {0.2f, 120},
         ByCultures({"english", "french", "dutch"}),
         {"arab", "ottoman", "portuguese"}},
        {"rice",
         "Rice",
         18,
         Staple,
         {0.1f, 280},
         InRegions({EastAfrica, Arabia, India, SoutheastAsia, EastAsia}),
         {"arab", "ottoman", "portuguese", "southeast_asian"}},
        {"fish",
         "Fish",
         18,
         Staple,
         {0.25f, 60},
         ByCultures({"dutch", "english", "portuguese", "swedish"}),
         {"spanish", "italian"}},
        {"pulses",
         "Pulses",
         16,
         Staple,
         {0.1f, 270},
         InRegions({Iberia, WestMed, EastMed, WestAfrica, EastAfrica, Arabia, India, SoutheastAsia,
                    EastAsia, Caribbean, SouthAmerica, NorthAtlantic}),
         {"portuguese", "spanish", "english", "dutch"}},
        {"pork",
         "Salted pork",
         30,
         Staple,
         {0.1f, 300},
         InRegions({WestMed, NorthEurope, EastAsia, Caribbean, SouthAmerica, NorthAtlantic}),
         {"portuguese", "spanish", "italian", "english"},
         {"ottoman", "arab"}},
        {"oil",
         "Olive oil",
         40,
         Middle,
         {0.15f, 30},
         InRegions({Iberia, WestMed, CentralMed, EastMed}),
         {"english", "dutch"}},
        {"palm_oil",
         "Palm oil",
         20,
         Staple,
         {0.05f, 0},
         InRegions({WestAfrica, SoutheastAsia}),
         {"portuguese", "spanish", "english", "dutch"}},
        {"cheese",
         "Aged cheese",
         100,
         Luxury,
         {0.05f, 0},
         InPorts({"amsterdam", "amberes", "londres", "dublin"}),
         {"portuguese", "spanish", "italian", "english"}},

        // Fruit and plants
        {"dried_fruit",
         "Dried figs and raisins",
         22,
         Staple,
         {0.1f, 270},
         InRegions({Iberia, Arabia}),
         {"english", "dutch", "swedish", "french"}},
        {"citrus",
         "Citrus fruit",
         22,
         Staple,
         {0.1f, 20},
         InRegions({WestMed, CentralMed, EastMed}),
         {"english", "dutch", "swedish", "french"}},
        {"dates",
         "Dates",
         22,
         Staple,
         {0.1f, 280},
         InRegions({EastMed, EastAfrica, Arabia}),
         {"ottoman", "indian", "portuguese", "italian"}},
        {"copra",
         "Copra",
         20,
         Staple,
         {0.05f, 0},
         InRegions({EastAfrica, India, SoutheastAsia}),
         {"indian", "arab", "portuguese", "spanish"}},
        {"olives",
         "Olives",
         24,
         Staple,
         {0.1f, 300},
         InRegions({Iberia, WestMed, CentralMed}),
         {"english", "dutch", "swedish", "french"}},
        {"almonds",
         "Almonds",
         34,
         Staple,
         {0.1f, 300},
         InRegions({Iberia, WestMed, EastMed, Arabia}),
         {"english", "dutch", "swedish", "french"}},
        {"mango",
         "Mangoes",
         120,
         Luxury,
         {0.1f, 150},
         InPorts({"calicut", "goa", "cochin", "surat"}),
         {"arab", "ottoman", "portuguese"}},
        {"pineapple",
         "Pineapples",
         110,
         Luxury,
         {0.1f, 200},
         InPorts({"santo_domingo", "san_juan", "havana", "cumana"}),
         {"spanish", "portuguese", "english"}},

        // Drinks and stimulants
        {"wine",
         "Wine",
         45,
         Middle,
         {0.2f, 355},
         InRegions({Iberia, WestMed, CentralMed}),
         {"english", "dutch", "swedish"},
         {"ottoman", "arab"}},
        {"beer",
         "Beer",
         22,
         Staple,
         {0.1f, 180},
         InRegions({NorthEurope, NorthAtlantic}),
         {"spanish", "portuguese", "italian"}},
        {"tea",
         "Tea",
         28,
         Staple,
         {0.05f, 100},
         InRegions({SoutheastAsia, EastAsia}),
         {"portuguese", "dutch", "ottoman", "southeast_asian"}},
        {"cocoa",
         "Cocoa",
         26,
         Staple,
         {0.05f, 0},
         InRegions({Caribbean, SouthAmerica}),
         {"spanish", "portuguese", "italian", "french"}},
        {"tobacco",
         "Tobacco",
         80,
         Middle,
         {0.1f, 200},
         InRegions({Caribbean, SouthAmerica}),
         {"english", "dutch", "ottoman"}},
        {"coffee",
         "Coffee",
         220,
         Luxury,
         {0.1f, 300},
         InPorts({"aden", "jeddah", "muscat", "basra"}),
         {"ottoman", "italian", "dutch", "portuguese"}},
        {"arak",
         "Arak",
         150,
         Luxury,
         {0.1f, 200},
         InPorts({"goa", "colombo", "calicut", "masulipatnam"}),
         {"portuguese", "dutch", "english", "southeast_asian"},
         {"ottoman", "arab"}},
        {"sake",
         "Sake",
         180,
         Luxury,
         {0.1f, 300},
         InPorts({"hirado", "nagasaki", "ningbo"}),
         {"chinese", "southeast_asian", "portuguese"}},

        // Spices and sweets
        {"salt",
         "Salt",
         15,
         Staple,
         {0.05f, 200},
         ByCultures({"portuguese", "arab"}),
         {"dutch", "english", "swedish"}},
        {"sugar",
         "Sugar",
         90,
         Middle,
         {0.2f, 350},
         InRegions({Iberia, EastMed, WestAfrica, India, SoutheastAsia, Caribbean, SouthAmerica}),
         {"english", "dutch", "french"}},
        {"honey",
         "Honey",
         30,
         Staple,
         {0.1f, 230},
         InRegions({CentralMed, EastMed, NorthEurope, WestAfrica, EastAfrica, Arabia, India,
                    SoutheastAsia, EastAsia, Caribbean, SouthAmerica}),
         {"english", "dutch", "swedish", "french"}},
        {"spices",
         "Spices",
         200,
         Luxury,
         {0.25f, 330},
         InPorts({"calicut", "cochin", "goa", "surat"}),
         {"portuguese", "italian", "dutch", "english", "ottoman", "french", "spanish", "swedish",
          "chinese"}},
        {"pepper",
         "Pepper",
         150,
         Luxury,
         {0.2f, 330},
         ByCultures({"indian", "southeast_asian"}),
         {"portuguese", "italian", "dutch", "english", "ottoman", "french", "spanish", "swedish"}},
        {"cloves",
         "Cloves",
         280,
         Luxury,
         {0.2f, 330},
         InPorts({"ambon", "makassar", "malaca", "bantam"}),
         {"portuguese", "italian", "dutch", "english", "ottoman", "french"}},
        {"nutmeg",
         "Nutmeg",
         320,
         Luxury,
         {0.2f, 330},
         InPorts({"ambon", "makassar", "bantam", "malaca"}),
         {"portuguese", "italian", "dutch", "english", "ottoman", "french"}},
        {"cinnamon",
         "Cinnamon",
         260,
         Luxury,
         {0.2f, 330},
         InPorts({"colombo", "calicut", "cochin", "goa"}),
         {"portuguese", "italian", "dutch", "english", "ottoman", "french"}},

        // Textiles, wool and hides
        {"cotton",
         "Raw cotton",
         26,
         Staple,
         {0.1f, 250},
         InRegions({CentralMed, EastMed, WestAfrica, EastAfrica, Arabia, India, SoutheastAsia,
                    EastAsia, Caribbean, SouthAmerica}),
         {"italian", "french", "english", "dutch", "spanish"}},
        {"cloth",
         "Broadcloth",
         60,
         Middle,
         {0.25f, 300},
         InRegions({CentralMed, NorthEurope}),
         {"ottoman", "indian", "arab"}},
        {"linen",
         "Linen",
         30,
         Staple,
         {0.1f, 120},
         InRegions({EastMed, NorthEurope}),
         {"portuguese", "spanish", "italian", "ottoman"}},
        {"hides",
         "Hides",
         24,
         Staple,
         {0.05f, 0},
         InRegions(
             {NorthEurope, WestAfrica, EastAfrica, Arabia, Caribbean, SouthAmerica, NorthAtlantic}),
         {"spanish", "portuguese", "english", "dutch"}},
        {"silk",
         "Silk",
         260,
         Luxury,
         {0.2f, 300},
         ByCultures({"indian", "southeast_asian", "japanese", "chinese"}),
         {"italian", "french", "ottoman", "spanish", "portuguese", "arab"}},
        {"calico",
         "Calico",
         200,
         Luxury,
         {0.1f, 300},
         InPorts({"calicut", "surat", "masulipatnam", "chittagong"}),
         {"portuguese", "english", "dutch", "arab"}},
        {"merino",
         "Merino wool",
         140,
         Luxury,
         {0.1f, 120},
         InPorts({"ceuta", "sevilla", "coruna", "las_palmas"}),
         {"english", "dutch", "italian", "french"}},
        {"furs",
         "Furs",
         240,
         Luxury,
         {0.15f, 330},
         InPorts({"stockholm", "reval", "kalmar", "danzig"}),
         {"spanish", "portuguese", "italian", "ottoman", "french"}},

        // Naval stores
        {"timber",
         "Timber",
         25,
         Staple,
         {0.15f, 90},
         ByCultures({"dutch", "english", "southeast_asian", "swedish"}),
         {"arab", "spanish"}},
        {"rope",
         "Hemp rope",
         24,
         Staple,
         {0.05f, 100},
         InRegions({WestMed, CentralMed, NorthEurope, India, SoutheastAsia}),
         {"english", "dutch", "portuguese", "ottoman"}},
        {"tar",
         "Tar and pitch",
         20,
         Staple,
         {0.05f, 120},
         InRegions({NorthEurope, NorthAtlantic}),
         {"portuguese", "spanish", "italian", "ottoman"}},
        {"hemp",
         "Hemp",
         22,
         Staple,
         {0.05f, 100},
         InRegions({WestMed, NorthEurope, India, EastAsia}),
         {"english", "dutch", "portuguese", "spanish"}},
        {"sailcloth",
         "Sailcloth",
         32,
         Staple,
         {0.05f, 100},
         InRegions({WestMed, CentralMed, NorthEurope}),
         {"english", "dutch", "portuguese", "spanish"}},
        {"wax",
         "Wax",
         36,
         Staple,
         {0.05f, 200},
         InRegions({WestMed, NorthEurope}),
         {"portuguese", "spanish", "italian", "ottoman"}},
        {"whale_oil",
         "Whale oil",
         28,
         Staple,
         {0.05f, 0},
         InRegions({NorthEurope, NorthAtlantic}),
         {"english", "dutch", "french", "spanish"}},
        {"cork",
         "Cork",
         90,
         Luxury,
         {0.05f, 0},
         InPorts({"lisboa", "funchal", "angra", "sevilla"}),
         {"english", "dutch", "french", "swedish"}},

        // Metals, arms and money
        {"iron",
         "Iron",
         55,
         Middle,
         {0.1f, 100},
         InRegions({Iberia, NorthEurope}),
         {"indian", "southeast_asian"}},
        {"cowries",
         "Cowrie shells",
         18,
         Staple,
         {0.05f, 0},
         InRegions({WestAfrica, EastAfrica, India}),
         {"indian", "arab", "portuguese"}},
        {"weapons",
         "Weapons",
         120,
         Luxury,
         {0.2f, 150},
         ByCultures({"italian", "ottoman"}),
         {"indian", "southeast_asian", "japanese"}},
        {"gunpowder",
         "Gunpowder",
         160,
         Luxury,
         {0.15f, 150},
         ByCultures({"english", "dutch", "ottoman"}),
         {"indian", "southeast_asian", "japanese", "portuguese"}},
        {"silver",
         "Silver",
         400,
         Luxury,
         {0.05f, 0},
         ByCultures({"spanish"}),
         {"indian", "japanese", "chinese", "ottoman", "arab", "southeast_asian"}},
        {"gold",
         "Gold",
         600,
         Luxury,
         {0.05f, 0},
         InRegions({WestAfrica, Caribbean}),
         {"indian", "ottoman", "arab", "chinese", "portuguese", "italian"}},
        {"copper",
         "Copper",
         150,
         Luxury,
         {0.05f, 0},
         InPorts({"stockholm", "alvsborg", "kalmar", "danzig"}),
         {"english", "spanish", "arab", "indian"}},
        {"tin",
         "Tin",
         120,
         Luxury,
         {0.05f, 0},
         InPorts({"londres", "dublin", "leith"}),
         {"ottoman", "arab", "indian", "italian"}},

        // Crafts and luxury
        {"porcelain",
         "Porcelain",
         300,
         Luxury,
         {0.15f, 340},
         ByCultures({"japanese", "southeast_asian", "chinese"}),
         {"portuguese", "dutch", "english", "ottoman", "spanish", "italian", "arab"}},
        {"pearls",
         "Pearls",
         450,
         Luxury,
         {0.1f, 0},
         InRegions({Arabia, Caribbean}),
         {"portuguese", "italian", "ottoman", "spanish", "english", "french", "indian"}},
        {"glass",
         "Venetian glass",
         240,
         Luxury,
         {0.1f, 330},
         InPorts({"venezia"}),
         {"english", "dutch", "swedish", "ottoman"}},
        {"carpets",
         "Carpets",
         280,
         Luxury,
         {0.1f, 320},
         InPorts({"constantinopla", "smyrna", "beirut", "alexandria"}),
         {"english", "dutch", "french", "swedish", "italian"}},
        {"tapestry",
         "Tapestries",
         260,
         Luxury,
         {0.1f, 300},
         InPorts({"amberes", "paris", "londres"}),
         {"ottoman", "italian", "spanish", "english"}},
        {"lacquer",
         "Lacquerware",
         320,
         Luxury,
         {0.1f, 320},
         InPorts({"nagasaki", "hirado", "guangzhou", "ningbo", "quanzhou"}),
         {"southeast_asian", "portuguese", "dutch", "indian"}},
        {"sandal",
         "Sandalwood",
         300,
         Luxury,
         {0.1f, 300},
         InPorts({"ayutthaya", "brunei", "makassar", "bantam"}),
         {"indian", "ottoman", "arab", "japanese", "portuguese", "dutch", "english"}},
        {"amber",
         "Amber",
         270,
         Luxury,
         {0.1f, 300},
         InPorts({"danzig"}),
         {"ottoman", "italian", "spanish", "portuguese", "arab"}},
    };
}

// The way of telling the origin comes before the tier. Cork is made in named ports and is unique;
// pepper is a luxury told by cultures and is rare; tobacco is of the middle tier, told by regions,
// and is common.
GoodDef::Kind KindOf(const GoodRow& row) {
    // Asks whether a list of ports is present, not whether it names any, so the bullion with its
    // empty list counts as unique.
    if (row.origin.ports) return GoodDef::Unique;
    return row.tier == Luxury ? GoodDef::Rare : GoodDef::Common;
}

// Fills all that a row alone can tell. `index` and `group` depend on the place in the catalogue,
// so they keep their defaults of -1 and 0 until the caller sets them.
GoodDef GoodOf(const GoodRow& row) {
    GoodDef good;
    good.id = row.id;
    good.name = row.name;
    good.price = row.price;
    good.makes = row.origin.cultures;
    good.regions = row.origin.regions;
    good.ports = row.origin.ports;
    good.wants = row.wantedBy;
    good.bans = row.bannedBy;
    // Must come before `lo` and `hi`, which look up their tables by it. In the same way `tier`
    // must be set before `elast`. Salted pork, a staple told by regions, ends up common with 0.45,
    // 0.92 and 1.15.
    good.kind = KindOf(row);
    good.tier = row.tier;
    good.amp = row.season.swing;
    good.peak = row.season.peakDay;
    good.elast = ElasticityByTier[good.tier];
    good.lo = SpreadLo[good.kind];
    good.hi = SpreadHi[good.kind];
    return good;
}

// Turns the rows into goods in table order, so that `Goods()[i].index == i` holds for each of
// them.
std::vector<GoodDef> BuildGoods() {
    std::vector<GoodDef> goods;
    for (const GoodRow& row : GoodRows()) {
        GoodDef good = GoodOf(row);
        // The size before the push is the place the good is about to take, so this has to stay
        // ahead of `push_back`.
        good.index = static_cast<int>(goods.size());
        // Whole division: rows 0 to 7 give group 0 and rows 56 to 63 give group 7. A row past the
        // 64th would give group 8, one beyond the last name in `Eco::Groups`.
        good.group = good.index / GoodsToAGroup;
        goods.push_back(std::move(good));
    }
    return goods;
}

// Starts from the same expansion as a market good and then replaces what does not suit the
// bullion. Its `index` stays -1, so it must not be used to reach into `Goods` or into a table laid
// out by it.
GoodDef BuildBullion() {
    constexpr int MetalsGroup = 6;
    // The list of ports is present but empty, so `MadeIn` looks there and never goes on to regions
    // or cultures. The season is flat, and no culture is named as wanting or banning it.
    GoodDef bullion =
        GoodOf({Eco::BullionId, "Crown Investment Bullion", 1000, Luxury, {0, 0}, InPorts({}), {}});
    // Set by hand because there is no index to divide. It is the place of "Metals, arms and money"
    // in `Eco::Groups` and has to be changed if the groups are reordered.
    bullion.group = MetalsGroup;
    // Replaces the 0.95 and 1.15 that `GoodOf` took for a unique good. On the base price of 1000
    // the wider limits span 500 to 2500.
    bullion.lo = 0.5f;
    bullion.hi = 2.5f;
    return bullion;
}

}  // namespace

bool GoodDef::BannedIn(std::string_view culture) const {
    return IsAmong(culture, bans);
}

bool GoodDef::WantedBy(std::string_view culture) const {
    return IsAmong(culture, wants);
}

// Uses just one of its three arguments, according to how the good's origin is told. Coffee looks
// at the port alone, rice at the region and grain at the culture, so a caller has to pass all
// three without knowing which will count.
bool GoodDef::MadeIn(std::string_view portId, std::string_view region,
                     std::string_view culture) const {
    if (ports) return IsAmong(portId, *ports);
    return regions ? IsAmong(region, *regions) : IsAmong(culture, makes);
}

// The list is built at the first call, and the language makes other threads wait until it is done.
// It is const and lasts until the program ends, so callers and indexes may keep pointers to its
// records.
const std::vector<GoodDef>& Eco::Goods() {
    static const std::vector<GoodDef> goods = BuildGoods();
    return goods;
}

const GoodDef& Eco::CrownBullion() {
    static const GoodDef bullion = BuildBullion();
    return bullion;
}

// The index is made once and holds pointers into `Goods`. For 64 goods it has 512 slots, as 4 * 64
// + 1 = 257 is rounded up to a power of two, so there are always empty slots to end the search for
// an unknown id.
const GoodDef* Eco::Good(std::string_view id) {
    static const IdIndex<GoodDef> index(Goods());
    // The bullion needs its own test because the index covers only `Goods`.
    return id == BullionId ? &CrownBullion() : index.Find(id);
}

}  // namespace Korvane
