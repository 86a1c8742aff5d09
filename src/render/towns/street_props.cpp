// The small things of a town's streets, and the clutter, culture props and grade marks before
// the buildings of its places.
#include "render/towns/port_city.h"

#include "core/random.h"

#include <cmath>

namespace Korvane::PortCity {
namespace {

constexpr Color Vermilion{0.82f, 0.2f, 0.12f, 1};

// Draws an upright triangle in the plane of one y. With hm below h0 the point hangs down, which is
// how the pennants use it.
void FrontTri(Br& b, float x0, float x1, float xm, float y, float h0, float hm, Color col) {
    b.T(b.V(x0, y, h0), b.V(x1, y, h0), b.V(xm, y, hm), col);
}

}  // namespace

// The hoop's radius is 1.04 of the barrel's, so it stands out from the staves instead of lying
// within them. For r = 0.045 the barrel is 0.108 high, with the hoop between about 0.032 and
// 0.038. The tag goes back to 1 whatever it was before, so a caller working with another tag has
// to set it again.
void Barrel(Br& b, float x, float y, float r) {
    b.tag = Br::TagWood;
    b.Cyl(x, y, r, 0, 2.4f * r, Wood, 7);
    b.Cyl(x, y, 1.04f * r, 0.7f * r, 0.85f * r, WoodD, 7);
    b.tag = 1;
}

void Crate(Br& b, float x, float y, float s) {
    b.BoxM(Br::TagWood, x - s / 2, y - s / 2, 0, x + s / 2, y + s / 2, s, WoodL,
           Br::Mul(WoodL, 1.08f));
}

void Lantern(Br& b, float x, float y, float h) {
    b.Cyl(x, y, 0.008f, 0, h, Dark, 4);
    b.Box(x - 0.022f, y - 0.022f, h, x + 0.022f, y + 0.022f, h + 0.05f, Lit, Dark);
}

void Stall(Br& b, float x, float y, Color c1, Color c2) {
    b.BoxM(Br::TagWood, x - 0.13f, y - 0.06f, 0, x + 0.13f, y + 0.06f, 0.13f, Wood, WoodL);
    constexpr Color Goods[] = {Red, Amber, Green};
    for (int i = 0; i < 3; ++i) {
        b.Box(x - 0.1f + 0.08f * i, y - 0.04f, 0.13f, x - 0.05f + 0.08f * i, y + 0.02f, 0.16f,
              Goods[i]);
    }
    b.Cyl(x - 0.13f, y - 0.08f, 0.007f, 0, 0.26f, WoodD, 3);
    b.Cyl(x + 0.13f, y - 0.08f, 0.007f, 0, 0.26f, WoodD, 3);
    b.Awning(x - 0.16f, x + 0.16f, y + 0.08f, y - 0.12f, 0.3f, 0.24f, c1, c2, 4);
}

void Wheel(Br& b, float x, float y, float r) {
    b.Disc(x, y, r, r, 8, WoodD);
}

void FlagPole(Br& b, float x, float y, float h0, float len, Color col) {
    b.Cyl(x, y, 0.008f, h0, h0 + len, Dark, 3);
    // The cloth flies towards +x and droops: for len = 0.5 it is 0.275 long, 0.17 high at the pole
    // and 0.16 at the free end, whose edges lie lower.
    b.Q(b.V(x, y, h0 + len), b.V(x + 0.55f * len, y, h0 + 0.94f * len),
        b.V(x + 0.55f * len, y, h0 + 0.62f * len), b.V(x, y, h0 + 0.66f * len), col);
    // A darker hem, 0.03 of len wide, takes over at 0.55 where the cloth ends, so the two do not
    // cover each other.
    b.Q(b.V(x + 0.55f * len, y - 0.002f, h0 + 0.94f * len),
        b.V(x + 0.58f * len, y - 0.002f, h0 + 0.93f * len),
        b.V(x + 0.58f * len, y - 0.002f, h0 + 0.63f * len),
        b.V(x + 0.55f * len, y - 0.002f, h0 + 0.62f * len), Br::Mul(col, 0.8f));
}

void Torii(Br& b, float x, float y, float h) {
    b.Cyl(x - 0.14f, y, 0.016f, 0, h, Vermilion, 6);
    b.Cyl(x + 0.14f, y, 0.016f, 0, h, Vermilion, 6);
    b.Box(x - 0.2f, y - 0.02f, h, x + 0.2f, y + 0.02f, h + 0.03f, Dark);
    // The tie beam sits at 0.78 of the posts' height and so moves with h, while the thicknesses
    // stay fixed: with h = 0.42 it spans about 0.328 to 0.353, and the raised ends above reach
    // 0.48.
    b.Box(x - 0.17f, y - 0.015f, 0.78f * h, x + 0.17f, y + 0.015f, 0.78f * h + 0.025f, Vermilion);
    b.Box(x - 0.23f, y - 0.02f, h + 0.03f, x - 0.19f, y + 0.02f, h + 0.06f, Dark);
    b.Box(x + 0.19f, y - 0.02f, h + 0.03f, x + 0.23f, y + 0.02f, h + 0.06f, Dark);
}

void StoneLantern(Br& b, float x, float y) {
    b.tag = Br::TagStone;
    b.Cyl(x, y, 0.03f, 0, 0.12f, StoneD, 6);
    b.Box(x - 0.04f, y - 0.04f, 0.12f, x + 0.04f, y + 0.04f, 0.18f, Lit, StoneD);
    // 0.785 is about a quarter of pi: the four-sided cap gets an eighth of a turn, to line up with
    // the box under it, and narrows to a point at 0.24.
    b.Frus(x, y, 0.07f, 0.18f, 0, 0.24f, 4, StoneD, 0.785f);
    b.tag = 1;
}

void Cypress(Br& b, float x, float y) {
    b.Cyl(x, y, 0.012f, 0, 0.05f, WoodD, 4);
    b.Frus(x, y, 0.05f, 0.05f, 0, 0.42f, 6, GreenD);
}

void StiltHut(Br& b, float x, float y) {
    for (int i = 0; i < 4; ++i) {
        // The parity of i picks the side in x and i < 2 the side in y, which gives the four
        // corners without a table.
        b.Cyl(i % 2 == 0 ? x - 0.1f : x + 0.1f, i < 2 ? y - 0.08f : y + 0.08f, 0.01f, 0, 0.14f,
              WoodD, 4);
    }
    b.BoxM(Br::TagWood, x - 0.13f, y - 0.1f, 0.14f, x + 0.13f, y + 0.1f, 0.28f, Wood, Wood);
    // The roof's tag is switched for this one gable and then put back to TagRoof, or roofs drawn
    // later would be tagged as shingle.
    b.roofTag = Br::TagShingle;
    b.GableX(x - 0.13f, y - 0.1f, x + 0.13f, y + 0.1f, 0.28f, 0.14f, {0.62f, 0.55f, 0.30f, 1},
             {0.55f, 0.48f, 0.26f, 1}, Wood, 0.04f);
    b.roofTag = Br::TagRoof;
}

// Adds what a culture puts before a place, then what the grade adds to it. A null `st` reads as no
// culture and falls through to the plain variants. The order of the branches matters: before a
// palace the Japanese lanterns win over `muslim`, while in a market `muslim` is asked first, so a
// Southeast Asian market with `muslim` set gets the domed block and not the pair of lanterns.
void CultureProps(Br& b, PortElem e, const CityStyle* st, bool muslim, Color flag, int grade) {
    const std::string_view culture = st ? std::string_view(st->culture) : std::string_view();
    const bool J = culture == "japanese", I = culture == "indian", S = culture == "southeast_asian";
    const bool F = J || S || culture == "chinese";
    switch (e) {
        case PortElem::Shop:
            if (J) b.Box(-0.2f, -0.5f, 0.22f, 0.2f, -0.48f, 0.4f, Blue);
            break;
        case PortElem::Pier:
            if (J) {
                Torii(b, 0.62f, -0.8f, 0.42f);
            } else if (I) {
                for (int i = 0; i < 4; ++i) {
                    // Four treads, each 0.07 deep, meet edge to edge going out from y = -0.93,
                    // their tops falling from 0.08 to 0.02.
                    b.BoxM(Br::TagStone, -0.95f, -1 - 0.07f * i, 0, -0.45f, -0.93f - 0.07f * i,
                           0.08f - 0.02f * i, StoneW, StoneW);
                }
            } else if (S) {
                StiltHut(b, -0.75f, -1);
            }
            FlagPole(b, -0.62f, -1.12f, 0, 0.5f, flag);
            break;
        case PortElem::Palace:
            if (J) {
                StoneLantern(b, -0.62f, -0.95f);
                StoneLantern(b, 0.62f, -0.95f);
            } else if (muslim) {
                for (int i = 0; i < 4; ++i)
                    Cypress(b, -0.66f + 0.44f * i, -1.1f);
            } else {
                for (const float h : {-0.5f, 0.3f})
                    b.Box(h, -1.18f, 0, h + 0.2f, -1.08f, 0.06f, GreenD, Green);
            }
            break;
        case PortElem::Market:
            if (muslim) {
                b.BoxM(Br::TagStone, -0.1f, -1.32f, 0, 0.1f, -1.18f, 0.16f, StoneW, StoneW);
                b.Dome(0, -1.25f, 0.09f, 0.16f, Teal, 8);
            } else if (F) {
                Lantern(b, -0.62f, -1.1f, 0.3f);
                Lantern(b, 0.62f, -1.1f, 0.3f);
            } else {
                b.tag = Br::TagStone;
                b.Cyl(0, -1.28f, 0.13f, 0, 0.05f, StoneW, 10);
                b.Cyl(0, -1.28f, 0.025f, 0.05f, 0.2f, StoneW, 6);
                b.Cyl(0, -1.28f, 0.06f, 0.2f, 0.22f, StoneW, 8);
                b.tag = 1;
            }
            break;
        default: break;
    }
    if (e != PortElem::Yard && grade > 1) {
        for (int i = -3; i <= 3; ++i) {
            const float g = 0.16f * i;
            // The string sags as a parabola: d is 0.02 in the middle and 0 at i = -3 and 3, so the
            // middle pennant hangs from 0.48 to 0.42 and the end ones from 0.5 to 0.44. The 3.0f
            // keeps the division from truncating to whole numbers.
            const float d = 0.02f * (1 - (i / 3.0f) * (i / 3.0f));
            // The test is != 0 because -3 % 2 is -1 in C++; odd places, the two ends among them,
            // take the flag's colour and even ones gold.
            FrontTri(b, g - 0.03f, g + 0.03f, g, -0.5f, 0.5f - d, 0.44f - d,
                     i % 2 != 0 ? flag : Gold);
        }
    }
    if (grade >= 3 && e != PortElem::Pier && e != PortElem::Yard) {
        for (const float s : {-1.0f, 1.0f}) {
            b.Cyl(0.58f * s, -0.62f, 0.04f, 0, 0.06f, Copper, 6);
            b.Blob(0.58f * s, -0.62f, 0.16f, 0.07f, GreenD);
        }
    }
}

// The scatter follows from `seed` through a generator made here, so a place looks the same each
// time it is built. The market is the one case that draws from it, and CultureProps takes no
// random numbers, so changes there do not move the barrels.
void Lod2Props(Br& b, PortElem e, const CityStyle& st, bool muslim, Color flag, int seed,
               int grade) {
    Random random(seed);
    const auto draw = [&] { return static_cast<float>(random.NextDouble()); };
    CultureProps(b, e, &st, muslim, flag, grade);
    switch (e) {
        case PortElem::Market:
            Stall(b, -0.36f, -0.72f, Red, White);
            Stall(b, 0, -0.82f, st.accent, White);
            Stall(b, 0.36f, -0.72f, Amber, Cream);
            for (int i = 0; i < 5; ++i) {
                // u and v are named so that x is drawn before y; as arguments of Barrel their
                // order would be open. Barrels land between x -0.55 and 0.55 and between y -1.02
                // and -1.14.
                const float u = draw();
                const float v = draw();
                Barrel(b, 1.1f * u - 0.55f, -0.12f * v - 1.02f);
            }
            for (int k = 0; k < 4; ++k)
                Crate(b, -0.6f + 0.4f * k + 0.05f * draw(), -0.55f);
            break;
        case PortElem::Pier:
            for (int i = 0; i < 4; ++i)
                b.Cyl(-0.45f + 0.3f * i, -0.95f, 0.025f, 0, 0.06f, Dark, 6);
            for (const float x : {-0.3f, 0.3f})
                b.Cyl(x, -0.78f, 0.05f, 0, 0.018f, Cream, 8);
            for (int j = 0; j < 4; ++j)
                Crate(b, -0.55f + 0.14f * j, -0.62f - 0.07f * (j % 2));
            for (int k = 0; k < 3; ++k)
                Barrel(b, 0.3f + 0.09f * k, -0.62f);
            Lantern(b, 0.55f, -0.9f, 0.36f);
            break;
        case PortElem::Tavern:
            Lantern(b, -0.42f, -0.55f, 0.32f);
            Lantern(b, 0.42f, -0.55f, 0.32f);
            Lantern(b, 0, -1.05f, 0.28f);
            // Tables stand at x -0.34, 0 and 0.34. With `muslim` they are 0.04 high with a cushion
            // on either side in x; otherwise they stand on a leg, with a bench before and behind
            // in y.
            for (int i = 0; i < 3; ++i) {
                const float cx = -0.34f + 0.34f * i;
                if (muslim) {
                    b.Cyl(cx, -0.8f, 0.07f, 0, 0.04f, Wine, 8);
                    b.Box(cx - 0.1f, -0.83f, 0, cx - 0.07f, -0.77f, 0.03f, Teal);
                    b.Box(cx + 0.07f, -0.83f, 0, cx + 0.1f, -0.77f, 0.03f, Teal);
                } else {
                    b.Cyl(cx, -0.8f, 0.012f, 0, 0.09f, WoodD, 4);
                    b.Cyl(cx, -0.8f, 0.07f, 0.09f, 0.105f, Wood, 8);
                    b.BoxM(Br::TagWood, cx - 0.08f, -0.91f, 0, cx + 0.08f, -0.88f, 0.055f, WoodD,
                           WoodD);
                    b.BoxM(Br::TagWood, cx - 0.08f, -0.72f, 0, cx + 0.08f, -0.69f, 0.055f, WoodD,
                           WoodD);
                }
            }
            Barrel(b, -0.5f, -0.47f, 0.045f);
            Barrel(b, -0.42f, -0.47f, 0.04f);
            Barrel(b, 0.5f, -0.47f, 0.045f);
            break;
        case PortElem::Shop:
            for (int i = 0; i < 3; ++i)
                Crate(b, -0.35f + 0.1f * i, -0.55f);
            Barrel(b, 0.3f, -0.55f);
            Barrel(b, 0.4f, -0.58f);
            b.Cyl(0.5f, -0.48f, 0.006f, 0, 0.34f, Dark, 3);
            b.Box(0.5f, -0.5f, 0.24f, 0.62f, -0.48f, 0.32f, Gold);
            break;
        case PortElem::Yard:
            b.BoxM(Br::TagWood, -0.12f, -1.5f, 0, 0.12f, -0.5f, 0.03f, WoodD, Wood);
            // Frames of a hull: f is 0.09 in the middle and 0.054 at both ends, so the hull
            // narrows, and the tops, at 1.4 f + 0.03, fall from 0.156 to about 0.106.
            for (int i = -3; i <= 3; ++i) {
                const float f = 0.09f - 0.012f * std::abs(i);
                const float y = -1.4f + 0.13f * (i + 3);
                b.BoxM(Br::TagWood, -f, y, 0.03f, f, y + 0.02f, 1.4f * f + 0.03f, WoodL, WoodL);
            }
            b.BoxM(Br::TagWood, -0.01f, -1.45f, 0.03f, 0.01f, -0.58f, 0.06f, Wood, Wood);
            b.Cyl(0.3f, -0.9f, 0.016f, 0, 0.62f, WoodD, 4);
            b.Box(0.288f, -1.15f, 0.6f, 0.312f, -0.88f, 0.625f, WoodD);
            b.Cyl(0.3f, -1.13f, 0.003f, 0.36f, 0.6f, Dark, 3);
            Crate(b, 0.3f, -1.13f, 0.06f);
            for (int i = 0; i < 3; ++i) {
                b.BoxM(Br::TagWood, -0.5f, -0.7f - 0.05f * i, 0.025f * i, -0.25f,
                       -0.66f - 0.05f * i, 0.025f * i + 0.025f, WoodL, WoodL);
            }
            break;
        case PortElem::Bank:
            b.Box(-0.12f, -0.8f, 0.05f, 0.12f, -0.68f, 0.15f, WoodD, Steel);
            Wheel(b, -0.08f, -0.81f, 0.045f);
            Wheel(b, 0.08f, -0.81f, 0.045f);
            Lantern(b, -0.45f, -0.55f, 0.32f);
            Lantern(b, 0.45f, -0.55f, 0.32f);
            break;
        case PortElem::Guild:
            FlagPole(b, -0.4f, -0.55f, 0, 0.5f, Red);
            FlagPole(b, 0, -0.6f, 0, 0.55f, Blue);
            FlagPole(b, 0.4f, -0.55f, 0, 0.5f, Gold);
            b.BoxM(Br::TagWood, -0.2f, -0.8f, 0, 0.2f, -0.74f, 0.06f, WoodD, Wood);
            break;
        case PortElem::Palace:
            b.Box(0.01f, -0.89f, 0.06f, 0.29f, -0.75f, 0.2f, Wine, Gold);
            b.Box(0.04f, -0.88f, 0.2f, 0.26f, -0.76f, 0.23f, Dark, Gold);
            // The wheels stand 0.002 in front of the carriage's face at -0.89, or the two would
            // lie in one plane.
            Wheel(b, 0.05f, -0.892f, 0.05f);
            Wheel(b, 0.25f, -0.892f, 0.05f);
            b.Box(0.31f, -0.85f, 0.04f, 0.57f, -0.79f, 0.05f, WoodD);
            b.Box(0.45f, -0.86f, 0.06f, 0.61f, -0.78f, 0.14f, Cream);
            FlagPole(b, -0.46f, -0.5f, 0, 0.55f, flag);
            FlagPole(b, 0.46f, -0.5f, 0, 0.55f, flag);
            FlagPole(b, -0.25f, -0.95f, 0, 0.4f, Gold);
            b.Box(-0.52f, -0.62f, 0, -0.44f, -0.56f, 0.2f, st.stone, Red);
            b.Box(0.44f, -0.62f, 0, 0.52f, -0.56f, 0.2f, st.stone, Red);
            break;
        default: break;
    }
}

// Grades add up: 2 brings the pair of flags, 3 keeps them and adds two lamps and a gold band, and
// a lower grade leaves without drawing.
void GradeDeco(Br& b, int grade, Color flag) {
    if (grade < 2) return;
    FlagPole(b, -0.47f, -0.47f, 0, 0.62f, flag);
    FlagPole(b, 0.47f, -0.47f, 0, 0.62f, flag);
    if (grade < 3) return;
    for (const float s : {-1.0f, 1.0f}) {
        const float cx = 0.36f * s;
        b.Cyl(cx, -0.5f, 0.012f, 0, 0.3f, Dark, 4);
        b.Box(cx - 0.03f, -0.53f, 0.3f, cx + 0.03f, -0.47f, 0.36f, Lit, Gold);
    }
    b.FrontQ(-0.5f, 0.5f, -0.402f, -0.01f, 0.012f, Gold);
}

}  // namespace Korvane::PortCity
