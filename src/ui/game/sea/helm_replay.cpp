/*
 * Gives a recorder plain values to read from the helm view and a replay the means to set them
 * again. All of it works on state shared with the view itself: State, yaw and cards. The view has
 * to be chosen first, through LpGoState, because TabFor and TabOfState pick the tab field by the
 * current State. LpTargets goes the other way and turns the laid-out medals and recorded tabs into
 * named tap targets.
 */
#include "ui/game/sea/helm_replay.h"

#include "core/maths.h"
#include "engine/scene/time.h"
#include "render/characters/helm_view.h"
#include "ui/game/sea/helm_cards.h"

namespace Korvane::HelmView3D {
namespace {

using GameUI::KCompass;
using GameUI::KHelmExit;
using GameUI::KHelmState;
using GameUI::KTab;

constexpr int ShipTabs = 3;
constexpr int RecentFrames = 2;

bool Showing() {
    return On && !exiting;
}

// Gives a reference, so LpSetTab compares and writes the same field. The helm would fall through
// to the ship tab, so callers rule it out first.
int& TabOfState() {
    return State == CaptainView ? cards.capTab : State == HoldView ? cards.holdTab : cards.shipTab;
}

// The tab that belongs to the view on show, if `cap`, `hold` or `ship` is in range for it.
std::optional<int> TabFor(int cap, int hold, int ship) {
    const auto within = [](int tab, int count) {
        return tab >= 0 && tab < count ? std::optional(tab) : std::nullopt;
    };
    switch (State) {
        case CaptainView: return within(cap, int(CapTabs.size()));
        case HoldView: return within(hold, int(HoldTabs.size()));
        case ShipView: return within(ship, ShipTabs);
        default: return std::nullopt;
    }
}

}  // namespace

int LpState() {
    return Showing() ? State : 0;
}

void LpGoState(int state) {
    if (state < 1) {
        if (Showing()) Exit();
        return;
    }
    // While the view is leaving, On is still set but Showing() is false, so neither call is made
    // and the request is dropped.
    if (!On) Enter();
    if (Showing() && state != State) SetState(state);
}

int LpCapTab() {
    return cards.capTab;
}
int LpHoldTab() {
    return cards.holdTab;
}
int LpShipTab() {
    return cards.shipTab;
}

void LpSetTab(int hit) {
    if (!Showing() || hit < 0 || State < CaptainView) return;
    int& tab = TabOfState();
    // Choosing the tab already on show keeps its selection and scroll; only a real change clears
    // them.
    if (tab == hit) return;
    tab = hit;
    cards.selSkill = -1;
    cards.selGood.reset();
    cards.scrollY = 0;
}

void LpSetTabs(int cap, int hold, int ship) {
    if (!On) return;
    if (const std::optional<int> tab = TabFor(cap, hold, ship)) LpSetTab(*tab);
}

float LpYaw() {
    return yaw;
}
void SetLpYaw(float degrees) {
    yaw = Clamp(degrees, -160.0f, 160.0f);
}
float LpScrollY() {
    return cards.scrollY;
}
void SetLpScrollY(float y) {
    cards.scrollY = Max(0.0f, y);
}
int LpShipIdx() {
    return cards.shipIdx;
}
void SetLpShipIdx(int index) {
    cards.shipIdx = Max(0, index);
}
int LpSelSkill() {
    return cards.selSkill;
}
void SetLpSelSkill(int skill) {
    cards.selSkill = skill;
}
std::string LpSelGood() {
    return cards.selGood.value_or("");
}
void SetLpSelGood(std::string_view good) {
    cards.selGood = good.empty() ? std::nullopt : std::optional<std::string>(good);
}

void LpApplyCardState(int cap, int hold, int ship, int shipIdx, int skill, std::string_view good,
                      float scrollY) {
    if (!Showing() || State == AtHelm) return;
    const std::optional<int> tab = TabFor(cap, hold, ship);
    if (!tab) return;
    if (State == ShipView && shipIdx >= 0 && shipIdx != cards.shipIdx) cards.shipIdx = shipIdx;
    // This has to come before the selection and scroll are written, since LpSetTab clears them on
    // a change of tab.
    if (*tab != TabOfState()) LpSetTab(*tab);
    // So that the card keeps this scroll instead of starting at the top.
    cards.scrollKey = 10 * State + *tab;
    cards.selSkill = skill;
    SetLpSelGood(good);
    cards.scrollY = Max(0.0f, scrollY);
}

void LpTargets(std::vector<GameUI::LpTarget>& targets) {
    if (!Showing() || Hidden()) return;
    const Laid& laid = Layout();
    constexpr const char* Names[] = {"Helm", "Captain", "Hold", "Ship & Guns"};
    const int cells = int(laid.icoR.size());
    // The last cell leaves the view, and with six cells the fifth is the menu. Otherwise the index
    // i + 1 is the state number that LpGoState takes.
    for (int i = 0; i < cells; ++i) {
        GameUI::LpTarget target{Names[Min(i, 3)], laid.icoR[size_t(i)], KHelmState, i + 1};
        if (i == cells - 1) {
            target.id = "Stern view", target.kind = KHelmExit;
        } else if (i == 4 && cells == 6) {
            target.id = "Menu", target.kind = KCompass;
        }
        targets.push_back(std::move(target));
    }
    if (State <= AtHelm) return;
    for (const TabHit& tab : tabHits) {
        // A rectangle recorded in frame 100 is still offered in frame 102 and skipped from 103 on,
        // when its tab may have gone.
        if (Time::FrameCount() - tab.frame > RecentFrames) continue;
        targets.push_back({"Tab " + std::to_string(tab.index), tab.r, KTab, tab.index});
    }
}

}  // namespace Korvane::HelmView3D
