// The captain who is being created, from the first look at the nations until he stands in the world
// in his chosen dress. Both screens of creation edit him.
#pragma once

#include "model/dress.h"
#include "protocol/session_lines.h"
#include "ui/game/line_edit.h"
#include "ui/game/start_nations.h"

#include <optional>
#include <string>

namespace Korvane::GameUI {

// The field takes as many letters as the server allows.
inline constexpr int Cc3NameMax = Wire::StartCaptain::LongestName;

struct CaptainDraft {
    bool ccInit = false;  // he has been given a name since creation was entered
    int ccStep = 0;       // of the two-step screen
    int ccNation = 0;     // in StartNations
    bool ccFemale = false;

    LineEdit ccName{Cc3NameMax};
    int ccNameNation = -1;    // for which the name was last drawn
    bool cc3NameAuto = true;  // it was drawn, not typed

    std::string ccErrText;  // why the server refused the name
    double ccErrUntil = 0;

    std::optional<Dress> cc3Dress;  // none while it follows the nation

    const StartNation& Nation() const { return StartNations[ccNation]; }
    Dress ShownDress() const;
    bool NameErrorShown() const;
    bool NameGiven() const;
};

inline CaptainDraft draft;

// Until this unscaled time the screen waits for the server to place a captain.
inline double ccWaitUntil = 0;

// Opens the wait, for a captain who is not new: he keeps his dress.
void AwaitCaptain();

// Opens creation with a fresh name.
void BeginNewCaptain();
// Gives the draft its first name, if it has had none. The screens begin with this.
void InitDraft();

// A name of the draft's nation and sex that no one has taken, if one can be found.
void DrawFreeName();

// Only when the account's slots are known is there a screen to go back to.
bool CanReturnToSlots();
void ReturnToSlots();

// Starts the captain and closes creation, unless he cannot even be sent.
void StartDraft();

// Ends the wait; the chosen dress is put on no one.
void AbandonStart();

// Once a frame: drives the 3D view, takes the typing, and dresses the new captain.
void CcTick();

}  // namespace Korvane::GameUI
