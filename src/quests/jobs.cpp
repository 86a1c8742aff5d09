/*
 * Takes a job from the board to its payment. Take copies offers into the captain's list, Drop
 * gives them up, and TurnIn checks port and cargo through CanTurnIn before it unloads, pays and
 * announces. Crown jobs leave that path: a part handed in is only marked, and FinishCrownIfDone is
 * then called for its parent quest. A Refusal holds the reason for a no, and an empty one means
 * success, so checks are chained by returning the first that is filled.
 */
#include "quests/jobs.h"

#include "core/format.h"
#include "model/access.h"
#include "model/career.h"
#include "model/gold.h"
#include "model/goods.h"
#include "model/quest_text.h"
#include "navigation/seat.h"
#include "quests/boards.h"
#include "quests/crown_quests.h"
#include "quests/discoveries.h"
#include "quests/quest_state.h"
#include "simulation/core/seats.h"
#include "simulation/core/trade.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Quests {
namespace {

constexpr const char* NoSuchTask = "You have no such task.";
constexpr float GuildPremium = 1.1f;  // on the market price of a delivery
constexpr int LeastGuildPoints = 5;

// The result shares ownership, so its jobs outlive their removal from the captain's list.
template <class Test>
std::vector<QJobPtr> JobsWhere(const Captain& captain, Test passes) {
    std::vector<QJobPtr> found;
    for (const QJobPtr& job : captain.jobs) {
        if (passes(*job)) found.push_back(job);
    }
    return found;
}

// Relies on the order of Kind: a kind put between Delivery and Treasury would count as cargo.
bool CarriesCargo(const QJob& job) {
    return job.kind >= Kind::Delivery && job.kind <= Kind::Treasury;
}

// The index of the guild that a board belongs to, and of its branch of fame.
std::optional<int> GuildOf(QBoard board) {
    if (board < QBoard::GuildTrade || board > QBoard::GuildExplore) return std::nullopt;
    return int(board) - int(QBoard::GuildTrade);
}

// A delivery is accepted in whatever port he lies, unless the Crown ordered it; other kinds must
// reach job.to.
Refusal WrongPort(const WorldSim& sim, const QJob& job, const PortData& port) {
    const bool anyPortWillDo = job.kind == Kind::Delivery && job.board != QBoard::Crown;
    if (anyPortWillDo || port.id == job.to) return std::nullopt;
    return Format(
        job.kind == Kind::Delivery ? "Deliver it to the court in {0}." : "Deliver it in {0}.",
        PortName(sim, job.to));
}

Refusal NotReady(const WorldSim& sim, const Captain& captain, const QJob& job,
                 const PortData& port) {
    if (job.kind <= Kind::Passengers) return WrongPort(sim, job, port);
    if (CarriesCargo(job)) {
        // A Crown part stays on the list after it is handed in, so without this test it could take
        // the cargo a second time.
        if (job.Done()) return "It has been delivered already.";
        if (Refusal refusal = WrongPort(sim, job, port)) return refusal;
        // With 15 aboard of 20 asked, the answer is "You carry 15 of 20."
        if (captain.Cargo(job.good) >= job.qty) return std::nullopt;
        return Format("You carry {0} of {1}.", captain.Cargo(job.good), job.qty);
    }
    // Kinds that carry nothing are finished elsewhere, so here only their progress counts, not the
    // port.
    if (job.Done()) return std::nullopt;
    if (IsExploration(job)) return "The search is not finished.";
    return Format("Progress {0}/{1}.", job.got, job.qty);
}

Refusal MayNotTake(const Captain& captain, QBoard board) {
    if (board == QBoard::Crown && CrownActive(captain) > 0) {
        return "You already serve the Crown on a title quest.";
    }
    if (board == QBoard::Bank && !captain.Debtor()) return "Bank tasks are given to debtors only.";
    // Only boards ordered before Crown have this limit, each counted by itself.
    if (board < QBoard::Crown && Count(Active(captain, board)) >= JobsPerBoard) {
        return Format("You already have {0} tasks of this kind.", JobsPerBoard);
    }
    return std::nullopt;
}

int PayFor(WorldSim& sim, const Captain& captain, const QJob& job, const PortData& port) {
    // Just a delivery of a known good, not for the bank, is priced anew, at the port where it is
    // handed in: 10 units at 50 pay 550. Everything else pays the sum fixed in the offer.
    const GoodDef* good = Eco::Good(job.good);
    if (job.kind != Kind::Delivery || job.board == QBoard::Bank || !good) return job.gold;
    const auto price = static_cast<float>(SellPrice(sim, captain, port, *good));
    return RoundToInt(static_cast<float>(job.qty) * price * GuildPremium);
}

void Reward(const WorldSim& sim, Captain& captain, const QJob& job) {
    if (const auto guild = GuildOf(job.board)) {
        // Must stand in the order of the guild boards, since GuildOf's index picks the entry here
        // as well as in guildPts and guildRank.
        const std::array fames{&captain.fameTrade, &captain.fameCombat, &captain.fameExplore};
        AddGold(*fames[*guild], job.fame);
        // A job of fame 2 adds 2 to the branch's fame but 5 to the guild points, so even a small
        // task moves the rank forward.
        AddGold(captain.guildPts[*guild], Max(job.fame, LeastGuildPoints));
        captain.guildRank[*guild] = Career::GuildRankOf(captain.guildPts[*guild]);
    }
    // Standing does not depend on the guild. It goes to the nation of the port that gave the job,
    // not of the one where it ends.
    const std::string nation = Nation(Port(sim, job.from));
    if (job.standing == 0 || nation.empty()) return;
    Access::Gain(captain, nation, static_cast<float>(job.standing), sim.clock);
}

// Null when the job leads to no discovery, or he has its card.
const DiscCard* GiveCard(const WorldSim& sim, Captain& captain, const QJob& job) {
    if (job.discId.empty()) return nullptr;
    // A discovery without a registered point gets one made from the job's own texts, with a
    // negative category or rank raised to 0. Either way it is a copy, so setting the region below
    // leaves the registry as it was.
    const Discovery::Point* known = Discovery::Find(job.discId);
    Discovery::Point point = known ? *known
                                   : Discovery::Point{.id = job.discId,
                                                      .name = job.title,
                                                      .text = job.text,
                                                      .cat = Max(job.cardCat, 0),
                                                      .rank = Max(job.cardRank, 0)};
    point.region = job.region;
    return Discovery::AddCard(sim, captain, point, false);
}

Payout PayOut(const WorldSim& sim, Captain& captain, const QJob& job, int pay) {
    Payout payout{.title = job.title};
    // Bank pay goes to the debt first. With 70 owed and 100 paid the purse grows by 30, so the
    // payout shows 30 gold and 70 debt. The early return means no fame, standing or card.
    if (job.board == QBoard::Bank) {
        const int purse = captain.gold;
        PayDebt(captain, pay);
        payout.gold = captain.gold - purse;
        payout.debt = pay - payout.gold;
        return payout;
    }
    AddGold(captain.gold, pay);
    Reward(sim, captain, job);
    payout.gold = pay;
    payout.fame = job.fame;
    payout.standing = job.standing;
    if (const auto guild = GuildOf(job.board)) payout.giver = Career::GuildNames[*guild];
    if (const DiscCard* card = GiveCard(sim, captain, job)) payout.card = card->name;
    return payout;
}

}  // namespace

