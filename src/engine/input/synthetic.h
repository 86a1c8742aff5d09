// Plays the player's part: puts events on the system's queue, where the next frame finds them
// among the real ones. Positions are screen pixels with y running DOWN, as in the GUI.
#pragma once

#include "core/vector.h"
#include "engine/input/key.h"

#include <string_view>

namespace Korvane::Synthetic {

void MoveMouse(Vec2 position);
void PressMouse(Vec2 position);
void ReleaseMouse(Vec2 position);
void TurnWheel(int notches);  // positive away from the player

void PressFinger(int finger, Vec2 position);
void MoveFinger(int finger, Vec2 position);
void ReleaseFinger(int finger, Vec2 position);

void PressKey(Key key);
void ReleaseKey(Key key);
void Type(std::string_view text);

}  // namespace Korvane::Synthetic
