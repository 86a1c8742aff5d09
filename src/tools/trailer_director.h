// The director: when the player leaves the game alone at sea it films the flagship with a cycle of
// five shots and hides the interface until the next tap. Clips, their playback and trailer plans
// run on the same camera. Its state is static, like the switches in stage/directors.h.
#pragma once

#include "core/vector.h"
#include "stage/directors.h"

#include <array>
#include <string>

namespace Korvane {

class Camera;
class SceneObject;

namespace TrailerDirector {

inline bool Enabled = true;
inline float IdleSeconds = 10;
inline float EnterS = 2.5f;
inline float ExitS = 0.6f;
inline float ShotS = 11;
inline float BlendS = 2.8f;
inline float RecStep = 0.2f;
inline float GimbalPosRate = 8;
inline float GimbalRotRate = 6;
inline bool NoFrames = false;  // headless: a fixed step, no input, no frames written

enum Shot { Deck, Skimmer, Bowsprit, Crane, Panorama, ShotCount };
inline constexpr std::array<const char*, ShotCount> ShotNames{"deck", "skimmer", "bowsprit",
                                                              "crane", "panorama"};

// The state of the cinema. The camera works in the ship's frame, so that it keeps pace with her.
struct Cinema {
    bool manual = false;     // started by hand, by a clip or by a plan
    bool mapBefore = false;  // the cinema switched the deck view on, and switches it off again
    float lastInput = 0;
    float w = 0;  // weight of the cinema over the map camera's own pose
    int cur = 0;
    int prev = 0;
    float shotT = 0;
    float blendT = 99;  // 99: no blend
    float holdShot = -1;
    float shotLen = 11;
    std::array<float, ShotCount> sides{};  // 0: not chosen yet
    float hSm = 0;
    bool hSmInit = false;
    bool gimOn = false;
    Vec3 gimP{0};
    Quat gimR{1, 0, 0, 0};
    bool needSnap = false;
    bool snapOn = false;
    bool haveLast = false;
    Vec3 lastP{0}, snapP{0};
    Quat lastR{1, 0, 0, 0}, snapR{1, 0, 0, 0};
    float lastF = 55, snapF = 55;
    bool nearSet = false;
    bool fovSet = false;
    bool swallow = false;
    int swallowFrame = 0;
    bool planWaiting = false;
    float introT = 99;  // the intro card's clock
    float now = 0;      // unscaled seconds, as the last frame saw them
    int frame = 0;
};
inline Cinema cine;

// What one frame of input was, for the update.
struct FrameInput {
    float now = 0;
    float dt = 0;
    int frame = 0;
    bool tap = false;
    bool held = false;
};
// One frame of the director: idle start, taps, the shot cycle, the weight. Reads the game through
// Allowed.
void Step(const FrameInput& input);
// Publishes HideUi and BlockUi for this frame.
void Publish();

bool Allowed(bool needDeck);
void StartNow();
void Enter(int shot);
void Exit(bool swallowTap);
inline void Stop() {
    Exit(false);
}
void Cut(int shot, float hold);
bool SceneOk(const std::string& wait);

// The map camera's hooks.
void CamHook(Camera& camera, SceneObject& ship);
void AfterCurve(Camera& camera);
// The flagship as the camera hook last saw her; null before.
SceneObject* SeenShip();

float Leeward(float px, float py, float rx, float ry);
float SideOf(int shot, float px, float py, float rx, float ry);
float WaveSm(float x, float y, float z);

// The ship as a shot sees her. Heading and starboard lie on the map plane.
struct ShipFrame {
    Vec2 pos{0};
    Vec2 fwd{0, 1};
    float length = 6;
    bool deck = false;  // the model's deck pose below is known
    Vec3 eye{0}, deckFwd{0}, deckUp{0, 0, -1};
};
struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fov = 55;
};
// `side` is the leeward sign of the shot. The low shots ride the sea: `seaBelow` gives its smoothed
// height under a point of the map, which only they ask.
using SeaBelow = float (*)(Vec2 at);
Pose ShotPose(int shot, float t, const ShipFrame& ship, float aspect, float side, SeaBelow seaBelow,
              float shotLen);

// Creates the director's object once, and connects it to the map camera and the HUD.
void Boot();

}  // namespace TrailerDirector
}  // namespace Korvane
