// What dresses the harbour: bollards, rope coils, barrels, crates, goods and people on the quay,
// the timber piers, the slipway with a hull on the stocks, the port's buildings and landmarks on
// their plinths, the rows of town houses with their lit windows, and the ropes of the moored ships.
//
// Every draw comes from a generator seeded by a text, so a port looks the same at every visit.
#include "render/harbour/harbour_scene.h"

#include "core/maths.h"
#include "core/text.h"
#include "model/access.h"
#include "render/harbour/building_looks.h"
#include "render/sky/night_lights.h"
#include "render/towns/landmarks.h"
#include "render/towns/port_city.h"

#include <array>
#include <cmath>
#include <string>

namespace Korvane::PortHarbor {
namespace {

constexpr Color StoneC{0.66f, 0.62f, 0.55f, 1};
constexpr Color StoneL{0.8f, 0.77f, 0.7f, 1};
constexpr Color WoodC{0.45f, 0.31f, 0.18f, 1};
constexpr Color WoodD{0.28f, 0.19f, 0.11f, 1};
constexpr Color WoodL{0.66f, 0.52f, 0.33f, 1};
constexpr Color WoodWet{0.2f, 0.17f, 0.12f, 1};
constexpr Color Rope{0.62f, 0.54f, 0.38f, 1};
constexpr Color IronD{0.12f, 0.11f, 0.1f, 1};
constexpr Color Flame{1, 0.8f, 0.4f, 1};
constexpr Color Sack{0.78f, 0.7f, 0.52f, 1};
constexpr Color RopeLine{0.36f, 0.3f, 0.2f, 1};
// `Figure` picks from these with a remainder of 6 and takes entry 3 for its dark hat, so the count
// and the order both matter.
constexpr std::array<Color, 6> Cloth{{{0.36f, 0.27f, 0.18f, 1},
                                      {0.22f, 0.24f, 0.31f, 1},
                                      {0.52f, 0.46f, 0.34f, 1},
                                      {0.17f, 0.16f, 0.15f, 1},
                                      {0.46f, 0.21f, 0.15f, 1},
                                      {0.34f, 0.36f, 0.25f, 1}}};

// Keeps the brush's tag for the length of a scope.
class TagScope {
public:
    TagScope(Br& brush, float tag) : b(brush), was(brush.tag) { b.tag = tag; }
    // Puts back the tag found on entry, not a fixed value, so scopes can nest; it also runs on an
    // early return. A copy would restore the tag a second time, hence none is allowed.
    ~TagScope() { b.tag = was; }
    TagScope(const TagScope&) = delete;
    TagScope& operator=(const TagScope&) = delete;

private:
    Br& b;
    float was;
};

Color Mix(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), 1};
}

// Each call moves the generator on, so the number and order of the draws are part of how a port
// looks. One draw added in the middle changes whatever is drawn after it from the same generator.
float Draw(Random& random) {
    return static_cast<float>(random.NextDouble());
}

