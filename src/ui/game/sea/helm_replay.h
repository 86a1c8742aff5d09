// How the recorder of a play session reads the helm view, and how its replay drives it back. Each
// setter ignores what means nothing in the view's present state, and only LpGoState opens it.
#pragma once

#include "ui/game/replay_hooks.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane::HelmView3D {

// 0 while off or leaving, else the view.
int LpState();
// 0 leaves the view; 1 to 4 enter it if need be, then choose that view.
void LpGoState(int state);

int LpCapTab();
int LpHoldTab();
int LpShipTab();
// The tab of the card on show; nothing at the helm.
void LpSetTab(int hit);
// Sets whichever of the three belongs to the view on show, if it is in range.
void LpSetTabs(int cap, int hold, int ship);

float LpYaw();
void SetLpYaw(float degrees);  // -160..160
float LpScrollY();
void SetLpScrollY(float y);  // not below 0
int LpShipIdx();
void SetLpShipIdx(int index);  // not below 0
int LpSelSkill();
void SetLpSelSkill(int skill);
std::string LpSelGood();
void SetLpSelGood(std::string_view good);  // empty for none

// A whole card as recorded, its scroll kept rather than reset; nothing at the helm, and nothing at
// all for a tab out of range.
void LpApplyCardState(int cap, int hold, int ship, int shipIdx, int skill, std::string_view good,
                      float scrollY);

// The medals, then the tabs of a card that recorded any.
void LpTargets(std::vector<GameUI::LpTarget>& targets);

}  // namespace Korvane::HelmView3D
