/*
 * Shows the player's discovery cards in two settings: a tab where they are presented for a reward,
 * and a full page where one is chosen for a title quest. The picking page is open for as long as a
 * job id is stored, and looks the job up again in each frame. Both work on a sorted copy of the
 * cards, so the player's own order stays as it is.
 */
#include "ui/game/port/discovery_cards.h"

#include "model/captain.h"
#include "model/career.h"
#include "model/quest_text.h"
#include "online/quests.h"
#include "online/remote.h"
#include "quests/crown_quests.h"
#include "quests/jobs.h"
#include "ui/game/dialogs.h"
#include "ui/game/page_parts.h"
#include "ui/game/sea/discovery_album.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

constexpr float CardHeight = 25;  // at least

std::string palPick;  // the id of the job that waits for a card

int RankOf(const DiscCard& card) {
    // Keeps a rank outside the table from reading past its ends. The result also indexes
    // CardResearch, so that table must be at least as long as CardGold.
    return Clamp(card.rank, 0, Count(Career::CardGold) - 1);
}

bool CardWithButton(const Rect& area, const DiscCard& card, std::string_view note,
                    std::string_view button, bool enabled) {
    const std::string rank = QText::Rank(card.rank);
    return Card(area, nullptr, rank, card.name,
                Format(note.empty() ? "{0} · rank {1}" : "{0} · rank {1}\n{2}",
                       QText::Cat(card.cat), rank, note),
                enabled ? gEdge : SpentEdge, {button, enabled, gGreen}) != 0;
}

void Present(const DiscCard& card) {
    if (const Refusal refusal = Quests::PresentCard(card)) return Say(*refusal);
    // The online message leaves out the reward. Offline, ResearchShown is read only after the card
    // was presented.
    Say(Format(Remote::On ? "Presented: {0}" : "Presented: {0} · +{1} gold · capital research +{2}",
               card.name, Career::CardGold[RankOf(card)], Quests::Mine().ResearchShown));
}

std::string WorthOf(const DiscCard& card) {
    if (card.presented) return "Shown at court";
    if (card.titleUsed) return "Used for a title quest";
    return Format("Reward about {0} gold · capital research +{1}", Career::CardGold[RankOf(card)],
                  Career::CardResearch[RankOf(card)]);
}

void PresentableCard(const Rect& area, const DiscCard& card) {
    // Any fault disables the button and labels it "Shown", also for a card spent on a title quest.
    const bool fresh = !Quests::CardFault(&card);
    if (!CardWithButton(area, card, WorthOf(card), fresh ? "Present" : "Shown", fresh)) return;
    if (!Career::CardWarns(RankOf(card))) return Present(card);
    // The card is captured by value: the list it comes from is local to the drawing call and is
    // gone before the answer arrives.
    AskYesNo(
        "Present " + QText::Rank(card.rank) + " card?",
        "A card shown at court can no longer be used for a Crown title quest.\nPresent it now?",
        [card] { Present(card); });
}

void PickableCard(const Rect& area, const DiscCard& card, const QJob& part) {
    if (!CardWithButton(area, card, card.where, "Show for the title", true)) return;
    if (const Refusal refusal = Quests::ShowCardForTitle(part, card)) return Say(*refusal);
    Say("The court has seen " + card.name + ".");
    CloseCardPick();
}

}  // namespace

void DrawCardsTab(Rect body) {
    std::vector<DiscCard> cards = Me().cards;
    // Cards not yet presented come first, the higher rank ahead: fresh 3, fresh 1, then presented
    // 4. Equal cards keep their order.
    std::ranges::stable_sort(
        cards, {}, [](const DiscCard& card) { return std::pair(card.presented, -card.rank); });

    Rect header = CutTop(body, 7);
    CutAlbumButton(header, "Album");
    Line(header,
         Format(
             "Cards {0} · show a new card at court: a reward for you and research for the capital",
             Count(cards)),
         3.2f, pPale);
    if (cards.empty()) {
        Line(CutTop(body, 8),
             "No discovery cards yet: the lookout at sea and the Explorers' Guild bring them.",
             3.4f, pPale);
    }
    DrawPage(CardPage(body, Count(cards), CardHeight), cards, PresentableCard);
}

void CutAlbumButton(Rect& row, std::string_view label) {
    const Rect area = CutRight(row, 34, 2).Portion(0, 0, 1, 0.9f);
    if (Button(area, label, 3.2f, gSteel)) DiscoveryUI::ShowAlbum(0);
}

void OpenCardPick(const QJob& part) {
    // Only the id is kept, so a job that goes away meanwhile is noticed at the next lookup instead
    // of being used stale.
    palPick = part.id;
    bPage = 0;
}

void CloseCardPick() {
    palPick.clear();
}

bool DrawCardPick() {
    if (palPick.empty()) return false;
    const QJobPtr part = Quests::JobOf(Me(), palPick);
    if (!part) {
        // The step was handed in or lapsed: the palace comes back from the next frame.
        CloseCardPick();
        return true;
    }
    std::vector<DiscCard> cards = Me().cards;
    // The same test as on the Cards tab, with the part's lowest acceptable rank added.
    std::erase_if(cards, [&](const DiscCard& card) {
        return Quests::CardFault(&card, part->cardRank).has_value();
    });
    // Lowest rank first, the reverse of the Cards tab: the cheapest card that suffices leads the
    // page.
    std::ranges::stable_sort(cards, {}, &DiscCard::rank);

    const std::string rank = QText::Rank(part->cardRank);
    Rect body = FullScreen("Show a card · " + rank + " or higher", CloseCardPick);
    if (cards.empty()) {
        TextCard(CutTop(body, 18),
                 "You have no card of rank " + rank +
                     " or higher that was never shown at court. A card already shown at the palace "
                     "cannot serve a title quest.",
                 gEdge);
    }
    DrawPage(CardPage(body, Count(cards), CardHeight), cards,
             [&](const Rect& cell, const DiscCard& card) { PickableCard(cell, card, *part); });
    return true;
}

}  // namespace Korvane::GameUI
