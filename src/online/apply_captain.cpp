/*
 * Brings the player's own Captain up to date from the mirror. Most lines are fetched with TakeNew
 * and applied only when it gives one, while dress, sex, skills, name and title are read straight
 * from the mirror and so are written again at each call. The noble rank can come by two lines,
 * standing and palace, which share one helper.
 */
#include "online/apply_captain.h"

#include "model/captain.h"
#include "online/mirror.h"

#include <algorithm>

namespace Korvane {
namespace {

// A negative value means "not told" and leaves its field alone: noble 3 with permit -1 sets the
// rank and keeps the old permit.
void ApplyNobility(Captain& player, int noble, int permit) {
    if (noble >= 0) player.noble = noble;
    if (permit >= 0) player.permit = permit;
}

void ApplyTitles(Captain& player, const Wire::Standing& standing) {
    player.fameTrade = standing.fameTrade;
    player.fameCombat = standing.fameCombat;
    player.fameExplore = standing.fameExplore;
    player.titleCrown = standing.crown;
    ApplyNobility(player, standing.noble, standing.permit);
}

void ApplyFame(Captain& player, const Wire::Fame& fame) {
    player.fameTrade = fame.trade;
    player.fameCombat = fame.combat;
    player.fameExplore = fame.explore;
    player.guildRank = fame.guildRank;
    player.guildPts = fame.guildPts;
}

}  // namespace

void ApplyIdentity(Captain& player, Mirror& mirror) {
    if (const auto* law = mirror.law.TakeNew()) law->CopyTo(player);
    if (const auto* me = mirror.me.TakeNew()) {
        if (!me->wardrobe.empty()) player.wardrobe = me->wardrobe;
        // The dress worn joins the wardrobe even when the list came empty and the old one was
        // kept.
        player.wardrobe.insert(me->dress);
        player.gear = me->gear;
    }
    if (!mirror.me) return;
    // These cost nothing to set, and so overrule every frame whatever a screen may have tried on.
    player.dress = mirror.me->dress;
    player.female = mirror.me->female;
    const auto& levels = mirror.me->skills.v;
    // Only the first skillsGiven values are overwritten: with 3, entries 0 to 2 change and the
    // rest stay. copy_n checks no bounds, so the count must fit both arrays.
    std::copy_n(levels.begin(), mirror.me->skillsGiven, player.skills.v.begin());
    if (!mirror.me->name.empty()) player.name = mirror.me->name;
}

void ApplyStanding(Captain& player, Mirror& mirror) {
    if (mirror.titles && mirror.titles->title) player.title = *mirror.titles->title;
    // The order decides who wins when several lines are new: palace comes after standing and
    // overrules its noble rank, and fame comes last and overrules its three fame values.
    if (const auto* standing = mirror.standing.TakeNew()) ApplyTitles(player, *standing);
    if (const auto* palace = mirror.PalaceF.TakeNew()) {
        ApplyNobility(player, palace->noble, palace->permit);
        player.quest.reset();
    }
    if (const auto* fame = mirror.fame.TakeNew()) ApplyFame(player, *fame);
    if (const auto* debt = mirror.debt.TakeNew()) {
        player.debt = debt->principal;
        player.debtInterest = debt->interest;
    }
}

}  // namespace Korvane
