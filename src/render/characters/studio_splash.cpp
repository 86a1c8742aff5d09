/*
 * Shows a one-time splash: a logo badge inside a slowly turning ring, with two captions, on a veil
 * across the whole screen. Boot creates a scene object, whose OnCreate builds the textures and
 * registers a GUI layer that calls Draw. The clock t drives everything: Update advances it, Draw
 * derives each size, angle and opacity from it, and a press can move it forward. Once t reaches
 * Total, the object destroys itself and Showing turns false.
 */
#include "render/characters/studio_splash.h"

#include "core/maths.h"
#include "engine/assets/resources.h"
#include "engine/gui/paint.h"
#include "engine/gui/scopes.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <cmath>

namespace Korvane {
namespace {

constexpr const char* LogoPath = "UI/logo_quillon";
constexpr int GuiDepth = -1000;  // over everything
constexpr int BadgeMost = 512;
constexpr int BadgeLeast = 64;
// Seconds the clock may gain in one frame, so a two-second stall costs the splash 0.1 s instead of
// skipping much of it.
constexpr float LongestStep = 0.1f;
constexpr Color Veil{0.02f, 0.035f, 0.07f};
constexpr Color Gold{0.96f, 0.78f, 0.36f};
constexpr float RingTurnDegS = 14;

// Stays true after the splash has ended, which makes later Boot calls do nothing.
bool shown = false;
StudioSplash* current = nullptr;

// The clamp matters: a share of 1.02 would give 260, which wraps to 4 in a byte.
std::uint8_t Byte(float share) {
    return std::uint8_t(RoundToInt(255 * Clamp01(share)));
}

// The centre of pixel `index` of `n`, from -1 to 1.
float Across(int index, int n) {
    // For n = 4 this gives -0.75, -0.25, 0.25 and 0.75, symmetric about the centre.
    return (index + 0.5f) / float(n) * 2 - 1;
}

// White, with the alpha that `alpha` gives for each point of the square.
template <class Alpha>
Image Paint(int n, Alpha alpha) {
    Image image(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            std::uint8_t* pixel = image.Pixel(x, y);
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = Byte(alpha(Across(x, n), Across(y, n)));
        }
    }
    return image;
}

// Bilinear, from the centres of the source's pixels.
Image Resized(const Image& source, int n) {
    Image image(n, n);
    const auto at = [&](int x, int y) {
        // Sample positions can fall outside the source. Enlarging 2 pixels to 4, x = 0 maps to
        // -0.25, so x0 is -1; clamping repeats the edge pixel.
        return source.At(Clamp(x, 0, source.width - 1), Clamp(y, 0, source.height - 1));
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float sx = (x + 0.5f) * float(source.width) / float(n) - 0.5f;
            const float sy = (y + 0.5f) * float(source.height) / float(n) - 0.5f;
            const int x0 = FloorToInt(sx), y0 = FloorToInt(sy);
            const float fx = sx - float(x0), fy = sy - float(y0);
            const Color c = Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), fx),
                                 Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
            image.Set(x, y, c);
        }
    }
    return image;
}

TexturePtr Upload(std::optional<Image> image) {
    return image ? Texture::Create(std::move(*image)) : nullptr;
}

// None when the file is absent or can't be decoded; the splash then runs with just its ring, glow
// and captions.
std::optional<Image> LogoImage() {
    const std::optional<std::string> file =
        Resources::Read(std::string(LogoPath) + ".png", Resources::Need::Optional);
    return file ? Image::Decode(*file) : std::nullopt;
}

void Square(Vec2 centre, float side, const TexturePtr& texture, const Color& tint) {
    if (!texture) return;
    Gui::PictureFitted({centre.x - side / 2, centre.y - side / 2, side, side}, texture, tint);
}

void Caption(const Rect& area, std::string_view text, int size, bool bold, float alpha) {
    const TextStyle style{.size = size, .bold = bold, .anchor = Anchor::MiddleCenter};
    Gui::Label(area, text, style, Gold.WithAlpha(alpha));
}

}  // namespace

void StudioSplash::Boot() {
    if (shown || !On) return;
    shown = true;
    SceneObject::Create("StudioSplash").Add<StudioSplash>();
}

bool StudioSplash::Showing() {
    return current != nullptr;
}

StudioSplash::Press StudioSplash::OnPress(float t) {
    if (t <= SkipTap) return {t, false};
    // Max keeps a late press from turning the clock back.
    return {Max(t, SkipJump), true};
}

float StudioSplash::Opacity(float t) {
    // Full until HoldUntil, then eased to 0 at Total. HoldUntil must stay below Total, or the
    // division breaks down.
    return t < HoldUntil ? 1 : 1 - Smooth01((t - HoldUntil) / (Total - HoldUntil));
}

std::pair<int, int> StudioSplash::CaptionSizes(float width, float height) {
    // The same 0.34 share of the shorter side as in Draw; change both together. At 1920 by 1080, s
    // is 367.2 and the sizes are 77 and 37.
    const float s = Min(width, height) * 0.34f;
    return {Max(14, RoundToInt(0.21f * s)), Max(10, RoundToInt(0.1f * s))};
}

float StudioSplash::Band(float r, float r0, float half, float aa) {
    // 1 within `half` of radius r0, easing to 0 over a further `aa`. The floor on `aa` prevents
    // division by zero.
    return 1 - Smooth01((std::abs(r - r0) - half) / Max(aa, 0.000001f));
}