// The default text of a number: whole numbers without a point.
std::string NumberText(float value) {
    // The bound keeps the value well inside the range of the integer cast.
    if (value == std::floor(value) && std::abs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    // Six decimals are written and the zeros at the end dropped: 12.5 goes from "12.500000" to
    // "12.5". The text goes into seeds, so another format would rearrange the ports.
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

void StonePost(Br& b, float x, float y, float h0) {
    const TagScope tag(b, Br::TagStone);
    b.Ring(x, y, 0.27f, h0, 0.22f, h0 + 0.72f, 8, Br::Mul(StoneC, 0.86f), 0.3f);
    b.Frus(x, y, 0.22f, h0 + 0.72f, 0.12f, h0 + 0.84f, 8, Br::Mul(StoneL, 0.9f), 0.3f);
}

void RopeCoil(Br& b, float x, float y, float h0) {
    b.Cyl(x, y, 0.45f, h0, h0 + 0.16f, Rope, 10);
    b.Cyl(x, y, 0.2f, h0 + 0.16f, h0 + 0.17f, Br::Mul(Rope, 0.7f), 8);
}

void Barrel(Br& b, float x, float y, float h0, float r) {
    {
        const TagScope tag(b, Br::TagWood);
        b.Ring(x, y, 0.86f * r, h0, r, h0 + 1.2f * r, 9, WoodC, 0.3f);
        b.Frus(x, y, r, h0 + 1.2f * r, 0.86f * r, h0 + 2.4f * r, 9, WoodC, 0.3f);
    }
    // The hoops stand out of the staves only by a hair: their lids would not show, but their
    // insides do, through the hair's gap.
    const MB::Open open(b.mb);
    b.Ring(x, y, 0.92f * r, h0 + 0.35f * r, 0.92f * r, h0 + 0.45f * r, 9, IronD, 0.3f);
    b.Ring(x, y, 0.92f * r, h0 + 1.95f * r, 0.92f * r, h0 + 2.05f * r, 9, IronD, 0.3f);
}

// One barrel in the middle and the rest in a ring around it. Six steps of 60 degrees fill the
// ring, so the count must not pass seven. The ring's radius, 0.7416, is just over two barrel radii
// of 0.36, which keeps neighbours from cutting into each other.
void BarrelCluster(Br& b, float cx, float cy, float h0, Random& random) {
    const int n = random.Next(5) + 3;
    for (int i = 0; i < n; ++i) {
        const float angle = (i - 1) * Pi / 3 + 0.3f;
        const Vec2 at =
            i == 0 ? Vec2(cx, cy) : Vec2(cx, cy) + 0.7416f * Vec2(std::cos(angle), std::sin(angle));
        Barrel(b, at.x, at.y, h0, 0.36f);
    }
    // The extra barrel stands on the lids, 0.864 up, and is a little slimmer. With three barrels
    // the test stops before the draw, and the generator does not move.
    if (n > 3 && Draw(random) < 0.5f) Barrel(b, cx + 0.08f, cy, h0 + 0.864f, 0.3384f);
}

// `c` and `n` are half the side along the turned axes, so the corners run round the square in
// order and each side joins one to the next. There is no bottom face. The sides alternate in shade
// and the top is lighter, to keep the edges readable.
void Crate(Br& b, float x, float y, float h0, float s, float angle, Color col) {
    const TagScope tag(b, Br::TagWood);
    const float c = std::cos(angle) * s / 2, n = std::sin(angle) * s / 2;
    const std::array<Vec2, 4> corners{{{x - c + n, y - n - c},
                                       {x + c + n, y + n - c},
                                       {x + c - n, y + n + c},
                                       {x - c - n, y - n + c}}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = corners[i], d = corners[(i + 1) % 4];
        b.Q(b.V(a.x, a.y, h0), b.V(d.x, d.y, h0), b.V(d.x, d.y, h0 + s), b.V(a.x, a.y, h0 + s),
            i % 2 == 0 ? col : Br::Mul(col, 0.92f));
    }
    b.Q(b.V(corners[0].x, corners[0].y, h0 + s), b.V(corners[1].x, corners[1].y, h0 + s),
        b.V(corners[2].x, corners[2].y, h0 + s), b.V(corners[3].x, corners[3].y, h0 + s),
        Br::Mul(col, 1.08f));
}

// The draws are taken one per statement, because the order in which the arguments of a call are
// evaluated is not fixed by the language.
void CrateStack(Br& b, float cx, float cy, float h0, Random& random) {
    const float u = Draw(random);
    const float a = 0.5f * Draw(random);
    const float t = Clamp01(0.7f * Draw(random));
    const int columns = random.Next(2) + 1;
    const int layers = random.Next(2) + 1;
    const float f = 0.9f + 0.3f * u;
    const Color base = Mix(WoodL, WoodC, t);
    for (int i = 0; i < layers; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Two crates lie side by side along the stack, in one or two rows. The factor 1.03
            // leaves a gap of 3% of a crate between them.
            for (const float side : {-0.5f, 0.5f}) {
                float edge = f, turn = 0;
                // A crate of the upper layer may be left out, and is otherwise smaller and turned
                // by up to 0.08 radians either way. The bottom layer is always complete, so
                // whatever is stacked has something to stand on.
                if (i > 0) {
                    if (Draw(random) < 0.35f) continue;
                    edge = 0.9f * f;
                    turn = (Draw(random) - 0.5f) * 0.16f;
                }
                const Color col = Br::Mul(base, 0.92f + 0.14f * Draw(random));
                const float along = f * side * 1.03f;
                const float across = f * (j - 0.5f * (columns - 1)) * 1.03f;
                // Turns the offset within the stack by the angle of the whole stack, so the crates
                // keep their rows.
                Crate(b, cx + std::cos(a) * along - std::sin(a) * across,
                      cy + std::sin(a) * along + std::cos(a) * across, h0 + f * i, edge, a + turn,
                      col);
            }
        }
    }
    if (Draw(random) < 0.6f) {
        b.Blob(cx - 1.25f * f * std::cos(a), cy - 1.25f * f * std::sin(a), h0 + 0.3f, 0.32f, Sack,
               6);
    }
}

// Fills an area reaching `hx` and `hy` from its centre, crates towards -y and barrels behind them.
// With hy 5 the crates' centres lie from cy - 3.3 to cy + 1.3 and the barrels' from cy + 2.75 to
// cy + 4.25.
void GoodsPileIn(Br& b, float cx, float cy, float h0, Random& random, float hx, float hy) {
    const int crates = random.Next(4) + 2;
    for (int i = 0; i < crates; ++i) {
        const float u = Draw(random), v = Draw(random), w = Draw(random);
        const float t = Clamp01(0.6f * Draw(random));
        const float a = Draw(random);
        const float o = 0.8f + 0.5f * u;
        const Color col = Mix(WoodL, WoodC, t);
        // The margin keeps crates inside the area. On a very narrow one `Max` stops the range from
        // turning negative, and the crates line up on the centre.
        const float x = cx + Max(0.0f, hx - 0.7f) * (2 * v - 1);
        const float y = cy - 0.2f * hy + Max(0.0f, 0.6f * hy - 0.7f) * (2 * w - 1);
        Crate(b, x, y, h0, o, 0.6f * a, col);
        if (Draw(random) < 0.35f) Crate(b, x, y, h0 + o, 0.8f * o, 0.6f * Draw(random), col);
    }
    const int barrels = random.Next(4) + 1;
    for (int i = 0; i < barrels; ++i) {
        const float x = cx + Max(0.0f, hx - 0.45f) * (2 * Draw(random) - 1);
        const float y = cy + 0.55f * hy + 0.3f * hy * Draw(random);
        Barrel(b, x, y, h0, 0.38f);
    }
    if (Draw(random) < 0.6f) RopeCoil(b, cx - 0.6f * Max(0.0f, hx - 0.5f), cy - 0.75f * hy, h0);
    if (Draw(random) < 0.5f) {
        for (int i = 0; i < 3; ++i)
            b.Blob(cx + 0.5f * Max(0.0f, hx - 0.4f), cy - 0.8f * hy + 0.55f * i, h0 + 0.3f, 0.32f,
                   Sack, 6);
    }
}

bool DarkSkinned(std::string_view culture, bool muslim) {
    return muslim || culture == "indian" || culture == "arab" || culture == "ottoman" ||
           culture.find("afric") != std::string_view::npos;
}

// The whole look comes from the bits of one hash: the same seed gives the same person, and no
// generator is touched. Changes in here therefore leave the rest of the port as it was.
void Figure(Br& b, float x, float y, float h0, int seed) {
    const std::uint32_t hash = NightLights::Hash(static_cast<std::uint32_t>(seed));
    // Four bits give 0 to 15, and so a height factor from 0.92 to 1.08 by which the sizes below
    // are multiplied.
    const float e = 0.92f + 0.16f * static_cast<float>((hash >> 2) & 15) / 15;
    const std::string& culture = scene.cultureId;
    const bool bit7 = hash & (1u << 7);
    Color skin = bit7 ? Color{0.7f, 0.52f, 0.41f, 1} : Color{0.8f, 0.62f, 0.5f, 1};
    if (DarkSkinned(culture, scene.muslim)) {
        skin = bit7 ? Color{0.4f, 0.28f, 0.19f, 1} : Color{0.5f, 0.36f, 0.25f, 1};
    } else if (culture == "japanese" || culture == "chinese" || culture == "southeast_asian") {
        skin = {0.76f, 0.6f, 0.45f, 1};
    }
    Color body = Cloth[(hash / 512) % 6];
    const Color legs = Br::Mul(Cloth[(hash / 8192) % 6], 0.8f);
    // Both bits are clear for about one figure in four, which then wears a pale shirt instead of
    // the drawn cloth.
    if (!(hash & (3u << 17))) body = {0.78f, 0.74f, 0.64f, 1};

    const TagScope tag(b, 1);
    if (scene.muslim) {
        b.Frus(x, y, 0.27f * e, h0, 0.21f * e, h0 + 1.4f * e, 6, body, 0.3f);
    } else {
        // The legs end at 0.78 and the trunk begins at 0.74, so the overlap hides the joint.
        b.Box(x - 0.17f * e, y - 0.09f * e, h0, x - 0.02f * e, y + 0.09f * e, h0 + 0.78f * e, legs);
        b.Box(x + 0.02f * e, y - 0.09f * e, h0, x + 0.17f * e, y + 0.09f * e, h0 + 0.78f * e, legs);
        b.Frus(x, y, 0.2f * e, h0 + 0.74f * e, 0.23f * e, h0 + 1.4f * e, 6, body, 0.3f);
    }
    const Color arms = Br::Mul(body, 0.9f);
    b.Box(x - 0.31f * e, y - 0.06f * e, h0 + 0.8f * e, x - 0.22f * e, y + 0.06f * e, h0 + 1.36f * e,
          arms);
    b.Box(x + 0.22f * e, y - 0.06f * e, h0 + 0.8f * e, x + 0.31f * e, y + 0.06f * e, h0 + 1.36f * e,
          arms);
    b.Blob(x, y, h0 + 1.53f * e, 0.12f * e, skin, 6);
    // Two bits share out the headgear: a quarter get the red cap, a quarter the brimmed hat, and
    // half go bareheaded.
    const bool bit20 = hash & (1u << 20), bit21 = hash & (1u << 21);
    if (scene.muslim) {
        b.Blob(x, y, h0 + 1.65f * e, 0.135f * e, {0.86f, 0.84f, 0.78f, 1}, 6);
    } else if (bit20 && !bit21) {
        b.Frus(x, y, 0.12f * e, h0 + 1.6f * e, 0.05f * e, h0 + 1.76f * e, 6,
               {0.55f, 0.18f, 0.14f, 1});
    } else if (!bit20 && !bit21) {
        b.Cyl(x, y, 0.21f * e, h0 + 1.6f * e, h0 + 1.62f * e, Cloth[3], 8);
        b.Cyl(x, y, 0.11f * e, h0 + 1.62f * e, h0 + 1.74f * e, Cloth[3], 8);
    }
    if (!(hash & (3u << 23)))
        b.Blob(x + 0.2f * e, y, h0 + 1.5f * e, 0.19f * e, {0.74f, 0.66f, 0.48f, 1}, 6);
}

// Its generator has a seed text of its own, "pierp", so changes here do not disturb the goods that
// `Pier` draws from "pier". The loop repeats the start and step of the bollards in `Pier`, and the
// two must change together for the coils to stay beside them.
void PierProps(Br& b, float px, float hw, float len, float dh, int seed) {
    Random random(StableSeed("pierp" + std::to_string(seed) + "|" + NumberText(len)));
    for (float a = 1.2f - len; a <= -3; a += 8) {
        for (const float x : {px - hw + 1, px + hw - 1}) {
            // The draw comes first in the test, so it is taken even for the outermost pair, which
            // never gets a coil.
            if (Draw(random) > 0.35f || a < 2 - len) continue;
            const float d = a + 1.1f;
            const bool west = x < px;
            // Keeps coils off what stands on the pier already: the one or two goods piles, the
            // second lantern of pier 1, and the figure near the quay. For len 60 the first pile is
            // centred on -21, so nothing is laid between -26.6 and -15.4.
            if (std::abs(d + 0.35f * len) < 5.6f ||
                (len > 50 && std::abs(d + 0.65f * len) < 5.6f) ||
                (west && seed == 1 && std::abs(d + 0.5f * len) < 1.3f) ||
                (west && d > -4.5f && len > 40)) {
                continue;
            }
            RopeCoil(b, x, d, dh);
        }
    }
    {
        const bool was = std::exchange(b.contactProp, true);
        Barrel(b, px - 0.35f * hw, 2.3f - len, dh, 0.36f);
        if (hw > 2.5f) Barrel(b, px - 0.35f * hw + 0.78f, 2.4f - len, dh, 0.36f);
        b.contactProp = was;
    }
    Figure(b, px + 0.25f * hw, 4.2f - len, dh, random.Next());
    if (len > 40) Figure(b, px - 0.4f * hw, -3.2f, dh, random.Next());
}

void WindowLamps(Br& b, float x0, float x1, float y0, int floors, int seed) {
    struct Window {
        float at;
        int number;
    };
    // `HouseCell` gives fronts 0.32, 0.28 and 0.34 wide, so the middle house has one window per
    // floor and its neighbours two.
    const bool two = x1 - x0 > 0.31f;
    // The number sets the windows of a floor apart in the hash below, so they light up
    // independently.
    const std::array<Window, 2> windows{
        {{two ? x0 + 0.28f * (x1 - x0) : (x0 + x1) / 2, 0}, {x0 + 0.72f * (x1 - x0), 5}}};
    for (int f = 0; f < floors; ++f) {
        for (int w = 0; w < (two ? 2 : 1); ++w) {
            // A house's seed is a hash of its own, which a signed product would overflow.
            const std::uint32_t hash =
                NightLights::Hash(static_cast<std::uint32_t>(seed) * 131u +
                                  static_cast<std::uint32_t>(17 * f + windows[w].number + 7));
            // 103 of 256 values pass, so about 40% of the windows get a lamp.
            if ((hash & 255) >= 103) continue;
            // Uses other bits than the test above, so the value is independent of it. It spreads
            // evenly from 0.08 to 0.98.
            const float need = 0.08f + 0.9f * static_cast<float>((hash >> 8) & 65535) / 65535;
            // Slightly in front of the wall, and just above the middle of the floor. The 0.26 is
            // the floor height that `HouseCell` gives to `Townhouse` and must stay equal to it.
            const Vec3 p = b.V(windows[w].at, y0 - 0.012f, (f + 0.52f) * 0.26f);
            scene.lamps.push_back(NightLights::Make(NightLights::Kind::TownWindow,
                                                    {p.x, p.y, SeaZ + p.z}, 7, hash >> 4, need));
        }
    }
}

// The point of a brush as the scene has it: z = SeaZ - height.
Vec3 ScenePoint(const Br& b, float x, float y, float h) {
    const Vec3 p = b.V(x, y, h);
    return {p.x, p.y, SeaZ + p.z};
}

}  // namespace