std::string Nation(const PortData* port) {
    if (!port) return "";
    return port->owner.empty() ? port->culture : port->owner;
}

std::string PortName(const WorldSim& sim, std::string_view id) {
    if (const PortData* port = Port(sim, id)) return port->name;
    return std::string(id.empty() ? "?" : id);
}

std::vector<QJobPtr> Active(const Captain& captain, QBoard board) {
    return JobsWhere(captain, [board](const QJob& job) { return job.board == board; });
}

std::vector<QJobPtr> Parts(const Captain& captain, std::string_view parent) {
    // A job that stands alone has an empty parent, so an empty key would match all of those.
    if (parent.empty()) return {};
    return JobsWhere(captain, [parent](const QJob& job) { return job.parent == parent; });
}

QJobPtr JobOf(const Captain& captain, std::string_view id) {
    const auto found = std::ranges::find(captain.jobs, id, &QJob::id);
    return found == captain.jobs.end() ? nullptr : *found;
}

// The parts of a quest share their parent's id as key, which lets Take accept them together. The
// reference points into the job and must not outlive it.
const std::string& KeyOf(const QJob& job) {
    return job.parent.empty() ? job.id : job.parent;
}

bool IsExploration(const QJob& job) {
    return job.kind >= QJob::FirstExplorationKind && job.kind <= QJob::LastExplorationKind;
}

float DaysLeft(const WorldSim& sim, const QJob& job) {
    // -1 means no deadline, while one that has passed gives 0, so the two can be told apart.
    if (job.deadline < 0) return -1;
    return static_cast<float>(Max((job.deadline - Now(sim)) * GameClock::CalendarMul, 0));
}

bool CanTurnIn(const WorldSim& sim, const Captain& captain, const QJob& job, const PortData* port,
               std::string& why) {
    // `why` is filled here even when the answer is yes, so callers must go by the result and not
    // by the text.
    if (port && job.kind == Kind::ShowCard) {
        why = "Show a card of rank " + QText::Rank(job.cardRank) + " at the palace.";
        return job.got > 0;
    }
    const Refusal refusal = port ? NotReady(sim, captain, job, *port) : "Only in port.";
    why = refusal.value_or("");
    return !refusal;
}

