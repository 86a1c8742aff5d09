/*
 * Holds the fixed catalogue of building looks and answers questions about it. Each look is a list
 * of parts measured in cell widths, written with small helpers that fill in the depth and turn a
 * `Paint` into a colour or a reference to the town's colours. `IdFor` turns a place of the port
 * into an id, `Get` finds the look of that id, and `PartsFor` gives the shapes to draw, with a
 * flag added for the higher variants. The catalogue is built on first use and never changed
 * afterwards, so callers may share it.
 */
#include "render/harbour/building_looks.h"

#include "core/text.h"
#include "model/access.h"
#include "render/harbour/port_buildings.h"

#include <algorithm>
#include <array>

namespace Korvane {
namespace {

// Either a colour of its own or a reference to the town's wall or roof, so that the helpers below
// take both through one parameter. The constructor from three numbers is implicit, which lets a
// bare `{0.2f, 0.15f, 0.1f}` stand for a paint.
struct Paint {
    constexpr Paint(float red, float green, float blue) : color(red, green, blue) {}
    constexpr explicit Paint(ColMode ofTown) : mode(ofTown) {}

    ColMode mode = ColMode::Fixed;
    Color color;
};

// The town paints hold no colour of their own. The mode travels with the part, and the colour is
// chosen when a town is at hand.
constexpr Paint TownWall(ColMode::Wall);
constexpr Paint TownRoof(ColMode::Roof);
constexpr Paint Smoke{0.75f, 0.75f, 0.78f};
constexpr Paint Wood{0.55f, 0.36f, 0.18f};
constexpr Paint Stone{0.78f, 0.78f, 0.8f};
constexpr Paint WoodDark{0.33f, 0.21f, 0.11f};
constexpr Paint StoneW{0.94f, 0.94f, 0.96f};
constexpr Paint WoodLight{0.78f, 0.6f, 0.36f};
constexpr Paint StoneD{0.45f, 0.45f, 0.5f};
constexpr Paint Red{0.8f, 0.18f, 0.15f};
constexpr Paint Green{0.25f, 0.6f, 0.25f};
constexpr Paint White{0.95f, 0.95f, 0.92f};
constexpr Paint GreenD{0.15f, 0.4f, 0.18f};
constexpr Paint Gold{0.95f, 0.78f, 0.2f};
constexpr Paint Blue{0.2f, 0.35f, 0.8f};
constexpr Paint Amber{0.9f, 0.55f, 0.1f};
constexpr Paint Teal{0.1f, 0.6f, 0.65f};
constexpr Paint Dark{0.14f, 0.1f, 0.08f};
constexpr Paint Copper{0.85f, 0.5f, 0.25f};
// Must equal `LitPaint` exactly, because `LookPart::Lit` compares the colours. A slightly
// different yellow here would leave the windows and lanterns of the catalogue unlit.
constexpr Paint Win{LitPaint.r, LitPaint.g, LitPaint.b};
constexpr Paint Cream{0.93f, 0.88f, 0.72f};
constexpr Paint Wine{0.5f, 0.12f, 0.2f};
constexpr Paint Steel{0.45f, 0.55f, 0.68f};
// Indexed by the variant less one, so the order is part of what a variant means.
constexpr std::array<Paint, 3> FlagColors{
    {{0.85f, 0.15f, 0.15f}, {0.2f, 0.45f, 0.9f}, {0.95f, 0.8f, 0.2f}}};

constexpr float FlatDepth = 0.8f;  // of the width; round shapes are as deep as wide

// Sets z to 0, so the parts made here are centred on the middle of the cell's depth and differ
// there only by `d`.
LookPart Part(Prim prim, float x, float y, float w, float h, float d, Paint paint) {
    return {prim, x, y, 0, w, h, d, paint.mode, paint.color};
}
// A wall 0.7 wide becomes 0.8 * 0.7 = 0.56 deep.
LookPart Box(float x, float y, float w, float h, Paint paint) {
    return Part(Prim::Box, x, y, w, h, FlatDepth * w, paint);
}
LookPart Roof(float x, float y, float w, float h, Paint paint) {
    return Part(Prim::Roof, x, y, w, h, FlatDepth * w, paint);
}
// The width is passed again as the depth, which keeps the section a circle.
LookPart Cylinder(float x, float y, float w, float h, Paint paint) {
    return Part(Prim::Cylinder, x, y, w, h, w, paint);
}
// `h` is the height of the visible half, so a dome 0.4 wide with h 0.2 is a true half sphere, and
// a smaller h flattens it.
LookPart Dome(float x, float y, float w, float h, Paint paint) {
    return Part(Prim::Dome, x, y, w, h, w, paint);
}
// `y` is the lowest point, not the centre: the market's coin at 0.94, 0.2 wide, reaches up to
// 1.14.
LookPart Sphere(float x, float y, float w, Paint paint) {
    return Part(Prim::Sphere, x, y, w, w, w, paint);
}

// Each entry gives the id, the badge letter, the badge colour, the description and the parts, in
// the order of the fields of `BuildingLook`. The ids are looked up as exact text, so a renamed one
// is no longer found by those who ask for the old name. The texts are literals, which lets the
// looks hold plain views of them. Heights may pass 1, since only the width is bound to the cell.
std::vector<BuildingLook> Catalogue() {
    // clang-format off
    return {
        {"market", "$", Gold.color,
         "low and wide, no walls: three red/white striped awnings over counters, crates, tall "
         "pole with a gold coin",
         {Box(0, 0, 0.92f, 0.16f, Wood), Cylinder(-0.3f, 0.16f, 0.04f, 0.42f, WoodDark),
          Cylinder(0, 0.16f, 0.04f, 0.42f, WoodDark),
          Cylinder(0.3f, 0.16f, 0.04f, 0.42f, WoodDark), Box(-0.3f, 0.56f, 0.28f, 0.1f, Red),
          Box(0, 0.56f, 0.28f, 0.1f, White), Box(0.3f, 0.56f, 0.28f, 0.1f, Red),
          Box(-0.3f, 0.16f, 0.14f, 0.12f, WoodLight), Box(0.3f, 0.16f, 0.14f, 0.12f, WoodLight),
          Sphere(0.02f, 0.16f, 0.09f, Red), Cylinder(0, 0.66f, 0.03f, 0.3f, WoodDark),
          Sphere(0, 0.94f, 0.2f, Gold)}},
        {"pier", "A", Teal.color,
         "flat, no walls and no roof: brown planks on posts over the water, bollard and a "
         "lantern",
         {Box(0, 0.12f, 0.95f, 0.06f, Wood), Box(0, 0.18f, 0.95f, 0.03f, WoodLight),
          Cylinder(-0.4f, 0, 0.07f, 0.3f, WoodDark), Cylinder(0, 0, 0.07f, 0.3f, WoodDark),
          Cylinder(0.4f, 0, 0.07f, 0.3f, WoodDark), Cylinder(-0.2f, 0.21f, 0.07f, 0.1f, Dark),
          Cylinder(0.42f, 0.21f, 0.03f, 0.5f, Dark), Sphere(0.42f, 0.7f, 0.09f, Win),
          Box(0.05f, 0.21f, 0.22f, 0.07f, Wood)}},
        {"tavern", "U", Amber.color,
         "two floors under a pitched roof, smoking chimney, hanging amber sign with a mug, lit "
         "windows",
         {Box(0, 0, 0.7f, 0.6f, TownWall), Box(0, 0.6f, 0.62f, 0.3f, TownWall),
          Roof(0, 0.9f, 0.8f, 0.35f, TownRoof), Box(0.22f, 1, 0.1f, 0.3f, StoneD),
          Sphere(0.24f, 1.3f, 0.08f, Smoke), Sphere(0.29f, 1.4f, 0.11f, Smoke),
          Box(0, 0, 0.14f, 0.26f, Dark), Box(-0.2f, 0.35f, 0.1f, 0.12f, Win),
          Box(0.2f, 0.35f, 0.1f, 0.12f, Win), Box(0, 0.68f, 0.1f, 0.12f, Win),
          Box(-0.42f, 0.47f, 0.14f, 0.03f, Dark), Box(-0.5f, 0.3f, 0.14f, 0.17f, Amber),
          Cylinder(-0.5f, 0.32f, 0.07f, 0.1f, Cream)}},
        {"coffee", "c", Copper.color,
         "squat flat-roofed house with a small dome, arched door, big copper coffee pot on a "
         "pole with steam",
         {Box(0, 0, 0.7f, 0.5f, TownWall), Box(0, 0.5f, 0.76f, 0.06f, TownRoof),
          Dome(0, 0.56f, 0.4f, 0.2f, TownRoof), Box(0, 0, 0.16f, 0.26f, Dark),
          Dome(0, 0.26f, 0.16f, 0.08f, Dark), Box(0, 0.34f, 0.5f, 0.06f, Teal),
          Box(-0.22f, 0.15f, 0.1f, 0.1f, Win), Box(0.22f, 0.15f, 0.1f, 0.1f, Win),
          Cylinder(0.45f, 0, 0.03f, 0.8f, Dark), Sphere(0.45f, 0.8f, 0.17f, Copper),
          Box(0.55f, 0.9f, 0.08f, 0.03f, Copper), Sphere(0.45f, 0.96f, 0.07f, Copper),
          Sphere(0.43f, 1.08f, 0.06f, White), Sphere(0.47f, 1.17f, 0.08f, White)}},
        {"shop", "S", Green.color,
         "small house with a wide green awning, big display window, sack sign and crates outside",
         {Box(0, 0, 0.6f, 0.55f, TownWall), Roof(0, 0.55f, 0.7f, 0.25f, TownRoof),
          Box(0, 0.35f, 0.66f, 0.07f, Green), Box(-0.15f, 0.08f, 0.22f, 0.22f, Win),
          Box(0.2f, 0, 0.12f, 0.3f, Dark), Box(0.4f, 0.42f, 0.1f, 0.14f, Gold),
          Sphere(0, 0.84f, 0.14f, Cream), Box(-0.4f, 0, 0.14f, 0.14f, WoodLight),
          Box(-0.4f, 0.14f, 0.1f, 0.1f, Wood)}},
        {"yard", "Y", Steel.color,
         "open site, no house: ship hull on stocks with a mast, tall wooden crane with a hanging"
         " rope",
         {Box(0, 0, 0.95f, 0.06f, WoodDark), Box(-0.12f, 0.06f, 0.62f, 0.16f, Wood),
          Box(-0.12f, 0.22f, 0.5f, 0.04f, WoodLight),
          Cylinder(-0.12f, 0.26f, 0.03f, 0.6f, WoodDark), Box(-0.12f, 0.55f, 0.28f, 0.2f, White),
          Box(0.38f, 0.06f, 0.07f, 0.9f, WoodDark), Box(0.2f, 0.9f, 0.4f, 0.05f, WoodDark),
          Cylinder(0.05f, 0.5f, 0.012f, 0.4f, Dark), Box(0.05f, 0.44f, 0.08f, 0.08f, StoneD)}},
        {"bank", "B", Gold.color,
         "stone-white temple front: steps, four columns, triangular pediment with a gold coin "
         "(stone colour, not culture colour)",
         {Box(0, 0, 0.92f, 0.08f, StoneW), Box(0, 0.08f, 0.8f, 0.55f, Stone),
          Cylinder(-0.3f, 0.08f, 0.09f, 0.55f, StoneW),
          Cylinder(-0.1f, 0.08f, 0.09f, 0.55f, StoneW),
          Cylinder(0.1f, 0.08f, 0.09f, 0.55f, StoneW),
          Cylinder(0.3f, 0.08f, 0.09f, 0.55f, StoneW), Box(0, 0.63f, 0.88f, 0.04f, Gold),
          Roof(0, 0.67f, 0.88f, 0.26f, StoneW), Sphere(0, 0.72f, 0.14f, Gold),
          Box(0, 0.08f, 0.14f, 0.28f, Dark)}},
        {"guild", "G", Blue.color,
         "tall hall with a high banner pole and a big blue pennant, blue and gold shield crest "
         "on the front",
         {Box(0, 0, 0.66f, 0.7f, TownWall), Roof(0, 0.7f, 0.74f, 0.3f, TownRoof),
          Cylinder(-0.4f, 0, 0.03f, 1.3f, Dark), Box(-0.3f, 1.02f, 0.2f, 0.24f, Blue),
          Box(0, 0.4f, 0.2f, 0.24f, Blue), Box(0, 0.48f, 0.1f, 0.07f, Gold),
          Box(0, 0, 0.14f, 0.26f, Dark), Box(-0.2f, 0.35f, 0.08f, 0.12f, Win),
          Box(0.2f, 0.35f, 0.08f, 0.12f, Win)}},
        {"palace", "P", {0.6f, 0.3f, 0.8f, 1},
         "the biggest and symmetrical: gold dome with spire and flag, two towers with blue cone "
         "caps, wings",
         {Box(-0.33f, 0, 0.3f, 0.55f, TownWall), Box(0.33f, 0, 0.3f, 0.55f, TownWall),
          Box(0, 0, 0.42f, 0.85f, TownWall), Cylinder(-0.46f, 0, 0.14f, 0.9f, TownWall),
          Cylinder(0.46f, 0, 0.14f, 0.9f, TownWall), Roof(-0.46f, 0.9f, 0.2f, 0.28f, Blue),
          Roof(0.46f, 0.9f, 0.2f, 0.28f, Blue), Dome(0, 0.85f, 0.44f, 0.26f, Gold),
          Cylinder(0, 1.11f, 0.02f, 0.2f, Gold), Box(0.07f, 1.23f, 0.12f, 0.08f, Red),
          Box(0, 0, 0.16f, 0.32f, Dark), Box(-0.33f, 0.3f, 0.08f, 0.12f, Win),
          Box(0.33f, 0.3f, 0.08f, 0.12f, Win), Box(0, 0.5f, 0.1f, 0.14f, Win)}},
        {"mansion", "M", Green.color,
         "two-floor villa with a balcony, green hedges on both sides and a white fence in front",
         {Box(0, 0, 0.62f, 0.55f, TownWall), Box(0, 0.55f, 0.5f, 0.25f, TownWall),
          Roof(0, 0.8f, 0.62f, 0.22f, TownRoof), Box(0, 0.5f, 0.3f, 0.04f, Dark),
          Box(-0.15f, 0.62f, 0.08f, 0.1f, Win), Box(0.15f, 0.62f, 0.08f, 0.1f, Win),
          Box(0, 0, 0.14f, 0.28f, Dark), Sphere(-0.4f, 0, 0.2f, Green),
          Sphere(0.4f, 0, 0.2f, Green), Box(0, 0, 0.95f, 0.05f, White)}},
        {"estate", "E", {0.55f, 0.6f, 0.2f, 1},
         "low and spread out: green field stripes, red barn and a windmill with a cross of sails",
         {Box(0, 0, 0.95f, 0.04f, GreenD), Box(0, 0.06f, 0.95f, 0.04f, Green),
          Box(0, 0.12f, 0.95f, 0.04f, GreenD), Box(-0.28f, 0.16f, 0.4f, 0.3f, Red),
          Roof(-0.28f, 0.46f, 0.46f, 0.2f, WoodDark), Cylinder(0.34f, 0.16f, 0.14f, 0.45f, Cream),
          Dome(0.34f, 0.61f, 0.16f, 0.08f, Dark), Box(0.34f, 0.5f, 0.42f, 0.03f, Wood),
          Box(0.34f, 0.31f, 0.03f, 0.42f, Wood)}},
        {"houses", "", {0, 0, 0, 0},
         "ordinary houses (hidden building)",
         {Box(-0.2f, 0, 0.36f, 0.3f, TownWall), Roof(-0.2f, 0.3f, 0.42f, 0.18f, TownRoof),
          Box(0.23f, 0, 0.3f, 0.24f, TownWall), Roof(0.23f, 0.24f, 0.36f, 0.16f, TownRoof),
          Box(-0.2f, 0.08f, 0.07f, 0.09f, Win), Box(0.23f, 0.06f, 0.06f, 0.08f, Win)}},
        {"carriage", "C", {0.7f, 0.7f, 0.75f, 1},
         "tiny: a closed wine-red carriage on wheels with a horse in front",
         {Box(0.1f, 0.12f, 0.3f, 0.2f, Wine), Box(0.1f, 0.32f, 0.26f, 0.16f, Wine),
          Box(0.1f, 0.48f, 0.3f, 0.04f, Dark), Sphere(-0.02f, 0, 0.17f, Dark),
          Sphere(0.22f, 0, 0.17f, Dark), Box(-0.1f, 0.18f, 0.14f, 0.02f, Dark),
          Box(-0.3f, 0.14f, 0.2f, 0.14f, Wood), Box(-0.4f, 0.28f, 0.05f, 0.14f, Wood),
          Box(-0.44f, 0.38f, 0.08f, 0.05f, Wood), Cylinder(-0.37f, 0, 0.03f, 0.14f, WoodDark),
          Cylinder(-0.23f, 0, 0.03f, 0.14f, WoodDark)}},
    };
    // clang-format on
}

}  // namespace

// The highest upper edge of the look's own parts, or 0 for a look without parts. Smoke and steam
// count too: the tavern ends at its upper puff, 1.4 + 0.11 = 1.51, and not at the ridge at 1.25.
float BuildingLook::Top() const {
    float top = 0;
    for (const LookPart& part : parts)
        top = Max(top, part.y + part.h);
    return top;
}

std::vector<LookPart> BuildingLook::PartsFor(int variant) const {
    // Works on a copy, so the flag never gets into the shared catalogue.
    std::vector<LookPart> flagged = parts;
    if (variant < 1) return flagged;
    // `Top` reads the look's own parts and not the copy, so adding the pole does not lift the
    // flag. For the tavern, with its top at 1.51, the pole runs from 1.46 to 1.74 and the flag
    // from 1.63 to 1.73. The flag's left edge, 0.49 - 0.06 = 0.43, touches the pole.
    flagged.push_back(
        Part(Prim::Cylinder, 0.42f, Top() - 0.05f, 0.025f, 0.28f, 0.02f, {0.2f, 0.15f, 0.1f}));
    // The cap comes before the step down to an index: variant 1 takes entry 0, and variant 5
    // becomes 3 and takes entry 2, the last. Without it a high variant would read past the array.
    flagged.push_back(
        Box(0.49f, Top() + 0.12f, 0.12f, 0.1f, FlagColors[Min(variant, Count(FlagColors)) - 1]));
    return flagged;
}

const std::vector<BuildingLook>& BuildingLooks::All() {
    // A local static is built at the first call and lives to the end of the program, so the
    // pointers that `Get` hands out stay valid.
    static const std::vector<BuildingLook> all = Catalogue();
    return all;
}

const BuildingLook* BuildingLooks::Get(std::string_view id) {
    // A linear search through the ids, which the short list allows. The dereferenced iterator
    // gives the address of the entry itself, not of a copy.
    const auto found = std::ranges::find(All(), id, &BuildingLook::id);
    return found == All().end() ? nullptr : &*found;
}

std::string BuildingLooks::IdFor(PortElem shown, std::string_view culture) {
    // Only the tavern depends on the culture; the other places use their own key. The result is
    // just a name to look up, and `Get` answers null when no look carries it.
    return shown == PortElem::Tavern && Access::IsMuslim(culture) ? "coffee" : ElemKey(shown);
}

}  // namespace Korvane
