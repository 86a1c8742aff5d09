/*
 * Changes the player's look and buys items for it, with or without a server. Offline, a purchase
 * is settled here at once. Online it is only requested, and the server's avatar line then sets
 * what is owned and worn. Both ways end in Wear, which keeps the captain and the catalogue in
 * step.
 */
#include "online/wardrobe.h"

#include "model/gold.h"
#include "online/equipped_look.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "protocol/command_lines.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Remote {
namespace {

using AvatarCatalog::ItemDef;

Captain* Player() {
    return WorldSim::I ? WorldSim::I->Player.get() : nullptr;
}

void Wear(const AvatarState& look) {
    if (Captain* player = Player()) player->avatarCfg = look.Serialize();
    const auto& equipped = AvatarCatalog::Equipped();
    // An unchanged look is not equipped again.
    if (!equipped || !equipped->SameLook(look)) AvatarCatalog::Equip(look, true);
}

const ItemDef* ForSale(std::string_view itemId) {
    for (const ItemDef& item : AvatarCatalog::Items()) {
        // Skin and beard belong to the body and are not for sale, so asking for one gives null, as
        // an unknown id does.
        const bool ofTheBody =
            item.slot == AvatarCatalog::SSkin || item.slot == AvatarCatalog::SBeard;
        if (item.id == itemId && !ofTheBody) return &item;
    }
    return nullptr;
}

bool BuyLocally(const ItemDef& item) {
    Captain* player = Player();
    const int price = AvatarCatalog::BuyPrice(item);
    // All checks come before the gold is touched, so a refused purchase changes nothing. Premium
    // items cannot be bought offline. A price equal to the player's gold is accepted and leaves 0.
    if (!player || item.Premium() || AvatarCatalog::Owned.contains(item.Key())) return false;
    if (player->gold < price) return false;
    AddGold(player->gold, -price);
    AvatarCatalog::Owned.insert(item.Key());
    AvatarOwned.insert(item.id);
    SendAvatarWear(item.slot, item.id);
    return true;
}

// The server's list is whole, and replaces what the player owns. The catalogue's own keys only
// grow.
void ApplyAvtr(const Wire::Avatar& line) {
    AvatarNet = true;
    AvatarOwned = {line.owned.begin(), line.owned.end()};
    for (const ItemDef& item : AvatarCatalog::Items()) {
        if (AvatarOwned.contains(item.id)) AvatarCatalog::Owned.insert(item.Key());
    }
    // An empty look leaves the current one as it is.
    if (!line.look.empty()) Wear(AvatarState::Parse(line.look));
}

}  // namespace

void SendAvatarWear(std::string_view slot, std::string_view itemId) {
    // Starts from what is worn, so that only the named slot changes. A slot or item that Set
    // refuses is neither worn nor sent.
    AvatarState look = AvatarCatalog::Equipped().value_or(AvatarState{});
    if (!AvatarCatalog::WardrobeV1 || !look.Set(slot, itemId)) return;
    // Worn before the server has answered, so the change shows at once.
    Wear(look);
    if (On) Send(Wire::AvatarWear{std::string(slot), std::string(itemId)});
}

bool SendAvatarBuy(std::string_view itemId) {
    const ItemDef* item = AvatarCatalog::WardrobeV1 ? ForSale(itemId) : nullptr;
    if (!item) return false;
    if (!On) return BuyLocally(*item);
    Send(Wire::AvatarBuy{item->id});
    // Says only that there is a connection, not that the item was bought; gold and ownership are
    // left alone here.
    return Connected();
}

void ConnectWardrobe(RemoteWorld& link) {
    link.dispatcher.OnLine<Wire::Avatar>(ApplyAvtr, AvatarCatalog::WardrobeV1);
}

}  // namespace Korvane::Remote
