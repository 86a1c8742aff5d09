/*
 * Keeps the captains that are in memory in one map by id, and ties each who is in the world to a
 * seat there. Create and Load put him in the map, TakeSeat wires the seat's callbacks to his
 * Player, and Unseat writes the seat into his record before removing it, so that Reseat can
 * restore it. Welcome and Part attach and drop the client while the captain stays in the map.
 * TendAbsent sails the absent on, unseats them, and forgets them on a later call.
 */
#include "server/roster.h"

#include "core/format.h"
#include "core/text.h"
#include "navigation/seat.h"
#include "protocol/notice_lines.h"
#include "quests/quest_state.h"
#include "server/captain_record.h"
#include "server/helm.h"
#include "server/new_captain.h"
#include "server/quest_report.h"
#include "server/sailing_on.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane::Server {
namespace {

// A notice tells of a change, such as a battle's outcome, which must be saved before he reads it.
template <class Notice>
void Tell(Player& player, const Notice& notice) {
    player.Send(notice);
    player.unsaved = true;
    // The reporter turns this into a full block at the client's next snapshot. An absent player
    // has no client to hurry, but is still marked unsaved.
    if (player.client) player.client->hasNews = true;
}

// Turns a parse failure into the StorageError that the roster's operations promise, with the
// captain's name in it.
LoadedCaptain ReadOrExplain(const CaptainRow& row) try {
    return ReadCaptain(row);
} catch (const ParseError& error) {
    throw StorageError(Format("The saved captain {0} is damaged, and has been left as he was: {1}",
                              row.name, error.what()));
}

}  // namespace

void Roster::LoadAfloat() {
    for (const CaptainRow& row : store.CaptainsAfloat()) {
        Load(row);
    }
}

Wire::CaptainSlots Roster::SlotsOf(AccountId account) {
    Wire::CaptainSlots line;
    for (const CaptainRow& row : store.CaptainsOf(account)) {
        line.slots.at(row.slot - 1) = {row.name, row.nation, row.gold};
    }
    return line;
}

std::variant<Player*, std::string> Roster::Create(AccountId account,
                                                  const Wire::StartCaptain& wish) {
    const auto slots = SlotsOf(account).slots;
    const auto free = std::ranges::find_if(slots, [](const auto& slot) { return !slot; });
    if (free == slots.end()) return "slots_full";
    Wire::StartCaptain tidy = wish;
    tidy.name = CollapseSpaces(wish.name);
    if (const Refusal fault = NameFault(tidy.name)) return *fault;
    if (store.NameTaken(tidy.name)) return "name_taken";
    // The refusals that need no seat come first, since from here on the world holds one that must
    // be taken back on failure.
    Seat* seat = StartCareer(sim, tidy);
    if (!seat) return "port";

    auto player = std::make_unique<Player>(Player{.account = account, .captain = seat->captain});
    // The seat's callbacks keep a reference to the Player. It still holds when the unique_ptr
    // moves into the map, since the object itself stays put.
    TakeSeat(*player, *seat);
    player->fog.ChartKnownPorts(*player->seat);
    try {
        CaptainRow row = RowOf(sim, *player);
        // With slots 1 and 2 taken, free points at element 2 and the new captain gets slot 3.
        row.slot = static_cast<int>(free - slots.begin()) + 1;
        player->id = store.AddCaptain(row);
    } catch (const StorageError&) {
        // The throw destroys the Player, so the seat whose callbacks refer to him must leave the
        // world first.
        Unseat(*player);
        throw;
    }
    // The world's counter of ids, which has just moved, is saved with him.
    player->unsaved = true;
    const CaptainId id = player->id;
    return (players[id] = std::move(player)).get();
}

Player* Roster::Load(AccountId account, int slot) {
    const std::optional<CaptainRow> row = RowIn(account, slot);
    if (!row) return nullptr;
    // One already in memory is returned as he is. Reading his row again would replace the Player
    // that his seat refers to, and lose what he did since the last save.
    const auto* loaded = Find(players, row->id);
    return loaded ? loaded->get() : &Load(*row);
}

