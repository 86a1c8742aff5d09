#include "server/preferences.h"

#include "core/text.h"
#include "model/avatar_catalog.h"
#include "model/avatar_state.h"
#include "model/career.h"
#include "model/gold.h"
#include "navigation/seat.h"
#include "protocol/command_lines.h"
#include "protocol/fleet_lines.h"
#include "server/line_handlers.h"
#include "server/player.h"

namespace Korvane::Server {
namespace {

constexpr int LastFormation = 2;
constexpr int LongestDecoration = 40;

int RankOf(const Player& player) {
    return Career::RankIndex(player.captain->Fame());
}

bool OfTheBody(const AvatarCatalog::ItemDef& item) {
    return item.slot == AvatarCatalog::SSkin || item.slot == AvatarCatalog::SBeard;
}

// A skin or beard of rank comes with the rank. Clothes of rank are sold once the rank is
// reached, as those for gold are sold to anyone, and are worn only when bought.
bool MayWear(const Player& player, const AvatarCatalog::ItemDef& item) {
    if (item.tier == AvTier::Free) return true;
    if (OfTheBody(item)) return item.tier == AvTier::Rank && RankOf(player) >= item.reqRank;
    return player.profile.clothes.contains(item.Key());
}

bool OnSale(const Player& player, const AvatarCatalog::ItemDef& item) {
    if (!AvatarCatalog::ServerSells(item)) return false;
    return item.tier == AvTier::Gold ||
           (item.tier == AvTier::Rank && RankOf(player) >= item.reqRank);
}

void Wear(Player& player, const Wire::AvatarWear& wish) {
    AvatarState look = AvatarState::Parse(player.captain->avatarCfg);
    if (!look.Set(wish.slot, wish.item)) return;
    const AvatarCatalog::ItemDef* item = AvatarCatalog::Of(look, wish.slot);
    if (item && MayWear(player, *item)) player.captain->avatarCfg = look.Serialize();
}

void BuyClothes(Player& player, const Wire::AvatarBuy& wish) {
    const auto& items = AvatarCatalog::Items();
    const auto item = std::ranges::find_if(items, [&](const AvatarCatalog::ItemDef& offered) {
        return offered.id == wish.item && OnSale(player, offered);
    });
    if (item == items.end() || MayWear(player, *item)) return;
    const int price = AvatarCatalog::BuyPrice(*item);
    if (player.captain->gold < price) return player.seat->Say("Not enough gold.");
    AddGold(player.captain->gold, -price);
    player.profile.clothes.insert(item->Key());
    Wear(player, {std::string(item->slot), item->id});
}

// The ship's look is echoed at once, an empty one too: a state block that was written before the
// wish came may still be on its way, and the blocks name only decorated ships, so without the echo
// a ship put back to her own look would wear the old paint again.
void Decorate(Player& player, const Wire::Decorate& wish) {
    const auto isShort = [](const std::string& id) { return TextLength(id) <= LongestDecoration; };
    if (HasIndex(player.captain->ships, wish.ship) && std::ranges::all_of(wish.record, isShort)) {
        Ship& ship = *player.captain->ships[wish.ship];
        Wire::DecoSet(ship, wish.record);
        player.Send(Wire::Decoration{wish.ship, Wire::DecoOf(ship)});
    }
}

void SetSkin(Player& player, const Wire::ShipSkin& wish) {
    if (!HasIndex(player.captain->ships, wish.ship)) return;
    Wire::DecoRecord record = Wire::DecoOf(*player.captain->ships[wish.ship]);
    record.back() = wish.skin;
    Decorate(player, {wish.ship, record});
}

void SetFlagship(Player& player, const Wire::Flagship& wish) {
    std::vector<ShipPtr>& ships = player.captain->ships;
    if (player.captain->inBattle || !HasIndex(ships, wish.ship)) return;
    // A wreck cannot lead, as the ship page offers it no flagship card.
    if (wish.ship < 1 || ships[wish.ship]->wrecked) return;
    std::swap(ships.front(), ships[wish.ship]);
}

void SetFormation(Player& player, const Wire::Formation& wish) {
    player.profile.formation = Clamp(wish.formation, 0, LastFormation);
}

void SetDoctrine(Player& player, const Wire::Doctrine& wish) {
    Profile& profile = player.profile;
    profile.stance = wish.stance.value_or(profile.stance);
    profile.form = wish.form.value_or(profile.form);
    profile.fire = wish.fire.value_or(profile.fire);
}

}  // namespace

Battle::Doctrine StartingDoctrine(const Profile& profile) {
    const auto choice = [](int value) { return Clamp(value, 0, Wire::Doctrine::Most); };
    return {.stance = Battle::DoctrineStance(choice(profile.stance)),
            .form = Battle::DoctrineForm(choice(profile.form)),
            .fire = Battle::FireStyle(choice(profile.fire))};
}

bool TakePreference(Player& player, const Wire::Fields& line) {
    const bool taken = HandleLine(player, line, Wear, BuyClothes, Decorate, SetSkin, SetFlagship,
                                  SetFormation, SetDoctrine);
    if (taken) player.MarkChanged();
    return taken;
}

}  // namespace Korvane::Server
