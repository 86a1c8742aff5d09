/*
 * Builds a ship's crew as lists of coloured boxes, each hung on a numbered bone, and turns them
 * into the fixed part of one mesh: palette coordinates and triangle indices. AddSailor and
 * AddCaptain open a figure with Begin, append boxes through Add and helpers such as Limbs and
 * Sword, and close it with End, which records the run of boxes it owns. Nothing moves here: the
 * boxes stay in bone space until Fill poses them, and Topology has to run again whenever they
 * change.
 */
#include "render/characters/crew_figures.h"

#include "core/maths.h"
#include "model/access.h"

namespace Korvane::Deckhands {
namespace {

constexpr Vec3 V(float x, float y, float z) {
    return {x, y, z};
}

Quat AboutX(float degrees) {
    return AngleAxis(degrees, Vec3(1, 0, 0));
}

// 45 degrees about the figure's vertical.
const Quat Q45 = AngleAxis(45, Vec3(0, 0, 1));

}  // namespace

// Built once, on the first call. Entries past the 58 listed keep the grey from the fill, so an
// unused index still has a colour.
const std::array<Color32, PalN>& Palette() {
    static const std::array<Color32, PalN> pal = [] {
        std::array<Color32, PalN> p;
        p.fill({128, 128, 128, 255});
        // Rows follow the index order of Colour, from CSkin at 0 to CLace at 57, so an entry added
        // to one needs its place in the other.
        const std::uint8_t rgb[58][3] = {
            {219, 168, 128}, {168, 117, 82},  {224, 219, 204}, {102, 77, 51},   {82, 92, 112},
            {31, 41, 87},    {158, 26, 26},   {217, 173, 56},  {20, 18, 18},    {92, 64, 38},
            {41, 77, 51},    {235, 230, 214}, {140, 20, 36},   {199, 158, 77},  {179, 184, 194},
            {77, 107, 158},  {236, 196, 160}, {205, 150, 108}, {160, 112, 76},  {96, 62, 42},
            {28, 22, 20},    {70, 46, 30},    {122, 62, 34},   {150, 150, 152}, {226, 224, 218},
            {150, 100, 52},  {30, 42, 92},    {217, 173, 56},  {232, 228, 214}, {140, 22, 38},
            {217, 173, 56},  {232, 228, 214}, {28, 84, 58},    {214, 204, 160}, {232, 228, 214},
            {24, 22, 24},    {230, 184, 60},  {120, 20, 30},   {232, 224, 200}, {200, 150, 40},
            {40, 60, 110},   {110, 76, 46},   {70, 48, 28},    {190, 160, 110}, {84, 70, 46},
            {56, 44, 28},    {120, 18, 40},   {214, 190, 120}, {18, 28, 66},    {236, 234, 226},
            {238, 236, 230}, {176, 30, 30},   {200, 140, 40},  {80, 48, 30},    {70, 74, 82},
            {40, 90, 170},   {60, 40, 24},    {245, 245, 240},
        };
        for (int i = 0; i < 58; ++i)
            p[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 255};
        return p;
    }();
    return pal;
}

// Each palette takes three entries in a row. The clamp sends a p out of range to the nearest
// palette: 2 gives 32, while 9 counts as 5 and gives 41, whose accent at 43 is the last entry
// before CCloak0.
int PalMain(int p) {
    return CPal0 + 3 * Clamp(p, 0, 5);
}
int PalTrim(int p) {
    return PalMain(p) + 1;
}
int PalAcc(int p) {
    return PalMain(p) + 2;
}
// The half aims at the middle of the texel, so filtering can't bleed in a neighbouring colour:
// index 8 gives 8.5 / 64, about 0.133.
Vec2 PalUV(int c) {
    return {(c + 0.5f) / PalN, 0.5f};
}

// The order counts: a culture accepted by the SEast test never gets to the Asian list. An empty or
// unlisted name falls back to SEuro.
Style StyleOf(std::string_view culture) {
    if (culture.empty()) return SEuro;
    if (Access::IsMuslim(culture) || culture == "indian" || culture == "persian") return SEast;
    for (const std::string_view asian :
         {"chinese", "japanese", "southeast_asian", "korean", "malay"})
        if (culture == asian) return SAsia;
    return SEuro;
}

void Figures::Clear() {
    figs.clear();
    boxes.clear();
}

// The colour is clamped to the palette, but the bone is stored as given and must be 0 to 6,
// because Fill indexes its seven bone frames with it. `rot` lets Fill skip the multiplication for
// a box without a rotation.
void Figures::Add(int bone, Vec3 c, Vec3 h, int col, const BoxOpts& o) {
    boxes.push_back(Box{.c = c,
                        .h = h,
                        .r = o.r.value_or(Quat(1, 0, 0, 0)),
                        .bone = static_cast<std::uint8_t>(bone),
                        .col = static_cast<std::uint8_t>(Clamp(col, 0, PalN - 1)),
                        .pose = o.pose,
                        .rot = o.r.has_value(),
                        .spy = o.spy,
                        .tk = o.tk,
                        .bk = o.bk,
                        .flex = o.flex});
}

// Boxes added from here until End belong to this figure. Figures can't be nested, because there is
// a single `current` and its boxes must lie in one unbroken run.
void Figures::Begin(const Slot& s, float phase, float scale) {
    current = Fig{.s = s, .b0 = Count(boxes), .phase = phase, .scale = scale};
}

void Figures::End() {
    current.bn = Count(boxes) - current.b0;
    figs.push_back(current);
}

// Each limb is built downwards from its joint. The foot box ends 0.84 + 0.04 = 0.88 below the hip,
// which equals Hip, so a straight leg just touches the deck. A negative cuff leaves the cuffs out.
void Figures::Limbs(int sleeve, int skin, int legs, int feet, float armW, float legW, int cuff) {
    for (const int side : {0, 1}) {
        const int arm = 2 + side, leg = 4 + side;
        Add(arm, V(0, 0, -0.3f), V(armW, armW + 0.004f, 0.3f), sleeve);
        if (cuff >= 0) Add(arm, V(0, 0, -0.55f), V(armW + 0.008f, armW + 0.012f, 0.04f), cuff);
        Add(arm, V(0, 0, -0.63f), V(0.045f, 0.05f, 0.05f), skin);
        Add(leg, V(0, 0, -0.41f), V(legW, legW + 0.015f, 0.41f), legs);
        Add(leg, V(0, 0.04f, -0.84f), V(legW - 0.005f, 0.12f, 0.04f), feet);
    }
}

// Everything is laid out along d, the way the scabbard points, from its mouth at `anchor`; the
// grip and pommel go the opposite way. A larger tilt carries the tip further back. All parts hang
// on the torso and follow its bow.
void Figures::Sword(Vec3 anchor, float tilt, float len, int scab, int fit, int grip, bool curved) {
    const Quat R = AboutX(-tilt);
    const Vec3 d = R * Vec3(0, 0, -1);
    const BoxOpts turned{.r = R};
    Add(0, anchor + d * (len / 2), V(0.017f, 0.021f, len / 2), scab, turned);
    Add(0, anchor + d * 0.05f, V(0.021f, 0.025f, 0.035f), fit, turned);
    Add(0, anchor + d * (0.97f * len), V(0.02f, 0.023f, 0.04f), fit, turned);
    Add(0, anchor - d * 0.07f, V(0.014f, 0.016f, 0.07f), grip, turned);
    Add(0, anchor - d * 0.005f, V(0.07f, 0.014f, 0.012f), CBrass, turned);
    Add(0, anchor - d * 0.15f, V(0.022f, 0.022f, 0.022f), CBrass, turned);
    if (curved) {
        // The curve is one extra piece, 12 cm long, that starts where the scabbard ends and leans
        // 20 degrees further back: a tilt of 26 gives it 46.
        const Quat R2 = AboutX(-20 - tilt);
        const Vec3 d2 = R2 * Vec3(0, 0, -1);
        Add(0, anchor + d * len + d2 * 0.06f, V(0.015f, 0.018f, 0.06f), scab, {.r = R2});
    }
}

void Figures::Mustache(int hair, bool big) {
    Add(1, V(0, 0.121f, 0.088f), V(big ? 0.055f : 0.045f, 0.012f, big ? 0.014f : 0.011f), hair);
    for (const float s : {-1.0f, 1.0f})
        Add(1, V(s * (big ? 0.067f : 0.057f), 0.118f, 0.098f), V(0.016f, 0.011f, 0.012f), hair);
}

void Figures::Tricorn(int col, int trim) {
    Add(1, V(0, -0.005f, 0.24f), V(0.15f, 0.13f, 0.02f), col);
    // Turned by 45 degrees, each square points outwards by half its diagonal: 0.055 * 1.41 is
    // about 0.078, so the front corner reaches y 0.218.
    for (const Vec3& corner :
         {V(0, 0.14f, 0.248f), V(-0.125f, -0.085f, 0.248f), V(0.125f, -0.085f, 0.248f)})
        Add(1, corner, V(0.055f, 0.055f, 0.02f), col, {.r = Q45});
    Add(1, V(0, -0.01f, 0.292f), V(0.1f, 0.095f, 0.05f), col);
    Add(1, V(0, -0.01f, 0.262f), V(0.103f, 0.098f, 0.008f), trim);
}

// The same slot and number give the same man on every rebuild. One is added to i because 0 would
// cancel the first product. The position passes through a signed integer so that a negative one
// wraps to unsigned in a defined way. The shifts carry high bits down into the low ones.
std::uint32_t SailorHash(const Slot& s, int i) {
    const auto q = static_cast<std::int32_t>(RoundToInt(s.p.y * 97 + s.p.x * 31));
    std::uint32_t h =
        (static_cast<std::uint32_t>(i) + 1) * 2654435761u ^ static_cast<std::uint32_t>(q) * 40503u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return h;
}

void Figures::AddSailor(const Slot& s, int i, Style style) {
    const std::uint32_t h = SailorHash(s, i);
    // The phase spans 0 to 6.27 radians, nearly a full turn, so that the crew doesn't move in
    // step; the size runs from 0.93 to 1.04.
    Begin(s, static_cast<float>(h % 628) / 100, static_cast<float>((h >> 8) % 12) / 100 + 0.93f);
    const bool A = (h & (1u << 14)) == 0;
    const bool B = (h & (1u << 10)) == 0;
    constexpr int None = -1;

    int shirt, skin, vest, belt, trousers;
    float armW, legW;
    if (style == SEast) {
        // Two bits pick one of four entries, and a colour listed twice is twice as likely.
        shirt = std::array{CLinen, CBlue, CLinen, CCrimson}[(h >> 3) & 3];
        skin = (h & 3) != 0 ? CSkinTan : CSkin;
        vest = std::array{CGreen, CBlue, CRed, CNavy}[(h >> 5) & 3];
        belt = A ? CCrimson : CGold;
        trousers = (h & (1u << 6)) ? CBlue : CLinen;
        armW = 0.058f, legW = 0.108f;
    } else if (style == SAsia) {
        shirt = std::array{CBlue, CGreen, CBrown, CGreyBlue, CBlue}[(h >> 3) % 5];
        skin = (h & 1) ? CSkinTan : CSkin;
        vest = None;
        belt = A ? CBlack : CRed;
        trousers = std::array{CBlue, CBlack, CBrown, CLinen}[(h >> 6) & 3];
        armW = 0.07f, legW = 0.1f;
    } else {
        shirt = std::array{CLinen, CBlue, CLinen, CRed, CGreen}[(h >> 3) % 5];
        skin = h % 3 == 0 ? CSkinTan : CSkin;
        vest = (h & (1u << 5)) ? None : std::array{CBrown, CGreyBlue, CNavy}[(h >> 7) % 3];
        belt = A ? CBrown : None;
        trousers = std::array{CBrown, CGreyBlue, CLinen, CBrown}[(h >> 6) & 3];
        armW = 0.058f, legW = 0.08f;
    }
    const int feet = B ? skin : CBlack;

    Add(0, V(0, 0, 0.29f), V(0.18f, 0.11f, 0.29f), shirt);
    if (vest != None) {
        // The vest stands 6 mm proud of the shirt, and the narrow strip after it 6 mm proud of the
        // vest (0.126 against 0.12), so it reads as shirt showing through an open front.
        Add(0, V(0, 0.004f, 0.36f), V(0.186f, 0.116f, 0.19f), vest);
        Add(0, V(0, 0.12f, 0.36f), V(0.035f, 0.006f, 0.19f), shirt);
    }
    if (belt != None)
        Add(0, V(0, 0, 0.025f), V(0.188f, 0.118f, style == SEast ? 0.05f : 0.032f), belt);
    if (style == SAsia) {
        Add(0, V(0.03f, 0.118f, 0.34f), V(0.012f, 0.006f, 0.2f), CLinen);
        Add(0, V(0, 0, 0.56f), V(0.17f, 0.1f, 0.03f), shirt);
    } else if (style == SEuro && (h & (1u << 16)) == 0 && vest == None) {
        Add(0, V(0, 0.116f, 0.46f), V(0.05f, 0.006f, 0.07f), CLinen);
    }
    Add(1, V(0, 0.01f, 0.12f), V(0.092f, 0.1f, 0.115f), skin);

    // A draw from 0 to 9 shares out the headgear. For SEast, 0 to 5 give a turban, 6 to 8 a red
    // cap, and 9 a bare head.
    const int f = static_cast<int>((h >> 12) % 10);
    if (style == SEast) {
        if (f <= 5) {
            Add(1, V(0, 0, 0.235f), V(0.115f, 0.125f, 0.06f), CTurban);
            Add(1, V(0, 0, 0.31f), V(0.07f, 0.075f, 0.03f), CTurban);
        } else if (f <= 8) {
            Add(1, V(0, 0, 0.275f), V(0.085f, 0.085f, 0.075f), CRed);
            Add(1, V(0.07f, -0.05f, 0.3f), V(0.011f, 0.011f, 0.07f), CBlack, {.flex = 55});
        }
    } else if (style == SAsia) {
        if (f <= 5) {
            Add(1, V(0, 0, 0.265f), V(0.225f, 0.225f, 0.05f), CBrass, {.tk = 0.33f});
        } else {
            Add(1, V(0, 0, 0.24f), V(0.097f, 0.107f, 0.04f), CBlack);
            Add(1, V(0, 0, 0.3f), V(0.03f, 0.03f, 0.03f), CBlack);
        }
    } else {
        // 6 to 9 fold back onto 0 to 3, so those four come up twice as often as 4 and 5: 7 becomes
        // 1, and 6 becomes 0, a bare head.
        switch (f >= 6 ? f - 6 : f) {
            case 1:
                Add(1, V(0, -0.005f, 0.225f), V(0.098f, 0.108f, 0.03f), CRed);
                Add(1, V(0.02f, -0.115f, 0.2f), V(0.02f, 0.012f, 0.08f), CRed, {.flex = 55});
                break;
            case 2:
                Add(1, V(0, 0, 0.255f), V(0.098f, 0.108f, 0.055f), CRed);
                Add(1, V(0, -0.05f, 0.34f), V(0.04f, 0.04f, 0.05f), CRed, {.flex = 38});
                break;
            case 3:
                Add(1, V(0, 0, 0.23f), V(0.18f, 0.18f, 0.015f), CBrass);
                Add(1, V(0, 0, 0.26f), V(0.085f, 0.085f, 0.03f), CBrass);
                break;
            case 4:
                Add(1, V(0, 0.03f, 0.235f), V(0.1f, 0.125f, 0.03f), CBlack);
                Add(1, V(0, -0.005f, 0.265f), V(0.088f, 0.09f, 0.03f), CBlack);
                break;
            case 5: Add(1, V(0, 0, 0.24f), V(0.097f, 0.107f, 0.05f), CNavy); break;
            default: break;
        }
    }
    Limbs(shirt, skin, trousers, feet, armW, legW, None);

    // Props tagged with a pose vanish when Fill swaps that pose for PWatch at the dock. The rod
    // and the blade in the hand go untagged because PGun and PBoard are kept there. Props on bone
    // 6 stand in front of the man and don't follow his arms.
    switch (s.pose) {
        case PGun:
            if (s.sub == 0) Add(3, V(0, 0, -1), V(0.022f, 0.022f, 0.45f), CBrown);
            break;
        case PBoard: Add(3, V(0, 0.01f, -0.98f), V(0.012f, 0.032f, 0.3f), CSteel); break;
        case PHaul:
            Add(6, V(0, 0.42f, 1.7f), V(0.014f, 0.014f, 1.7f), CHatBrown, {.pose = PHaul});
            break;
        case PBrace:
            Add(6, V(0, 0.36f, 2.1f), V(0.014f, 0.014f, 1.2f), CHatBrown, {.pose = PBrace});
            break;
        case PPump:
            if (s.sub == 0)
                Add(6, V(0, 0.5f, 0.35f), V(0.08f, 0.08f, 0.35f), CBrown, {.pose = PPump});
            Add(3, V(-0.22f, 0.02f, -0.68f), V(0.26f, 0.022f, 0.022f), CBrown, {.pose = PPump});
            break;
        case PLash:
            Add(6, V(0, 0.5f, 0.22f), V(0.012f, 0.012f, 0.22f), CHatBrown, {.pose = PLash});
            break;
        default: break;
    }
    End();
}

// Takes no hash, so the looks follow from the dress alone. A new branch must set all the colours
// and widths declared below, since none has a default and the shared Limbs call reads them.
void Figures::AddCaptain(const Geo& g, Dress d) {
    Begin(g.capExt, 0.7f, 1.04f);
    const int skin = d == Dress::Eastern ? CSkinTan : CSkin;
    Add(1, V(0, 0.01f, 0.12f), V(0.095f, 0.105f, 0.12f), skin);
    int sleeve, trousers, cuff, feet;
    float armW, legW;
    if (d == Dress::EuropeanCasual) {
        Add(0, V(0, 0, 0.31f), V(0.18f, 0.115f, 0.29f), CHatBrown);
        Add(0, V(0, 0, 0.55f), V(0.23f, 0.11f, 0.05f), CHatBrown);
        // A top scale below 1 makes a flared skirt that starts at body width: 0.26 * 0.7 is 0.182,
        // against 0.18 for the torso.
        Add(0, V(0, 0, -0.14f), V(0.26f, 0.15f, 0.19f), CHatBrown, {.tk = 0.7f});
        Add(0, V(0, 0, 0.02f), V(0.197f, 0.122f, 0.035f), CBlack);
        Add(0, V(0, 0.12f, 0.31f), V(0.055f, 0.006f, 0.24f), CLinen);
        for (const float s : {-1.0f, 1.0f})
            Add(0, V(0.12f * s, -0.14f, -0.25f), V(0.09f, 0.012f, 0.22f), CHatBrown, {.flex = 48});
        Add(1, V(0, 0, 0.245f), V(0.2f, 0.2f, 0.018f), CBlack);
        Add(1, V(0, 0, 0.285f), V(0.095f, 0.095f, 0.045f), CBlack);
        Sword(V(-0.22f, -0.03f, 0), 24, 0.5f, CBlack, CBrass, CHatBrown, false);
        sleeve = CHatBrown, trousers = CGreyBlue, cuff = CLinen, feet = CBlack;
        armW = 0.06f, legW = 0.08f;
    } else if (d == Dress::Eastern) {
        Add(0, V(0, 0, 0.31f), V(0.18f, 0.115f, 0.29f), CCrimson);
        Add(0, V(0, 0, 0.55f), V(0.24f, 0.11f, 0.05f), CCrimson);
        Add(0, V(0, 0, -0.3f), V(0.29f, 0.165f, 0.4f), CCrimson, {.tk = 0.62f});
        Add(0, V(0, 0.125f, 0.3f), V(0.055f, 0.006f, 0.27f), CGreen);
        Add(0, V(0, 0, 0.02f), V(0.2f, 0.127f, 0.05f), CGold);
        Add(0, V(0.1f, 0.135f, -0.14f), V(0.03f, 0.01f, 0.14f), CGold, {.flex = 42});
        Add(0, V(0, -0.14f, -0.26f), V(0.2f, 0.012f, 0.32f), CGreen, {.tk = 0.8f, .flex = 40});
        Add(1, V(0, 0, 0.25f), V(0.125f, 0.13f, 0.075f), CTurban);
        Add(1, V(0, 0, 0.335f), V(0.075f, 0.08f, 0.035f), CTurban);
        Add(1, V(0, 0.12f, 0.28f), V(0.02f, 0.012f, 0.05f), CRed);
        Sword(V(-0.23f, -0.03f, 0), 26, 0.62f, CGold, CBrass, CBlack, true);
        sleeve = CCrimson, trousers = CLinen, cuff = CGold, feet = CHatBrown;
        armW = 0.064f, legW = 0.1f;
    } else {
        Add(0, V(0, 0, 0.31f), V(0.175f, 0.115f, 0.29f), CNavy);
        Add(0, V(0, 0, 0.55f), V(0.235f, 0.11f, 0.05f), CNavy);
        Add(0, V(0, 0, -0.18f), V(0.3f, 0.17f, 0.23f), CNavy, {.tk = 0.6f});
        Add(0, V(0, 0, 0.02f), V(0.197f, 0.123f, 0.035f), CGold);
        Add(0, V(0, 0.12f, 0.31f), V(0.07f, 0.006f, 0.24f), CLinen);
        Add(0, V(0, 0.126f, 0.31f), V(0.014f, 0.006f, 0.24f), CGold);
        for (const float s : {-1.0f, 1.0f}) {
            Add(0, V(0.215f * s, 0, 0.58f), V(0.04f, 0.06f, 0.015f), CGold);
            Add(0, V(0.12f * s, -0.16f, -0.27f), V(0.09f, 0.012f, 0.25f), CNavy, {.flex = 52});
        }
        Add(0, V(0, -0.155f, 0.19f), V(0.215f, 0.014f, 0.37f), CCrimson,
            {.tk = 0.85f, .bk = 1.12f, .flex = 40});
        Add(1, V(0, -0.085f, 0.07f), V(0.07f, 0.04f, 0.09f), CLinen);
        Add(1, V(0, -0.005f, 0.245f), V(0.19f, 0.16f, 0.022f), CBlack);
        Add(1, V(0, -0.01f, 0.29f), V(0.1f, 0.095f, 0.05f), CBlack);
        Add(1, V(0.07f, -0.06f, 0.33f), V(0.016f, 0.13f, 0.022f), CTurban, {.r = AboutX(-25)});
        Sword(V(-0.23f, -0.03f, 0), 28, 0.7f, CBlack, CGold, CGold, false);
        sleeve = CNavy, trousers = CLinen, cuff = CGold, feet = CBlack;
        armW = 0.06f, legW = 0.08f;
    }
    Limbs(sleeve, skin, trousers, feet, armW, legW, cuff);
    // The spyglass starts at the face, at y 0.12, and is part of the mesh even while he steers;
    // Fill then gives it no size.
    Add(1, V(0.035f, 0.34f, 0.115f), V(0.03f, 0.22f, 0.03f), CBrass, {.spy = true});
    End();
}

// Depends on the order and colour of the boxes and not on any pose, so one run serves every frame
// until they change. Corner k of box b is vertex 8 * b + k, the same place that Fill writes.
void Figures::Topology(std::vector<Vec4>& uvs, std::vector<std::uint32_t>& tris,
                       bool mirrored) const {
    uvs.clear();
    tris.clear();
    uvs.reserve(boxes.size() * 8);
    tris.reserve(boxes.size() * BoxTris.size());
    for (size_t b = 0; b < boxes.size(); ++b) {
        const Vec2 uv = PalUV(boxes[b].col);
        uvs.insert(uvs.end(), 8, Vec4(uv, 0, 0));
        for (size_t i = 0; i < BoxTris.size(); i += 3) {
            const auto first = static_cast<std::uint32_t>(8 * b);
            tris.push_back(first + BoxTris[i]);
            // Swapping the last two indices turns the triangle over: for box 2 the first one is
            // 16, 18, 22, and mirrored 16, 22, 18.
            tris.push_back(first + BoxTris[mirrored ? i + 2 : i + 1]);
            tris.push_back(first + BoxTris[mirrored ? i + 1 : i + 2]);
        }
    }
}

}  // namespace Korvane::Deckhands
