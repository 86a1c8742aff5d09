// Each skill's round emblem: a crown for Leadership, a ship's wheel for Seamanship and so on,
// painted from filled shapes over a navy disc with a gold rim.
#include "ui/hub/skill_icons.h"

#include "core/maths.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"
#include "model/skills.h"
#include "ui/hub/icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Korvane::Hub {
namespace {

// Builds each emblem from shapes, which are yes-or-no tests of a point, in a unit square whose y
// grows upwards. Small helpers make or combine such tests; Emblem picks the shapes and colours of
// one skill and paints them in order, later ones over earlier ones. SkillEmblem lays the rim and
// the disc first, so it must run that part before Emblem. SkillIcon turns the result into a
// texture and keeps it in a static cache, with a frame stamp shared by all skills that limits the
// painting.
constexpr int Side = 64;
constexpr int Samples = 4;

// Also used as a paint for holes: the keyhole, the eyes of the mask and the notch under them are
// drawn in this colour, so they look cut through to the disc. It must stay the colour that
// SkillEmblem gives the disc.
constexpr Color Bg{0.09f, 0.13f, 0.22f, 1};
constexpr Color Rim{0.72f, 0.55f, 0.22f, 1};
constexpr Color G{0.96f, 0.78f, 0.34f, 1};
constexpr Color Gd{0.70f, 0.50f, 0.18f, 1};
constexpr Color Iv{0.97f, 0.93f, 0.82f, 1};
constexpr Color Rd{0.74f, 0.15f, 0.14f, 1};
constexpr Color Wd{0.55f, 0.36f, 0.18f, 1};

// The closure holds its own a and b, so temporaries can be passed in; capturing them by reference
// would leave it with dead shapes.
Shape And(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) && b(x, y); };
}
Shape Or(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) || b(x, y); };
}
// The edge itself belongs to the shape. With y0 at the centre of an ellipse this keeps its lower
// half, as for the pans of the scales.
Shape Below(float y0) {
    return [y0](float, float y) { return y <= y0; };
}
Shape Above(float y0) {
    return [y0](float, float y) { return y >= y0; };
}
Shape Ring(float cx, float cy, float r0, float r1) {
    return [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return r1 * r1 <= d && d <= r0 * r0;
    };
}
// Turns the point back by deg into the ellipse's own axes, then tests it there, so a positive
// angle tilts the ellipse anticlockwise. The sine and cosine are taken once, outside the closure,
// because the test runs for a great many points. Neither radius may be zero.
Shape REll(float cx, float cy, float rx, float ry, float deg) {
    const float c = std::cos(deg * DegToRad), s = std::sin(deg * DegToRad);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float u = (dx * c + dy * s) / rx, v = (dy * c - dx * s) / ry;
        return u * u + v * v <= 1;
    };
}
// Steps sideways from both ends along the unit normal, so w0 and w1 are half widths: the beam of
// the scales, level at y 0.68 with 0.016, fills 0.664 to 0.696. The corners go out along one side
// and back along the other, or the outline would cross itself.
Shape Taper(float x0, float y0, float x1, float y1, float w0, float w1) {
    // The floor avoids a division by zero when both ends coincide.
    const float length = std::max(0.00001f, std::hypot(x1 - x0, y1 - y0));
    const float nx = -(y1 - y0) / length, ny = (x1 - x0) / length;
    return Poly({x0 + w0 * nx, y0 + w0 * ny, x1 + w1 * nx, y1 + w1 * ny, x1 - w1 * nx, y1 - w1 * ny,
                 x0 - w0 * nx, y0 - w0 * ny});
}
// Alternates n outer tips at ro with n inner corners at ri, 180 / n degrees apart, the first tip
// at deg. With n = 5 and deg = 90 the points fall at 90, 126, 162 and so on, so one tip stands
// straight up.
Shape Star(float cx, float cy, float ro, float ri, int n, float deg) {
    std::vector<float> points;
    for (int j = 0; j < 2 * n; ++j) {
        const float a = (deg + float(j) * 180 / float(n)) * DegToRad;
        const float r = j % 2 ? ri : ro;
        points.push_back(cx + r * std::cos(a));
        points.push_back(cy + r * std::sin(a));
    }
    return Poly(std::move(points));
}
// A curved blade that tapers from `w` at its hilt to a point.
Shape Blade(float x0, float y0, float x1, float y1, float bend, float w) {
    const float length = std::max(0.00001f, std::hypot(x1 - x0, y1 - y0));
    const float nx = -(y1 - y0) / length, ny = (x1 - x0) / length;
    // The control point of a quadratic curve, pushed sideways from the middle of the chord. The
    // curve itself bulges by only half of bend: 0.05 gives 0.025. The sign picks the side.
    const float cx = (x0 + x1) / 2 + bend * nx, cy = (y0 + y1) / 2 + bend * ny;
    // Room for 26 points, two for each of the 13 samples. One side fills points 0 to 12 and the
    // other 25 down to 13, which makes a single closed outline. The step count 12, the size 52 and
    // the index 25 belong together.
    std::vector<float> points(52);
    for (int j = 0; j <= 12; ++j) {
        const float t = float(j) / 12;
        const float bx = (1 - t) * (1 - t) * x0 + 2 * t * (1 - t) * cx + t * t * x1;
        const float by = (1 - t) * (1 - t) * y0 + 2 * t * (1 - t) * cy + t * t * y1;
        // The direction of the curve at t; turned by a right angle and scaled below, it gives the
        // offset to either edge, so the width is measured across the curve and not across the
        // chord.
        const float dx = 2 * (1 - t) * (cx - x0) + 2 * t * (x1 - cx);
        const float dy = 2 * (1 - t) * (cy - y0) + 2 * t * (y1 - cy);
        const float d = std::max(0.00001f, std::hypot(dx, dy));
        // Half the width at t, from w at the hilt down to 0.15 w at the end: 0.035 shrinks to
        // about 0.005.
        const float h = (1 - 0.85f * t) * w;
        const float ux = -dy / d * h, uy = dx / d * h;
        points[size_t(2 * j)] = bx + ux;
        points[size_t(2 * j + 1)] = by + uy;
        points[size_t(2 * (25 - j))] = bx - ux;
        points[size_t(2 * (25 - j) + 1)] = by - uy;
    }
    return Poly(std::move(points));
}

