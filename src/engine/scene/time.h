// The frame's clocks, in seconds. They stand still within a frame.
#pragma once

namespace Korvane::Time {

// Game time, which follows Scale. A long stall counts as LongestStep at most.
double Now();
float Delta();
inline constexpr float LongestStep = 1.0f / 3;

// Time as the player lives it.
double UnscaledNow();
float UnscaledDelta();

// 0 before the first frame.
int FrameCount();

// 0 stops game time.
inline float Scale = 1;
// When above 0 every frame lasts exactly this long, however long it took to draw: for filming.
inline float CaptureStep = 0;

// Begins a frame. Scene::Update calls it.
void Advance(double realSeconds);

}  // namespace Korvane::Time