// The logo cut to a disc, with a cross whose arms reach the square's edges.
std::optional<Image> StudioSplash::MakeBadge(const Image& logo) {
    if (logo.width <= 0 || logo.height <= 0) return std::nullopt;
    // A logo 40 wide gives a badge of 64, 300 stays 300, and 2048 is cut to 512. Height is not
    // considered, so a logo that isn't square gets stretched.
    const int n = logo.width <= BadgeLeast ? BadgeLeast : Min(logo.width, BadgeMost);
    Image badge = Resized(logo, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = Across(x, n), v = Across(y, n);
            const float r = std::sqrt(u * u + v * v);
            const float disc = 1 - Smooth01((r - 0.9f) / 0.12f);
            const float nearAxis = Min(std::abs(u), std::abs(v)),
                        farAxis = Max(std::abs(u), std::abs(v));
            const float cross = (1 - Smooth01((nearAxis - 0.05f) / 0.09f)) *
                                (1 - Smooth01((farAxis - 0.985f) / 0.015f));
            // Replaces the logo's own alpha; the larger of the two shapes wins, so they merge
            // without a seam.
            badge.Pixel(x, y)[3] = Byte(Max(disc, cross));
        }
    }
    return badge;
}

Image StudioSplash::MakeRing(int n) {
    return Paint(n, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        if (r >= 1) return 0.0f;
        float c = Max(Band(r, 0.955f, 0.016f, 0.016f), Band(r, 0.9f, 0.008f, 0.016f));
        if (r > 0.78f && r < 0.955f) {
            // Eight spokes, one each 45 degrees.
            const float eighth = Pi / 4;
            // Folds the angle into one eighth, with the spoke in its middle. At 50 degrees, 72.5
            // repeats to 27.5, which is 5 degrees off the spoke at 45.
            const float e = Repeat(std::atan2(v, u) + Pi / 8, eighth);
            // Distance from the spoke's centre line, not an angle, so spokes keep an even width
            // along their length.
            const float off = r * std::sin(std::abs(e - Pi / 8));
            const float spoke = Clamp01(Min(r - 0.78f, 0.955f - r) / 0.016f) *
                                (1 - Smooth01((off - 0.01f) / 0.016f));
            c = Max(c, spoke);
        }
        return c;
    });
}

Image StudioSplash::MakeGlow(int n) {
    return Paint(n, [](float u, float v) {
        const float fade = 1 - Min(std::sqrt(u * u + v * v), 1.0f);
        return fade * fade;
    });
}

void StudioSplash::OnCreate() {
    current = this;
    if (std::optional<Image> image = LogoImage()) {
        // Must come before the move below, which empties the image.
        badge = Upload(MakeBadge(*image));
        logo = Texture::Create(std::move(*image));
    }
    ring = Texture::Create(MakeRing(128));
    glow = Texture::Create(MakeGlow(64));
    // Created last, so Draw finds the textures ready. The callback holds `this`, so the layer must
    // not outlive the object.
    layer = std::make_unique<GuiLayer>(GuiDepth, [this] { Draw(); });
}

void StudioSplash::Update() {
    // Unscaled time, so slowing or pausing the game's time doesn't hold the splash up.
    t += Min(Time::UnscaledDelta(), LongestStep);
    if (t >= Total) Object().Destroy();
}

void StudioSplash::OnDestroy() {
    if (current == this) current = nullptr;
    // Goes first, ending the callback before the textures it draws are released.
    layer.reset();
    badge.reset(), ring.reset(), glow.reset();
}

void StudioSplash::Draw() {
    const GuiEvent event = Gui::Event();
    // Handled ahead of the repaint check, since presses arrive as separate events. One that isn't
    // taken is left unconsumed.
    if (event.type == GuiEvent::Type::Press) {
        const Press press = OnPress(t);
        t = press.t;
        if (press.taken) return Gui::Consume();
    }
    if (event.type != GuiEvent::Type::Repaint) return;
    const float b = Opacity(t);
    if (b <= 0) return;

    const float W = Screen::Width(), H = Screen::Height();
    Gui::Fill({0, 0, W, H}, Veil.WithAlpha(b));
    const float s = Min(W, H) * 0.34f;
    const Vec2 centre{W / 2, H / 2 - 0.2f * s};
    const float g = Smooth01(t / FadeIn);
    // The emblem grows from 86% to full size while it fades in.
    const float o = 0.86f + 0.14f * g;

    Square(centre, 2.1f * s * o, glow,
           Gold.WithAlpha(b * (0.5f + 0.12f * std::sin(3.2f * t)) * 0.3f * g));
    Square(centre, s * o, badge ? badge : logo, Colors::White.WithAlpha(b * g));
    {
        // Turns only what is drawn in this scope; the captions below stay upright.
        const Gui::Rotated turning(RingTurnDegS * t, centre);
        Square(centre, 1.16f * s * o, ring, Gold.WithAlpha(b * g * 0.85f));
    }
    const auto [big, small] = CaptionSizes(W, H);
    const float top = centre.y + 0.58f * s * o + 0.1f * s;
    // Fades in from 0.35 s to 0.85 s; the smaller line follows from 0.65 s to 1.15 s.
    Caption({0, top, W, 1.4f * big}, "QUILLON", big, true, b * Smooth01(2 * (t - 0.35f)));
    Caption({0, top + 1.35f * big, W, 1.6f * small}, "S  T  U  D  I  O", small, false,
            b * Smooth01(2 * (t - 0.65f)) * 0.85f);
}

}  // namespace Korvane
