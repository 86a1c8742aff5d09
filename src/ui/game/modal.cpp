/*
 * Answers whether something holds the player's attention, by reading flags and views owned
 * elsewhere at each call. Modal asks the helpers here, ConsentDone among them, while CoversWorld
 * takes a separate set of conditions: GodMode::Active counts there but not in Modal, so neither
 * answer implies the other.
 */
#include "ui/game/modal.h"

#include "core/clock.h"
#include "core/format.h"
#include "engine/platform/preferences.h"
#include "map/fleets/fleet_labels.h"
#include "online/remote_world.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "ui/game/dialogs.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {
namespace {

constexpr std::string_view ConsentKey = "consent_v1";
constexpr std::string_view ConsentDateKey = "consent_date";

bool consentForThisRun = false;

std::string IsoTime(std::int64_t ticks) {
    const DateTime at = DateTime::FromTicks(ticks);
    // The rest within the second is padded to seven digits: a remainder of 123 ticks ends the text
    // in .0000123Z.
    return Format("{0:D4}-{1:D2}-{2:D2}T{3:D2}:{4:D2}:{5:D2}.{6:D7}Z", at.year, at.month, at.day,
                  at.hour, at.minute, at.second, ticks % TicksPerSecond);
}

bool FleetCardOpen() {
    // `target` does not keep its object alive, so the card counts as closed once that object is
    // gone, unless something is in fleetPick.
    return !target.expired() || !fleetPick.empty();
}

}  // namespace

bool ConsentDone() {
    return consentForThisRun || Preferences::GetInt(ConsentKey) == 1;
}

void GiveConsent(bool remember) {
    // Nothing is stored on this path, so the consent is lost when the program ends.
    if (!remember) {
        consentForThisRun = true;
        return;
    }
    Preferences::SetInt(ConsentKey, 1);
    Preferences::SetString(ConsentDateKey, IsoTime(Clock::System().UtcTicks()));
    Preferences::Save();
}

bool RewardOn() {
    return RemoteWorld::I && !RemoteWorld::I->announcer.QDone.empty();
}

bool BattleRewardVisible() {
    return BattleRewardUi && pendingBattleReward && !BattleScreen::Active();
}

bool Modal() {
    const bool dialog = Asking() || PopupShown() || RewardOn() || BattleRewardVisible();
    const bool window = panel != Panel::None || mcIdx >= 0 || carUiOn || specOn;
    return dialog || window || info || FleetCardOpen() || Docked() || BattleScreen::Active() ||
           !ConsentDone();
}

bool CoversWorld() {
    return panel != Panel::None || info || (FleetLabels::NewCard && FleetCardOpen()) ||
           GodMode::Active;
}

}  // namespace Korvane::GameUI
