// The developer tools that can take over the camera and the input.
#pragma once

namespace Korvane {

namespace GodMode {
inline bool Active = false;
}

namespace TrailerDirector {
inline bool playOn = false;       // A recorded clip is being played back.
inline bool planOn = false;       // Or planned.
inline bool HideUi = false;       // The idle cinema or a replay hides the whole interface.
inline bool BlockUi = false;      // Input is swallowed.
inline bool CloseHubReq = false;  // The Hub is to close at its next GUI pass.

// The idle cinema plays; the sea's sound swells for it.
inline bool IdleCinematicActive = false;
}  // namespace TrailerDirector

namespace ShipShow {
// TODO(tools): a developer's page switches it.
inline bool Active = false;  // The ships' models are being tried out.
}  // namespace ShipShow

namespace LetsPlayDirector {
inline bool Playing = false;
inline bool SkinCycle = false;  // The replay shows off the skins, under full sail.
}  // namespace LetsPlayDirector

}  // namespace Korvane