// A fixed hash over UTF-16 units, since `std::hash` promises no particular value from one library
// to the next. Unsigned arithmetic may wrap, and the mask clears the sign, so the seed is never
// negative. The text "a" gives 23 * 31 + 97 = 810.
std::int32_t StableSeed(std::string_view text) {
    std::uint32_t h = 23;
    for (const char16_t unit : ToUtf16(text))
        h = h * 31 + unit;
    return static_cast<std::int32_t>(h & 0x7FFFFFFF);
}

// Tests against the discs already taken, with the radius kept in z. Discs that only touch count as
// free, and comparing squares saves the root.
bool Free(float x, float y, float r) {
    for (const Vec3& disc : scene.busy) {
        if (Square(x - disc.x) + Square(y - disc.y) < Square(disc.z + r)) return false;
    }
    return true;
}

// Looks for a free place on the quay and takes it at once by adding a disc, so a caller that gets
// true must not add it again. On failure the position is 0, 0 and is not meant for use.
bool Spot(Random& random, float r, float y0, float y1, float& x, float& y) {
    const Layout& L = scene.L;
    for (int attempt = 0; attempt < 24; ++attempt) {
        // Keeps the disc 4 units from both ends of the quay: qh 30 and r 1.5 give x from -24.5 to
        // 24.5. `Max` leaves a sliver of range on a quay too short for that.
        x = 4 - L.qh + r + Max(0.1f, 2 * L.qh - 8 - 2 * r) * Draw(random);
        y = y0 + Max(0.1f, y1 - y0) * Draw(random);
        // The strip within 7 of the middle is kept open over the last 4 units before the apron
        // line. The order of the tests does not matter to the generator, since both draws are
        // already made.
        if ((std::abs(x) >= 7 || y <= L.apron - 4) && Free(x, y, r)) {
            scene.busy.push_back({x, y, r});
            return true;
        }
    }
    x = y = 0;
    return false;
}

