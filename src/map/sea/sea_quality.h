// How much the sea may cost: the player's choice, and the watch that lowers it on a slow device,
// first by drawing fewer pixels and then by simplifying the waves.
#pragma once

namespace Korvane::SeaWaves {

inline bool AutoDowngrade = false;  // the first reading of Quality sets it for phones
inline float SlowFrame = 0.045f;    // seconds
inline float SlowSeconds = 6;       // of such frames to each step down
inline bool PauseGuard = true;      // a stall or an open menu starts the count again
inline int MinAutoQuality = 1;
inline bool ResScaleOn = true;

// 0 for no waves, 1 or 2. It is kept in the preferences, but for what the watch takes off.
int Quality();
void SetQuality(int quality);

// 0 is the render scale as it was found.
int ResStep();
void ApplyResStep(int step);

// Excuses the frames of the next seconds.
void HoldMeasure(float seconds);

// For the wave model: a frame in which the waves ran, one in which they did not, and a new run.
void WatchFrame(float waveSeconds);
void RestartWatch();
void ResetQuality();

}  // namespace Korvane::SeaWaves
