/*
 * Keeps the time of a switch between views and paints what covers it. Begin starts the clock;
 * Advance moves it on and reports the one step that crosses the middle. Peak climbs from 0 to 1 at
 * that point and falls back, and both Closeness and the drawing follow it. At rest the clock
 * stands at -1, for which Peak gives 0.
 */
#include "map/camera/view_fade.h"

#include "core/random.h"
#include "engine/gui/paint.h"
#include "engine/platform/screen.h"
#include "map/painted.h"

namespace Korvane {
namespace {

constexpr float FadeS = 0.75f;
constexpr float CutAt = FadeS / 2;
// A longer frame counts as this much, so a hitch cannot swallow the fade, which takes at least 15
// steps.
constexpr float LongestStep = 0.05f;
constexpr int StreakCount = 56;
constexpr int StreakSeed = 7;
constexpr float StreakSpeed = 2.4f;

const TexturePtr& VigTex() {
    constexpr int Side = 64;
    static const TexturePtr vignette = PaintedSquare(Side, [](Vec2 offset) {
        const float radius = Length(offset) / (Side / 2) / 1.2f;
        return Color(0.03f, 0.06f, 0.1f, SmoothEdge(0.3f, 1, radius) * 0.88f + 0.12f);
    });
    return vignette;
}

void DrawStreaks(float strength, float travelled) {
    const Vec2 center = Screen::Bounds().Center();
    const float reach = Length(center);
    // Seeded alike in each frame, so a streak keeps its angle, start and width while `travelled`
    // moves it.
    Random random(StreakSeed);
    for (int i = 0; i < StreakCount; ++i) {
        const float angle = (random.Range(0, 0.8f) + i) * 360 / StreakCount;
        const float start = random.Range(0.25f, 0.75f);
        const float length = random.Range(0.15f, 0.45f) * (strength + 0.4f);
        const float width = random.Range(1.5f, 5);

        const float out = Lerp(0.2f, 1, Fraction(0.137f * i + travelled + start));
        const Vec2 ray = Rotated(Vec2(reach, 0), angle);
        // A streak is invisible where it wraps round near the centre, at 0.2, and reaches full
        // opacity at about 0.53.
        const float opacity = 0.55f * strength * Clamp01((out - 0.2f) * 3);
        Gui::Line(center + ray * out, center + ray * (out + length), width,
                  {0.85f, 0.93f, 1, opacity});
    }
}

}  // namespace

void ViewFade::Begin() {
    fadeT = 0;
}

bool ViewFade::Advance(float seconds) {
    if (!Running()) return false;
    const bool beforeCut = fadeT < CutAt;
    fadeT += Min(seconds, LongestStep);
    const bool cut = beforeCut && fadeT >= CutAt;
    if (fadeT >= FadeS) fadeT = -1;
    return cut;
}

float ViewFade::Peak() const {
    return Clamp01(1 - std::abs(fadeT / CutAt - 1));
}

float ViewFade::Closeness() const {
    return Smooth01(Peak());
}

void ViewFade::Draw(bool toDeck) const {
    if (Peak() <= 0) return;
    Gui::Picture(Screen::Bounds(), VigTex(), Colors::White.WithAlpha(Peak()));
    DrawStreaks(Peak(), fadeT * (toDeck ? -StreakSpeed : StreakSpeed));
}

}  // namespace Korvane