// Works from the fixed to the loose: places reserved by position, then posts and lanterns, then
// coils, and last the groups and figures that `Spot` scatters. Each step leaves its discs in
// `scene.busy`, so what comes earlier has first choice of the room.
void DockProps(Br& b, float stairW, float stairE) {
    const Layout& L = scene.L;
    const float h0 = L.quayH;
    Random random(StableSeed("dock|" + scene.cultureId + "|" + NumberText(L.qh)));
    const float a = L.kind > 0 ? 20 : 16;
    // Four wide discs are reserved before anything is placed. For a 20 they lie at x -23, 23, -47
    // and 47 with a radius of 12.4.
    for (const float x : {-1.15f * a, 1.15f * a, -2.35f * a, 2.35f * a})
        scene.busy.push_back({x, L.apron - 3, 0.62f * a});
    if (L.kind > 0) scene.busy.push_back({7 - L.qh, 6.4f, 8.5f});

    for (const float x :
         {stairW - 2.6f, stairW + 2.6f, stairE - 2.6f, stairE + 2.6f, 2.5f - L.qh, L.qh - 2.5f}) {
        // Stairs near the end of the quay would put a post beyond its edge, so that one is
        // dropped.
        if (std::abs(x) > L.qh - 1 || !Free(x, 0.6f, 0.4f)) continue;
        StonePost(b, x, 0.6f, h0);
        scene.busy.push_back({x, 0.6f, 0.7f});
    }
    for (const float x : {stairW + 1, stairE - 1}) {
        if (!Free(x, 1.1f, 0.3f)) continue;
        LanternPost(b, x, 1.1f, h0, false, TruncToInt(5 * x) + 2000);
        scene.busy.push_back({x, 1.1f, 0.8f});
    }
    for (float e = 6 - L.qh; e <= L.qh - 6; e += 11) {
        // No coil where a pier joins the quay or at the head of the stairs. These places are
        // passed over before the draw and use none.
        if (std::abs(e) < L.mainHw + 2 ||
            (L.twoSide && std::abs(std::abs(e) - L.sideX) < L.sideHw + 2) ||
            std::abs(e - stairE) < 2.5f || std::abs(e - stairW) < 2.5f) {
            continue;
        }
        if (Draw(random) >= 0.45f) continue;
        const float f = e + 0.9f;
        if (!Free(f, 1.4f, 0.5f)) continue;
        RopeCoil(b, f, 1.4f, h0);
        scene.busy.push_back({f, 1.4f, 0.5f});
    }
    {
        const bool was = std::exchange(b.contactProp, true);
        const float y1 = Max(L.apron - 3.2f, 2.6f);
        float x = 0, y = 0;
        // Barrel groups number 2, 5 and 7 for kinds 0, 1 and 2. A group that finds no room is left
        // out, so these are upper limits.
        for (int i = 0, n = L.kind == 0 ? 2 : 2 * L.kind + 3; i < n; ++i) {
            if (Spot(random, 1.5f, 2.2f, y1, x, y)) BarrelCluster(b, x, y, h0, random);
        }
        for (int i = 0, n = L.kind == 0 ? 1 : L.kind + 2; i < n; ++i) {
            if (Spot(random, 1.7f, 2.2f, y1, x, y)) CrateStack(b, x, y, h0, random);
        }
        b.contactProp = was;
    }
    float x = 0, y = 0;
    for (int i = 0; i < 4 * (L.kind + 1); ++i) {
        if (Spot(random, 0.6f, 1.6f, L.apron - 1.5f, x, y)) Figure(b, x, y, h0, random.Next());
    }
}

