/*
 * Paints item icons pixel by pixel from lists of flat coloured shapes and keeps the finished
 * textures. Get looks in its cache and on a miss calls Make, which asks LayersOf for the shapes
 * and tests them at each pixel from the last to the first. The shape functions return plain data,
 * so the order within a list alone decides what lies on top. The cache is keyed by the name asked
 * for, so two unknown names make two equal bags.
 */
#include "ui/kit/item_icons.h"

#include "core/ordered_map.h"
#include "engine/render/texture.h"
#include "ui/kit/canvas.h"
#include "ui/kit/shapes.h"

#include <vector>

namespace Korvane::ItemIcons {
namespace {

// An icon is flat polygons on a grid of 96 by 96, y up; later ones cover earlier ones.
constexpr int Side = 96;

using Corners = std::vector<Vec2>;

// A layer is tested by its function if it has one, and then its corners may stay empty.
struct Layer {
    Color color;
    Corners corners;
    bool (*covers)(Vec2 pixel) = nullptr;  // in place of corners, by the pixel's index
};

using Layers = std::vector<Layer>;

constexpr Color Steel{0.8f, 0.82f, 0.86f};
constexpr Color Gold{0.88f, 0.68f, 0.22f};
constexpr Color Wood{0.46f, 0.28f, 0.14f};
constexpr Color DarkWood{0.36f, 0.22f, 0.1f};
constexpr Color Iron{0.2f, 0.18f, 0.18f};
constexpr Color Red{0.8f, 0.12f, 0.12f};
constexpr Color Linen{0.78f, 0.66f, 0.42f};
constexpr Color LinenTrim{0.55f, 0.42f, 0.22f};

Corners Block(float left, float bottom, float right, float top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Layers Sabre() {
    return {{Steel, {{20, 18}, {26, 14}, {86, 70}, {90, 80}, {76, 74}}},
            {Gold, {{14, 28}, {30, 12}, {34, 18}, {18, 34}}},
            {Wood, {{8, 8}, {18, 14}, {14, 20}, {6, 14}}}};
}

Layers Pistols() {
    const Layers pistol{{Steel, Block(30, 60, 88, 66)},
                        {Wood, {{10, 52}, {46, 52}, {46, 66}, {22, 66}}},
                        {Wood, {{10, 52}, {22, 52}, {14, 34}, {4, 36}}},
                        {Iron, {{40, 66}, {46, 66}, {42, 74}}}};
    // The one pistol is copied twice, 12 lower and 5 higher, so the barrel at 60 to 66 lands at 48
    // to 54 and at 65 to 71. The higher copy is added last and covers the lower. emplace_back
    // copies the part, which leaves the pattern unshifted for the second round.
    Layers pair;
    for (const float lift : {-12.0f, 5.0f}) {
        for (const Layer& part : pistol) {
            for (Vec2& corner : pair.emplace_back(part).corners)
                corner.y += lift;
        }
    }
    return pair;
}

Layers Spyglass() {
    return {{Wood, {{6, 30}, {40, 38}, {40, 60}, {6, 68}}},
            {Gold, {{40, 36}, {66, 40}, {66, 58}, {40, 62}}},
            {Gold, {{66, 41}, {90, 44}, {90, 54}, {66, 57}}},
            {Iron, Block(38, 36, 42, 62)},
            {Iron, Block(64, 40, 68, 58)}};
}

Layers MedicineChest() {
    return {{Wood, Block(12, 14, 84, 60)},
            {DarkWood, Block(10, 56, 86, 70)},
            {Red, Block(40, 26, 56, 52)},
            {Red, Block(28, 34, 68, 44)},
            {Iron, {{38, 70}, {58, 70}, {54, 80}, {42, 80}}}};
}

Layers Sextant() {
    return {{{0.82f, 0.62f, 0.2f}, {{48, 82}, {18, 20}, {78, 20}}},
            {{0.18f, 0.2f, 0.26f}, {{48, 66}, {30, 28}, {66, 28}}},
            {Gold, {{14, 14}, {82, 14}, {78, 22}, {18, 22}}},
            {Steel, {{47, 30}, {50, 30}, {60, 70}, {57, 70}}}};
}

// A garment from the corners of its right half, top to bottom.
Corners Garment(const Corners& rightHalf) {
    // The left half is the right one mirrored about x = 48 and walked backwards, so the outline
    // runs down one side and up the other without crossing itself. In Coat the hem corner (68, 10)
    // is followed by (28, 10), and (30, 66) closes the neck against (66, 66).
    Corners corners = rightHalf;
    for (auto corner = rightHalf.rbegin(); corner != rightHalf.rend(); ++corner)
        corners.emplace_back(Side - corner->x, corner->y);
    return corners;
}

Corners Coat() {
    return Garment({{66, 66}, {90, 52}, {80, 36}, {68, 44}, {68, 10}});
}

Corners Belt() {
    // As wide as the body of Coat at the waist, whose sides are at x = 28 and 68.
    return Block(28, 36, 68, 44);
}

Layers FormalDress() {
    return {{{0.2f, 0.28f, 0.6f}, Coat()},
            {{0.88f, 0.7f, 0.25f}, Belt()},
            {Iron, {{30, 80}, {66, 80}, {62, 92}, {34, 92}}},
            {Iron, Block(22, 76, 74, 82)}};
}

bool Turban(Vec2 pixel) {
    // The lower bound shapes the turban: the ellipse around (48, 78) would reach down to row 65,
    // and the cut at 66 gives it a flat bottom.
    if (pixel.y < 66 || pixel.y > 93 || pixel.x < 28 || pixel.x > 67) return false;
    return Square((pixel.y - 78) / 14) + Square((pixel.x - 48) / 20) < 1;
}

Layers EasternDress() {
    // The turban has no corners and is drawn by its function; as the last layer it lies over the
    // robe.
    return {{{0.16f, 0.5f, 0.34f}, Garment({{70, 66}, {90, 54}, {82, 40}, {76, 46}, {86, 6}})},
            {{0.75f, 0.15f, 0.15f}, Belt()},
            {Color::Hex(0xEBE6D2), {}, Turban}};
}

Layers CasualDress() {
    return {{Linen, Coat()}, {LinenTrim, Belt()}, {{0.86f, 0.68f, 0.52f}, Block(36, 66, 60, 76)}};
}

Layers AnyDress() {
    return {{Linen, Garment({{66, 82}, {90, 66}, {80, 48}, {68, 56}, {68, 12}})},
            {LinenTrim, {{38, 82}, {58, 82}, {48, 68}}}};
}

Layers Bag() {
    return {{{0.55f, 0.36f, 0.18f}, Block(14, 14, 82, 58)},
            {DarkWood, {{14, 58}, {82, 58}, {70, 40}, {26, 40}}},
            {DarkWood, {{30, 58}, {36, 58}, {40, 84}, {34, 84}}},
            {DarkWood, {{60, 58}, {66, 58}, {62, 84}, {56, 84}}},
            {DarkWood, Block(34, 84, 62, 88)}};
}

Layers LayersOf(std::string_view kind) {
    // The table holds functions, so only the shapes of the matching name are built. Names must
    // match exactly: "dress" does not stand in for an unlisted "dress_" name, which becomes a bag.
    constexpr std::pair<std::string_view, Layers (*)()> Kinds[] = {
        {"sabre", Sabre},
        {"pistols", Pistols},
        {"spyglass", Spyglass},
        {"medkit", MedicineChest},
        {"sextant", Sextant},
        {"dress_formal", FormalDress},
        {"dress_eastern", EasternDress},
        {"dress_casual", CasualDress},
        {"dress", AnyDress},
    };
    for (const auto& [name, layers] : Kinds) {
        if (name == kind) return layers();
    }
    return Bag();
}

TexturePtr Make(std::string_view kind) {
    const Layers layers = LayersOf(kind);
    const auto colorAt = [&](Vec2 p) {
        // Going backwards, the first hit is the topmost shape and the rest need no test.
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            // A function expects whole indices, so the centre (48.5, 78.5) reaches it as (48, 78);
            // polygons are tested with the centre itself.
            const bool covered =
                layer->covers ? layer->covers(glm::floor(p)) : Shapes::InPolygon(p, layer->corners);
            if (covered) return layer->color;
        }
        return Colors::Clear;
    };
    // A pixel takes the colour of the last shape that holds its centre.
    return Texture::Create(Canvas::BottomUp(Side).Paint(colorAt, 1));
}

}  // namespace

TexturePtr Get(std::string_view kind) {
    // Entries stay until the program ends. The key string is built only on a miss, and Make runs
    // before the entry is added, so a throw from it leaves no empty texture behind.
    static TextMap<TexturePtr> cache;
    const auto found = cache.find(kind);
    return found != cache.end() ? found->second : cache[std::string(kind)] = Make(kind);
}

}  // namespace Korvane::ItemIcons
