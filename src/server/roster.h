// The humans' captains that are in memory. One is loaded when his slot is picked. When his player
// goes he sails on to a port, then leaves the world, and is forgotten once he has been saved and
// has no caravans.
#pragma once

#include "protocol/session_lines.h"
#include "server/player.h"

namespace Korvane {
class WorldSim;
}

namespace Korvane::Server {

// An operation that reads or writes the store may throw StorageError, and then changes nothing.
class Roster {
public:
    using Players = std::map<CaptainId, std::unique_ptr<Player>>;

    Roster(WorldSim& world, Store& storage) : sim(world), store(storage) {}

    // Loads those who were sailing without their players, or have caravans, when the server
    // stopped. One whose player was there waits for him.
    void LoadAfloat();

    Wire::CaptainSlots SlotsOf(AccountId account);

    // A new captain in the account's first free slot, or a code of Wire::StartError.
    std::variant<Player*, std::string> Create(AccountId account, const Wire::StartCaptain& wish);

    // Null for an empty slot.
    Player* Load(AccountId account, int slot);

    // His caravans go with him. He must be absent.
    void Delete(AccountId account, int slot);

    // Puts him in the world, if he is not, and sends his news through `send`.
    void Welcome(Player& player, std::function<void(std::string)> send);
    void Part(Player& player);

    // Steers and retires the absent. Not during the world's tick.
    void TendAbsent();

    const Players& All() const { return players; }
    int PresentCount() const { return present; }
    Player& Of(const Seat& seat) const;
    // Null unless a captain with that number is in memory.
    Player* WithNumber(std::int64_t number) const;

private:
    std::optional<CaptainRow> RowIn(AccountId account, int slot);
    Player& Load(const CaptainRow& row);
    void TakeSeat(Player& player, Seat& seat);
    void Reseat(Player& player);
    void Unseat(Player& player);

    WorldSim& sim;
    Store& store;
    Players players;
    std::unordered_map<const Seat*, Player*> bySeat;
    int present = 0;  // players with a client
};

}  // namespace Korvane::Server