// Wraps `GoodsPileIn` so that the brush gets its old `contactProp` back on both ways out. The
// exception is passed on after the restore, not swallowed.
void GoodsPile(Br& b, float cx, float cy, float h0, Random& random, float hx, float hy) {
    const bool was = std::exchange(b.contactProp, DetailV2);
    try {
        GoodsPileIn(b, cx, cy, h0, random, hx, hy);
    } catch (...) {
        b.contactProp = was;
        throw;
    }
    b.contactProp = was;
}

// The lantern hangs from an arm 0.6 towards -y, the seaward side, and its light is placed there
// too, inside the box between 2.7 and 3.12. Leaves the brush with tag 1, whatever it was before.
void LanternPost(Br& b, float x, float y, float h0, bool overWater, int seed) {
    {
        const TagScope tag(b, Br::TagWood);
        b.Cyl(x, y, 0.1f, h0, h0 + 3.3f, WoodD, 6);
    }
    b.tag = 1;
    b.Box(x - 0.03f, y - 0.62f, h0 + 3.15f, x + 0.03f, y - 0.03f, h0 + 3.22f, IronD);
    b.Box(x - 0.17f, y - 0.6f - 0.17f, h0 + 2.7f, x + 0.17f, y - 0.6f + 0.17f, h0 + 3.12f, Flame,
          IronD);
    b.Frus(x, y - 0.6f, 0.22f, h0 + 3.12f, 0, h0 + 3.32f, 4, IronD, 0.785f);
    const Vec3 point = ScenePoint(b, x, y - 0.6f, h0 + 2.92f);
    scene.lamps.push_back(NightLights::Make(NightLights::Kind::PierLantern, point, 14,
                                            static_cast<std::uint32_t>(seed)));
    // Lanterns over water go into a second list besides `scene.lamps`.
    if (overWater) scene.waterLamps.push_back(point);
}

