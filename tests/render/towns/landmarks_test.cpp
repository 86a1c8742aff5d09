#include "render/towns/landmarks.h"

#include "render/towns/port_city.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace Korvane {
namespace {

MB Drawn(const std::function<void(Br&)>& draw) {
    MB builder;
    Br brush(builder, 0, 0, 0, 1);
    draw(brush);
    return builder;
}

bool HasColour(const MB& builder, Color wanted) {
    return std::ranges::any_of(builder.Data().colors, [&](Color c) {
        return std::abs(c.r - wanted.r) < 1e-4f && std::abs(c.g - wanted.g) < 1e-4f &&
               std::abs(c.b - wanted.b) < 1e-4f;
    });
}

CityStyle WithTowers(int kind) {
    CityStyle st = CityStyle::For(nullptr);
    st.towerKind = kind;
    return st;
}

TEST(Landmarks, TheChurchTakesTheCulturesFormAndTheCathedralGrowsOnlyANave) {
    const auto church = [](int kind) {
        return Drawn([&](Br& b) { PortCity::Church(b, WithTowers(kind)); }).Data().positions;
    };
    const auto cathedral = [](int kind) {
        return Drawn([&](Br& b) { PortCity::Cathedral(b, WithTowers(kind)); }).Data().positions;
    };
    // Every known kind draws its own form; an unknown one the two-towered church.
    for (int a = 0; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) EXPECT_NE(church(a), church(b)) << a << " " << b;
    EXPECT_EQ(church(7), church(0));
    EXPECT_EQ(church(-1), church(0));

    // A mosque, a pagoda or a temple is its own cathedral; a church gains a crossing and
    // transepts, drawn after the church itself.
    for (const int kind : {2, 3, 4}) EXPECT_EQ(cathedral(kind), church(kind)) << kind;
    for (const int kind : {0, 1, 5, 7}) {
        const auto small = church(kind), big = cathedral(kind);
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
        if (!HasColour(Drawn([&](Br& b) { b.FrontQ(0, 1, 0, 1, 2, PortCity::White); }), col[i]))
            continue;
        const float x = pos[i].x, h = -pos[i].z;
        EXPECT_FALSE(x < -0.05f && h > 0.7f && h < 0.9f) << "cloth on the left arm";
        upper |= h > 0.87f && x > 0;
        lower |= h < 0.69f && x < 0;
        right |= x > 0.45f;
    }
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
    EXPECT_GT(count(parts, flag), 0);
    EXPECT_EQ(count(gate, flag), count(parts, flag));
    EXPECT_TRUE(HasColour(gate, Br::Mul(flag, 0.8f)));
}

TEST(Landmarks, EveryLandmarkStandsInItsCellOnTheGround) {
    const CityStyle st = CityStyle::For(nullptr);
    const std::function<void(Br&)> all[] = {
        [&](Br& b) { PortCity::Church(b, st); },     [&](Br& b) { PortCity::Cathedral(b, st); },
        [&](Br& b) { PortCity::Chapel(b, st); },     [&](Br& b) { PortCity::Castle(b, st); },
        [&](Br& b) { PortCity::ShoreTower(b, st); }, [&](Br& b) { PortCity::Mill(b, st); },
        [&](Br& b) { PortCity::Convent(b, st); },    [&](Br& b) { PortCity::Warehouse(b, st); },
        [&](Br& b) { PortCity::Gate(b, st, PortCity::Red); },
        [&](Br& b) { PortCity::WallPlain(b, st); },  [&](Br& b) { PortCity::WallRun(b, st); },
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
        EXPECT_NEAR(low, 0, 0.02f) << i;  // no landmark floats or sinks
        EXPECT_LE(wide, 0.8f) << i;
    }
    // The plain wall is 1.04 cells long, the run 1.0 with its tower standing out at the end.
    const auto span = [](const std::function<void(Br&)>& draw) {
        float lo = 1e9f, hi = -1e9f;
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

}  // namespace
}  // namespace Korvane
