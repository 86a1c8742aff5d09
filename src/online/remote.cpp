/*
 * Stands between the screens and RemoteWorld::I, which may be null. Sending functions pass their
 * line or action to the link; reading functions go mostly through State() and Connection(), which
 * give a blank object when there is no link, so that callers need no check. Several answers also
 * depend on On and on the feature switches, or on the connection being up, because the mirror
 * keeps its last figures after a connection drops.
 */
#include "online/remote.h"

#include "core/format.h"
#include "model/career.h"
#include "model/command.h"
#include "online/remote_world.h"
#include "online/switches.h"
#include "simulation/core/seats.h"
#include "simulation/core/startup.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"

#include <algorithm>

namespace Korvane::Remote {

Refusal Act(Wire::Action action) {
    if (!RemoteWorld::I) return Refusal(RemoteWorld::NotConnected);
    return RemoteWorld::I->ActCmd(std::move(action));
}

int64_t LastActSeq() {
    return RemoteWorld::I ? RemoteWorld::I->actions.LastSeq() : 0;
}

void SendLine(std::string line) {
    if (RemoteWorld::I) RemoteWorld::I->Cmd(std::move(line));
}

Refusal StartCaptain(const Wire::StartCaptain& captain) {
    // Only a local game with a Player already in the world starts the captain here; the rest goes
    // to the server.
    if (WorldSim* sim = WorldSim::I; !On && sim && sim->Player) {
        return StartAs(*sim, *SeatOf(*sim, *sim->Player), captain.nation, captain.port,
                       captain.name, captain.female);
    }
    // Checked first because Send reports nothing: without this a line dropped for want of a
    // connection would look like success.
    if (!Connected()) return Refusal(RemoteWorld::NotConnected);
    Send(captain);
    return std::nullopt;
}

void Logout() {
    if (RemoteWorld::I) RemoteWorld::I->Logout();
}

void Say(std::string_view text) {
    if (RemoteWorld::I) RemoteWorld::I->events.toast(text);
}

// Works without a link too, so that callers can space their requests by it.
double RealTime() {
    return (RemoteWorld::I ? RemoteWorld::I->clock : Clock::System()).Seconds();
}

const Mirror& State() {
    static const Mirror nothing;
    return RemoteWorld::I ? RemoteWorld::I->mirror : nothing;
}

const Session& Connection() {
    static const Session none;
    return RemoteWorld::I ? RemoteWorld::I->session : none;
}

bool Connected() {
    return RemoteWorld::I && RemoteWorld::I->Connected();
}

bool BattleReady() {
    return On && RemoteWorld::I && RemoteWorld::I->BattleReady();
}

bool CourtNet() {
    return Connection().SrvPack() >= Wire::CourtPack;
}

bool CarMgrNet() {
    // Offline the local switch decides, since no server has told its pack.
    return On ? Connection().SrvPack() >= Wire::CarMgrPack : CarMgr;
}

bool SrvReserve() {
    return ReserveNet && Connection().SrvPack() >= Wire::ReservePack;
}

bool SrvOrder45() {
    return Connection().srv45;
}

bool FameKnown() {
    return !On || State().ttlExt;
}

// 0 stands both for a snapshot that has just come and for none at all.
float Age() {
    return State().fleet.snapT ? static_cast<float>(RealTime() - *State().fleet.snapT) : 0;
}

// The connection is asked for as well, since titles outlive it in the mirror and an old rank would
// pass for a current one.
int MyRank() {
    return Connected() && State().titles ? State().titles->rank : -1;
}

int ResCap() {
    return Connected() ? State().resCap : -1;
}

int MeShips() {
    return O45MeShips && Connected() && State().me ? State().me->shipCount : -1;
}

// Needs no live connection: after a drop the costs of the last state line still answer.
int AvgCost(std::string_view good) {
    if (!State().state) return -1;
    for (const auto& [held, cost] : State().state->avgCost) {
        if (held == good) return cost;
    }
    return -1;
}

int PaidFor(std::string_view good) {
    if (!State().state) return -1;
    for (const auto& [held, cost] : State().state->paid) {
        if (held == good) return cost;
    }
    return -1;
}

// Points into the mirror, so it holds only until the next governor line or reset.
const Wire::Governor* GovDataFor(std::string_view portId) {
    const std::optional<Wire::Governor>& gov = State().GovData;
    return gov && gov->PortId == portId ? &*gov : nullptr;
}

const Contact* ContactOf(const Captain& captain) {
    return RemoteWorld::I ? RemoteWorld::I->world.contacts.Of(captain) : nullptr;
}

const Wire::FleetGauges* CoinsOf(const Captain& captain) {
    // The player's own gauges are filed under a fixed key, as he is looked up without a contact;
    // other fleets go by their contact's key.
    if (IsPlayer(captain)) return State().coins.Of(CoinTable::OwnFleet);
    const Contact* contact = ContactOf(captain);
    return contact ? State().coins.Of(contact->key) : nullptr;
}

const CarMeta* CarMetaOf(const Captain& caravan) {
    return RemoteWorld::I ? RemoteWorld::I->world.caravans.CarMetaOf(caravan) : nullptr;
}

std::optional<int> CarHold(const Captain& caravan) {
    return RemoteWorld::I ? RemoteWorld::I->world.caravans.CarHold(caravan) : std::nullopt;
}

bool IsPlayer(const Captain& captain) {
    return WorldSim::I && WorldSim::I->Player.get() == &captain;
}

int QuestQtyTotal() {
    // Summed in 64 bits: two rows of 2,000,000,000 would overflow an int before the result is
    // narrowed.
    int64_t total = 0;
    for (const Wire::QuestCargoRow& row : State().QuestCargo) {
        total += row.qty;
    }
    return SaturateToInt(total);
}

int HoldUsed(const Captain& captain) {
    // Quest cargo is not part of CargoUsed(), so it is added here, for the player alone and only
    // online.
    const bool withQuestCargo = QuestHoldUi && On && IsPlayer(captain);
    return SaturateToInt(int64_t{captain.CargoUsed()} + (withQuestCargo ? QuestQtyTotal() : 0));
}

float LeadPts(const Captain& captain) {
    return LeadershipPoints(captain);
}

int ArmadaNow(const WorldSim& sim, const Captain& captain) {
    // The 1 is the captain's own fleet. A caravan must both belong to him and escort him: with two
    // such and a third that he owns but that sails alone, the answer is 3. An expired owner or
    // escort locks to null and matches nobody.
    return 1 + static_cast<int>(std::ranges::count_if(sim.Captains, [&](const CaptainPtr& other) {
               return other->owner.lock().get() == &captain &&
                      other->escortOf.lock().get() == &captain;
           }));
}

void RepickIfAsked() {
    if (RemoteWorld::I) RemoteWorld::I->RepickIfAsked();
}

std::string FameText(const Captain& captain, bool kinds) {
    // His fame fields hold no word of the server yet, so no number is shown.
    if (IsPlayer(captain) && !FameKnown()) return "fame: not sent by the server";
    if (!kinds) return Format("fame {0}", captain.Fame());
    return Format("fame {0} (trade {1} · combat {2} · expl. {3})", captain.Fame(),
                  captain.fameTrade, captain.fameCombat, captain.fameExplore);
}

// Without the fame, the rank cannot be worked out here; the server's own word for it is used.
std::string CareerName(const Captain& captain) {
    constexpr int RanksToAStage = 3;
    const int rank = MyRank();
    // The test for a negative rank also guards the index into RankNames below.
    if (!IsPlayer(captain) || captain.title != Title::None || FameKnown() || rank < 0) {
        return Career::Name(captain);
    }
    // Rank 0 gives "1 rank, step 1"; rank 4 gives 4 % 3 + 1 = 2 and 4 / 3 + 1 = 2, so "2 rank,
    // step 2".
    return Format("{0} ({1} rank, step {2})", Career::RankNames[rank], rank % RanksToAStage + 1,
                  rank / RanksToAStage + 1);
}

}  // namespace Korvane::Remote