// Runs from the quay at y -0.2 out to -len, with the deck at `h0` above the sea. The loops count
// from the outer end inwards, so the last gap, next to the quay, takes up what is left of the
// length.
void Pier(Br& b, float px, float hw, float len, int seed) {
    const float h0 = scene.L.kind > 0 ? 1.35f : 1.0f;
    {
        const TagScope tag(b, Br::TagWood);
        b.Box(px - hw, -len, h0 - 0.32f, px + hw, -0.2f, h0, WoodC, WoodL);
        b.Box(px - hw - 0.12f, -len - 0.1f, h0 - 0.55f, px - hw + 0.08f, -0.2f, h0 - 0.25f, WoodD);
        b.Box(px + hw - 0.08f, -len - 0.1f, h0 - 0.55f, px + hw + 0.12f, -0.2f, h0 - 0.25f, WoodD);
        // A pair of piles every 4 units: len 40 gives ten pairs, from -39.6 to -3.6.
        for (float y = 0.4f - len; y <= -1.5f; y += 4) {
            for (const float x : {px - hw + 0.25f, px + hw - 0.25f}) {
                // Each pile is split at 0.25 above the sea, with dark wet wood below and dry wood
                // above.
                b.Ring(x, y, 0.2f, -2.2f, 0.2f, 0.25f, 6, WoodWet, 0.3f);
                b.Cyl(x, y, 0.2f, 0.25f, h0 - 0.3f, WoodD, 6);
            }
            b.Box(px - hw + 0.1f, y - 0.12f, h0 - 0.75f, px + hw - 0.1f, y + 0.12f, h0 - 0.55f,
                  WoodD);
        }
        for (float y = 1.2f - len; y <= -3; y += 8) {
            for (const float x : {px - hw + 0.35f, px + hw - 0.35f}) {
                b.Ring(x, y, 0.2f, h0, 0.2f, h0 + 0.55f, 7, WoodD, 0.3f);
                b.Cyl(x, y, 0.25f, h0 + 0.55f, h0 + 0.62f, WoodD, 7);
            }
        }
    }
    b.tag = 1;
    for (float y = 3 - len; y <= -4; y += 6) {
        b.Box(px - hw - 0.18f, y - 0.2f, -0.2f, px - hw - 0.05f, y + 0.2f, h0 - 0.3f, WoodWet);
        b.Box(px + hw + 0.05f, y - 0.2f, -0.2f, px + hw + 0.18f, y + 0.2f, h0 - 0.3f, WoodWet);
    }
    Random random(StableSeed("pier" + std::to_string(seed) + "|" + NumberText(len)));
    // `PierProps` keeps its coils clear of these centres and of the reach of 5, so the numbers
    // belong together.
    GoodsPile(b, px, -0.35f * len, h0, random, hw - 0.9f, 5);
    if (len > 50) GoodsPile(b, px, -0.65f * len, h0, random, hw - 0.9f, 5);
    LanternPost(b, px + hw - 0.45f, 0.7f - len, h0, true, seed * 13 + 1000);
    if (seed == 1) LanternPost(b, px - hw + 0.45f, -0.5f * len, h0, true, 1100);
    if (DetailV2) PierProps(b, px, hw, len, h0, seed);
}

