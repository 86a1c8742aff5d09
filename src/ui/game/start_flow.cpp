/*
 * Carries the player from consent to a placed captain, with the shared `panel` holding the step
 * reached. StartFlowTick deals with what the server has answered, and DrawStartFlow then draws
 * consent, a wait, the slots or the creation of a captain. While there is no captain and no panel
 * is open, DrawWaits either goes on waiting or opens the next panel. A refused start ends in
 * OnStartRefused, which sets the panel anew so that the player can try again.
 */
#include "ui/game/start_flow.h"

#include "core/format.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "protocol/session_lines.h"
#include "stage/directors.h"
#include "stage/start_views.h"
#include "ui/game/captain_draft.h"
#include "ui/game/consent.h"
#include "ui/game/creation.h"
#include "ui/game/creation_steps.h"
#include "ui/game/modal.h"
#include "ui/game/palette.h"
#include "ui/game/sea/sea_screen.h"
#include "ui/game/slots.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/widgets.h"

namespace Korvane::GameUI {
namespace {

constexpr double SlotsWaitSeconds = 8;
constexpr double NameErrorSeconds = 4;

// Must stand before StartErrors, which holds a view of it: variables like these are initialised
// from top to bottom within a file.
const std::string NameTooLong =
    Format("The name is too long ({0} letters at most)", Wire::StartCaptain::LongestName);

const std::pair<std::string_view, std::string_view> StartErrors[] = {
    {"busy", "This captain is in use on another device"},
    {"port", "No start port for this nation"},
    {"name_long", NameTooLong},
    {"slots_full", "All 3 slots are used"},
    {"name_chars", "Name: letters, digits, spaces, - and ' only"},
    {"name_mixed", "Name: the letters of one alphabet only"},
    {"name_short", "The name is too short (3 letters at least)"},
    {"name_taken", "This name is already in use"},
};

std::optional<double> slotsWaitFrom;

// A refused name shows its message in the draft for four seconds; any other code becomes a toast.
// After "busy" the panel is closed, which lets DrawWaits choose between slots and creation again.
// The other codes lead back to the nation panel at step 1.
void OnStartRefused(std::string_view code) {
    AbandonStart();
    if (code.starts_with("name_")) {
        draft.ccErrText = SlotErrText(code);
        draft.ccErrUntil = Time::UnscaledNow() + NameErrorSeconds;
    } else {
        Say(SlotErrText(code));
    }
    if (code != "busy") draft.ccStep = 1;
    panel = code == "busy" ? Panel::None : Panel::Nation;
}

void DrawWait(std::string_view text, float size) {
    Fill(Screen::Bounds(), ScreenNavy);
    Text(Screen::Bounds(), text, Units(size * FrameK()), pGold, Anchor::MiddleCenter, true);
}

// The clock starts at the first call that has to wait and is not cleared when it runs out. A wait
// begun at second 10 ends at 18, and later calls keep returning false instead of starting another
// eight seconds. It is cleared once the slots can be returned to, or when the game is not online.
bool WaitingForSlots() {
    if (!Remote::On || CanReturnToSlots()) {
        slotsWaitFrom.reset();
        return false;
    }
    if (!slotsWaitFrom) slotsWaitFrom = Time::UnscaledNow();
    return Time::UnscaledNow() - *slotsWaitFrom < SlotsWaitSeconds;
}

// False, with the next panel opened, when there is nothing to wait for.
bool DrawWaits() {
    if (Time::UnscaledNow() < ccWaitUntil) {
        CharacterCreate3D::On() ? DrawSettingSail3D() : DrawWait("Setting sail…", 6);
        return true;
    }
    if (WaitingForSlots()) {
        DrawWait("Connecting…", 5);
        return true;
    }
    panel = CanReturnToSlots() ? Panel::Slots : Panel::Nation;
    return false;
}

}  // namespace

void StartFlowTick() {
    // The time spent on the sign-in screen is no waiting.
    if (LoginScene3D::Hide()) slotsWaitFrom.reset();
    // A captain may be placed even after the wait for him was given up.
    if (panel == Panel::Slots && NationChosen()) panel = Panel::None;

    if (!RemoteWorld::I) return;
    SlotChoice& slots = RemoteWorld::I->session.slots;
    // The exchange empties the code as it is taken, so one refusal is handled once and not again
    // on every frame.
    if (!slots.StartErr.empty()) OnStartRefused(std::exchange(slots.StartErr, {}));
    Remote::RepickIfAsked();
}

bool DrawStartFlow() {
    const bool noCaptain = !NationChosen() && !ShipShow::Active;
    WizardOpen = !ConsentDone() || panel == Panel::Nation || noCaptain;
    if (!ConsentDone()) {
        DrawConsent();
        return true;
    }
    // DrawWaits stands last in the test because it may change `panel`. When it returns false, the
    // branches below draw the panel it has just opened, in the same frame.
    if (noCaptain && panel == Panel::None && !Docked() && DrawWaits()) return true;

    if (panel == Panel::Slots) {
        DrawSlots();
    } else if (panel == Panel::Nation) {
        CharacterCreate3D::Enabled ? DrawNationPick3D() : DrawCreationSteps();
    } else {
        return false;
    }
    DrawNotices();
    return true;
}

void ResetStartFlow() {
    slotsWaitFrom.reset();
    AbandonStart();
}

std::string_view SlotErrText(std::string_view code) {
    for (const auto& [known, sentence] : StartErrors) {
        if (known == code) return sentence;
    }
    return "Could not create the captain";
}

}  // namespace Korvane::GameUI