// The angle of spoke or tick j.
float Cos(float deg) {
    return std::cos(deg * DegToRad);
}
float Sin(float deg) {
    return std::sin(deg * DegToRad);
}

// Coordinates are fractions of the emblem's side. The order of the Paint calls is part of each
// picture, since overlaps hide seams and ends. A number without a case paints nothing and leaves
// the bare disc.
void Emblem(Cv& cv, int skill) {
    switch (Skill(skill)) {
        case Skill::Leadership:
            cv.Paint(Poly({0.24f, 0.34f, 0.24f, 0.62f, 0.37f, 0.47f, 0.5f, 0.66f, 0.63f, 0.47f,
                           0.76f, 0.62f, 0.76f, 0.34f}),
                     G);
            // Reaches up to 0.36, over the crown's foot at 0.34, so no gap shows between them.
            cv.Paint(Box(0.23f, 0.27f, 0.77f, 0.36f), Gd);
            cv.Paint(Circle(0.24f, 0.64f, 0.035f), Iv);
            cv.Paint(Circle(0.76f, 0.64f, 0.035f), Iv);
            cv.Paint(Circle(0.5f, 0.69f, 0.04f), Iv);
            cv.Paint(Circle(0.36f, 0.315f, 0.024f), Rd);
            cv.Paint(Circle(0.5f, 0.315f, 0.026f), Iv);
            cv.Paint(Circle(0.64f, 0.315f, 0.024f), Rd);
            cv.Paint(Star(0.5f, 0.825f, 0.075f, 0.032f, 5, 90), Iv);
            break;
        case Skill::Seamanship:
            // Starting at 22.5 degrees puts the spokes on either side of the vertical. They run
            // from the centre to 0.37, past the ring's 0.28, to make the handles; the hub painted
            // later hides where they meet.
            for (int j = 0; j < 8; ++j) {
                const float a = 22.5f + 45 * float(j);
                cv.Paint(Line(0.5f, 0.5f, 0.5f + 0.37f * Cos(a), 0.5f + 0.37f * Sin(a), 0.024f), G);
            }
            cv.Paint(Ring(0.5f, 0.5f, 0.28f, 0.21f), G);
            for (int j = 0; j < 8; ++j) {
                const float a = 22.5f + 45 * float(j);
                cv.Paint(Circle(0.5f + 0.375f * Cos(a), 0.5f + 0.375f * Sin(a), 0.04f), Iv);
            }
            cv.Paint(Circle(0.5f, 0.5f, 0.085f), Gd);
            cv.Paint(Circle(0.5f, 0.5f, 0.035f), Iv);
            break;
        case Skill::Gunnery:
            cv.Paint(Poly({0.22f, 0.24f, 0.64f, 0.24f, 0.6f, 0.4f, 0.27f, 0.4f}), Wd);
            // The bands below lie on this barrel's slope: at x 0.75 its middle is at 0.425 + 0.51
            // / 0.53 * 0.115, about 0.536, where the muzzle band begins. Move the barrel and they
            // must move too.
            cv.Paint(Taper(0.24f, 0.425f, 0.77f, 0.54f, 0.075f, 0.05f), G);
            cv.Paint(Circle(0.235f, 0.425f, 0.075f), G);
            cv.Paint(Circle(0.15f, 0.405f, 0.03f), G);
            cv.Paint(Taper(0.4f, 0.46f, 0.42f, 0.465f, 0.072f, 0.072f), Gd);
            cv.Paint(Taper(0.75f, 0.535f, 0.79f, 0.545f, 0.064f, 0.064f), Iv);
            cv.Paint(Circle(0.33f, 0.25f, 0.09f), Iv);
            cv.Paint(Circle(0.33f, 0.25f, 0.035f), Gd);
            cv.Paint(Circle(0.56f, 0.25f, 0.09f), Iv);
            cv.Paint(Circle(0.56f, 0.25f, 0.035f), Gd);
            cv.Paint(Circle(0.77f, 0.22f, 0.045f), G);
            break;
        case Skill::Rowing:
            cv.Paint(Line(0.24f, 0.24f, 0.74f, 0.74f, 0.022f), Iv);
            cv.Paint(Line(0.76f, 0.24f, 0.26f, 0.74f, 0.022f), Iv);
            // The angles 45 and 135 follow the two shafts, so each blade lies along its own oar.
            cv.Paint(REll(0.68f, 0.68f, 0.15f, 0.058f, 45), G);
            cv.Paint(REll(0.32f, 0.68f, 0.15f, 0.058f, 135), G);
            cv.Paint(Line(0.22f, 0.22f, 0.3f, 0.3f, 0.032f), Gd);
            cv.Paint(Line(0.78f, 0.22f, 0.7f, 0.3f, 0.032f), Gd);
            cv.Paint(Circle(0.5f, 0.5f, 0.04f), Gd);
            break;
        case Skill::Cunning: {
            const Shape body = Box(0.22f, 0.24f, 0.78f, 0.52f);
            // The lid is a flat box with the upper half of an ellipse on it; the ellipse is
            // centred on the box's top edge at 0.6, so the two join without a step.
            const Shape lid =
                Or(Box(0.22f, 0.52f, 0.78f, 0.6f), And(Ell(0.5f, 0.6f, 0.28f, 0.11f), Above(0.6f)));
            cv.Paint(body, Gd);
            cv.Paint(lid, G);
            // The strap is a strip of full height cut to the chest's outline, so its top follows
            // the curve of the lid.
            cv.Paint(And(Or(body, lid), Box(0.29f, 0, 0.34f, 1)), Iv);
            cv.Paint(And(Or(body, lid), Box(0.66f, 0, 0.71f, 1)), Iv);
            cv.Paint(Box(0.22f, 0.51f, 0.78f, 0.535f), Wd);
            cv.Paint(Box(0.22f, 0.24f, 0.78f, 0.27f), G);
            cv.Paint(Box(0.44f, 0.38f, 0.56f, 0.55f), Iv);
            cv.Paint(Circle(0.5f, 0.49f, 0.022f), Bg);
            cv.Paint(Poly({0.488f, 0.49f, 0.512f, 0.49f, 0.52f, 0.42f, 0.48f, 0.42f}), Bg);
            break;
        }
        case Skill::Repair:
            cv.Paint(Taper(0.157f, 0.392f, 0.743f, 0.268f, 0.075f, 0.075f),
                     {0.8f, 0.62f, 0.38f, 1});
            cv.Paint(Circle(0.235f, 0.376f, 0.02f), Gd);
            cv.Paint(Circle(0.665f, 0.284f, 0.02f), Gd);
            cv.Paint(Taper(0.43f, 0.312f, 0.67f, 0.728f, 0.028f, 0.028f), Gd);
            // The head runs by (0.208, -0.12) and the handle by (0.24, 0.416); the products
            // cancel, so they stand at right angles, and the handle ends in the middle of the
            // head.
            cv.Paint(Taper(0.566f, 0.788f, 0.774f, 0.668f, 0.052f, 0.052f), G);
            cv.Paint(Taper(0.75f, 0.682f, 0.78f, 0.664f, 0.058f, 0.058f), Iv);
            break;
        case Skill::Medicine:
            cv.Paint(Circle(0.5f, 0.37f, 0.2f), Iv);
            cv.Paint(Box(0.44f, 0.52f, 0.56f, 0.7f), Iv);
            cv.Paint(Box(0.41f, 0.69f, 0.59f, 0.735f), G);
            cv.Paint(Box(0.45f, 0.735f, 0.55f, 0.8f), Wd);
            // A smaller circle than the glass leaves a wall of 0.035, and the cut at 0.41 gives
            // the liquid a level surface.
            cv.Paint(And(Circle(0.5f, 0.37f, 0.165f), Below(0.41f)), {0.85f, 0.66f, 0.28f, 1});
            cv.Paint(Box(0.475f, 0.27f, 0.525f, 0.45f), Rd);
            cv.Paint(Box(0.41f, 0.335f, 0.59f, 0.385f), Rd);
            cv.Paint(Ell(0.41f, 0.46f, 0.025f, 0.045f), {1, 1, 1, 0.7f});
            break;
        case Skill::Provisioning: {
            // The ellipse alone would reach from 0.14 to 0.86; the box cuts it flat at 0.2 and
            // 0.8. Staves and hoops are straight strips clipped to this shape, so they end at its
            // bulging sides.
            const Shape barrel = And(Ell(0.5f, 0.5f, 0.25f, 0.36f), Box(0, 0.2f, 1, 0.8f));
            cv.Paint(barrel, Gd);
            cv.Paint(And(barrel, Ell(0.5f, 0.5f, 0.12f, 0.36f)), G);
            cv.Paint(And(barrel, Box(0.395f, 0, 0.405f, 1)), Wd);
            cv.Paint(And(barrel, Box(0.595f, 0, 0.605f, 1)), Wd);
            cv.Paint(And(barrel, Box(0, 0.27f, 1, 0.31f)), Iv);
            cv.Paint(And(barrel, Box(0, 0.69f, 1, 0.73f)), Iv);
            cv.Paint(Circle(0.5f, 0.5f, 0.028f), Wd);
            break;
        }
        case Skill::Navigation:
            cv.Paint(Ring(0.5f, 0.5f, 0.36f, 0.3f), G);
            for (int j = 0; j < 8; ++j) {
                const float a = 45 * float(j);
                cv.Paint(Line(0.5f + 0.29f * Cos(a), 0.5f + 0.29f * Sin(a), 0.5f + 0.255f * Cos(a),
                              0.5f + 0.255f * Sin(a), 0.012f),
                         Iv);
            }
            cv.Paint(Poly({0.21f, 0.5f, 0.5f, 0.545f, 0.79f, 0.5f, 0.5f, 0.455f}), Iv);
            cv.Paint(Poly({0.5f, 0.79f, 0.545f, 0.5f, 0.5f, 0.21f, 0.455f, 0.5f}), G);
            // Covers the top of the upright needle: at y 0.6 the needle is about 0.0295 to each
            // side, just under the 0.03 of this triangle, so no gold shows beside the red.
            cv.Paint(Poly({0.5f, 0.79f, 0.53f, 0.6f, 0.47f, 0.6f}), Rd);
            cv.Paint(Circle(0.5f, 0.5f, 0.035f), Gd);
            cv.Paint(Circle(0.5f, 0.5f, 0.015f), Iv);
            break;
        case Skill::Haggling:
            cv.Paint(Poly({0.36f, 0.2f, 0.64f, 0.2f, 0.5f, 0.29f}), G);
            cv.Paint(Box(0.34f, 0.18f, 0.66f, 0.215f), G);
            cv.Paint(Box(0.486f, 0.25f, 0.514f, 0.73f), G);
            cv.Paint(Circle(0.5f, 0.75f, 0.032f), Iv);
            cv.Paint(Taper(0.2f, 0.68f, 0.8f, 0.68f, 0.016f, 0.016f), G);
            cv.Paint(Line(0.22f, 0.68f, 0.13f, 0.44f, 0.007f), Iv);
            cv.Paint(Line(0.22f, 0.68f, 0.31f, 0.44f, 0.007f), Iv);
            cv.Paint(Line(0.78f, 0.68f, 0.69f, 0.44f, 0.007f), Iv);
            cv.Paint(Line(0.78f, 0.68f, 0.87f, 0.44f, 0.007f), Iv);
            // The strings end at 0.44, slightly under the pan's flat top at 0.445, so they meet it
            // without a gap.
            cv.Paint(And(Ell(0.22f, 0.445f, 0.11f, 0.075f), Below(0.445f)), G);
            cv.Paint(And(Ell(0.78f, 0.445f, 0.11f, 0.075f), Below(0.445f)), G);
            break;
        case Skill::Diplomacy:
            cv.Paint(Box(0.27f, 0.33f, 0.73f, 0.65f), Iv);
            cv.Paint(Ell(0.25f, 0.49f, 0.055f, 0.19f), G);
            cv.Paint(Ell(0.75f, 0.49f, 0.055f, 0.19f), G);
            cv.Paint(Ell(0.25f, 0.49f, 0.02f, 0.17f), Gd);
            cv.Paint(Ell(0.75f, 0.49f, 0.02f, 0.17f), Gd);
            cv.Paint(Box(0.34f, 0.57f, 0.66f, 0.585f), Gd);
            cv.Paint(Box(0.34f, 0.52f, 0.62f, 0.535f), Gd);
            cv.Paint(Box(0.34f, 0.47f, 0.5f, 0.485f), Gd);
            cv.Paint(Poly({0.53f, 0.36f, 0.49f, 0.21f, 0.545f, 0.24f, 0.565f, 0.33f}), Rd);
            cv.Paint(Poly({0.61f, 0.36f, 0.65f, 0.21f, 0.595f, 0.24f, 0.575f, 0.33f}), Rd);
            // Painted after the ribbons to cover their upper ends.
            cv.Paint(Circle(0.57f, 0.38f, 0.085f), Rd);
            cv.Paint(Circle(0.57f, 0.38f, 0.06f), {0.55f, 0.08f, 0.08f, 1});
            cv.Paint(Star(0.57f, 0.38f, 0.038f, 0.016f, 5, 90), G);
            break;
        case Skill::Swordplay:
            cv.Paint(Blade(0.3f, 0.28f, 0.8f, 0.82f, 0.05f, 0.035f), Iv);
            // The first sword mirrored about x = 0.5. The bend changes sign as well, because the
            // normal of the mirrored chord points to the other side.
            cv.Paint(Blade(0.7f, 0.28f, 0.2f, 0.82f, -0.05f, 0.035f), Iv);
            cv.Paint(Line(0.241f, 0.334f, 0.359f, 0.226f, 0.016f), G);
            cv.Paint(Line(0.759f, 0.334f, 0.641f, 0.226f, 0.016f), G);
            cv.Paint(Line(0.3f, 0.28f, 0.225f, 0.199f, 0.02f), Gd);
            cv.Paint(Line(0.7f, 0.28f, 0.775f, 0.199f, 0.02f), Gd);
            cv.Paint(Circle(0.218f, 0.192f, 0.03f), G);
            cv.Paint(Circle(0.782f, 0.192f, 0.03f), G);
            break;
        case Skill::Discipline: {
            cv.Paint(And(Ell(0.5f, 0.24f, 0.23f, 0.07f), Below(0.24f)), Gd);
            cv.Paint(Box(0.27f, 0.24f, 0.73f, 0.52f), G);
            cv.Paint(Box(0.27f, 0.24f, 0.73f, 0.275f), Gd);
            cv.Paint(Box(0.27f, 0.485f, 0.73f, 0.52f), Gd);
            constexpr std::array<float, 5> Cords{0.29f, 0.395f, 0.5f, 0.605f, 0.71f};
            // Four cords join five posts in a zigzag: even ones climb from 0.29 to 0.47 and odd
            // ones come down, so each starts where the last ended.
            for (size_t j = 0; j < 4; ++j) {
                const bool up = j % 2 == 0;
                cv.Paint(
                    Line(Cords[j], up ? 0.29f : 0.47f, Cords[j + 1], up ? 0.47f : 0.29f, 0.012f),
                    Wd);
            }
            cv.Paint(Ell(0.5f, 0.52f, 0.23f, 0.07f), Iv);
            cv.Paint(Line(0.3f, 0.82f, 0.56f, 0.58f, 0.017f), Iv);
            cv.Paint(Line(0.7f, 0.82f, 0.44f, 0.58f, 0.017f), Iv);
            cv.Paint(Circle(0.3f, 0.82f, 0.03f), G);
            cv.Paint(Circle(0.7f, 0.82f, 0.03f), G);
            break;
        }
        case Skill::Stealth:
            cv.Paint(And(Ring(0.5f, 0.42f, 0.4f, 0.33f), Above(0.56f)), Gd);
            cv.Paint(Ell(0.5f, 0.52f, 0.3f, 0.13f), G);
            cv.Paint(REll(0.36f, 0.58f, 0.15f, 0.07f, 20), G);
            cv.Paint(REll(0.64f, 0.58f, 0.15f, 0.07f, -20), G);
            cv.Paint(REll(0.38f, 0.535f, 0.075f, 0.04f, -12), Bg);
            cv.Paint(REll(0.62f, 0.535f, 0.075f, 0.04f, 12), Bg);
            cv.Paint(Poly({0.465f, 0.39f, 0.535f, 0.39f, 0.5f, 0.47f}), Bg);
            cv.Paint(Circle(0.5f, 0.6f, 0.018f), Iv);
            cv.Paint(Line(0.21f, 0.53f, 0.14f, 0.38f, 0.014f), Iv);
            cv.Paint(Line(0.79f, 0.53f, 0.86f, 0.38f, 0.014f), Iv);
            break;
        case Skill::Lookout:
            // Each tube is wider than the one before and overlaps it by about 0.01, and the ivory
            // bands then hide the joints.
            cv.Paint(Taper(0.2f, 0.3f, 0.32f, 0.38f, 0.035f, 0.035f), Gd);
            cv.Paint(Taper(0.31f, 0.373f, 0.5f, 0.5f, 0.05f, 0.05f), G);
            cv.Paint(Taper(0.49f, 0.493f, 0.78f, 0.687f, 0.07f, 0.075f), G);
            cv.Paint(Taper(0.3f, 0.367f, 0.33f, 0.387f, 0.06f, 0.06f), Iv);
            cv.Paint(Taper(0.48f, 0.487f, 0.51f, 0.507f, 0.08f, 0.08f), Iv);
            cv.Paint(Taper(0.76f, 0.673f, 0.8f, 0.7f, 0.085f, 0.085f), Iv);
            break;
        case Skill::Plunder:
            cv.Paint(Box(0.475f, 0.17f, 0.525f, 0.74f), G);
            cv.Paint(Ring(0.5f, 0.79f, 0.07f, 0.035f), Iv);
            cv.Paint(And(Ring(0.5f, 0.42f, 0.25f, 0.195f), Below(0.42f)), G);
            // The flukes start at 0.415, just under the cut of the arms at 0.42, and are a little
            // wider than the arm, so they cap its end.
            cv.Paint(Poly({0.245f, 0.415f, 0.31f, 0.415f, 0.255f, 0.53f}), G);
            cv.Paint(Poly({0.755f, 0.415f, 0.69f, 0.415f, 0.745f, 0.53f}), G);
            cv.Paint(Poly({0.47f, 0.18f, 0.53f, 0.18f, 0.5f, 0.1f}), G);
            cv.Paint(Line(0.565f, 0.8f, 0.7f, 0.86f, 0.012f), Iv);
            cv.Paint(Line(0.7f, 0.86f, 0.8f, 0.8f, 0.012f), Iv);
            break;
    }
}

}  // namespace