void Roster::Delete(AccountId account, int slot) {
    const std::optional<CaptainRow> row = RowIn(account, slot);
    if (!row) return;
    // One whose battle is being fought stays until it ends, and its result has found him.
    if (const auto* held = Find(players, row->id); held && (*held)->captain->inBattle) return;
    // The store goes first: if it throws, the captain in memory is untouched.
    store.DeleteCaptain(row->id);
    // The extracted node owns the Player until the function returns, so he can still be unseated
    // after he has left the map.
    const auto loaded = players.extract(row->id);
    if (!loaded) return;
    Player& player = *loaded.mapped();
    for (const CaptainPtr& caravan : Caravans(sim, *player.captain)) {
        sim.removeQ.push_back(caravan);
    }
    if (player.seat) Unseat(player);
}

void Roster::Welcome(Player& player, std::function<void(std::string)> send) {
    if (!player.seat) Reseat(player);
    present += !player.client;
    // A whole new Client, so nothing remembered as sent over an old connection is held back from
    // the new one.
    player.client = Client{.send = std::move(send)};
    player.savedAt = sim.clock.RealSeconds();
    player.unsaved = true;
}

void Roster::Part(Player& player) {
    present -= player.client.has_value();
    player.client.reset();
    player.seat->fleet.UiTurn = 0;
    player.unsaved = true;
}

void Roster::TendAbsent() {
    std::erase_if(players, [this](const auto& entry) {
        Player& player = *entry.second;
        // His battle goes on without him, and its result must find him.
        if (player.client || player.captain->inBattle) return false;
        if (player.seat && !SailOn(player)) Unseat(player);
        // Unseat sets unsaved, so one who has just lost his seat survives this pass. A later one
        // drops him, once a save has cleared the mark and the saved row was not afloat.
        return !player.seat && !player.unsaved && !player.savedAfloat;
    });
}

Player& Roster::Of(const Seat& seat) const {
    return *bySeat.at(&seat);
}

Player* Roster::WithNumber(std::int64_t number) const {
    // A captain's number is FirstHumanContact plus his id, so FirstHumanContact + 7 finds id 7,
    // and the base itself finds nobody.
    if (number <= Wire::FirstHumanContact) return nullptr;
    const auto* player = Find(players, number - Wire::FirstHumanContact);
    return player ? player->get() : nullptr;
}

std::optional<CaptainRow> Roster::RowIn(AccountId account, int slot) {
    for (CaptainRow& row : store.CaptainsOf(account)) {
        if (row.slot == slot) return std::move(row);
    }
    return std::nullopt;
}

Player& Roster::Load(const CaptainRow& row) {
    LoadedCaptain loaded = ReadOrExplain(row);
    Player& player = *(players[row.id] = std::move(loaded.player));
    sim.Captains.insert(sim.Captains.end(), loaded.caravans.begin(), loaded.caravans.end());
    if (loaded.sailsOn) Reseat(player);
    return player;
}

void Roster::TakeSeat(Player& player, Seat& seat) {
    player.seat = &seat;
    bySeat[&seat] = &player;
    seat.servesClient = true;
    seat.autopilot.pool = sim.shipping->tasks;
    seat.notices.toast = [&player](std::string_view text) {
        Tell(player, Wire::Toast{std::string(text)});
    };
    seat.notices.popup = [&player](std::string_view title, std::string_view body) {
        Tell(player, Wire::Popup{std::string(title), std::string(body)});
    };
    seat.notices.battle = [&player](const BattleCard& card) {
        Tell(player, Wire::BattleReward{.outcome = card.outcome,
                                        .enemy = card.enemy,
                                        .sunk = card.sunk,
                                        .captured = card.captured,
                                        .lost = card.lost,
                                        .bounty = card.bounty,
                                        .loot = card.loot,
                                        .fame = card.fame,
                                        .rep = card.rep,
                                        .note = card.note});
    };
    QuestsOf(seat).onPaid = [&player](const Quests::Payout& payout) {
        Tell(player, QuestDoneLine(payout));
    };
    seat.hooks.lookAround = [&player](Vec2 position, float radius) {
        player.fog.Look(position, radius);
    };
    seat.hooks.riskyVoyage = [&player](const PlanOut& plan) { AskBeforeRisking(player, plan); };
}

void Roster::Reseat(Player& player) {
    TakeSeat(player, AddSeat(sim, player.captain));
    RestoreSeat(*player.seat, player.seatRecord);
}

void Roster::Unseat(Player& player) {
    // Read while the seat still exists, since RemoveSeat ends it below.
    player.seatRecord = RecordOf(*player.seat);
    player.unsaved = true;
    bySeat.erase(player.seat);
    RemoveSeat(sim, *std::exchange(player.seat, nullptr));
}

}  // namespace Korvane::Server
