/*
 * Shows the palace rolls that the server sends as three tabs of cards, and sends the player's
 * choices back as palace acts. DrawChancery waits until the rolls in hand belong to this port and
 * then passes them to one tab. Each tab gives DrawRolls a builder that makes its cards for a given
 * trim, and gets back the code of the button that was tapped. A code packs an offer, a region or a
 * kind into one number above a base, so the card that makes it and the function that reads it must
 * use the same arithmetic.
 */
#include "ui/game/port/herald.h"

#include "core/text.h"
#include "model/access.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "online/court.h"
#include "online/remote.h"
#include "online/switches.h"
#include "ui/game/flow_cards.h"
#include "ui/game/page_parts.h"
#include "ui/game/port/flow_screens.h"

namespace Korvane::GameUI {
namespace {

using Colors::White;
using Rolls = Wire::Palace;

// In the order of the tab names in DrawChancery, since the tab's number is the index of its name.
enum Tab { DiplomacyTab, MarqueTab, InstitutesTab };

// The trim says how far cards are cut down to save room: 0 gives the full text, and higher numbers
// leave out lines, offers or regions. EnvoysShown needs an entry for each trim from 0 to this one.
constexpr int MostTrim = 2;
constexpr float PreferredText = 3;
constexpr Color FriendGreen{0.6f, 1, 0.7f};

// Gives the code of the tapped button. The tabs do nothing with a number below their lowest code.
int DrawRolls(const Rect& body, int screen, const FlowBuilder& build) {
    return DrawFlowCards(body, build, MostTrim, screen, PreferredText);
}

// ---- Diplomacy ----

constexpr int AbortEnvoy = 240;
// The third offer has index 2 and so the code 252. The base must stay above AbortEnvoy, or an
// offer could be read as the abort.
constexpr int AcceptEnvoy = 250;  // and on, by offer
constexpr std::array<int, MostTrim + 1> EnvoysShown{6, 3, 2};

// Sorts by the exact words of the relation; a word that is in neither test leaves the nation
// neutral.
void AddRelations(FCard& card, const Rolls& rolls, int trim) {
    std::vector<std::string> friends;
    std::vector<std::string> enemies;
    for (const auto& [culture, relation] : rolls.diplomacy) {
        // A trimmed label loses the relation in brackets, and with it the difference between an
        // ally and a friendly nation, which share one list.
        const std::string label =
            Format(trim == 0 ? "{0} ({1})" : "{0}", Access::NationName(culture), relation);
        if (relation == "Ally" || relation == "Friendly") friends.push_back(label);
        if (relation == "War" || relation == "Hostile") enemies.push_back(label);
    }
    const auto list = [](const auto& labels) {
        return labels.empty() ? "none" : Join(labels, ", ");
    };
    card.Para("Allies / Friendly: " + list(friends), FriendGreen, true);
    card.Para("Hostile / War: " + list(enemies), enemies.empty() ? pPale : pRed, true);
    // Neutral is what the two lists leave over: of 8 nations with 2 friends and 1 enemy, 5 remain.
    const int neutral = Count(rolls.diplomacy) - Count(friends) - Count(enemies);
    if (trim == 0 && neutral > 0) card.Para(Format("Neutral: {0} nation(s)", neutral), pPale);
}

FCard DiplomacyCard(const Rolls& rolls, int trim) {
    FCard card{"Nation & Diplomacy"};
    card.Para("Palace of " + Access::NationName(rolls.culture) +
                  (rolls.ownNation ? " (your nation)" : ""),
              White, true);
    if (rolls.diplomacy.empty()) {
        card.Para("Diplomacy is not active on this server.", pPale);
    } else {
        AddRelations(card, rolls, trim);
    }
    if (trim == 0 && !rolls.regions.empty()) {
        card.Para("Regions of interest: " + Join(rolls.regions, ", "), pPale);
    }
    card.Gap(0.4f);
    card.Para("Crown investment targets:", pGold, true);
    for (const Wire::InvestmentTarget& goal : rolls.targets) {
        card.Para(
            Format("• {0} — share {1:0.#}% of {2:0.#}%", goal.name, goal.share, goal.targetShare),
            pPale);
        // A target share under 1 counts as 1, so a target of zero can't divide by zero. A share of
        // 30 against a target of 40 fills the bar to 0.75.
        card.Bar(goal.share / Max(goal.targetShare, 1), pBrass);
    }
    if (rolls.targets.empty()) card.Para("No active target.", pPale);
    return card;
}

FCard EnvoyCard(const Rolls& rolls, int trim) {
    FCard card{"Diplomatic Envoy (Royal Bullion)"};
    // A running mission takes the place of the offers, since only one is allowed at a time. The
    // card then ends with its Abort button.
    if (const auto& mission = rolls.envoyMission) {
        card.Para(Format("Diplomatic Envoy to {0} ({1}) — Bullion: {2} g · Time left: {3}",
                         mission->destination, mission->detail, mission->bullion,
                         HSecs(mission->secondsLeft)),
                  pGold, true);
        if (trim == 0) {
            card.Para(
                "Dock at that capital before the time runs out. Abort returns the bullion to the "
                "treasury.",
                pPale);
        }
        card.Btn(AbortEnvoy, "Abort", true, gRed);
        return card;
    }
    if (trim == 0) {
        card.Para("Carry royal bullion to a capital to ease relations. One mission at a time.",
                  pPale);
    }
    // Offers past the limit for this trim are not shown. Those that are keep their index in the
    // rolls, from which DrawDiplomacy finds them again.
    for (int i = 0; i < Min(Count(rolls.envoyOffers), EnvoysShown[trim]); ++i) {
        const Wire::EnvoyOffer& offer = rolls.envoyOffers[i];
        card.Gap(0.3f);
        card.Para(Format("{0} · {1} · relations {2}", offer.name, offer.detail, offer.relations),
                  pOrange, true);
        card.Para(Format("To {0} · Bullion: {1} g · Reward: +{2} g", offer.destination,
                         offer.bullion, offer.reward),
                  pPale);
        card.Btn(AcceptEnvoy + i, "Accept Envoy", true, pBrass);
    }
    return card;
}

std::vector<FCard> HeraldCards(const Rolls& rolls, int trim) {
    std::vector cards{DiplomacyCard(rolls, trim)};
    // Without a mission or an offer there is no envoy card at all, which leaves the room to the
    // other one.
    if (rolls.envoyMission || !rolls.envoyOffers.empty()) cards.push_back(EnvoyCard(rolls, trim));
    return cards;
}

void DrawDiplomacy(const Rect& body, const Rolls& rolls) {
    const int code =
        DrawRolls(body, FlowScreen::Diplomacy, [&](int trim) { return HeraldCards(rolls, trim); });
    // A code below AcceptEnvoy would give a negative index, which is no offer. The index is looked
    // up in the rolls of this frame, and the server gets the offer's id rather than its place.
    if (code == AbortEnvoy) {
        Do(Remote::PalaceAct("envoy_cancel"));
    } else if (HasIndex(rolls.envoyOffers, code - AcceptEnvoy)) {
        Do(Remote::PalaceAct("envoy", {rolls.envoyOffers[code - AcceptEnvoy].id}));
    }
}

// ---- Letters of marque ----

constexpr int RevokeLetter = 230;
// Offer 1, region 2, hunter is 200 + 8 + 4 + 1 = 213. The highest code in use, for offer 2, region
// 2, hunter, is 221, which stays below RevokeLetter. Raising the limits below must not let the
// codes reach 230.
constexpr int BuyLetter = 200;  // and on: by offer, then by region, then full or hunter
// Room for four regions of two codes each; MostRegions uses six of the eight.
constexpr int CodesToAnOffer = 8;
constexpr int CodesToARegion = 2;
constexpr int MostOffers = 3;
constexpr int MostRegions = 3;

FCard LetterCard(const Rolls& rolls) {
    FCard card{"Active Letter of Marque"};
    if (!rolls.letter) {
        card.Para("You hold no Letter of Marque.", White, true);
        card.Para(
            "A Letter lets you take merchant prizes of a hostile nation in a contested region "
            "without a pirate mark.",
            pPale);
        return card;
    }
    const Wire::MarqueLetter& letter = *rolls.letter;
    // A quota below 1 counts as 1, because the bar divides by it.
    const int quota = Max(letter.quota, 1);
    card.Para("Against: " + letter.target, pRed, true);
    card.Para("Region: " + letter.region, White, true);
    card.Para(Format("Merchant prize quota left: {0}/{1}", letter.quotaLeft, quota), pGold, true);
    // The cast keeps the fraction: with 3 of 4 prizes left the bar is filled to 0.75, where whole
    // numbers would give 0.
    card.Bar(static_cast<float>(letter.quotaLeft) / quota, pBrass);
    card.Para(Format("Privateers hunted: {0}", letter.hunted), pPale);
    card.Para("Time left: " + HSecs(letter.secondsLeft), pPale);
    card.Btn(RevokeLetter, "Revoke the Letter", true, gRed);
    return card;
}

void AddLetterOffer(FCard& card, const Rolls& rolls, int index, int trim) {
    const Wire::MarqueOffer& offer = rolls.marqueOffers[index];
    // A button shows its price in any case, but can be pressed only if the player holds no Letter
    // and has the gold for it.
    const auto button = [&](std::string_view kind, int price, const Color& color) {
        return FButton{Format("{0} · {1}", kind, price), !rolls.letter && Me().gold >= price,
                       color};
    };
    card.Gap(0.3f);
    card.Para(Format("{0} · {1} · quota {2}", offer.target, offer.detail, offer.quota), pOrange,
              true);
    // Each step of the trim takes one region away: up to three at trim 0, two at 1, one at 2.
    for (int r = 0; r < Min(Count(offer.regions), MostRegions - trim); ++r) {
        // A skipped region still uses up its index, so the codes of the regions after it go on
        // matching the list in the rolls.
        if (offer.regions[r].empty()) continue;
        card.Para("Region: " + offer.regions[r], pPale);
        // The two buttons have this code and the next, so the order here decides what DrawMarque
        // reads: 0 is the full Letter, 1 the hunter's.
        card.Btns(
            BuyLetter + CodesToAnOffer * index + CodesToARegion * r,
            {button("Full", offer.fullPrice, pBrass), button("Hunter", offer.hunterPrice, gSteel)});
    }
}

FCard LetterOffersCard(const Rolls& rolls, int trim) {
    FCard card{"Available Letters"};
    if (!rolls.ownNation) {
        card.Para("Letters of Marque are issued at the palace of your own nation's capital.",
                  pPale);
    } else if (rolls.marqueOffers.empty()) {
        card.Para("No hostile nations: no Letters are on offer now.", pPale);
    } else {
        card.Para(
            "Full Letter = merchant prizes + privateer hunting. Hunter Commission = privateer "
            "hunting only.",
            pPale);
        for (int i = 0; i < Min(Count(rolls.marqueOffers), MostOffers); ++i)
            AddLetterOffer(card, rolls, i, trim);
        // Explains why the buttons above can't be pressed.
        if (rolls.letter) card.Para("Revoke the current Letter first.", pOrange);
    }
    return card;
}

std::vector<FCard> MarqueCards(const Rolls& rolls, int trim) {
    return {LetterCard(rolls), LetterOffersCard(rolls, trim)};
}

void DrawMarque(const Rect& body, const Rolls& rolls) {
    const int code =
        DrawRolls(body, FlowScreen::Marque, [&](int trim) { return MarqueCards(rolls, trim); });
    // This must be tested before the offers: 230 is also above BuyLetter and would be read as a
    // choice of 30, offer 3 and region 3.
    if (code == RevokeLetter) {
        Do(Remote::PalaceAct("marque_cancel"));
    } else if (const int choice = code - BuyLetter; choice >= 0) {
        // A new palace line may have taken the offer away since the cards were laid out.
        const int index = choice / CodesToAnOffer;
        // Undoes the sum made in AddLetterOffer. Code 213 is choice 13: 13 / 8 gives offer 1, the
        // remainder 5 / 2 gives region 2, and 13 % 2 = 1 means the hunter's commission.
        const int region = choice % CodesToAnOffer / CodesToARegion;
        if (!HasIndex(rolls.marqueOffers, index)) return;
        const Wire::MarqueOffer& offer = rolls.marqueOffers[index];
        if (!HasIndex(offer.regions, region)) return;
        Do(Remote::PalaceAct("marque",
                             {offer.id, offer.regions[region], ToText(choice % CodesToARegion)}));
    }
}

// ---- Institutes ----

constexpr int Contribute = 300;  // and on: by institute, then in kind or in gold
// The even code is a gift in kind and the odd one after it is gold: institute 2 has 304 and 305.
constexpr int CodesToAnInstitute = 2;
// One number serves the button's label, the test of the player's gold and the act that is sent, so
// the three stay alike.
constexpr int GoldGift = 1000;

constexpr std::string_view InstEffect[] = {"Effect: a wider trade range for the nation's captains.",
                                           "Effect: cheaper ship refits at the shipyards.",
                                           "Effect: better efficiency of investments.",
                                           "Effect: more influence from every pirate fleet sunk."};
// The last institute takes no deliveries.
constexpr std::string_view Deliveries[] = {"Give charts", "Give stores", "Give goods"};

// The index is the institute's place in the rolls, which also picks the words for its delivery and
// goes into the code.
void AddContributions(FCard& card, int index) {
    const int code = Contribute + CodesToAnInstitute * index;
    const FButton gold{Format("Gold {0}", GoldGift), Me().gold >= GoldGift, pBrass};
    if (HasIndex(Deliveries, index)) {
        card.Btns(code, {{std::string(Deliveries[index]), true, gGreen}, gold});
    } else {
        card.Para("Pirate fleets you sink are counted automatically.", pPale);
        // Gold keeps its odd code even when it stands alone. For the last institute that is 307;
        // 306 would be read as a delivery.
        card.Btns(code + 1, {gold});
    }
}

void AddProject(FCard& card, const Wire::Institute& institute) {
    std::string line = Format(institute.current ? "Current project: {0:0}%" : "Project: {0:0}%",
                              institute.progressPercent);
    // A cost of zero or less is left out of the line.
    if (institute.nextLevelCost > 0)
        line += Format(" · next level costs {0}", institute.nextLevelCost);
    card.Para(line, institute.current ? pGold : pPale, institute.current);
    card.Bar(institute.progressPercent / 100, institute.current ? pGold : pBronze);
}

FCard InstituteCard(const Rolls& rolls, int index, int trim) {
    FCard card{"Institute"};
    // InstCards asks for a fixed number of cards, and the rolls may hold fewer institutes. Such a
    // card keeps its plain title.
    if (!HasIndex(rolls.institutes, index)) {
        card.Para("No data.", pPale);
        return card;
    }
    const Wire::Institute& institute = rolls.institutes[index];
    // A highest level below 1 counts as 1; otherwise an institute at level 0 with a highest level
    // of 0 would pass for finished.
    const int highest = Max(institute.highestLevel, 1);
    card.title = institute.name;
    card.Para(Format("Level {0}/{1}", institute.level, highest), White, true);
    // The text follows the effect's number and not the institute's place. A number out of range
    // takes the nearest text, so the lookup stays inside the table.
    card.Para(std::string(InstEffect[Clamp(institute.effect, 0, Count(InstEffect) - 1)]), pPale);
    if (trim == 0) card.Para(institute.description, pPale);
    // A finished institute shows neither a project nor any gifts.
    if (institute.level >= highest) {
        card.Para("Highest level reached.", FriendGreen, true);
        return card;
    }
    AddProject(card, institute);
    if (rolls.ownNation) {
        AddContributions(card, index);
    } else {
        card.Para("Contribute at the palace of your own capital.", pPale);
    }
    return card;
}

// Makes a card for each text in InstEffect, so four of them whatever the rolls hold.
std::vector<FCard> InstCards(const Rolls& rolls, int trim) {
    std::vector<FCard> cards;
    for (int index = 0; index < Count(InstEffect); ++index)
        cards.push_back(InstituteCard(rolls, index, trim));
    return cards;
}

void DrawInstitutes(const Rect& body, const Rolls& rolls) {
    const int code =
        DrawRolls(body, FlowScreen::Institutes, [&](int trim) { return InstCards(rolls, trim); });
    // Drops every code that isn't a gift, so the division below starts from zero or more. Code 305
    // gives 5 / 2 = institute 2 and 5 % 2 = 1, which is gold.
    if (code < Contribute) return;
    const std::string institute = ToText((code - Contribute) / CodesToAnInstitute);
    const bool inGold = (code - Contribute) % CodesToAnInstitute == 1;
    Do(inGold ? Remote::PalaceAct("contribute", {institute, "gold", ToText(GoldGift)})
              : Remote::PalaceAct("contribute", {institute, "deliver"}));
}

}  // namespace

bool HeraldServes() {
    return Remote::On && Remote::HeraldOn;
}

void DrawChancery(Rect body, const PortData& port, int& tab) {
    static const std::string Tabs[] = {"Diplomacy", "Marque", "Institutes"};
    if (!HeraldServes()) {
        return TextCard(
            CutTop(body, 18),
            "The chancery keeps the royal rolls: diplomacy, letters of marque, envoys and "
            "allegiance. They come from the server's palace line; this server does not send it.",
            gEdge);
    }
    CutTabs(body, Tabs, tab);
    const auto& rolls = Remote::State().PalaceF;
    // The rolls in hand may still be those of another port. They are treated like none at all, so
    // that no offer from elsewhere is shown or accepted here.
    if (!rolls || rolls->port != port.id) {
        CutTop(body, 2, 0);
        return BoldLine(CutTop(body, 8), "The herald is checking the rolls...", 3.6f, pPale);
    }
    // A tab number with no case of its own falls back to diplomacy.
    switch (tab) {
        case MarqueTab: return DrawMarque(body, *rolls);
        case InstitutesTab: return DrawInstitutes(body, *rolls);
        default: return DrawDiplomacy(body, *rolls);
    }
}

std::string HSecs(double seconds) {
    // Written this way round so that a value that is not a number also gives "-".
    if (!(seconds > 0)) return "-";
    // Whole minutes only, rounded down: 7800 seconds are 130 minutes, "2 h 10 min", and 104400 are
    // 29 hours, "1 d 5 h". From a day up the minutes are left out.
    const int minutes = TruncToInt(seconds / 60);
    const int hours = minutes / 60;
    if (hours >= 24) return Format("{0} d {1} h", hours / 24, hours % 24);
    // Less than a minute still shows as 1, so that time that is left doesn't read as zero.
    return hours > 0 ? Format("{0} h {1} min", hours, minutes % 60)
                     : Format("{0} min", Max(minutes, 1));
}

}  // namespace Korvane::GameUI
