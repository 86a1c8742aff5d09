// The studio's splash, once at the start of a run: over a dark veil the logo in a round badge, a
// slowly turning gold ring, a pulsing glow and the studio's name, for 2.4 seconds. A tap after the
// first quarter second skips ahead to the fade. Nothing waits for it.
#pragma once

#include "engine/assets/image.h"
#include "engine/gui/gui.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"

#include <memory>
#include <optional>

namespace Korvane {

class StudioSplash final : public Component {
public:
    static inline bool On = true;

    static constexpr float Total = 2.4f;       // seconds
    static constexpr float HoldUntil = 1.75f;  // then it fades
    static constexpr float SkipTap = 0.25f;    // taps count from here
    static constexpr float SkipJump = 1.85f;   // a tap moves the clock at least this far
    static constexpr float FadeIn = 0.45f;

    // After the first scene has loaded; only the first call in a run shows it.
    static void Boot();
    // While it is on the screen.
    static bool Showing();

    // The clock after a press at `t`, and whether the press was the splash's.
    struct Press {
        float t;
        bool taken;
    };
    static Press OnPress(float t);
    // Of the whole picture at `t`.
    static float Opacity(float t);
    // The caption sizes in pixels for a screen, the big one and the small one.
    static std::pair<int, int> CaptionSizes(float width, float height);

    // The pictures, painted once; the badge is none without a logo.
    static std::optional<Image> MakeBadge(const Image& logo);
    static Image MakeRing(int n);
    static Image MakeGlow(int n);
    // A band of half-width `half` about radius `r0`, with a soft edge `aa` wide.
    static float Band(float r, float r0, float half, float aa);

    float Clock() const { return t; }

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void Draw();

    float t = 0;
    TexturePtr logo, badge, ring, glow;
    std::unique_ptr<GuiLayer> layer;
};

}  // namespace Korvane
