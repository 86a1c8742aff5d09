// The captain as the player dressed him: each slot of his look picks boxes and colours.

#include "core/maths.h"
#include "model/avatar_catalog.h"
#include "model/avatar_state.h"
#include "render/characters/crew_figures.h"

namespace Korvane::Deckhands {
namespace {

// In these coordinates x runs across the body, y to the front and z up: the eyes sit at x 0.04 and
// -0.04 on the face at positive y, and the skirts of the coats reach below z 0.
constexpr Vec3 V(float x, float y, float z) {
    return {x, y, z};
}

Quat About(float degrees, Vec3 axis) {
    return AngleAxis(degrees, axis);
}

// Indexed by the hat's colour, which is clamped to 0 to 4 before use. A change in the number of
// colours must change that clamp too.
constexpr std::array<int, 5> HatCols = {CBlack, CHatBrown, CNavy, CTurban, CSaffron};

// A slot without an item counts as style 0, colour 0.
struct Worn {
    int style = 0;
    int color = 0;
    // Tells an empty slot from an item whose style and colour are both 0. Only the hair colour
    // depends on it.
    bool any = false;
};

// The item may be null, and the style 0 that results falls to the default case of the switches
// below: nothing is added for a beard, cloak, hat, weapon or accessory, but a missing coat becomes
// the sea coat.
Worn WornIn(const AvatarState& a, std::string_view slot) {
    const AvatarCatalog::ItemDef* item = AvatarCatalog::Of(a, slot);
    return item ? Worn{item->styleIdx, item->colorIdx, true} : Worn{};
}

}  // namespace

// Adds its boxes to the figure being built, so it belongs between Begin and End. A style outside 1
// to 5 adds nothing.
void Figures::AvWeapon(int style) {
    switch (style) {
        case 1: Sword(V(-0.21f, 0.05f, 0), 12, 0.3f, CDarkLeather, CBrass, CBlack, false); break;
        case 2: {
            const Vec3 anchor = V(-0.23f, -0.03f, 0);
            Sword(anchor, 28, 0.86f, CBlack, CGold, CBlack, false);
            const Quat R = About(-28, Vec3(1, 0, 0));
            // Straight down, tilted by the same 28 degrees that Sword was given. The two angles
            // must change together, or the gold pieces below would no longer line up with the
            // sword.
            const Vec3 d = R * Vec3(0, 0, -1);
            Add(0, anchor - 0.03f * d, V(0.035f, 0.035f, 0.012f), CGold, {.r = R});
            // Two steps from the anchor: 0.045 back up against d, then 0.045 along the tilted y
            // axis. Both follow the tilt, so the piece keeps its place on the hilt.
            Add(0, anchor - 0.045f * d + R * Vec3(0, 0.045f, 0), V(0.009f, 0.05f, 0.012f), CGold,
                {.r = R});
            break;
        }
        case 3: Sword(V(-0.23f, -0.03f, 0), 26, 0.74f, CDarkLeather, CBrass, CBrown, true); break;
        case 4: {
            const Vec3 anchor = V(-0.22f, -0.03f, 0);
            Sword(anchor, 22, 0.58f, CDarkLeather, CBrass, CBlack, true);
            const Quat R = About(-22, Vec3(1, 0, 0));
            const Vec3 d = R * Vec3(0, 0, -1);
            // The same method as for style 2, with 22 degrees to match this sword.
            Add(0, anchor - 0.012f * d, V(0.045f, 0.045f, 0.03f), CBrass, {.r = R});
            break;
        }
        case 5:
            // The factor s mirrors the pair: it flips the side and, for the grips, the sense of
            // the 10 degree turn as well.
            for (const float s : {-1.0f, 1.0f}) {
                Add(0, V(0.105f * s, 0.135f, 0.115f), V(0.017f, 0.024f, 0.055f), CWalnut,
                    {.r = About(10 * s, Vec3(0, 1, 0))});
                Add(0, V(0.105f * s, 0.14f, 0.045f), V(0.02f, 0.03f, 0.03f), CGold);
                Add(0, V(0.105f * s, 0.145f, -0.06f), V(0.012f, 0.014f, 0.085f), CGunmetal);
                Add(0, V(0.105f * s, 0.145f, -0.025f), V(0.016f, 0.018f, 0.012f), CGold);
            }
            break;
        default: break;
    }
}

// Reads the slots into styles and colours first, then builds the figure from boxes: head, beard,
// body, coat, cloak, hat, weapon and accessory. The limbs come near the end because the coat
// decides their colours and widths. Boxes may overlap, and details show by standing slightly proud
// of what lies under them.
void Figures::AddCaptainAvatar(const Geo& g, const AvatarState& a) {
    using namespace AvatarCatalog;
    Begin(g.capExt, 0.7f, 1.04f);
    const Worn beard = WornIn(a, SBeard), hat = WornIn(a, SHat), coat = WornIn(a, SCoat),
               palette = WornIn(a, SPalette), cloak = WornIn(a, SCloak),
               weapon = WornIn(a, SWeapon), accessory = WornIn(a, SAccessory);
    // Relies on four skin colours in a row from CSkinA. A value out of range takes the nearest
    // end, so 7 gives CSkinA + 3.
    const int skin = CSkinA + Clamp(a.skin, 0, 3);
    // Hair and beard share the beard's colour. Without a beard the hair takes the second of the
    // six colours, not the first, which is why an empty slot must be told from colour 0.
    const int hair = CHair + (beard.any ? Clamp(beard.color, 0, 5) : 1);
    // The clothes are coloured by the palette slot; the coat's own colour is not used.
    const int main = PalMain(palette.color), trim = PalTrim(palette.color),
              accent = PalAcc(palette.color);
    const int hatCol = HatCols[Clamp(hat.color, 0, 4)];
    const int k = Clamp(cloak.color, 0, 2);
    // Cloak colours lie in pairs, outside then lining: colour 2 gives CCloak0 + 4 and CCloak0 + 5.
    // All six must stay in a row.
    const int outer = CCloak0 + 2 * k, lining = outer + 1;

    // Sizes are half extents. The face is thus at y 0.01 + 0.105 = 0.115, and an eye centred at
    // 0.1165 with a half depth of 0.004 reaches 0.1205, just enough to be seen.
    Add(1, V(0, 0.01f, 0.12f), V(0.095f, 0.105f, 0.12f), skin);
    Add(1, V(0, 0.125f, 0.115f), V(0.017f, 0.018f, 0.028f), skin);
    Add(1, V(0.04f, 0.1165f, 0.15f), V(0.012f, 0.004f, 0.011f), CBlack);
    // Accessory 1 puts a patch over this eye, so the eye is left out.
    if (accessory.style != 1) Add(1, V(-0.04f, 0.1165f, 0.15f), V(0.012f, 0.004f, 0.011f), CBlack);
    Add(1, V(0, -0.062f, 0.15f), V(0.098f, 0.05f, 0.1f), hair);
    // Slightly wider than the head, 0.099 against 0.095, and its top at 0.248 clears the head's
    // 0.24, so the hair encloses the crown.
    Add(1, V(0, -0.005f, 0.226f), V(0.099f, 0.109f, 0.022f), hair);

    switch (beard.style) {
        case 1: Mustache(hair, false); break;
        case 2:
            Mustache(hair, false);
            Add(1, V(0, 0.116f, 0.03f), V(0.022f, 0.014f, 0.034f), hair);
            Add(1, V(0, 0.112f, -0.012f), V(0.014f, 0.012f, 0.03f), hair);
            break;
        case 3:
            // Wraps the jaw: it is wider than the head and its front, at 0.122, lies ahead of the
            // face at 0.115.
            Add(1, V(0, 0.012f, 0.04f), V(0.1f, 0.11f, 0.048f), hair);
            Add(1, V(0, 0.105f, -0.01f), V(0.05f, 0.03f, 0.04f), hair);
            Mustache(hair, false);
            break;
        case 4:
            Add(1, V(0, 0.012f, 0.045f), V(0.101f, 0.111f, 0.052f), hair);
            for (const float s : {-1.0f, 1.0f}) {
                Add(1, V(0.032f * s, 0.105f, -0.08f), V(0.028f, 0.026f, 0.1f), hair, {.flex = 12});
                // The bead closes the braid, whose lower end is at -0.08 - 0.1 = -0.18. It has the
                // braid's flex, so that both are treated alike.
                Add(1, V(0.032f * s, 0.105f, -0.19f), V(0.011f, 0.011f, 0.011f), CGold,
                    {.flex = 12});
            }
            Mustache(hair, true);
            break;
        case 5:
            for (const float s : {-1.0f, 1.0f})
                Add(1, V(0.1f * s, 0.02f, 0.085f), V(0.018f, 0.055f, 0.085f), hair);
            Add(1, V(0, 0.121f, 0.088f), V(0.035f, 0.009f, 0.008f), hair);
            break;
        default: break;
    }

    // The trunk and shoulders are the same for all coats; the coat's case adds only what goes
    // below and over them.
    Add(0, V(0, 0, 0.31f), V(0.175f, 0.115f, 0.29f), main);
    Add(0, V(0, 0, 0.55f), V(0.235f, 0.11f, 0.05f), main);

    // The limbs that each coat implies.
    int cuff, trousers, feet;
    // Neither this width nor the three colours above have a starting value, so each case, the
    // default included, must set all four before Limbs reads them. legW may be left alone; only
    // the coat of style 3 widens it.
    float armW, legW = 0.08f;
    switch (coat.style) {
        case 1:
            Add(0, V(0, 0, -0.18f), V(0.3f, 0.17f, 0.23f), main, {.tk = 0.6f});
            // The skirt ends at -0.18 - 0.23 = -0.41, and this hem covers -0.417 to -0.393, so it
            // wraps the edge. A change to the skirt's length must move the hem too.
            Add(0, V(0, 0, -0.405f), V(0.3f, 0.17f, 0.012f), trim);
            Add(0, V(0, 0, 0.02f), V(0.197f, 0.123f, 0.035f), trim);
            Add(0, V(0, 0.12f, 0.31f), V(0.07f, 0.006f, 0.24f), accent);
            // Laid over the panel before it: the trunk's front is at 0.115, the panel's at 0.126
            // and this strip's at 0.132. With equal depths the surfaces would coincide and could
            // flicker.
            Add(0, V(0, 0.126f, 0.31f), V(0.014f, 0.006f, 0.24f), trim);
            Add(0, V(0, 0, 0.6f), V(0.09f, 0.1f, 0.018f), trim);
            for (const float s : {-1.0f, 1.0f})
                Add(0, V(0.12f * s, -0.16f, -0.27f), V(0.09f, 0.012f, 0.25f), main, {.flex = 52});
            cuff = trim, trousers = CLinen, armW = 0.06f, feet = CBlack;
            break;
        case 2:
            Add(0, V(0, 0, -0.24f), V(0.32f, 0.18f, 0.28f), main, {.tk = 0.58f});
            Add(0, V(0, 0, -0.51f), V(0.32f, 0.18f, 0.014f), trim);
            Add(0, V(0, 0, 0.02f), V(0.2f, 0.126f, 0.036f), trim);
            for (const float s : {-1.0f, 1.0f}) {
                Add(0, V(0.09f * s, 0.119f, 0.38f), V(0.05f, 0.005f, 0.15f), accent);
                // Three buttons to a side, at heights 0.18, 0.30 and 0.42.
                for (int j = 0; j < 3; ++j)
                    Add(0, V(0.075f * s, 0.123f, 0.18f + 0.12f * j), V(0.016f, 0.005f, 0.016f),
                        trim);
                Add(0, V(0.13f * s, -0.18f, -0.32f), V(0.095f, 0.012f, 0.28f), main, {.flex = 55});
            }
            Add(0, V(0, 0, 0.605f), V(0.1f, 0.105f, 0.03f), trim);
            // One band for each of the two bones. The same offset with x 0 serves both, as it is
            // measured from the bone and not from the middle of the body.
            for (const int bone : {2, 3})
                Add(bone, V(0, 0, -0.48f), V(0.072f, 0.076f, 0.025f), trim);
            cuff = trim, trousers = CLinen, armW = 0.062f, feet = CBlack;
            break;
        case 3:
            // The longest skirt of the five, down to -0.7, with its hem at the same edge.
            Add(0, V(0, 0, -0.3f), V(0.29f, 0.165f, 0.4f), main, {.tk = 0.62f});
            Add(0, V(0, 0, -0.695f), V(0.29f, 0.165f, 0.012f), trim);
            Add(0, V(0, 0.125f, 0.3f), V(0.055f, 0.006f, 0.27f), accent);
            Add(0, V(0, 0, 0.02f), V(0.2f, 0.127f, 0.05f), trim);
            Add(0, V(0.1f, 0.135f, -0.14f), V(0.03f, 0.01f, 0.14f), trim, {.flex = 42});
            Add(0, V(0, -0.14f, -0.26f), V(0.2f, 0.012f, 0.32f), accent, {.tk = 0.8f, .flex = 40});
            cuff = trim, trousers = CLinen, armW = 0.064f, feet = CHatBrown, legW = 0.1f;
            break;
        case 4:
            Add(0, V(0, 0, -0.08f), V(0.25f, 0.14f, 0.13f), main, {.tk = 0.75f});
            Add(0, V(0, 0.12f, 0.4f), V(0.075f, 0.006f, 0.17f), CLinen);
            Add(0, V(0, 0, 0.03f), V(0.2f, 0.125f, 0.045f), trim);
            // A turn about y stays in the plane of the chest, so the strap slants across the front
            // without cutting into it.
            Add(0, V(0, 0.123f, 0.29f), V(0.014f, 0.005f, 0.3f), CDarkLeather,
                {.r = About(-35, Vec3(0, 1, 0))});
            Add(0, V(-0.13f, 0.125f, 0.1f), V(0.03f, 0.012f, 0.035f), CDarkLeather);
            // Three strips side by side, at x -0.12, 0 and 0.12, with flex 48, 54 and 60 so that
            // they do not behave as one piece.
            for (int j = 0; j < 3; ++j) {
                Add(0, V(0.12f * j - 0.12f, -0.135f, -0.15f), V(0.05f, 0.01f, 0.15f), main,
                    {.flex = 48.0f + 6 * j});
            }
            cuff = CLinen, trousers = CBrown, armW = 0.06f, feet = CBlack;
            break;
        // Also taken when no coat is worn or its style is unknown, so the figure is never left
        // without limb colours.
        default:  // the sea coat
            Add(0, V(0, 0, -0.14f), V(0.26f, 0.15f, 0.19f), main, {.tk = 0.7f});
            Add(0, V(0, 0, 0.02f), V(0.197f, 0.122f, 0.035f), CDarkLeather);
            Add(0, V(0, 0.126f, 0.02f), V(0.03f, 0.006f, 0.03f), trim);
            Add(0, V(0, 0.12f, 0.31f), V(0.055f, 0.006f, 0.24f), accent);
            for (const float s : {-1.0f, 1.0f})
                Add(0, V(0.12f * s, -0.14f, -0.25f), V(0.09f, 0.012f, 0.22f), main, {.flex = 48});
            cuff = accent, trousers = CGreyBlue, armW = 0.06f, feet = CBlack;
            break;
    }

    switch (cloak.style) {
        case 1:
            Add(0, V(0, -0.155f, 0.14f), V(0.25f, 0.016f, 0.36f), outer,
                {.tk = 0.9f, .bk = 1.15f, .flex = 34});
            // The lining lies nearer the body and is 0.01 smaller in half width and half height,
            // which leaves a rim of the outer cloth around it. It repeats the shaping options of
            // the outer piece, and the two must stay equal or the layers would part.
            Add(0, V(0, -0.139f, 0.14f), V(0.24f, 0.006f, 0.35f), lining,
                {.tk = 0.9f, .bk = 1.15f, .flex = 34});
            Add(0, V(0, 0, 0.58f), V(0.27f, 0.13f, 0.035f), outer);
            Add(1, V(0, -0.09f, 0.07f), V(0.12f, 0.055f, 0.1f), outer);
            break;
        case 2:
            // This cloak hangs from one shoulder, so its pieces are all shifted to negative x.
            Add(0, V(-0.16f, 0, 0.57f), V(0.1f, 0.125f, 0.04f), outer);
            Add(0, V(-0.15f, -0.14f, 0.3f), V(0.17f, 0.014f, 0.28f), outer,
                {.tk = 0.9f, .flex = 38});
            Add(0, V(-0.15f, -0.127f, 0.3f), V(0.155f, 0.006f, 0.265f), lining,
                {.tk = 0.9f, .flex = 38});
            break;
        case 3:
            // The long cloak: it reaches down to -0.54, where style 1 ends at -0.22.
            Add(0, V(0, -0.16f, -0.02f), V(0.25f, 0.018f, 0.52f), outer,
                {.tk = 0.95f, .bk = 1.25f, .flex = 32});
            Add(0, V(0, -0.14f, -0.02f), V(0.24f, 0.006f, 0.51f), lining,
                {.tk = 0.95f, .bk = 1.25f, .flex = 32});
            // The collar shows the lining's colour, unlike that of style 1.
            Add(0, V(0, -0.03f, 0.6f), V(0.26f, 0.13f, 0.04f), lining);
            break;
        default: break;
    }

    switch (hat.style) {
        case 1: Tricorn(hatCol, trim); break;
        case 2:
            // Style 2 is the plain tricorn of style 1 with a badge and two feathers added, so a
            // change to Tricorn alters both, and style 6 as well.
            Tricorn(hatCol, trim);
            Add(1, V(0, 0.095f, 0.285f), V(0.02f, 0.012f, 0.022f), trim);
            Add(1, V(0.075f, -0.07f, 0.335f), V(0.017f, 0.15f, 0.021f), CWhiteFeather,
                {.r = About(-28, Vec3(1, 0, 0))});
            Add(1, V(0.095f, -0.05f, 0.325f), V(0.014f, 0.12f, 0.018f), CRedFeather,
                {.r = About(-18, Vec3(1, 0, 0))});
            break;
        case 3:
            Add(1, V(0, 0, 0.235f), V(0.21f, 0.21f, 0.013f), hatCol);
            // The brim turned up on one side: it stands from z 0.24 to 0.33 near the brim's edge
            // at -0.21.
            Add(1, V(-0.19f, 0, 0.285f), V(0.014f, 0.16f, 0.045f), hatCol);
            Add(1, V(0, 0, 0.285f), V(0.1f, 0.1f, 0.065f), hatCol);
            // The band is 0.003 wider than the crown all round; at the crown's own size it would
            // be hidden.
            Add(1, V(0, 0, 0.25f), V(0.103f, 0.103f, 0.012f), CGold);
            Add(1, V(-0.17f, 0, 0.3f), V(0.014f, 0.03f, 0.03f), CGold);
            // The three feathers lean by 40, 32 and 48 degrees from different points, so that they
            // spread like a fan.
            Add(1, V(-0.12f, -0.09f, 0.36f), V(0.02f, 0.16f, 0.02f), CWhiteFeather,
                {.r = About(-40, Vec3(1, 0, 0))});
            Add(1, V(-0.16f, -0.06f, 0.35f), V(0.018f, 0.14f, 0.018f), CRedFeather,
                {.r = About(-32, Vec3(1, 0, 0))});
            Add(1, V(-0.09f, -0.12f, 0.35f), V(0.018f, 0.13f, 0.018f), CWhiteFeather,
                {.r = About(-48, Vec3(1, 0, 0))});
            break;
        case 4:
            Add(1, V(0, 0, 0.255f), V(0.2f, 0.095f, 0.05f), hatCol);
            for (const float s : {-1.0f, 1.0f}) {
                Add(1, V(0.205f * s, 0, 0.285f), V(0.04f, 0.07f, 0.065f), hatCol);
                Add(1, V(0.208f * s, 0, 0.352f), V(0.03f, 0.07f, 0.008f), CGold);
            }
            Add(1, V(0, 0, 0.308f), V(0.205f, 0.097f, 0.008f), CGold);
            Add(1, V(0, 0, 0.325f), V(0.17f, 0.03f, 0.025f), CLace);
            Add(1, V(0, 0.098f, 0.285f), V(0.025f, 0.008f, 0.025f), CGold);
            // The red centre reaches y 0.108 against 0.106 for the gold behind it, so it stays
            // visible.
            Add(1, V(0, 0.104f, 0.285f), V(0.012f, 0.004f, 0.012f), CRed);
            break;
        case 5:
            Add(1, V(0, 0, 0.25f), V(0.125f, 0.13f, 0.075f), hatCol);
            Add(1, V(0, 0, 0.335f), V(0.075f, 0.08f, 0.035f), hatCol);
            Add(1, V(0, 0.001f, 0.27f), V(0.128f, 0.133f, 0.01f), CGold);
            Add(1, V(0, 0.12f, 0.28f), V(0.02f, 0.012f, 0.05f), CCrimson);
            Add(1, V(0.03f, 0.115f, 0.36f), V(0.01f, 0.012f, 0.07f), CWhiteFeather);
            break;
        case 6:
            // A red headcloth goes under the tricorn, with its loose end at the back of the head.
            // The hat is edged with lace here and not with the palette's trim.
            Add(1, V(0, -0.005f, 0.215f), V(0.099f, 0.109f, 0.03f), CRed);
            Add(1, V(0.02f, -0.115f, 0.17f), V(0.04f, 0.012f, 0.08f), CRed, {.flex = 50});
            Tricorn(hatCol, CLace);
            Add(1, V(0, 0.092f, 0.295f), V(0.028f, 0.008f, 0.03f), CLace);
            for (const float x : {-0.011f, 0.011f})
                Add(1, V(x, 0.1f, 0.302f), V(0.007f, 0.004f, 0.008f), CBlack);
            // Two bars turned 25 degrees either way cross at one point, under the pale badge with
            // its two dark eyes.
            for (const float turn : {25.0f, -25.0f}) {
                Add(1, V(0, 0.093f, 0.272f), V(0.04f, 0.006f, 0.007f), CLace,
                    {.r = About(turn, Vec3(0, 1, 0))});
            }
            break;
        default: break;
    }

    AvWeapon(weapon.style);

    switch (accessory.style) {
        case 1:
            // Covers the place of the eye left out above. The patch must move with that eye's
            // position.
            Add(1, V(-0.04f, 0.1175f, 0.15f), V(0.03f, 0.007f, 0.026f), CBlack);
            Add(1, V(0, -0.001f, 0.168f), V(0.098f, 0.108f, 0.0055f), CBlack);
            break;
        case 2:
            for (const float s : {-1.0f, 1.0f}) {
                Add(0, V(0.215f * s, 0, 0.585f), V(0.04f, 0.06f, 0.012f), CGold);
                Add(0, V(0.232f * s, 0, 0.545f), V(0.028f, 0.05f, 0.032f), CGold);
            }
            break;
        case 3:
            Add(0, V(0, 0.124f, 0.3f), V(0.036f, 0.005f, 0.3f), COrderBlue,
                {.r = About(-38, Vec3(0, 1, 0))});
            // Turned by 45 degrees, so the square medal shows as a diamond near the lower end of
            // the sash.
            Add(0, V(-0.105f, 0.129f, 0.17f), V(0.03f, 0.005f, 0.03f), CGold,
                {.r = About(45, Vec3(0, 1, 0))});
            break;
        case 4:
            Add(0, V(0.235f, 0.01f, -0.08f), V(0.02f, 0.02f, 0.19f), CBrass,
                {.r = About(10, Vec3(0, 1, 0))});
            // The sleeve is thicker than the brass rod, 0.024 against 0.02, and has the same 10
            // degree turn, so it sits around the rod.
            Add(0, V(0.235f, 0.01f, 0.02f), V(0.024f, 0.024f, 0.028f), CDarkLeather,
                {.r = About(10, Vec3(0, 1, 0))});
            break;
        default: break;
    }

    // Must follow the coat's switch, which has by now settled the trousers, feet, cuffs and both
    // widths.
    Limbs(main, skin, trousers, feet, armW, legW, cuff);
    Add(1, V(0.035f, 0.34f, 0.115f), V(0.03f, 0.22f, 0.03f), CBrass, {.spy = true});
    // Closes what Begin opened; boxes for this figure have to be added before it.
    End();
}

}  // namespace Korvane::Deckhands
