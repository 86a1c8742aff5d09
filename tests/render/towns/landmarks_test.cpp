/*
 * Draws each landmark into a mesh of its own and checks the vertices and colours that come out:
 * which form a tower kind gives, which colours appear or must not, and whether the result stands
 * on the ground within its width. Z points down in these meshes, so height is read as -z
 * throughout. Drawn and HasColour carry most of the checks. The disabled test at the end projects,
 * shades and depth-tests the same meshes in plain code and writes them to one picture.
 */
#include "render/towns/landmarks.h"

#include "core/files.h"
#include "engine/assets/image.h"
#include "render/harbour/city_template.h"
#include "render/towns/port_city.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace Korvane {
namespace {

// Each call starts from a new builder and the same placement, so two drawings share nothing and
// their vertex lists can be compared with ==.
MB Drawn(const std::function<void(Br&)>& draw) {
    MB builder;
    Br brush(builder, 0, 0, 0, 1);
    draw(brush);
    return builder;
}

// One matching vertex is enough, and alpha is ignored. An empty mesh has no colour at all, so a
// check for absence would pass on it.
bool HasColour(const MB& builder, Color wanted) {
    return std::ranges::any_of(builder.Data().colors, [&](Color c) {
        return std::abs(c.r - wanted.r) < 1e-4f && std::abs(c.g - wanted.g) < 1e-4f &&
               std::abs(c.b - wanted.b) < 1e-4f;
    });
}

// Only the tower kind departs from the default palette, so any difference between two drawings
// comes from the form. The kind is not clamped here, which lets the tests pass 7 and -1.
CityStyle WithTowers(int kind) {
    CityStyle st = CityStyle::For(nullptr);
    st.towerKind = kind;
    return st;
}

TEST(Landmarks, TheChurchTakesTheCulturesFormAndTheCathedralGrowsOnlyANave) {
    const auto church = [](int kind) {
        // The lambda returns the positions by value: the mesh they belong to is a temporary that
        // is gone after this statement.
        return Drawn([&](Br& b) { PortCity::Church(b, WithTowers(kind)); }).Data().positions;
    };
    const auto cathedral = [](int kind) {
        return Drawn([&](Br& b) { PortCity::Cathedral(b, WithTowers(kind)); }).Data().positions;
    };
    // Every known kind draws its own form; an unknown one the two-towered church.
    for (int a = 0; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b)
            EXPECT_NE(church(a), church(b)) << a << " " << b;
    EXPECT_EQ(church(7), church(0));
    EXPECT_EQ(church(-1), church(0));

    // A mosque, a pagoda or a temple is its own cathedral; a church gains a crossing and
    // transepts, drawn after the church itself.
    for (const int kind : {2, 3, 4})
        EXPECT_EQ(cathedral(kind), church(kind)) << kind;
    for (const int kind : {0, 1, 5, 7}) {
        const auto small = church(kind), big = cathedral(kind);
        // Must stop the test on failure: std::equal below takes no end for the second range and
        // reads small.size() elements from big.
        ASSERT_GT(big.size(), small.size()) << kind;
        EXPECT_TRUE(std::equal(small.begin(), small.end(), big.begin())) << kind;
        EXPECT_TRUE(HasColour(Drawn([&](Br& b) { PortCity::Cathedral(b, WithTowers(kind)); }),
                              PortCity::Slate));
    }
}

TEST(Landmarks, ThePagodaHasNoDoorAndItsTiersShrinkAsTheyRise) {
    CityStyle st = WithTowers(3);
    st.door = {0.9f, 0.1f, 0.9f, 1};  // a colour nothing else uses
    const MB pagoda = Drawn([&](Br& b) { PortCity::Church(b, st); });
    EXPECT_FALSE(HasColour(pagoda, st.door));
    EXPECT_FALSE(HasColour(pagoda, PortCity::GlassC));
    // The foot of each tier's box is 0.7 m wide each way, m = 0.34 - 0.05 i, and 0.36 above the
    // last; the roof below it tops out just short of that foot.
    for (int i = 0; i < 5; ++i) {
        const float h = 0.36f * i, want = 0.7f * (0.34f - 0.05f * i);
        float widest = 0;
        // Only vertices within 0.005 of the tier's foot count. Tier 0 is measured at height 0 and
        // must reach 0.238, tier 4 at 1.44 and must reach 0.098. If no vertex lies there, widest
        // stays 0 and the check fails.
        for (const Vec3& p : pagoda.Data().positions)
            if (std::abs(-p.z - h) < 0.005f) widest = std::max(widest, std::abs(p.x));
        EXPECT_NEAR(widest, want, 1e-4f) << "tier " << i;
    }
    const MB mosque = Drawn([&](Br& b) { PortCity::Church(b, WithTowers(2)); });
    EXPECT_TRUE(HasColour(mosque, PortCity::Teal));
    EXPECT_TRUE(HasColour(mosque, CityStyle::For(nullptr).door));
}

TEST(Landmarks, TheMillsLeftArmIsBare) {
    const MB mill = Drawn([](Br& b) { PortCity::Mill(b, CityStyle::For(nullptr)); });
    const auto& pos = mill.Data().positions;
    const auto& col = mill.Data().colors;
    bool upper = false, lower = false, right = false;
    for (std::size_t i = 0; i < pos.size(); ++i) {
        // A white front face drawn by itself shows the colour such a face is stored with. Matching
        // against that, not against White directly, picks out the cloth even if drawing shades the
        // colour.
        if (!HasColour(Drawn([&](Br& b) { b.FrontQ(0, 1, 0, 1, 2, PortCity::White); }), col[i]))
            continue;
        const float x = pos[i].x, h = -pos[i].z;
        EXPECT_FALSE(x < -0.05f && h > 0.7f && h < 0.9f) << "cloth on the left arm";
        upper |= h > 0.87f && x > 0;
        lower |= h < 0.69f && x < 0;
        right |= x > 0.45f;
    }
    // All three other places must have shown cloth. Without this, a mill with no cloth anywhere
    // would pass the check on the left arm.
    EXPECT_TRUE(upper && lower && right);
}

TEST(Landmarks, TheGateFliesThePortsColours) {
    const Color flag{0.2f, 0.7f, 0.3f, 1};
    const CityStyle st = CityStyle::For(nullptr);
    const MB gate = Drawn([&](Br& b) { PortCity::Gate(b, st, flag); });
    // Everything in the flag's colour is the shield and the two flags, and nothing more.
    const auto count = [](const MB& m, Color c) {
        return std::ranges::count_if(m.Data().colors, [&](Color v) {
            return std::abs(v.r - c.r) < 1e-4f && std::abs(v.g - c.g) < 1e-4f &&
                   std::abs(v.b - c.b) < 1e-4f;
        });
    };
    const MB parts = Drawn([&](Br& b) {
        b.Disc(0, -0.155f, 0.68f, 0.06f, 10, flag);
        PortCity::FlagPole(b, -0.36f, 0, 1.02f, 0.4f, flag);
        PortCity::FlagPole(b, 0.36f, 0, 1.02f, 0.4f, flag);
    });
    // Rules out a match of zero with zero in the next comparison.
    EXPECT_GT(count(parts, flag), 0);
    EXPECT_EQ(count(gate, flag), count(parts, flag));
    EXPECT_TRUE(HasColour(gate, Br::Mul(flag, 0.8f)));
}

TEST(Landmarks, EveryLandmarkStandsInItsCellOnTheGround) {
    const CityStyle st = CityStyle::For(nullptr);
    const std::function<void(Br&)> all[] = {
        [&](Br& b) { PortCity::Church(b, st); },
        [&](Br& b) { PortCity::Cathedral(b, st); },
        [&](Br& b) { PortCity::Chapel(b, st); },
        [&](Br& b) { PortCity::Castle(b, st); },
        [&](Br& b) { PortCity::ShoreTower(b, st); },
        [&](Br& b) { PortCity::Mill(b, st); },
        [&](Br& b) { PortCity::Convent(b, st); },
        [&](Br& b) { PortCity::Warehouse(b, st); },
        [&](Br& b) { PortCity::Gate(b, st, PortCity::Red); },
        [&](Br& b) { PortCity::WallPlain(b, st); },
        [&](Br& b) { PortCity::WallRun(b, st); },
    };
    for (std::size_t i = 0; i < std::size(all); ++i) {
        const MB drawn = Drawn(all[i]);
        const auto& pos = drawn.Data().positions;
        ASSERT_FALSE(pos.empty()) << i;
        float low = 1e9f, wide = 0;
        for (const Vec3& p : pos) {
            low = std::min(low, -p.z);
            wide = std::max(wide, std::abs(p.x));
        }
        // Height is the lowest vertex of the whole landmark, so this fails both when it hovers and
        // when any part reaches more than 0.02 below ground.
        EXPECT_NEAR(low, 0, 0.02f) << i;  // no landmark floats or sinks
        EXPECT_LE(wide, 0.8f) << i;
    }
    // The plain wall is 1.04 cells long, the run 1.0 with its tower standing out at the end.
    const auto span = [](const std::function<void(Br&)>& draw) {
        float lo = 1e9f, hi = -1e9f;
        // The mesh needs a name: looping straight over Drawn(draw).Data().positions could leave
        // the range pointing into a destroyed temporary.
        const MB drawn = Drawn(draw);
        for (const Vec3& p : drawn.Data().positions) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
        return hi - lo;
    };
    EXPECT_NEAR(span([&](Br& b) { PortCity::WallPlain(b, st); }), 1.04f, 1e-4f);
    EXPECT_GT(span([&](Br& b) { PortCity::WallRun(b, st); }), 1.0f);
}

// A contact sheet to judge by eye, in the build folder's pictures/:
//     test_render_towns --gtest_also_run_disabled_tests --gtest_filter='*LandmarkPictures*'
// Each landmark is seen from the front left and above, lit from the upper left, in its palette.
TEST(DISABLED_LandmarkPictures, EveryKind) {
    struct Cell {
        const char* name;
        std::function<void(Br&, const CityStyle&)> draw;
        const char* culture;
    };
    const auto church = [](Br& b, const CityStyle& st) { PortCity::Church(b, st); };
    const auto cathedral = [](Br& b, const CityStyle& st) { PortCity::Cathedral(b, st); };
    const Cell cells[] = {
        {"church 0", church, "spanish"},
        {"church 1", church, "english"},
        {"church 2", church, "ottoman"},
        {"church 3", church, "japanese"},
        {"church 4", church, "indian"},
        {"church 5", church, "italian"},
        {"cathedral 0", cathedral, "portuguese"},
        {"cathedral 1", cathedral, "french"},
        {"cathedral 5", cathedral, "dutch"},
        {"chapel", [](Br& b, const CityStyle& st) { PortCity::Chapel(b, st); }, "spanish"},
        {"castle", [](Br& b, const CityStyle& st) { PortCity::Castle(b, st); }, "english"},
        {"tower", [](Br& b, const CityStyle& st) { PortCity::ShoreTower(b, st); }, "spanish"},
        {"mill", [](Br& b, const CityStyle& st) { PortCity::Mill(b, st); }, "dutch"},
        {"convent", [](Br& b, const CityStyle& st) { PortCity::Convent(b, st); }, "portuguese"},
        {"warehouse", [](Br& b, const CityStyle& st) { PortCity::Warehouse(b, st); }, "dutch"},
        {"gate", [](Br& b, const CityStyle& st) { PortCity::Gate(b, st, PortCity::Red); },
         "spanish"},
        {"wall plain", [](Br& b, const CityStyle& st) { PortCity::WallPlain(b, st); }, "french"},
        {"wall run", [](Br& b, const CityStyle& st) { PortCity::WallRun(b, st); }, "french"},
    };
    constexpr int Side = 240, Across = 6;
    // Rounds up, so a part-filled last row still gets its space: 18 cells give (18 + 5) / 6 = 3
    // rows and a sheet of 1440 by 720.
    const int rows = (static_cast<int>(std::size(cells)) + Across - 1) / Across;
    Image sheet(Across * Side, rows * Side);
    sheet.Fill({0.55f, 0.68f, 0.8f, 1});
    // One depth per pixel of the sheet, starting so far away that the first triangle to cover a
    // pixel wins.
    std::vector<float> depth(static_cast<std::size_t>(sheet.width * sheet.height), 1e9f);
    const float yaw = -0.55f, pitch = 0.42f;
    const Vec3 light = Normalized(Vec3(-0.5f, -0.7f, 0.6f));
    for (int index = 0; index < static_cast<int>(std::size(cells)); ++index) {
        const Cell& cell = cells[index];
        const CityStyle st = CityStyle::For(&CityTemplate::For(cell.culture));
        const MB drawn = Drawn([&](Br& b) { cell.draw(b, st); });
        const auto& pos = drawn.Data().positions;
        const auto& col = drawn.Data().colors;
        // The landmark's origin lands in the middle of its cell, 40 pixels above the lower edge.
        // Index 7 is column 1, row 1, which gives cx = 360 and cy = 440.
        const int cx = index % Across * Side + Side / 2, cy = (index / Across + 1) * Side - 40;
        // x across, y away from the viewer, z down: turn about the upright, then tip.
        const auto view = [&](Vec3 p) {
            // The origin maps to (cx, cy) and one unit to 90 pixels. Screen y shrinks as height
            // grows, and the third value grows away from the viewer. A point 1 high over the
            // origin rises about 82 pixels and comes about 0.41 nearer.
            const float h = -p.z;
            const float x = p.x * std::cos(yaw) - p.y * std::sin(yaw);
            const float y = p.x * std::sin(yaw) + p.y * std::cos(yaw);
            const float up = h * std::cos(pitch) + y * std::sin(pitch);
            const float far = y * std::cos(pitch) - h * std::sin(pitch);
            return Vec3(cx + x * 90, cy - up * 90, far);
        };
        const auto& ix = drawn.Data().indices;
        for (std::size_t t = 0; t + 2 < ix.size(); t += 3) {
            const Vec3 pa = pos[ix[t]], pb = pos[ix[t + 1]], pc = pos[ix[t + 2]];
            const Vec3 a = view(pa), b = view(pb), c = view(pc);
            // The normal comes from the untransformed corners, because the light is fixed relative
            // to the landmark and not to the view.
            Vec3 n = Cross(pb - pa, pc - pa);
            n = Vec3(n.x, n.y, -n.z);  // into a frame with height up
            const float len = Length(n);
            // The absolute value lights both sides of a face alike, so winding does not matter;
            // brightness runs from 0.55 to 1. A triangle without area has no normal and skips the
            // division.
            const float lit = len > 0 ? 0.55f + 0.45f * std::abs(Dot(n / len, light)) : 1;
            const Color k = col[ix[t]];
            const Color shade{Clamp01(k.r * lit), Clamp01(k.g * lit), Clamp01(k.b * lit), 1};
            // Twice the signed area on screen. Its sign follows the winding, and dividing by it
            // makes the weights positive inside either way, so no face is culled. Triangles seen
            // edge-on are dropped before that division.
            const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            if (std::abs(area) < 1e-6f) continue;
            const int x0 = std::max(0, static_cast<int>(std::min({a.x, b.x, c.x})));
            const int x1 = std::min(sheet.width - 1, static_cast<int>(std::max({a.x, b.x, c.x})));
            const int y0 = std::max(0, static_cast<int>(std::min({a.y, b.y, c.y})));
            const int y1 = std::min(sheet.height - 1, static_cast<int>(std::max({a.y, b.y, c.y})));
            for (int py = y0; py <= y1; ++py) {
                for (int px = x0; px <= x1; ++px) {
                    // Samples at the pixel's centre. Each weight is 1 at its own corner and 0 on
                    // the opposite edge, so a negative one means the centre lies outside the
                    // triangle.
                    const float fx = px + 0.5f, fy = py + 0.5f;
                    const float wa = ((b.x - fx) * (c.y - fy) - (c.x - fx) * (b.y - fy)) / area;
                    const float wb = ((c.x - fx) * (a.y - fy) - (a.x - fx) * (c.y - fy)) / area;
                    const float wc = 1 - wa - wb;
                    if (wa < 0 || wb < 0 || wc < 0) continue;
                    const float z = wa * a.z + wb * b.z + wc * c.z;
                    float& d = depth[static_cast<std::size_t>(py * sheet.width + px)];
                    if (z >= d) continue;
                    d = z;
                    // py counts down from the top while the image is written with its rows
                    // flipped: py = 0 goes to row 719.
                    sheet.Set(px, sheet.height - 1 - py, shade);
                }
            }
        }
    }
    const Path file = ProgramFolder().parent_path() / "pictures" / "landmarks.png";
    std::filesystem::create_directories(file.parent_path());
    WriteFileAtomic(file, sheet.EncodePng());
}

}  // namespace
}  // namespace Korvane
