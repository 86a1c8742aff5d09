/*
 * Caches the worn look in memory: the first Equipped reads the preferences, while Equip replaces
 * the cached look, raises Version and, if asked, writes or deletes the stored one.
 */
#include "online/equipped_look.h"

#include "engine/platform/preferences.h"

namespace Korvane::AvatarCatalog {
namespace {

std::optional<AvatarState> equipped;
bool loaded = false;

}  // namespace

const std::optional<AvatarState>& Equipped() {
    if (!loaded && Preferences::Has(PrefKey)) {
        equipped = AvatarState::Parse(Preferences::GetString(PrefKey));
    }
    loaded = true;
    return equipped;
}

void Equip(std::optional<AvatarState> look, bool save) {
    equipped = std::move(look);
    // Keeps a later Equipped from putting the stored look over this one.
    loaded = true;
    ++Version;
    if (!save) return;
    if (equipped) {
        Preferences::SetString(PrefKey, equipped->Serialize());
    } else {
        Preferences::Delete(PrefKey);
    }
    Preferences::Save();
}

void ClearEquipped() {
    Equip(std::nullopt, true);
}

}  // namespace Korvane::AvatarCatalog
