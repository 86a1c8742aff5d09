/*
 * Measures frame times and sets the screen's resolution scale to suit. ResTick passes each usable
 * frame to the ladder, which averages them over windows and moves one level after several slow or
 * fast windows in a row. A changed level is saved, and ResInit starts from the saved one. ResApply
 * then turns the level into a scale.
 */
#include "ui/game/resolution.h"

#include "core/maths.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "stage/battle_screen.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

constexpr std::string_view LevelKey = "res_lvl";

constexpr double WarmUpSeconds = 8;
constexpr float StallSeconds = 0.5f;
constexpr double WindowSeconds = 3;
// That is 40 frames a second, and the fast limit is 50. A mean between the two counts as neither
// and ends both runs, which keeps the level from swinging.
constexpr float SlowFrame = 0.025f;
constexpr float FastFrame = 0.020f;
constexpr int SlowWindowsToLower = 2;
constexpr int FastWindowsToRaise = 5;

constexpr double BetweenChanges = 10;
constexpr double RestAfterLowering = 60;
// A step up that has to be taken back this soon is not tried again for long.
constexpr double FailedRaiseWithin = 40;
constexpr double RestAfterFailedRaise = 300;

ResolutionLadder ladder(0, 0);
bool resLand = true;  // as the screen was last seen

// In every frame, since the window may have been resized or turned.
void ResApply() {
    // The short side is used, so turning the screen does not change the scale.
    const float scale =
        ScaleOfLevel(ladder.Level(), Min(Screen::NativeWidth(), Screen::NativeHeight()));
    if (scale != Screen::ResolutionScale()) Screen::SetResolutionScale(scale);
    ResScale = Screen::ResolutionScale();
}

bool Landscape() {
    return Screen::Width() >= Screen::Height();
}

}  // namespace

// Level 2 on a short side of 1440 gives 720 / 1440 = 0.5. A screen no larger than the level's side
// gets 1 and is never scaled up.
float ScaleOfLevel(int level, int nativeShortSide) {
    const int side = ResLevels[level];
    return side < nativeShortSide ? static_cast<float>(side) / nativeShortSide : 1;
}

// The level comes from the preferences, so it is clamped to stay a valid index into ResLevels.
ResolutionLadder::ResolutionLadder(int level, double now)
    : resLvl(Clamp(level, 0, Count(ResLevels) - 1)), resWinT(now), resLastChg(now) {}

void ResolutionLadder::RestartWindow(double now) {
    resWinT = now;
    resSum = 0;
    resN = 0;
}

void ResolutionLadder::Clear(double now) {
    RestartWindow(now);
    resSlow = 0;
    resFast = 0;
}

void ResolutionLadder::Reset(double now) {
    resLvl = 0;
    resNoRaise = 0;
    resLastChg = now;
    Clear(now);
}

bool ResolutionLadder::CountFrame(double now, float seconds) {
    resSum += seconds;
    ++resN;
    if (now - resWinT < WindowSeconds) return false;

    const auto mean = static_cast<float>(resSum / resN);
    RestartWindow(now);
    resSlow = mean > SlowFrame ? resSlow + 1 : 0;
    resFast = mean < FastFrame ? resFast + 1 : 0;
    // The runs keep growing during the pause between changes, so a step can follow in the first
    // window after it. Step must come second, since it changes the level itself.
    if (now - resLastChg < BetweenChanges || !Step(now)) return false;

    resSlow = 0;
    resFast = 0;
    resLastChg = now;
    return true;
}

// A higher index means fewer pixels, so lowering the resolution adds one to resLvl. If a raise at
// 100 s is taken back at 130 s, it has failed, and no other is tried until 430 s; a lowering at
// 150 s would block raises only until 210 s.
bool ResolutionLadder::Step(double now) {
    if (resSlow >= SlowWindowsToLower && resLvl < Count(ResLevels) - 1) {
        const bool raiseFailed = now - resRaiseT < FailedRaiseWithin;
        resNoRaise = now + (raiseFailed ? RestAfterFailedRaise : RestAfterLowering);
        ++resLvl;
        return true;
    }
    if (resFast >= FastWindowsToRaise && resLvl > 0 && now > resNoRaise) {
        resRaiseT = now;
        --resLvl;
        return true;
    }
    return false;
}

void ResInit() {
    ladder = ResolutionLadder(Preferences::GetInt(LevelKey), Time::UnscaledNow());
    resLand = Landscape();
    ResApply();
}

void ResTick() {
    const double now = Time::UnscaledNow();
    const float seconds = Time::UnscaledDelta();
    if (Landscape() != resLand) {
        resLand = Landscape();
        ladder.Clear(now);
    } else if (now < WarmUpSeconds || seconds > StallSeconds || !Screen::Focused() ||
               BattleScreen::Active()) {
        // Only the unfinished window is dropped. The runs of slow and fast windows survive, unlike
        // after a turn of the screen.
        ladder.RestartWindow(now);
    } else if (ladder.CountFrame(now, seconds)) {
        Preferences::SetInt(LevelKey, ladder.Level());
        Preferences::Save();
    }
    ResApply();
}

void ResReset() {
    Preferences::Delete(LevelKey);
    ladder.Reset(Time::UnscaledNow());
    ResApply();
}

int ResLevel() {
    return ResLevels[ladder.Level()];
}

}  // namespace Korvane::GameUI
