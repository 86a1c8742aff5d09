/*
 * Keeps a fixed table of sentences about trade goods and finds the one that belongs to a good's
 * id. The table is private to this source; GoodText is the one way in, and walks it from the top
 * until an id matches. What it hands back is a view into the table's own text, so no characters
 * are copied, and calls need no setup or order. The wording is fixed too: what it says of prices,
 * or of ports that refuse a good, is not worked out from trade data here.
 */
#include "ui/game/good_texts.h"

#include <utility>

namespace Korvane::GameUI {
namespace {

// Each entry is an id and then its text. Both are plain views, so swapping them would still
// compile, and the lookup would then miss that good. Ids are lowercase with underscores, as in
// "dried_fruit". A long text is split over adjacent literals, which the language joins with
// nothing between them, so the space that ends a part is needed: without it grain would read "pays
// wellfor it". The group headings are for the reader only and play no part in the search.
constexpr std::pair<std::string_view, std::string_view> Descriptions[] = {
    // Provisions
    {"grain",
     "Wheat and barley for bread and ale. Cheap and bulky, and a port with hungry mouths pays well "
     "for it."},
    {"rice",
     "The daily bread of the East. It keeps for years in a dry hold, and Arabia never grows "
     "enough."},
    {"fish",
     "Cod and herring, dried or salted. The fast days of Spain and Italy keep the price up."},
    {"pulses",
     "Dried beans, peas and lentils. Grown nearly everywhere, so the gain is small but seldom "
     "fails."},
    {"pork", "Salted pork in barrels. Feeds sailors; Muslim ports will not trade it."},
    {"oil",
     "Pressed from southern olives for the kitchen and the lamp. The cold north has to buy every "
     "jar."},

    // Fruit and plants
    {"dried_fruit", "Figs and raisins dried in the sun. A winter treat in northern ports."},
    {"citrus",
     "Oranges and lemons of the Mediterranean. Sailors swear by them, and the north pays for "
     "them."},
    {"dates",
     "The sweet staple of the desert, packed in palm baskets. They travel well in any heat."},
    {"copra",
     "Dried coconut from tropical shores, pressed for its oil. A humble cargo to fill a hold."},
    {"olives",
     "Cured in brine and shipped in jars. Common fare in the south, a delicacy in the north."},
    {"almonds",
     "For marzipan, sauces and almond milk. Light to carry, and welcome in every northern "
     "kitchen."},
    {"mango", "The finest fruit of India, preserved in syrup. Fit for the table of a sultan."},
    {"pineapple", "A crowned fruit of the Caribbean. Grandees buy it as much to show as to eat."},

    // Drinks and stimulants
    {"wine",
     "Casks from the vineyards of the south. The north drinks all it can get; Muslim ports forbid "
     "it."},
    {"beer", "Hopped northern beer that outlasts water at sea. Cheap where it is brewed."},
    {"tea",
     "Dried leaves from the hills of the Far East. Cheap at home, and a novelty in the West."},
    {"cocoa",
     "Bitter beans of the New World. The courts of southern Europe have taken to the drink."},
    {"tobacco", "Cured leaf from the Americas. Once a port has the habit, it never loses it."},
    {"coffee",
     "Roasted beans shipped from a few Arabian ports. Every new coffee house wants more."},
    {"arak", "Strong palm and rice spirit of the eastern ports. Forbidden in Muslim ports."},
    {"sake", "Rice wine in cedar casks, brewed in few places. Prized all along the China seas."},

    // Spices and sweets
    {"salt", "Raked from sunlit pans by the sea. The fisheries of the north cannot do without it."},
    {"sugar", "Loaves from the cane fields of warm lands. Northern Europe has a very sweet tooth."},
    {"honey", "For mead, cakes and medicine. Found on most coasts, and a steady small earner."},
    {"spices",
     "Ginger, cardamom and turmeric of the Indian coast. The prize for which fleets round Africa."},
    {"pepper",
     "The king of spices, from India and the isles beyond. Every port of Europe buys it."},
    {"cloves", "Dried buds from the Spice Islands. The longer the voyage, the higher the price."},
    {"nutmeg", "From the Banda islands alone. A hold full of it is a fortune."},
    {"cinnamon",
     "Fragrant bark of Ceylon and Malabar. Cooks and apothecaries in the West bid against each "
     "other."},

    // Textiles, wool and hides
    {"cotton", "Raw bales from warm lands. Bulky, but the looms of Europe are never idle."},
    {"cloth",
     "Heavy dyed woollens of Europe. One of the few western wares that the East will buy."},
    {"linen", "Woven flax for shirts and sheets. Cool to wear, and so it sells in the south."},
    {"hides", "Salted ox hides for boots, saddles and pumps. They stink, but tanners always pay."},
    {"silk", "Shining bolts from the East. Light, costly and wanted at every western court."},
    {"calico",
     "Printed cotton of India, in colours that do not wash out. All the fashion in Europe."},
    {"merino", "The finest fleece, from Spanish flocks. Foreign weavers pay dearly for it."},
    {"furs",
     "Sable, marten and ermine from Baltic ports. The farther south, the greater the luxury."},

    // Naval stores
    {"timber", "Planks and spars for shipwrights. Dear on coasts where few trees grow."},
    {"rope", "Cordage and cable from the ropewalks. Every fleet wears out miles of it."},
    {"tar", "Burnt from northern pines to seal seams and rigging. Southern yards must import it."},
    {"hemp", "Raw fibre for rope and canvas. The seafaring nations buy it by the shipload."},
    {"sailcloth", "Stout canvas in bolts. Wanted wherever ships are built or mended."},
    {"wax", "Beeswax for candles and seals. Churches and palaces burn it without end."},
    {"whale_oil", "Boiled from blubber in the cold seas. It lights lamps and makes soap."},
    {"cork", "Bark of the Iberian oak, for floats and stoppers. It grows nowhere in the north."},

    // Metals, arms and money
    {"iron", "Bars for nails, anchors and tools. Heavy to carry, and scarce in the eastern seas."},
    {"cowries", "Small shells that pass for coin in Africa and India. Counted by the thousand."},
    {"weapons",
     "Blades, muskets and armour of Italy and Turkey. Eastern princes pay well to be armed."},
    {"gunpowder", "Kegs of corned powder. Keep it dry, and carry it to those who make too little."},
    {"silver",
     "Ingots from the mines of Spain's empire. The whole East would rather have it than any ware."},
    {"gold",
     "Dust and bars from Guinea and the Indies. Nothing is worth more for its room in the hold."},
    {"copper", "Baltic plate for kettles, coin and cannon. Sought as far away as India."},
    {"tin", "Mined in the British Isles. Without it there is neither bronze nor pewter."},

    // Crafts and luxury
    {"porcelain", "Thin white ware of the Far East. No western potter has found its secret."},
    {"pearls", "Brought up by divers in the Gulf and the Caribbean. A small chest buys a ship."},
    {"glass",
     "Mirrors and goblets from the furnaces of Venice, which guards their making jealously."},
    {"carpets",
     "Knotted in Turkey and the Levant. In the West they are too precious for the floor."},
    {"tapestry",
     "Woven pictures of hunts and battles, years in the making. Every palace has a bare wall."},
    {"lacquer",
     "Chests and screens in glossy black and gold, from the Far East. A wonder anywhere else."},
    {"sandal", "Scented wood for incense and carving. The temples of Asia take all that is cut."},
    {"amber", "Golden resin washed up on Baltic shores. Far from them it is valued like a gem."},
};

}  // namespace

// The result stays valid for the whole run, since it points at string literals and not at
// `goodId`, whose characters are needed only during the call. A caller may keep the view after the
// id's own string has changed or gone.
std::string_view GoodText(std::string_view goodId) {
    // A plain walk in table order, with at most one comparison per entry. The binding is by
    // reference, so the pairs are not copied. Were an id entered twice, the first entry would win
    // and the second would not be reached; the ids are all different now.
    for (const auto& [id, text] : Descriptions) {
        // The whole id must be equal, case included. "oil" gets the text about olives and cannot
        // be taken for "whale_oil" further down, while "Oil" or "whale oil" would find nothing.
        if (id == goodId) return text;
    }
    // Unknown ids end here, and so does an empty one, as no entry has an empty id. This view has
    // length zero and a null data pointer, so test it with empty() and do not pass data() on as a
    // C string.
    return {};
}

}  // namespace Korvane::GameUI