Refusal Take(WorldSim& sim, Seat& seat, QBoard board, std::string_view key) {
    Captain& captain = *seat.captain;
    QuestState& state = QuestsOf(seat);
    Board& held = state.Of(board);
    std::vector<QJob>& offers = held.offers;
    // Holds its own copy of the key, as a view into one of the offers would change under erase_if
    // while it is still comparing.
    const auto isWanted = [wanted = std::string(key)](const QJob& job) {
        return KeyOf(job) == wanted;
    };
    // Only what the board shows for the port he lies in can be taken; a refusal leaves it as it is.
    const PortData* here = Port(sim, captain.dockedPort);
    const auto wanted = std::ranges::find_if(offers, isWanted);
    if (!here || held.port != here->id || wanted == offers.end()) return "The offer is gone.";
    if (board == QBoard::Crown || board == QBoard::CrownRegion) {
        if (Refusal closed = CourtDoor(sim, captain)) return closed;
    }
    // The court offers every branch, and asks at the card which of them he has earned.
    if (board == QBoard::Crown) {
        if (Refusal refusal = PathFault(captain, *here, wanted->branch)) return refusal;
    }
    // The last check: up to here nothing has changed, so a refusal needs no undoing.
    if (Refusal refusal = MayNotTake(captain, board)) return refusal;

    // Takes every part with the key. The captain gets copies, and `taken` is set on those, not on
    // the board's offers.
    for (const QJob& offer : offers) {
        if (!isWanted(offer)) continue;
        captain.jobs.emplace_back(std::make_shared<QJob>(offer))->taken = true;
        state.takenToday.insert(offer.id);
        // Treasury goods come aboard with the job; TurnIn later asks for the same quantity and
        // unloads it.
        if (offer.kind == Kind::Treasury) captain.cargo[offer.good] += offer.qty;
    }
    // Done after the loop, since erasing while walking the offers would break the iteration;
    // `wanted` is not valid afterwards.
    std::erase_if(offers, isWanted);
    return std::nullopt;
}

Refusal Drop(WorldSim& sim, Captain& captain, std::string_view key) {
    const auto held = JobsWhere(captain, [key](const QJob& job) { return KeyOf(job) == key; });
    if (held.empty()) return NoSuchTask;
    if (held.front()->board == QBoard::Crown) {
        if (Refusal closed = CourtDoor(sim, captain)) return closed;
        // `held` keeps the job alive, and with it the parent string passed here, even if the call
        // removes the job from the captain's list.
        FailCrown(sim, captain, held.front()->parent, "You gave up the Crown's task.");
    } else {
        std::erase(captain.jobs, held.front());
    }
    return std::nullopt;
}

Refusal TurnIn(WorldSim& sim, Captain& captain, std::string_view jobId) {
    // A shared pointer of its own, because the job is still read for the payment after it has left
    // captain.jobs.
    const QJobPtr job = JobOf(captain, jobId);
    if (!job) return NoSuchTask;
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    // The Crown's parts are handed in at far ports as well as at the palace, but never by a debtor.
    if (job->board == QBoard::Crown && captain.Debtor()) return QText::Debtor();
    if (std::string why; !CanTurnIn(sim, captain, *job, port, why)) return why;

    if (CarriesCargo(*job)) captain.Unload(job->good, job->qty);
    if (job->board == QBoard::Crown) {
        // At least 1, so a part with no quantity is marked too. No pay is given here; that is left
        // to the quest as a whole.
        job->got = Max(job->qty, 1);
        FinishCrownIfDone(sim, captain, job->parent);
        return std::nullopt;
    }
    // Removed before the payment is announced, so a listener sees the list without the finished
    // job.
    std::erase(captain.jobs, job);
    Announce(sim, captain, PayOut(sim, captain, *job, PayFor(sim, captain, *job, *port)));
    return std::nullopt;
}

void Announce(const WorldSim& sim, const Captain& captain, const Payout& payout) {
    Seat* seat = SeatOf(sim, captain);
    // Without a seat or a listener the news is dropped; the payment itself has already been made.
    if (seat && QuestsOf(*seat).onPaid) QuestsOf(*seat).onPaid(payout);
}

void PayDebt(Captain& captain, int gold) {
    // Interest is cleared before the debt itself. With 10 of interest, 100 of debt and 50 in gold,
    // 10 and then 40 are paid, leaving a debt of 60 and nothing for the purse.
    for (int* owed : {&captain.debtInterest, &captain.debt}) {
        const int paid = Clamp(*owed, 0, gold);
        *owed -= paid;
        gold -= paid;
    }
    AddGold(captain.gold, gold);
}

}  // namespace Korvane::Quests
