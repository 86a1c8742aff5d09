/*
 * Chooses between two reminders for a player in portrait: a popup whose showing is stored in the
 * preferences, and a strip that ends at a set time. Each tick compares the screen's shape with the
 * one kept from the tick before, so that shape is stored last.
 */
#include "ui/game/portrait_warning.h"

#include "engine/platform/preferences.h"
#include "engine/scene/time.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "ui/game/dialogs.h"
#include "ui/kit/metrics.h"

namespace Korvane::GameUI {
namespace {

constexpr std::string_view ShownKey = "portrait_warn_v1";
constexpr double StripSeconds = 4;

bool skipped = false;

void WarnOnce() {
    Preferences::SetInt(ShownKey, 1);
    Preferences::Save();
    pwStripUntil = 0;
    Popup("Portrait view",
          "The main view and interface are designed for landscape. Portrait is a simplified view "
          "with fewer features.");
}

}  // namespace

void PortraitWarnTick() {
    if (!PortraitWarn || LetsPlayDirector::Playing || TrailerDirector::playOn) return;

    if (Landscape() || BattleScreen::Active()) {
        pwStripUntil = 0;
    } else if (!skipped && Preferences::GetInt(ShownKey) == 0) {
        WarnOnce();
    } else if (pwWasLandscape && PortraitWarnRot) {
        // Only a turn since the last tick gets here: one seen at 100 s shows the strip until 104
        // s.
        pwStripUntil = Time::UnscaledNow() + StripSeconds;
    }
    pwWasLandscape = Landscape();
}

void SkipPortraitWarning() {
    skipped = true;
    pwStripUntil = 0;
}

}  // namespace Korvane::GameUI