// Lays the ramp, its cross beams, an unfinished hull on blocks, four poles and a pile of planks.
// Heights come from `RampH`, so these follow the slope.
void Slipway(Br& b) {
    const Layout& L = scene.L;
    const float xl = L.slipX - 6.5f, xr = L.slipX + 6.5f;
    {
        const TagScope tag(b, Br::TagWood);
        const Color ramp = Br::Mul(WoodL, 0.85f);
        // The slope may change at `slipYb`, so each side gets a flat piece of its own; a single
        // one would miss the bend.
        for (const auto& [y0, y1] :
             {std::pair{L.slipY0, L.slipYb}, std::pair{L.slipYb, L.slipY1}}) {
            b.Q(b.V(xl, y0, RampH(y0)), b.V(xr, y0, RampH(y0)), b.V(xr, y1, RampH(y1)),
                b.V(xl, y1, RampH(y1)), ramp);
        }
        for (float y = L.slipY0 + 1; y < L.slipY1 - 0.5f; y += 2.5f)
            b.Box(xl - 0.25f, y, RampH(y) - 0.3f, xr + 0.25f, y + 0.3f, RampH(y) + 0.12f, WoodD);
        // Nine frames, 2 units apart. The sixth, at i 5, is the widest with r 3 and a top 4.3
        // above the ramp; at i 0 these are 1.5 and 3.2, which tapers the hull.
        for (int i = 0; i <= 8; ++i) {
            const float y = L.slipYb - 6 + 2 * i;
            const float g = RampH(y);
            b.Box(L.slipX - 0.6f, y, g, L.slipX + 0.6f, y + 0.6f, g + 1, WoodD);
            // Each length of keel is 2.05 long for a step of 2, so it overlaps the next and leaves
            // no gap.
            b.Box(L.slipX - 0.22f, y, g + 1, L.slipX + 0.22f, y + 2.05f, g + 1.35f, WoodD);
            const float d = static_cast<float>(std::abs(i - 5));
            const float r = 3 - 0.3f * d;
            const float top = g + 1 + 3.3f - 0.22f * d;
            b.Box(L.slipX - r, y, g + 1, L.slipX - r + 0.25f, y + 0.25f, top, WoodL);
            b.Box(L.slipX + r - 0.25f, y, g + 1, L.slipX + r, y + 0.25f, top, WoodL);
            // Only the frames from the widest one up the ramp are planked, so the rest shows bare
            // ribs.
            if (i >= 5) b.Box(L.slipX - r, y, g + 1.5f, L.slipX + r, y + 2.05f, g + 1.8f, WoodC);
        }
        for (int i = 0; i < 4; ++i) {
            const float y = L.slipYb - 5 + 4.5f * i;
            for (const float x : {L.slipX - 4.3f, L.slipX + 4.3f})
                b.Cyl(x, y, 0.12f, RampH(y), RampH(y) + 6.5f, WoodD, 5);
        }
        for (int i = 0; i < 4; ++i) {
            const float h = RampH(L.slipY1) + 0.22f * i;
            b.Box(xr + 1.5f, L.slipY1 - 4 + 0.5f * i, h, xr + 4.5f, L.slipY1 - 3.7f + 0.5f * i,
                  h + 0.2f, WoodL);
        }
    }
    b.tag = 1;
    // Same layout as in `PlaceLook`: the point for the place, with z counted down from the sea,
    // and then its size.
    scene.elemPos[PortElem::Yard] = {L.slipX, L.slipYb, SeaZ - (L.quayH + 3), 22};
}

// Places a building of the port by its role. The look may differ from the role, as with a coffee
// house standing in for the tavern, but `e` is passed on unchanged, so position, lamp and props
// still follow the role.
void PlaceMain(MB& mb, PortElem e, float x, float y, float s, int seed,
               std::vector<Reserved>& reserved) {
    const std::string look = BuildingLooks::IdFor(e, scene.cultureId);
    if (e == PortElem::Palace) {
        PlaceLook(mb, scene.L.kind == 2 ? "magistrate" : look, x, y, s, seed, reserved, e);
        return;
    }
    PlaceLook(mb, look, x, y, s, seed, reserved, e);
    if (e != PortElem::Market && e != PortElem::Tavern && e != PortElem::Shop) return;
    // The props use a brush of their own on the lower of two grounds, under the building and at
    // the apron, so they do not float where the ground falls away.
    Br props = Brush(mb, x, y + 0.4f * s, Min(Ground(x, y), Ground(x, scene.L.apron)), s);
    PortCity::Lod2Props(props, e, scene.style, scene.muslim, scene.flagCol, seed, scene.grade);
}

// `y` is the front line: the brush sits 0.4 sizes behind it and the plinth reaches 0.42 forward.
// The ground taken there serves the whole building.
void PlaceLook(MB& mb, std::string_view look, float x, float y, float s, int seed,
               std::vector<Reserved>& reserved, PortElem e) {
    const float base = Ground(x, y);
    Br b = Brush(mb, x, y + 0.4f * s, base, s);
    PortCity::Plinth(b, -0.5f, -0.42f, 0.5f, 0.42f, 0.3f, scene.style);
    if (look == "warehouse") {
        PortCity::Warehouse(b, scene.style);
    } else {
        PortCity::Building(b, look, scene.style, 0, seed);
    }
    // Reserves a little more than the plinth: for s 20 the strip starts 12.4 left of the centre
    // and is 24.8 wide.
    reserved.push_back({x - 0.62f * s, y - 1, 1.24f * s, 0.95f * s});
    // With `None` the building is drawn and its ground reserved, but it gets no entry in `elemPos`
    // and no door lamp.
    if (e == PortElem::None) return;
    scene.elemPos[e] = {x, y + 0.2f * s, SeaZ - (0.35f * s + base), s};
    if (e == PortElem::Tavern || e == PortElem::Market) {
        scene.lamps.push_back(NightLights::Make(
            NightLights::Kind::Door, {x + 0.42f * s, y - 0.2f * s, SeaZ - (0.34f * s + base)}, 12,
            static_cast<std::uint32_t>(seed)));
    }
}

