// The state of a link's connection and sign-in, as the screens read it. Times are real seconds.
#pragma once

#include "core/ordered_map.h"
#include "protocol/session_lines.h"

#include <optional>
#include <string>

namespace Korvane {

// Forgotten with each connection.
struct Latency {
    float pingMs = -1;  // smoothed, without the server's own time; -1 until the first pong
    float srvMs = -1;

    void Measure(const Wire::Pong& pong, double now);
};

// The account's captains.
struct SlotChoice {
    std::array<std::optional<Wire::CaptainSlot>, Wire::SlotCount> Slots;
    bool SlotsReady = false;  // they have come on this connection
    int PickedSlot = -1;      // 1..3
    bool inWorld = false;     // the chosen captain's snapshots have come
    // The connection was lost with a captain in the world, and the server wants his slot again.
    bool RepickNeeded = false;
    std::string StartErr;  // see Wire::StartError; whoever shows it clears it
    TextSet Used;          // names that are taken, in lower case
};

struct Session {
    std::string status;    // "Connected", "Disconnected", "Error: ..." or "Parse error: ..."
    std::string loginMsg;  // why signing in failed
    bool authed = false;
    bool welcomed = false;
    bool started = false;     // a snapshot has come on this connection
    bool hadSession = false;  // greeted since the start, or since signing out
    bool noAuto = false;      // no automatic sign-in until the player acts
    double rebootEnd = -1;    // when the server will restart; -1 when none is announced

    Latency latency;
    std::optional<Wire::ServerLoad> load;
    bool srv45 = false;  // the server has shown that it is of Wire::BasePack or later
    std::optional<bool> previewShips;

    SlotChoice slots;

    // The server's feature level; -1 until it has told it.
    int SrvPack() const { return load ? load->level : -1; }
};

}  // namespace Korvane
