// Switches that select how much of the server's word the client takes. All are on in the game.
#pragma once

namespace Korvane::Remote {

// The session.
inline bool HostSwitchReset = true;  // signing out or changing the host forgets the session
inline bool ActWatch = true;         // the player is told of actions that get no answer
inline bool NoticeToast = true;
inline bool SeasonText = true;      // a warning of waves says how far off their season is
inline bool FilesOn = true;         // the probe asks the content host for the newest build
inline bool O45OnlineLogin = true;  // the probe asks how many players are online
inline bool O45Pong = true;         // a pong tells the server's load and feature level

// Lines that are read.
inline bool WeatherOn = true;
inline bool RouteNet = true;
inline bool SpdNet = true;
inline bool ReserveNet = true;
inline bool TitleNet = true;
inline bool QuestNet = true;
inline bool HeraldOn = true;
inline bool IntelOn = true;
inline bool QuestDoneUi = true;
inline bool O45MeShips = true;  // the ship count and chat id of the "me" line

// What the mirror does to the world.
inline bool PortFlagsFromServer = true;
inline bool CapsFromServer = true;
inline bool StubCaptainsOff = true;  // the two captains of a locally made player are dismissed
inline bool FleetShipsSync = true;   // the map shows as many ships as the player has
inline bool PortDiscDedup = true;    // no port is announced as found twice
inline bool QuestHoldUi = true;      // quest cargo counts against the hold
inline bool DecoKeep = true;         // decorations outlive a server that forgets them

// Other fleets.
inline bool OwnRate = true;        // speeds are scaled by how fast our own fleet really moves
inline bool SnapDtMeasure = true;  // the time between snapshots is measured, not assumed
inline bool ContactDupKey = true;  // a number that a snapshot repeats is another fleet
inline bool ContactVCap = true;
inline bool ContactJumpCut = true;
inline bool FleetCountFix = true;  // a fleet has as many ships as its row counts
inline bool O45Fleet = true;       // a fleet has the ships that its row lists
inline bool O45Prop = true;        // a fleet's wake shows whether it rows

}  // namespace Korvane::Remote
