// The quests page, and the journal that the server keeps: a page of 20 entries of one kind and one
// state at a time, and the card of one entry.
#include "online/journal.h"
#include "core/format.h"
#include "core/parse.h"
#include "engine/scene/time.h"
#include "model/captain.h"
#include "model/career.h"
#include "model/quest_records.h"
#include "model/quest_text.h"
#include "online/remote.h"
#include "quests/jobs.h"
#include "ui/game/sea/discovery_album.h"
#include "ui/game/sea/discovery_ui.h"
#include "ui/game/view_state.h"
#include "ui/hub/hub.h"
#include "ui/hub/lookups.h"
#include "ui/hub/pages.h"

#include <cctype>
#include <ctime>

namespace Korvane::Hub {
namespace {

// ITabQuests hands these two to E for the jobs of the Crown's boards; a card without them falls
// back to iEdge and iTile.
constexpr Color CrownEdge{0.75f, 0.5f, 1, 0.8f};
constexpr Color CrownBg{0.2f, 0.16f, 0.3f, 0.97f};
constexpr Color FailedEdge{0.9f, 0.35f, 0.3f, 0.8f};
constexpr Color DoneEdge{0.4f, 0.8f, 0.5f, 0.8f};
// FilterRows divides the server's total by this, so it has to equal the number of entries the
// server puts on a page.
constexpr int JrPageSize = 20;
// The least time before SendIfDue repeats a request whose key has not changed.
constexpr double JrRetrySeconds = 20;

// ITabQuests walks this list to order its cards, so a job on a board missing here gets no card.
constexpr std::array<QBoard, 7> BoardOrder{
    QBoard::Crown,        QBoard::CrownRegion, QBoard::GuildTrade, QBoard::GuildCombat,
    QBoard::GuildExplore, QBoard::Bank,        QBoard::Tavern};

// Any state other than the two tested, an empty one included, reads as "Current".
std::string Status(std::string_view state) {
    if (state == "done") return "Done";
    return state == "failed" ? "Failed" : "Current";
}

std::string Capitalised(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast first. Only the first byte changes.
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

bool IsCrown(QBoard board) {
    return board == QBoard::Crown || board == QBoard::CrownRegion;
}

// The page of the list shown, as the server names it.
struct JrShown {
    std::string_view kind;
    std::string_view state;
    // Counted from zero; the pager adds one to show it.
    int page;
};

JrShown Shown() {
    // The clamp keeps the index inside the three kinds whatever hub.jKind holds, and any jDone
    // other than 1 means the current list.
    return {JrKinds[size_t(Clamp(hub.jKind, 0, 2))], hub.jDone == 1 ? "done" : "current",
            hub.jPage};
}

// Tells whether the page held is the one the filters ask for. An answer to an earlier choice that
// arrives late fails this test, so its entries are never drawn under the wrong heading.
bool Matches(const JrShown& shown) {
    const Wire::Journal& page = Remote::journal.page;
    return page.kind == shown.kind && page.state == shown.state && page.page == shown.page;
}

// Called on each event the tab handles, so it must hold back repeats. A new key, such as
// "rumor|done|2", is sent at once; the same key goes again only after JrRetrySeconds and while
// JrSeq is zero. That also refreshes a page already loaded, and clearing hub.jReq forces a request
// on the next call.
void SendIfDue(const JrShown& shown, double now) {
    const std::string key = Format("{0}|{1}|{2}", shown.kind, shown.state, shown.page);
    const bool retry = now - hub.jReqT > JrRetrySeconds && Remote::journal.JrSeq == 0;
    if (key == hub.jReq && !retry) return;
    Remote::JournalPage(shown.kind, shown.state, shown.page);
    hub.jReq = key;
    hub.jReqT = now;
}

// The three kinds, or the current and done lists with the pager in the third column.
void FilterRows(const Rect& row1, const Rect& row2, float k) {
    const float g = 1.6f * k;
    // Three equal columns with two gaps: with k = 10 and a row of 332, (332 - 32) / 3 gives 100
    // each.
    const float colW = (row1.width - 2 * g) / 3;
    const auto column = [&](const Rect& row, int i) {
        return Rect{row.x + float(i) * (colW + g), row.y, colW, row.height};
    };
    // On a narrow screen the labels shrink to their column rather than break.
    float px = 3.4f * k;
    // All three labels share the smallest size that any of them needs. With k = 10 and a column of
    // 100, a name 160 wide at size 34 gives 34 * 80 / 160 = 17. The lower bound of 1 keeps an
    // empty name from dividing by zero.
    for (const std::string_view name : JrKindNames) {
        px = std::min(px, 3.4f * k * (colW - 2 * k) / std::max(1.0f, WK(name, 3.4f * k, true)));
    }
    for (int i = 0; i < 3; ++i) {
        const bool selected = hub.jKind == i;
        // Btn stands before the test of `selected` because it also draws: the other way round, the
        // selected button would vanish.
        if (Btn(column(row1, i), JrKindNames[size_t(i)], selected ? iGold : iBlue, px) &&
            !selected) {
            hub.jKind = i;
            // Two pagers start over: jPage counts the server's pages, and iPage the grid's pages
            // within one of them. Keeping either could point past the end of the new list.
            hub.jPage = 0;
            hub.iPage = 0;
        }
    }
    for (int i = 0; i < 2; ++i) {
        const bool selected = hub.jDone == i;
        if (Btn(column(row2, i), i == 0 ? "Current" : "Done", selected ? iGold : iBlue, 3.4f * k) &&
            !selected) {
            hub.jDone = i;
            hub.jPage = 0;
            hub.iPage = 0;
        }
    }
    // Rounds up, so 41 entries make (41 + 19) / 20 = 3 pages; an empty list still counts as one
    // page and shows no pager. The total is that of the page last received.
    const int pages = std::max(1, (Remote::journal.page.total + JrPageSize - 1) / JrPageSize);
    if (pages <= 1) return;
    const Rect pager = column(row2, 2);
    const float arrow = 0.3f * pager.width;
    // The button is disabled on the first page, so jPage cannot go below zero. ITabJournal calls
    // Shown after this, so the new page is requested during the same event.
    if (Btn({pager.x, pager.y, arrow, pager.height}, "<", iBlue, 4.2f * k, hub.jPage > 0)) {
        --hub.jPage;
        hub.iPage = 0;
    }
    TK(Format("{0}/{1}", hub.jPage + 1, pages), Anchor::MiddleCenter, true, false,
       {pager.x + arrow, pager.y, pager.width - 2 * arrow, pager.height}, 3.4f * k, Colors::White);
    if (Btn({pager.Right() - arrow, pager.y, arrow, pager.height}, ">", iBlue, 4.2f * k,
            hub.jPage < pages - 1)) {
        ++hub.jPage;
        hub.iPage = 0;
    }
}

// The first line joins the state with the label and date that exist, as in "Done · Tavern · 05 Mar
// 14:07", and the entry's text follows below. A current entry sets no edge and gets the usual one.
ICardE EntryCard(const Wire::JournalEntry& entry) {
    std::string text = Status(entry.state);
    if (!entry.label.empty()) text += " · " + Capitalised(entry.label);
    if (const std::string date = JrDate(entry.date); !date.empty()) text += " · " + date;
    text += "\n" + entry.text;
    std::optional<Color> edge;
    if (entry.state == "failed") edge = FailedEdge;
    if (entry.state == "done") edge = DoneEdge;
    // The tap captures the id as text, not a pointer to the entry, because the page may be
    // replaced before the tap comes. JrRow finds the row again from the same text.
    const std::string id = std::to_string(entry.id);
    return E(
        entry.title, text, nullptr, [id] { OpenW(W::JrCard, id); }, edge);
}

ICardE EmptyCard(std::string_view kind) {
    if (kind == "rumor") return E("No saved rumors", "Press Save on a rumor in the tavern.");
    if (kind == "quest") return E("No quests", "Take a job in the tavern.");
    return E("No commissions", "Nothing here yet.");
}

std::string ListHead(std::string_view kind) {
    const std::string_view name = kind == "rumor"   ? "Saved rumors"
                                  : kind == "quest" ? "Quests"
                                                    : "Commissions";
    // The total covers all the server's pages, so it can exceed the number of cards below it.
    return Format("{0} · {1}", name, Remote::journal.page.total);
}

}  // namespace

// Gives null for no id and for a job no longer in the captain's list, so callers must test the
// result.
QJobPtr JobOf(const Id& id) {
    if (!id) return nullptr;
    for (const QJobPtr& job : P().jobs) {
        if (job && job->id == *id) return job;
    }
    return nullptr;
}

// Searches just the page now held, comparing ids as text. The pointer leads into that page's
// entries and must not be kept once the page can change; callers look the row up again instead.
const Wire::JournalEntry* JrRow(std::string_view id) {
    for (const Wire::JournalEntry& entry : Remote::journal.page.entries) {
        if (std::to_string(entry.id) == id) return &entry;
    }
    return nullptr;
}

std::string JrTitle(std::string_view id) {
    const Wire::JournalEntry* entry = JrRow(id);
    return entry ? entry->title : "Entry";
}

// Gives the player's local time without a year: day 5, month index 2 and 14:07 become "05 Mar
// 14:07". Text that is no number, zero and negative values give an empty string, which EntryCard
// leaves out.
std::string JrDate(std::string_view unix) {
    static constexpr std::array<std::string_view, 12> Months{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto seconds = TryParseInt64(unix);
    if (!seconds || *seconds <= 0) return {};
    const std::time_t at = std::time_t(*seconds);
    std::tm local{};
    // localtime_r fills our own buffer rather than the shared one of localtime. The month is
    // checked because it indexes the table below.
    if (!localtime_r(&at, &local) || local.tm_mon < 0 || local.tm_mon > 11) return {};
    return Format("{0:00} {1} {2:00}:{3:00}", local.tm_mday, Months[size_t(local.tm_mon)],
                  local.tm_hour, local.tm_min);
}

void ITabQuests(const Rect& body) {
    const Captain& me = P();
    std::vector<ICardE> cards;
    // One pass over the jobs for each board groups the cards by board and keeps the captain's own
    // order within a group.
    for (const QBoard board : BoardOrder) {
        for (const QJobPtr& job : me.jobs) {
            if (!job || job->board != board) continue;
            std::string title = IsCrown(board) && job->crownType >= 1
                                    ? Format("Type {0} · ", job->crownType)
                                    : std::string();
            title += job->title;
            if (job->star) title += " ★ x3";
            // The card keeps the id and not the job, which may end while the card is still on the
            // screen.
            const std::string id = job->id;
            cards.push_back(E(
                title, BoardName(board) + " · " + JobLine(*job), nullptr,
                [id] { OpenW(W::Quest, id); },
                IsCrown(board) ? std::optional(CrownEdge) : std::nullopt,
                IsCrown(board) ? std::optional(CrownBg) : std::nullopt));
        }
    }
    // Tested before the discovery card is added, since after that the list is never empty.
    if (cards.empty()) {
        cards.push_back(E(
            "No tasks", "The tavern, the three guilds and the palace of your capital give them."));
    }
    std::string album = "The album: ";
    for (int category = 0; category < 4; ++category) {
        album += (category > 0 ? ", " : "") + QText::Cat(category);
    }
    cards.push_back(E(Format("Discovery cards · {0}", me.cards.size()), album + " · ranks C..SSS",
                      DiscoveryUI::IcoSpyglass(), [] { DiscoveryUI::ShowAlbum(0); }));
    IPage(body, Format("Tasks: {0} · fame {1}", me.jobs.size(), Career::TotalFame(me)), cards);
}

std::string JobText(const QJob& job) {
    std::string text = job.text.empty() ? std::string() : job.text + "\n\n";
    text += JobLine(job);
    if (!job.steps.empty()) text += "\n";
    for (int i = 0; i < int(job.steps.size()); ++i) {
        const QStep& step = job.steps[size_t(i)];
        text += i < job.step ? "\n✓ " : i == job.step ? "\n→ " : "\n· ";
        if (step.kind == "port") text += Quests::PortName(GameUI::Sim(), step.port) + ": ";
        text += step.text;
    }
    if (job.cardRank >= 0 && job.kind == 30) {
        // A negative category is shown as category 0, so that Cat is never asked for a negative
        // one.
        text += "\n\nReward: a discovery card " + QText::Rank(job.cardRank) + " (" +
                QText::Cat(std::max(0, job.cardCat)) + Format(") · explore fame +{0}", job.fame);
    }
    if (job.star)
        text += "\n\n★ The Crown has a special interest: the additional reward is tripled.";
    // A negative deadline stands for no time limit.
    if (job.deadline < 0) text += "\n\nNo time limit, no penalty.";
    return text;
}

void ICardJob(const Rect& body, const Id& id) {
    const QJobPtr job = JobOf(id);
    if (!job) return IEmptyNote(body, "The task is over.");
    IParagraph(body, JobText(*job), "job");
}

// Checks that the journal can be used, then draws the filters, requests the page they select, and
// shows either that page or a note. The order matters: a tap in FilterRows changes the hub's
// fields that Shown reads next.
void ITabJournal(const Rect& body) {
    if (!Remote::On) {
        return IEmptyNote(body,
                          "The journal is kept by the game server: it is not available offline.");
    }
    if (!Remote::JournalTabOn) return IEmptyNote(body, "The journal is switched off.");
    if (Remote::journal.JrDenied) return IEmptyNote(body, Remote::NotOnThisServer);

    const double now = Time::UnscaledNow();
    // A gap of more than a second since the last call means that the tab was away. Forgetting the
    // last request makes SendIfDue ask again, so a reopened tab does not wait out the retry time.
    if (now - hub.jDrawT > 1) hub.jReq.clear();
    hub.jDrawT = now;

    const float k = K();
    const float g = 1.6f * k;
    const float rowH = 6.5f * k;
    const Rect row1{body.x, body.y, body.width, rowH};
    const Rect row2 = row1.Moved(0, rowH + g);
    FilterRows(row1, row2, k);

    const JrShown shown = Shown();
    SendIfDue(shown, now);
    const Rect list = Rect::FromEdges(body.x, row2.Bottom() + g, body.Right(), body.Bottom());
    // The error is shown only when there is no matching page to draw; if a mere refresh fails, the
    // list already held stays up.
    if (!Matches(shown)) {
        const std::string& error = Remote::journal.JrErr;
        return IEmptyNote(list, error.empty() ? "Loading..." : error);
    }
    std::vector<ICardE> cards;
    for (const Wire::JournalEntry& entry : Remote::journal.page.entries) {
        cards.push_back(EntryCard(entry));
    }
    if (cards.empty()) cards.push_back(EmptyCard(shown.kind));
    // Under the two rows of a low screen the list shrinks so that one card fits whole.
    const float oneCard = (6 + 1.6f + CardHK) * k;
    const KScale fit(Clamp(list.height / oneCard, 0.4f, 1.0f));
    IPage(list, ListHead(shown.kind), cards);
}

void ICardJournal(const Rect& body, std::string_view id) {
    const Wire::JournalEntry* entry = JrRow(id);
    if (!entry) return IEmptyNote(body, "No such entry.");
    const float k = K();
    Rect text = body;
    // The button is offered online, for current entries of the first kind; otherwise the text
    // keeps the whole body.
    if (hub.jKind == 0 && entry->state == "current" && Remote::On) {
        const Rect button{body.x, body.Bottom() - 6.5f * k, body.width, 6.5f * k};
        text = Rect::FromEdges(body.x, body.y, body.Right(), button.y - 1.6f * k);
        if (Btn(button, "Mark as done", iGold, 3.6f * k)) {
            // Only the server makes ids, and a row holds them as numbers.
            Remote::JournalDone(entry->id);
            // Makes the list ask for its page again, as the entry's state is about to change. The
            // card then closes, and returning at once avoids drawing an entry that is being left.
            hub.jReq.clear();
            Pop();
            return;
        }
    }
    std::string paragraph =
        entry->title + "\n\n" + entry->text + "\n\nState: " + Status(entry->state);
    if (!entry->label.empty()) paragraph += "\nFrom: " + Capitalised(entry->label);
    if (!entry->port.empty()) paragraph += "\nPort: " + PortName(entry->port);
    paragraph += "\nRecorded: " + JrDate(entry->date);
    // The key contains the id, so each entry keeps its own scroll position.
    IParagraph(text, paragraph, "jr" + std::string(id));
}

}  // namespace Korvane::Hub