// Draws the named landmark on a plinth of its own and reserves its ground. A kind not named below
// becomes a church.
void Landmark(MB& mb, std::string_view kind, float x, float y, float s,
              std::vector<Reserved>& reserved) {
    const float base = Ground(x, y);
    Br b = Brush(mb, x, y + 0.4f * s, base, s);
    PortCity::Plinth(b, -0.55f, -0.5f, 0.55f, 0.5f, 0.35f, scene.style);
    const CityStyle& st = scene.style;
    if (kind == "cathedral") {
        PortCity::Cathedral(b, st);
    } else if (kind == "chapel") {
        PortCity::Chapel(b, st);
    } else if (kind == "castle") {
        PortCity::Castle(b, st);
        PortCity::FlagPole(b, 0, 0.15f, 1.7f, 0.5f, scene.flagCol);
    } else if (kind == "tower") {
        PortCity::ShoreTower(b, st);
        PortCity::FlagPole(b, 0, 0, 1.38f, 0.45f, scene.flagCol);
        const Vec3 fire{x, y + 0.4f * s, SeaZ - (1.32f * s + base)};
        scene.lamps.push_back(NightLights::Make(NightLights::Kind::TowerFire, fire, 8, 4242));
        // Put at the head of the list, so the fire comes before the lanterns already there.
        scene.waterLamps.insert(scene.waterLamps.begin(), fire);
    } else {
        PortCity::Church(b, st);
    }
    reserved.push_back({x - 0.7f * s, y - 2, 1.4f * s, 1.6f * s});
}

// Fills one cell with three houses. The widths add up to 1, so they span -0.5 to 0.5, and 0.01 off
// each side leaves a gap of 0.02 between neighbours.
void HouseCell(Br& b, int seed, bool detail, bool lights) {
    constexpr std::array<float, 3> Widths{0.34f, 0.3f, 0.36f};
    const CityStyle& st = scene.style;
    // `FloorMod` keeps the remainder at 0, 1 or 2 for negative seeds as well, so the back wall
    // lies at 0.1, 0.2 or 0.3.
    const float y1 = 0.1f + 0.1f * static_cast<float>(FloorMod(seed, 3));
    float x = -0.5f;
    for (int i = 0; i < 3; ++i) {
        const int si = SeedPlus(seed, i);
        // With `tall` 1 an even seed gives two floors and an odd one three. The smallest port
        // takes one off, and the limit below keeps at least one.
        int floors = RoundToInt(st.tall * (si % 2 == 0 ? 2.0f : 3.0f));
        if (scene.L.kind == 0) --floors;
        floors = Max(floors, 1);
        const float x0 = x + 0.01f, x1 = x + Widths[i] - 0.01f;
        // The middle house stands 0.05 back, which breaks up the line of fronts.
        const float y0 = -0.4f + 0.05f * static_cast<float>(i % 2);
        PortCity::Townhouse(b, x0, x1, y0, y1, floors, 0.26f, st.Wall(si),
                            i % 2 == 0 ? st.roof : st.roof2, st, st.roofKind, detail, si);
        if (lights && WindowLights && NightLights::On)
            WindowLamps(b, x0, x1, y0, floors, SeedPlus(seed, 7 * i));
        x += Widths[i];
    }
}

// Draws the rope as two straight lengths that meet at a lowered middle, which passes for its sag.
void MooringLine(Br& b, Vec3 a, Vec3 c) {
    const Vec3 pa = b.V(a.x, a.y, a.z), pc = b.V(c.x, c.y, c.z);
    Vec3 mid = (pa + pc) * 0.5f;
    mid.z += 0.35f;  // z runs down
    Vec3 side = Cross(pc - pa, Vec3(0, 0, 1));
    // A rope straight up and down has no sideways direction and the cross product is zero. The x
    // axis takes its place, since a zero vector cannot be normalised.
    side = LengthSquared(side) <= 1e-6f ? Vec3(1, 0, 0) : Normalized(side);
    side *= 0.05f;
    const Vec3 up(0, 0, -0.05f);
    // Each length is two ribbons crossing along the rope, one lying and one upright, so it does
    // not vanish when one of them is seen edge on.
    for (const auto& [from, to] : {std::pair{pa, mid}, std::pair{mid, pc}}) {
        b.Q(from - side, to - side, to + side, from + side, RopeLine);
        b.Q(from - up, to - up, to + up, from + up, RopeLine);
    }
}

}  // namespace Korvane::PortHarbor
