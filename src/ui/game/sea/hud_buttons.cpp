/*
 * Draws the small buttons and acts on their taps in the same call, so each function has to run on
 * every GUI pass in which its button should show. What appears depends on shared flags: the
 * cinematic camera, the ship show, the helm view, open panels and the clip recorder. RecShown is
 * kept apart from the drawing because the HUD layout asks it too.
 */
#include "ui/game/sea/hud_buttons.h"

#include "core/format.h"
#include "core/scope.h"
#include "engine/loop/engine.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/helm_view.h"
#include "stage/sea_tools.h"
#include "ui/game/bug_report.h"
#include "ui/game/dialogs.h"
#include "ui/game/hud_text.h"
#include "ui/game/modal.h"
#include "ui/game/palette.h"
#include "ui/game/portrait_warning.h"
#include "ui/game/resets.h"
#include "ui/game/sea/hud_kit.h"
#include "ui/game/sea/hud_layout.h"
#include "ui/game/switches.h"
#include "ui/game/text.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"
#include "ui/game/ways_out.h"
#include "ui/game/widgets.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/hud_style.h"

namespace Korvane::GameUI {
namespace {

constexpr Color ExitGrey{0.25f, 0.25f, 0.30f, 0.97f};
constexpr double ExitAskSeconds = 3;

// Quitting takes two taps. One at 10.0 s opens the question until 13.0 s; a second at 12 s quits,
// while one at 13 s only asks again. Unscaled time keeps the window the same whatever the game's
// speed.
void DrawQuitButton() {
    const bool asking = Time::UnscaledNow() < exitAskUntil;
    if (!Btn(ExitG(), asking ? "Exit?" : "Exit", !Modal(), ExitGrey, 13)) return;
    if (asking) Engine::Quit();
    exitAskUntil = Time::UnscaledNow() + ExitAskSeconds;
}

void DrawExitButton() {
    if (!ExitToLogin) return DrawQuitButton();
    const bool tapped =
        HudStyle::Glass ? GlassRound(ExitG(), GlassUi::IcoExit(), GlassUi::NoRed, false, !Modal())
                        : Btn(ExitG(), "Exit", !Modal(), ExitGrey, 13);
    if (tapped) ExitPressed();
}

// The toggle comes first, so Recording then tells whether this tap began or ended a clip. Failure
// is known only by the start of the status text, so that wording must match the recorder's.
void ToggleRecording() {
    ClipRecorder::Toggle();
    if (ClipRecorder::Recording) return Say("Recording scene log...");
    const bool failed = ClipRecorder::Status.starts_with("REC save failed");
    Say(failed ? ClipRecorder::Status : "Saved gameplay_clip.json");
}

}  // namespace

// The cinematic camera hides the bug button but not the exit, which gives way only to the helm
// view.
void DrawBugButton() {
    if (ShipShow::Active) return;
    if (!FleetCamera::Cine && Btn(BugG(), "Bug", !Modal(), Color(0.45f, 0.18f, 0.18f, 0.97f), 13)) {
        SendBug();
    }
    if (!HelmView3D::On) DrawExitButton();
}

bool RecShown() {
    if (!RecButton || !ClipRecorder::Enabled || LetsPlayDirector::Playing ||
        TrailerDirector::playOn) {
        return false;
    }
    // A running recording keeps the button up whatever else is open, so that it can be stopped;
    // the longer list of conditions applies only to starting one.
    return ClipRecorder::Recording ||
           (!Docked() && FleetCamera::Cine && panel == Panel::None && NationChosen() &&
            !ShipShow::Active && !BattleScreen::Active());
}

void DrawRecButton() {
    if (!RecShown()) return;
    const float u = U();
    const Rect area = RecBtnG();
    const bool recording = ClipRecorder::Recording;
    Color body{0.08f, 0.09f, 0.12f, 0.95f};
    if (recording) {
        // Brings the sine from -1..1 to 0..1, so the halo reaches 3 to 5 units beyond the button.
        const float pulse = static_cast<float>(std::sin(5 * Time::UnscaledNow())) * 0.5f + 0.5f;
        Fill(area.Inset(-(3 + 2 * pulse) * u), {1, 0.15f, 0.1f, 0.18f + 0.22f * pulse});
        body = {0.62f + 0.18f * pulse, 0.08f, 0.06f, 0.98f};
    }
    const bool tapped = Btn(area, "", !Modal(), body);
    DrawDot({area.x + 17 * u, area.Center().y}, 14 * u,
            recording ? Color(1, 0.92f, 0.9f) : Color(0.92f, 0.12f, 0.1f));
    Text({area.x + 28 * u, area.y, area.width - 34 * u, area.height},
         recording ? Format("REC {0}s", TruncToInt(ClipRecorder::Seconds)) : "REC", 13,
         Colors::White, Anchor::MiddleCenter, true);
    // Toggling last lets the halo, dot and label of this pass all show the same state.
    if (tapped) ToggleRecording();
}

void DrawPortraitStrip() {
    if (Time::UnscaledNow() >= pwStripUntil || Asking() || PopupShown()) return;
    const float u = U();
    // Starts below the bug button but never higher than 64 units, and stays at least 120 units
    // wide on a very narrow screen.
    const Rect strip{64 * u, Max(64 * u, BugG().Bottom() + 8 * u),
                     Max(Screen::Width() - 128 * u, 120 * u), 46 * u};
    if (StyledHud) {
        HudStyle::Plate(strip, 0.92f);
    } else {
        Fill(strip, {0.05f, 0.08f, 0.14f, 0.92f});
    }
    const ScopedValue wrapped(wordWrap, true);
    Text(strip.Inset(8 * u, 0), "Portrait: simplified view. Rotate for the full interface.", 14,
         pGold);
}

}  // namespace Korvane::GameUI
