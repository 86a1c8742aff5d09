// The switches that more than one family of screens reads. Any other lives with its screen.
#pragma once

namespace Korvane::GameUI {

inline bool CompactSeaHud = true;  // buttons sit in slots, and the compass opens the Hub
inline bool ShowWindMap = false;   // wind arrows over the sea; F4 toggles it
inline bool ExitToLogin = true;    // exit buttons ask to sign out, instead of quitting on two taps
inline bool CardFixUi = true;      // cards fit long titles word by word
inline bool PortGlassUi = true;    // the port's windows may wear the glass look

inline bool ShipDesignerOn = false;   // set by the interface preset
inline bool ShowPreviewShips = true;  // set by the server, and by a button of the shipyard

}  // namespace Korvane::GameUI
