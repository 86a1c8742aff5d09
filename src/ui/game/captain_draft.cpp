/*
 * Takes a new captain from the creation screen into the world. InitDraft prepares a draft with a
 * free name, StartDraft closes the panel and asks for the captain, and CcTick, meant to run
 * repeatedly, drives the 3D view, takes the typing and puts on the chosen dress once the captain
 * has arrived. These steps share the draft, the open panel, the deadline ccWaitUntil and the dress
 * in cc3DressPending; AbandonStart drops the last two.
 */
#include "ui/game/captain_draft.h"

#include "core/text.h"
#include "engine/scene/time.h"
#include "map/fleets/fog.h"
#include "model/access.h"
#include "model/captain.h"
#include "online/actions.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "simulation/core/names.h"
#include "stage/start_views.h"
#include "ui/game/modal.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {
namespace {

constexpr int NameRedraws = 60;
constexpr double StartWaitSeconds = 20;
// The captain's wardrobe comes a little after his first snapshot.
constexpr double DressDelaySeconds = 3;

struct PendingDress {
    Dress dress;
    std::optional<double> cc3ChosenAt;  // when the captain was first seen in the world
};

std::optional<PendingDress> cc3DressPending;

std::string FreeName(std::string_view nation, bool female) {
    const auto& used = Remote::Connection().slots.Used;
    std::string name = SuggestName(Sim(), nation, female);
    // Names are compared in lower case, so the set has to hold them that way. The redraws are
    // bounded so that a crowded list cannot hang the game; after 60 of them the last name is
    // returned even if it is taken.
    for (int redraw = 0; redraw < NameRedraws && used.contains(ToLower(name)); ++redraw) {
        name = SuggestName(Sim(), nation, female);
    }
    return name;
}

void DriveView() {
    // Keeps the 3D view up after the panel has closed, until the captain has a nation or the 20
    // seconds run out.
    const bool starting = !NationChosen() && Time::UnscaledNow() < ccWaitUntil;
    CharacterCreate3D::Wanted =
        CharacterCreate3D::Enabled && ConsentDone() && (panel == Panel::Nation || starting);
    CharacterCreate3D::Nation = draft.Nation().id;
    CharacterCreate3D::Pin();
}

void TakeTyping() {
    if (panel != Panel::Nation) draft.ccName.focused = false;
    if (!CharacterCreate3D::Enabled) return;  // The two-step screen's field does this itself.
    const LineEdit::Typed typed = draft.ccName.Tick();
    // Once the player has edited the name it no longer counts as drawn by the game.
    if (typed.changed) draft.cc3NameAuto = false;
    if (typed.entered) draft.ccName.focused = false;
}

void DressNewCaptain() {
    if (!cc3DressPending || !NationChosen()) return;
    const double now = Time::UnscaledNow();
    // These are references into the pending record, so setting chosenAt below is remembered for
    // later ticks. A captain first seen at 100 s is dressed on the first tick after 103 s.
    auto& [dress, chosenAt] = *cc3DressPending;
    if (!chosenAt) chosenAt = now;
    if (now - *chosenAt <= DressDelaySeconds) return;

    // Asked for only if it would change something and the wardrobe holds the dress. The wish is
    // dropped either way, so there is just one attempt.
    if (dress != Me().dress && Me().wardrobe.contains(dress)) Do(Actions::Equip(dress));
    cc3DressPending.reset();
}

}  // namespace

Dress CaptainDraft::ShownDress() const {
    return cc3Dress.value_or(Access::IsMuslim(Nation().id) ? Dress::Eastern
                                                           : Dress::EuropeanFormal);
}

bool CaptainDraft::NameErrorShown() const {
    return Time::UnscaledNow() < ccErrUntil;
}

bool CaptainDraft::NameGiven() const {
    return !Trim(ccName.text).empty();
}

void AwaitCaptain() {
    cc3DressPending.reset();
    Fog::Reset();
    // Only an online start has to wait for an answer, so offline the deadline is left alone.
    if (Remote::On) ccWaitUntil = Time::UnscaledNow() + StartWaitSeconds;
    panel = Panel::None;
}

void BeginNewCaptain() {
    draft.ccInit = false;
    panel = Panel::Nation;
}

void InitDraft() {
    // Makes repeated calls harmless: a draft in progress keeps its name and step until ccInit is
    // cleared.
    if (draft.ccInit) return;
    draft.ccInit = true;
    draft.ccStep = 0;
    draft.cc3Dress.reset();
    DrawFreeName();
}

void DrawFreeName() {
    draft.ccName.text = FreeName(draft.Nation().id, draft.ccFemale);
    // Records which nation the name was drawn for, as ccNation itself can still change.
    draft.ccNameNation = draft.ccNation;
    draft.cc3NameAuto = true;
}

bool CanReturnToSlots() {
    return Remote::On && Remote::Connection().slots.SlotsReady;
}

void ReturnToSlots() {
    draft.ccInit = false;
    panel = Panel::Slots;
}

void StartDraft() {
    if (Remote::On && !Remote::Connected()) return Say(RemoteWorld::NotConnected);

    // Has to come before the dress is stored below, because it clears cc3DressPending.
    AwaitCaptain();
    if (CharacterCreate3D::Enabled) {
        cc3DressPending = {draft.ShownDress(), std::nullopt};
        CharacterCreate3D::Sailing = true;
        CharacterCreate3D::Refog();
    }
    draft.ccStep = 0;
    // The two-step screen sends the name as typed.
    const std::string name(CharacterCreate3D::Enabled ? Trim(draft.ccName.text)
                                                      : draft.ccName.text);
    Do(Remote::StartCaptain(
        {.nation = std::string(draft.Nation().id), .name = name, .female = draft.ccFemale}));
}

void AbandonStart() {
    // A deadline in the past, so DriveView stops counting the start as under way.
    ccWaitUntil = 0;
    cc3DressPending.reset();
    CharacterCreate3D::Sailing = false;
}

void CcTick() {
    DriveView();
    TakeTyping();
    DressNewCaptain();
}

}  // namespace Korvane::GameUI
