// Two overlays for recorded videos. The intro card is a title card in front of the camera for the
// first seconds of a clip's playback, a trailer plan or a let's-play replay: a dark backdrop, the
// studio's medallion, a gold divider, the game's title, a subtitle and the studio's name, fading
// out after a hold. A tap flash marks a tap on the screen with a glowing disc and a widening ring
// for 0.45 s, drawn in the GUI pass and as quads in front of the camera.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "engine/assets/image.h"

#include <vector>

namespace Korvane {
class Camera;
}  // namespace Korvane

namespace Korvane::TrailerDirector {

// ---- The intro card ----
inline bool IntroOn = true;
inline float IntroHoldS = 2;  // fully shown; the cinema's first shot waits for it
inline float IntroFadeS = 0.8f;
inline constexpr float IntroD = 1.5f;  // in front of the camera
inline Color IntroNavy{0.03f, 0.06f, 0.12f, 1};
inline Color IntroGold{0.85f, 0.70f, 0.36f, 1};
inline Color IntroWarm{1, 0.94f, 0.82f, 1};
inline bool lpIntroOn = false;  // the let's-play replay shows the card

// The card's clock is the cinema's introT; 99 is no card.
bool IntroShows();
inline float LpIntroDur() {
    return IntroHoldS + IntroFadeS;
}
bool IntroDone();

// Shows, places and fades the card on the camera, and moves the 3D tap flashes with it.
void UpdateIntro(Camera* camera);
// The let's-play replay's clock: a negative one hides the card.
void LpIntro(Camera* camera, float t);

// The whole card's opacity, and its foreground's, which also fades in over its first 0.35 s.
struct IntroFade {
    float back = 0;
    float front = 0;
};
IntroFade IntroAlpha(float introT);

// How the card fills a view of this vertical field (degrees) and aspect: the backdrop's scale, the
// body's uniform scale, and the height of the studio's name in the body.
struct IntroFit {
    Vec2 backdrop{0};
    float body = 0;
    float studioY = 0;
};
IntroFit IntroLayout(float fovDegrees, float aspect);

// The studio's logo as a medallion: its alpha falls from the centre to the rim.
Image IntroMedallion(Image logo);

// ---- Tap flashes ----
inline constexpr float TapFlashS = 0.45f;
inline constexpr float TapRing0Dp = 10;
inline constexpr float TapRing1Dp = 42;
inline constexpr float TapD = 1.45f;  // of the rings in front of the camera; the discs lie behind
inline constexpr int TapPool = 6;     // the most flashes kept
inline constexpr float TapRingAt = 0.9f;
inline constexpr float LpRingAt = 0.9f;

// At a fraction of the screen's width and height, y from the bottom.
struct Flash {
    float ux = 0;
    float uy = 0;
    float age = 0;
};
inline std::vector<Flash> flashes;  // oldest first

void SpawnFlash(float ux, float uy);
void AgeFlashes(float dt);

// Radii in pixels of a UI unit `dp`.
struct FlashLookOf {
    float ringRadius = 0;
    float ringAlpha = 0;
    float discRadius = 0;
    float discAlpha = 0;
};
FlashLookOf FlashLook(const Flash& flash, float dp);

// 128 by 128: a thin gold ring, and a warm disc.
Image TapRingImage();
Image TapDiscImage();

void UpdateTapFlash3D(Camera* camera);
// In the game screen's GUI pass, over all else.
void DrawTapFlashesGUI();

}  // namespace Korvane::TrailerDirector
