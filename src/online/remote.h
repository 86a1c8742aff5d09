// The screens' way to the game's link. Everything here answers neutrally when there is no link.
// Actions are in online/actions.h; the court, the journal, chat and so on have headers of their
// own. The helm needs nothing from here: an attached seat sends its own orders.
#pragma once

#include "model/refusal.h"
#include "online/caravan_mirror.h"
#include "online/mirror.h"
#include "online/session.h"
#include "protocol/action_lines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

struct Contact;

namespace Remote {

// The player's actions go to the server instead of the local rules. Always so in the game.
inline bool On = false;

// ---- Sending ----

[[nodiscard]] Refusal Act(Wire::Action action);
// The number of the action last sent, by which its answer is known; 0 without a link.
int64_t LastActSeq();

void SendLine(std::string line);
// Picks the captain in the world again when the server has asked which one plays.
void RepickIfAsked();

template <class Record>
void Send(const Record& record) {
    SendLine(Wire::Write(record));
}

// Begins a new captain: online by asking the server, whose refusal comes as `StartErr`.
[[nodiscard]] Refusal StartCaptain(const Wire::StartCaptain& captain);
void Logout();

// Shows a toast through the link's events.
void Say(std::string_view text);
// Real seconds by the link's clock, on which every time in the mirror is measured.
double RealTime();

// ---- What the server has said ----

// Look again every frame, and keep no reference into either.
const Mirror& State();
const Session& Connection();

bool Connected();
bool BattleReady();

// What the server serves.
bool CourtNet();
bool CarMgrNet();
bool SrvReserve();
bool SrvOrder45();
bool FameKnown();

// Real seconds since the last snapshot.
float Age();

// Each is -1 when it is not known.
int MyRank();
int ResCap();
int MeShips();
int AvgCost(std::string_view good);
// What the units of the good in the hold cost in all.
int PaidFor(std::string_view good);

// The governor's figures, when the last that came are for this port.
const Wire::Governor* GovDataFor(std::string_view portId);

// ---- Other fleets and caravans ----

// Null for a captain who is not a fleet that the server reports. Good for this frame.
const Contact* ContactOf(const Captain& captain);
// The gauges to show over a fleet, the player's own too; null for none.
const Wire::FleetGauges* CoinsOf(const Captain& captain);

const CarMeta* CarMetaOf(const Captain& caravan);
std::optional<int> CarHold(const Captain& caravan);

// ---- The player's captain ----

bool IsPlayer(const Captain& captain);
int QuestQtyTotal();
// The hold that is taken, counting the player's quest cargo.
int HoldUsed(const Captain& captain);
float LeadPts(const Captain& captain);
// The captain's own fleet and the caravans that escort it.
int ArmadaNow(const WorldSim& sim, const Captain& captain);

// "fame 120", and with `kinds` its three parts.
std::string FameText(const Captain& captain, bool kinds);
std::string CareerName(const Captain& captain);

}  // namespace Remote
}  // namespace Korvane
