// What the sky hands to the sea's and the air's shaders.
#include "render/sky/sea_light.h"
#include "core/scope.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "render/sky/atmosphere.h"
#include "render/sky/day_night.h"

#include <gtest/gtest.h>

namespace Korvane::DayNight {
namespace {

// Runs the day's light with a clock of its own and without a scene. The tests set the hour or a
// switch, call Lit, and read what reached the shaders.
class SeaLight : public testing::Test {
protected:
    SeaLight() {
        RealClock = &clock;
        FixedHour = 17.8f;  // the sun low, its path lit
        Defaults();
    }
    ~SeaLight() override {
        // The clock is a member of this fixture, so the global pointer must leave it before it is
        // destroyed.
        RealClock = &Clock::System();
        FixedHour = -1;
        SeaDebug(0);
    }

    // The March equinox, when the sun sets at six.
    ManualClock clock{Base.Ticks() + static_cast<int64_t>(2.13 * 86400) * TicksPerSecond};

    // A change of hour or switch reaches the shader values only through another call of this.
    static void Lit() {
        Model(30, 0, 0);
        SetAtmo();
    }
    static Vec4 Global(UniformId id) { return ShaderGlobals().GetVector(id); }
};

TEST_F(SeaLight, DebugModeIsKeptInRangeAndItsRampIsMadeOnce) {
    const struct { int asked, kept; } cases[] = {{5, 2}, {-1, 0}, {1, 1}, {2, 2}};
    for (const auto& [asked, kept] : cases) {
        SeaDebug(asked);
        EXPECT_EQ(SeaDebug(), kept) << asked;
        EXPECT_EQ(ShaderGlobals().GetFloat("_SeaDbg"), float(kept)) << asked;
    }
    const TexturePtr ramp = ShaderGlobals().GetTexture("_SeaDbgTex");
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->name, "SeaDbgRamp");
    SeaDebug(0);
    // Going back to mode 2 must find the same texture, so the pointers are compared and not just
    // the contents.
    SeaDebug(2);
    EXPECT_EQ(ShaderGlobals().GetTexture("_SeaDbgTex"), ramp);

    const Image texels = ramp->ReadBack();
    ASSERT_EQ(texels.width, 4096);
    // The ramp climbs from black to white over eight texels and starts again. Each step is 255 * i
    // / 7 rounded down, so the second is 36.4 and becomes 36.
    const int greys[] = {0, 36, 72, 109, 145, 182, 218, 255, 0};
    for (int i = 0; i < 9; ++i) {
        // The ninth reading would be texel 4096, just past the end. It is taken from texel 8
        // instead, where another climb begins at 0.
        EXPECT_EQ(texels.Pixel(4088 + i - (i == 8 ? 4088 : 0), 0)[0], greys[i]) << i;
    }
    EXPECT_EQ(texels.Pixel(5, 0)[3], 255);
}

TEST_F(SeaLight, SwitchedOffLayersLeaveTheSeaPathsAsTheyWere) {
    Lit();
    const Vec4 sunPath = Global("_SeaSunC");
    ASSERT_GT(sunPath.w, 0);

    const ScopedValue noAir(Atmo, false);
    // At this hour a newly computed sun path would differ from the one saved above, so finding the
    // old value shows that nothing was written.
    FixedHour = 6.5f;
    Lit();
    EXPECT_EQ(Global("_AtmoH"), Vec4(0));
    EXPECT_EQ(Global("_SeaLV2"), Vec4(0));
    EXPECT_EQ(Global("_SeaSunC"), sunPath);

    // Set by hand because noAir is still in scope. It puts the earlier value back when the test
    // ends.
    Atmo = true;
    const ScopedValue noPaths(SeaReflect, false);
    Lit();
    EXPECT_EQ(Global("_AtmoLit").w, 0);
    EXPECT_EQ(Global("_SeaSunC"), sunPath);
}

TEST_F(SeaLight, SunsPathComesInAsItRisesAndTheMoonsGoesAsTheSunDoes) {
    const struct {
        float hour;
        bool sun, moon;
    } cases[] = {{12, true, false}, {17.8f, true, false}, {18.6f, false, true}, {0, false, true}};
    // A full moon stands opposite the sun, so it is up when the sun is down and each hour has
    // exactly one path.
    const ScopedValue fullMoon(FixedMoonPhase, 0.5f);
    for (const auto& [hour, sun, moon] : cases) {
        FixedHour = hour;
        Lit();
        EXPECT_EQ(Global("_SeaSunC").w, sun ? 1 : 0) << hour << " sun at " << SunEl;
        EXPECT_EQ(Global("_SeaMoonC").w, moon ? 1 : 0) << hour << " moon at " << MoonEl;
    }
}

}  // namespace
}  // namespace Korvane::DayNight
