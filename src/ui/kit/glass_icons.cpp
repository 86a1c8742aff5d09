/*
 * Draws the icons in code and keeps each as a texture from its first use on. An icon function
 * answers for one point of the grid, with either a signed distance to the nearest edge or an
 * opacity. LineIcon turns the first kind into a texture and ShadedIcon the second, and the public
 * functions at the end tie each name to one of them. Both kinds have the same signature, so the
 * compiler does not notice a mix-up: an opacity read as a distance would leave the empty
 * background half opaque.
 */
#include "ui/kit/glass_icons.h"

#include "engine/render/texture.h"
#include "ui/kit/canvas.h"
#include "ui/kit/glass.h"
#include "ui/kit/shapes.h"

namespace Korvane {
namespace {

using namespace Shapes;

// Every icon lies on a grid of 64 by 64, y down.
const Vec2 Middle(32);

Canvas Grid() {
    return Canvas::TopDown(64);
}

// Drawn no larger than a medal, so a plain filtered texture serves.
TexturePtr Icon(Image image) {
    return Texture::Create(std::move(image));
}

// Folds the right half onto the left, for a symmetrical icon.
Vec2 Mirrored(Vec2 p) {
    // A point at x 50 is looked up at x 14. Shapes tested against the result must therefore be
    // given on the left, with x up to 32.
    return {Middle.x - std::abs(p.x - Middle.x), p.y};
}

// The static belongs to the template argument, so names that use the same function share one
// texture.
template <float (*Lines)(Vec2)>
const TexturePtr& LineIcon() {
    static const TexturePtr icon = Icon(Grid().Shape(Lines));
    return icon;
}

// For an icon with faint parts.
template <float (*Opacity)(Vec2)>
const TexturePtr& ShadedIcon() {
    static const TexturePtr icon = Icon(Grid().Alpha(Opacity));
    return icon;
}

// The only icon here with colours of its own; the others are white and take their tint when drawn.
Image PaintGlass() {
    const Canvas canvas = Grid();
    const auto colorAt = [&](Vec2 p) {
        const float rim = canvas.Coverage(Ring(p, Middle, 30.2f, 2));
        // A faint white light from above, 0.1 at the top, 0.05 at y 20 and gone from y 40 down.
        // The rim is left out to stay pure gold.
        const float sheen = (1 - rim) * 0.1f * Clamp01(1 - p.y / 40);
        return Lerp(Lerp(GlassUi::DeepNavy, GlassUi::Gold, rim), Colors::White, sheen)
            .WithAlpha(canvas.Coverage(Disc(p, Middle, 31.5f)) * (0.5f + 0.4f * rim));
    };
    // One sample a pixel is enough, because Coverage already softens the edges.
    return canvas.Paint(colorAt, 1);
}

float Wheel(Vec2 p) {
    float shape = Union(Ring(p, Middle, 18.5f, 3.4f), Disc(p, Middle, 6.5f));
    for (int spoke = 0; spoke < 8; ++spoke) {
        // Eight spokes 45 degrees apart. Each starts within the hub, crosses the rim at 18.5 and
        // ends at 26 in a round handle.
        const Vec2 out = HeadingVector(45.0f * spoke);
        shape = Union(shape, Stroke(p, Middle + out * 6.0f, Middle + out * 26.0f, 3),
                      Disc(p, Middle + out * 27.0f, 3.1f));
    }
    return shape;
}

// The crown is the lower half of a ring, faded in over the row where it begins.
float ShipAnchor(Vec2 p) {
    const float lines =
        Union(Ring(p, {32, 10.5f}, 4.6f, 2.6f), Stroke(p, {32, 15.5f}, {32, 52}, 3.4f),
              Stroke(p, {23, 21}, {41, 21}, 3), Stroke(Mirrored(p), {15, 36}, {10.5f, 29}, 3.2f));
    // The fade is 0 down to y 35 and 1 from y 36, so the row between gets half. It multiplies an
    // opacity, which is why the whole function returns opacity and not distance.
    const float crown = Grid().Coverage(Ring(p, {32, 36}, 17, 3.4f)) * Clamp01(p.y - 35);
    return Max(Grid().Coverage(lines), crown);
}

float Sword(Vec2 p) {
    return Union(Stroke(p, {13, 46}, {51, 10}, 3.6f), Stroke(p, {15, 34}, {25, 44}, 3),
                 Disc(p, {10, 49}, 2.9f));
}

float Swords(Vec2 p) {
    // The second sword flips x across the whole grid. Mirrored would not do, since it folds the
    // picture at the middle and the blades have to cross there.
    return Union(Sword(p), Sword({64 - p.x, p.y}), Stroke(p, {19, 57.5f}, {43, 57.5f}, 5),
                 Disc(p, {46, 57.5f}, 3.4f));
}

float Scroll(Vec2 p) {
    const float lines =
        Union(Stroke(p, {13, 10}, {51, 10}, 6.5f), Stroke(p, {13, 54}, {51, 54}, 6.5f),
              Stroke(Mirrored(p), {16.5f, 10}, {16.5f, 54}, 2.2f),
              Stroke(p, {22, 21}, {42, 21}, 2.4f), Stroke(p, {22, 28}, {42, 28}, 2.4f),
              Stroke(p, {22, 35}, {42, 35}, 2.4f), Stroke(p, {22, 42}, {34, 42}, 2.4f));
    const float sheet = Box(p, Middle, {16, 22});
    // The sheet shows faintly between the lines. Taking the larger value, not the sum, keeps the
    // lines at full strength and the result within 1.
    return Max(Grid().Coverage(lines), 0.3f * Grid().Coverage(sheet));
}

float Door(Vec2 p) {
    // Used twice: its outline makes the frame, and its inside a faint fill behind the leaf.
    const float opening = Box(p, {33, 32}, {16, 24});
    const float frame = Union(Outline(opening, 3.2f), Stroke(p, {8, 57.5f}, {56, 57.5f}, 3));
    // The free edge is shorter than the hinged one, 38 against 48, so the door looks ajar.
    const float leaf = Polygon(p, {{17, 8}, {33, 13}, {33, 51}, {17, 56}});
    return std::max(
        {Grid().Coverage(frame), 0.25f * Grid().Coverage(opening), 0.9f * Grid().Coverage(leaf)});
}

float WayOut(Vec2 p) {
    return Union(Polyline(p, {{28, 10}, {10, 10}, {10, 54}, {28, 54}}, 4),
                 Stroke(p, {22, 32}, {54, 32}, 4.6f),
                 Polyline(p, {{41, 19}, {54, 32}, {41, 45}}, 4.6f));
}

float DoorKey(Vec2 p) {
    // The shaft begins 10.6 from the centre of the bow, whose ring has radius 10, so the two join
    // without a gap.
    return Union(Ring(p, {20, 20}, 10, 5), Stroke(p, {27.5f, 27.5f}, {54, 54}, 4.6f),
                 Stroke(p, {44, 44}, {50, 38}, 4), Stroke(p, {52, 52}, {58, 46}, 4));
}

float Tick(Vec2 p) {
    return Polyline(p, {{15, 34}, {27, 46}, {51, 19}}, 6);
}

// Shared by IcoNo and IcoClose; a change here alters both.
float Saltire(Vec2 p) {
    return Union(Stroke(p, {17, 17}, {47, 47}, 6), Stroke(p, {47, 17}, {17, 47}, 6));
}

float ArrowLeft(Vec2 p) {
    return Union(Stroke(p, {50, 32}, {15, 32}, 5), Polyline(p, {{29, 18}, {15, 32}, {29, 46}}, 5));
}

float CompassRose(Vec2 p) {
    return Union(Ring(p, Middle, 21, 3.2f), Disc(p, Middle, 3.4f),
                 Polyline(Mirrored(p), {{32, 9}, {26, 32}, {32, 55}}, 3.2f),
                 Stroke(Mirrored(p), {11, 32}, {18, 32}, 2.6f));
}

float Cannon(Vec2 p) {
    return Union(Stroke(p, {12, 30}, {52, 20}, 8), Disc(p, {54, 19.5f}, 3.6f),
                 Ring(p, {22, 44}, 7, 3), Ring(p, {40, 44}, 7, 3),
                 Stroke(p, {14, 36}, {46, 36}, 3));
}

float Towers(Vec2 p) {
    // Each tower rises from the ground line at y 52 to `top`, with a thin spire from 2 to 8 above
    // that.
    const auto tower = [p](float x, float top, float width) {
        return Union(Stroke(p, {x, 52}, {x, top}, width),
                     Stroke(p, {x, top - 2}, {x, top - 8}, 2.6f));
    };
    return Union(tower(14, 26, 6), tower(32, 16, 7), tower(50, 28, 6),
                 Stroke(p, {8, 52}, {56, 52}, 3.4f), Stroke(p, {14, 40}, {50, 40}, 2.6f));
}

float Balance(Vec2 p) {
    // The second term is negative below y 35.5, so the intersection keeps just the lower half of
    // each ring as a pan.
    const float pan = Intersect(Ring(Mirrored(p), {16, 36}, 8, 2.6f), 35.5f - p.y);
    const float cords = Polyline(Mirrored(p), {{9, 36}, {12, 18}, {23, 36}}, 2);
    return Union(Stroke(p, {32, 10}, {32, 52}, 3.4f), Stroke(p, {12, 18}, {52, 18}, 3),
                 Stroke(p, {20, 54}, {44, 54}, 3.4f), pan, cords);
}

float Tankard(Vec2 p) {
    // Keeps only the part of the ring right of x 41.5, so that the handle does not show inside the
    // mug, whose wall is at x 40.
    const float handle = Intersect(Ring(p, {44, 34}, 8, 3), 41.5f - p.x);
    const float foam = Union(Disc(p, {22, 13}, 4), Disc(p, {32, 12}, 4.5f));
    return Union(Polyline(p, {{16, 18}, {16, 52}, {40, 52}, {40, 18}}, 3.4f),
                 Stroke(p, {14, 18}, {42, 18}, 3.4f), Stroke(p, {22, 26}, {22, 46}, 2),
                 Stroke(p, {30, 26}, {30, 46}, 2), handle, foam);
}

float Purse(Vec2 p) {
    return Union(Ring(p, {32, 38}, 15, 3.4f), Disc(p, {32, 38}, 4),
                 Stroke(p, {24, 22}, {40, 22}, 3), Stroke(Mirrored(p), {26, 22}, {22, 12}, 3));
}

float HullAndHammer(Vec2 p) {
    // The hull is only an outline, to stay distinct from the solid hammer above it.
    return Union(Outline(Polygon(p, {{10, 44}, {54, 44}, {46, 54}, {18, 54}}), 3.4f),
                 Stroke(p, {24, 36}, {44, 12}, 3.6f), Stroke(p, {38, 8}, {50, 18}, 6));
}

float Ledger(Vec2 p) {
    return Union(Stroke(p, {14, 14}, {50, 14}, 5), Stroke(p, {14, 50}, {50, 50}, 5),
                 Stroke(Mirrored(p), {18, 14}, {18, 50}, 2.4f), Disc(p, {32, 38}, 7),
                 Stroke(p, {24, 24}, {40, 24}, 2.4f));
}

float Crown(Vec2 p) {
    const Vec2 left = Mirrored(p);
    // The left half of the band's points ends at the middle peak, x 32, where its mirror image
    // meets it.
    return Union(Stroke(p, {12, 48}, {52, 48}, 4), Stroke(left, {12, 48}, {10, 22}, 3.4f),
                 Polyline(left, {{10, 22}, {22, 36}, {32, 16}}, 3), Disc(p, {32, 13}, 3.6f),
                 Disc(left, {10, 19}, 3));
}

}  // namespace

// clang-format off
namespace LoginScene3D {

const TexturePtr& Glass() {
    static const TexturePtr glass = Icon(PaintGlass());
    return glass;
}

const TexturePtr& IcoHelm()   { return LineIcon<Wheel>(); }
// ShipAnchor returns opacity, so this needs ShadedIcon, as do Scroll and Door.
const TexturePtr& IcoAnchor() { return ShadedIcon<ShipAnchor>(); }
const TexturePtr& IcoSwords() { return LineIcon<Swords>(); }
const TexturePtr& IcoScroll() { return ShadedIcon<Scroll>(); }
const TexturePtr& IcoDoor()   { return ShadedIcon<Door>(); }
const TexturePtr& IcoExit()   { return LineIcon<WayOut>(); }
const TexturePtr& IcoKey()    { return LineIcon<DoorKey>(); }
const TexturePtr& IcoYes()    { return LineIcon<Tick>(); }
const TexturePtr& IcoNo()     { return LineIcon<Saltire>(); }

}  // namespace LoginScene3D

namespace GlassUi {

const TexturePtr& IcoBack()   { return LineIcon<ArrowLeft>(); }
const TexturePtr& IcoClose()  { return LineIcon<Saltire>(); }
const TexturePtr& IcoMenu()   { return LineIcon<CompassRose>(); }
const TexturePtr& IcoCannon() { return LineIcon<Cannon>(); }
const TexturePtr& IcoCity()   { return LineIcon<Towers>(); }
const TexturePtr& IcoMarket() { return LineIcon<Balance>(); }
// The same texture as IcoAnchor.
const TexturePtr& IcoPier()   { return ShadedIcon<ShipAnchor>(); }
const TexturePtr& IcoTavern() { return LineIcon<Tankard>(); }
const TexturePtr& IcoShop()   { return LineIcon<Purse>(); }
const TexturePtr& IcoYard()   { return LineIcon<HullAndHammer>(); }
const TexturePtr& IcoGuild()  { return LineIcon<Ledger>(); }
const TexturePtr& IcoPalace() { return LineIcon<Crown>(); }
// clang-format on

const TexturePtr& IcoFor(PortElem place) {
    // A place without an icon of its own gets the city's, so there is always a texture to refer
    // to.
    switch (place) {
        case PortElem::Market: return IcoMarket();
        case PortElem::Pier: return IcoPier();
        case PortElem::Tavern: return IcoTavern();
        case PortElem::Shop: return IcoShop();
        case PortElem::Yard: return IcoYard();
        case PortElem::Guild: return IcoGuild();
        case PortElem::Palace: return IcoPalace();
        default: return IcoCity();
    }
}

}  // namespace GlassUi
}  // namespace Korvane
