// The let's-play replay: a gameplay clip played back as a let's-play video. Unlike the cinema's
// playback the interface stays on the screen, and it does what the recording did: the deck
// camera's orbit, the sail, the helm, the helm view and its cards, the Hub, the sea panels and the
// world map follow the clip, and the captain's name, money, fame, title, skills, known and visited
// ports and fog are the recording's while it plays. A second mode shows the premium skins off on
// a galleon. An outside capture routine may hold each frame until it has grabbed it.
//
// Whether it plays, and what the sea HUD shows meanwhile, are in stage/directors.h and
// stage/sea_tools.h.
#pragma once

#include "core/hook.h"
#include "stage/directors.h"
#include "stage/sea_tools.h"
#include "tools/gameplay_clip.h"

#include <array>
#include <optional>
#include <string>

namespace Korvane::LetsPlayDirector {

using TrailerDirector::Clip;
using TrailerDirector::Sample;

inline std::string Status;
inline constexpr std::array<const char*, 5> SkinCycleList{
    "royal_armada", "black_corsair", "flying_dutchman", "venetian_admiral", "ottoman_sultan"};
inline constexpr float SkinSeconds = 5;     // each skin of the cycle
inline constexpr float SkinCycleS = 25.5f;  // the whole cycle
inline bool IgnoreRecordedCam = false;
inline float ForceHour = -1;  // when not negative, the hour of the whole replay
// The deck camera that the replay wants: the map camera takes it while Playing and CamDriven.
inline float CamYaw = 0;
inline float CamPitch = 0;
inline float CamDist = 0;
inline Hook<void()> OnFrameEnd;   // at the end of every frame
inline bool WaitCapture = false;  // advance only after NotifyCaptured
inline bool Hold = false;         // pause
inline std::string OverridePath;  // a clip to play instead of the recorded one, when it exists

// ELWM_SKIN_CYCLE is "1"; ELWM_SKIN_DIST is the cycle's camera distance in ship lengths of the
// model's scale, 33 when missing, unreadable or not above 1.
bool SkinCycleOn();
float SkinCycleDist();

// The interface is hidden for the intro card's seconds, and through the skin cycle.
bool HideUi();
bool CamDriven();
float Seconds();
float Duration();
bool HasLp();

// Starts a replay (true), or stops the one that runs (false).
bool PlayLetsPlay(bool film);
void StopLetsPlay(const std::string& why);

// The override when it exists, else the recorded clip; none for a clip without samples.
std::optional<Clip> LoadClip();
bool IsPortraitClip(const Clip* clip);
// Ports are found within this, and the replay's fog clears as far.
float FogRadius();

// The recorder's extended state of a sample.
void Capture(Sample& s);
void NotifyCaptured();

// The interface state of a sample, once; and what moves between two samples, every frame.
void ApplyState(const Sample& s);
void DriveState(const Sample& s, const Sample& n, float u);
bool SameStr(const std::string& a, const std::string& b);

// One frame: nothing while held or waiting for the capture, else the clock advances by `dt` and
// the replay steps.
void Step(float dt);
// The replay's step at the clock's new time.
void PlayTick(float dt);
// The short way round from a to b, `u` of it.
float LerpAngle(float a, float b, float u);
// The helm shown: the recorded input when it is larger, else the smoothed rate of turn.
float TurnShown(float recorded, float smoothed);

// Creates its object once: its update runs just after the director's.
void Boot();

}  // namespace Korvane::LetsPlayDirector