// The rim is a full disc of which only the outer 0.035 stays visible, about two of the 64 pixels.
// The skill is not checked and nothing is cached here: each call paints again.
Image SkillEmblem(int skill) {
    Cv cv(Side, Samples);
    cv.Paint(Circle(0.5f, 0.5f, 0.5f), Rim);
    cv.Paint(Circle(0.5f, 0.5f, 0.465f), Bg);
    Emblem(cv, skill);
    return cv.Pixels();
}

// Gives null for a number out of range, and also for an icon whose turn has not come, so callers
// should ask again on later frames and not keep the null.
TexturePtr SkillIcon(int skill) {
    static std::array<TexturePtr, Skills::Count> cache;
    static int madeFrame = -1;
    if (skill < 0 || skill >= Skills::Count) return nullptr;
    TexturePtr& icon = cache[size_t(skill)];
    // Must come before the frame limit, so that finished icons are served on every frame, even one
    // in which another is painted.
    if (icon) return icon;
    // Painting one is a million tests of a shape: one a frame, and the rest on the next ones.
    if (madeFrame == Time::FrameCount()) return nullptr;
    // With an empty cache, a grid asking for sixteen icons in one frame gets one texture and
    // fifteen nulls; drawn every frame, it is complete after sixteen.
    madeFrame = Time::FrameCount();
    icon = Texture::Create(SkillEmblem(skill), {.filter = Filter::Bilinear, .mipmaps = false});
    icon->name = "skill_icon_" + std::to_string(skill);
    return icon;
}

}  // namespace Korvane::Hub
