// Keeps the frame rate up on a slow device by drawing fewer pixels, a step at a time, and takes the
// steps back when frames are fast again. The step is remembered between runs.
#pragma once

#include <array>

namespace Korvane::GameUI {

// Pixels on the screen's short side, best first.
inline constexpr std::array<int, 4> ResLevels{1080, 900, 720, 540};

// The share of a screen's pixels, along each side, that a level draws.
float ScaleOfLevel(int level, int nativeShortSide);

// Chooses the level by the length of the frames. Times are seconds.
class ResolutionLadder {
public:
    ResolutionLadder(int level, double now);

    int Level() const { return resLvl; }

    // True when this frame has changed the level.
    bool CountFrame(double now, float seconds);
    // For a frame that says nothing about the device.
    void RestartWindow(double now);
    // For a screen that has just changed shape: what was counted before says nothing of it.
    void Clear(double now);
    // Back to the best level, free to rise again at once.
    void Reset(double now);

private:
    bool Step(double now);

    int resLvl;

    // The window over which frames are being measured.
    double resWinT;
    double resSum = 0;
    int resN = 0;

    // Windows in a row.
    int resSlow = 0;
    int resFast = 0;

    double resLastChg;
    double resRaiseT = -999;
    double resNoRaise = 0;  // the level does not rise before this
};

void ResInit();
// First in every frame.
void ResTick();

// Forgets the level that was learnt, and draws at the best one.
void ResReset();
// Pixels on the short side at the level in use.
int ResLevel();

}  // namespace Korvane::GameUI
