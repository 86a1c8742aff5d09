/*
 * Filters and words the server's notices, then hands them to the callbacks of LinkEvents. Popups
 * and quest cards share the last title and its time, so that the two do not both show for one
 * quest when they arrive close together. Warnings wait in a queue that WarnRetry has to be called
 * on repeatedly, and their answers go back through `send`.
 */
#include "online/announcer.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/maths.h"
#include "core/text.h"
#include "model/game_clock.h"
#include "online/switches.h"
#include "protocol/command_lines.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr double RepeatSeconds = 1.5;
constexpr size_t MostQuestCards = 8;

std::string Counted(int count, std::string_view unit) {
    return Format("{0} {1}{2}", count, unit, count == 1 ? "" : "s");
}

YesNoQuestion Worded(const Wire::Warning& warning, const Clock& clock) {
    if (warning.kind != Wire::Warning::Waves) {
        const std::string text = warning.text.empty() ? "This may be risky." : warning.text;
        return {"Warning", text + "\nContinue anyway?"};
    }
    // For waves the text names the time of the danger and is not a whole sentence.
    std::string when = warning.text.empty() ? "this season" : warning.text;
    if (Remote::SeasonText) {
        when = Remote::SeasonWhen(when, GameClock{.real = &clock}.SeasonMonth(), clock.UtcTicks());
    }
    const std::string detail = warning.detail.empty() ? "" : " " + warning.detail;
    return {"Dangerous waves",
            Format("Dangerous waves{0}. Possible in {1}.\nSail anyway?", detail, when)};
}

}  // namespace

std::string Remote::StripFleetNum(std::string_view name) {
    if (!Contains(name, "#")) return std::string(name);
    std::string stripped;
    for (size_t i = 0; i < name.size();) {
        const size_t afterDigits =
            std::min(name.find_first_not_of("0123456789", i + 1), name.size());
        // Only a '#' with at least one digit after it is cut, along with the spaces before it:
        // "Raider #12 East" becomes "Raider East", while "Raider #x" stays.
        if (name[i] == '#' && afterDigits > i + 1) {
            stripped.erase(stripped.find_last_not_of(' ') + 1);
            i = afterDigits;
        } else {
            stripped += name[i++];
        }
    }
    return std::string(Trim(stripped));
}

std::string Remote::SeasonWhen(std::string_view month, int currentSeason, int64_t utcTicks) {
    constexpr int KeyLength = 3;
    constexpr double HoursPerDay = 24;
    const auto named = std::ranges::find_if(GameClock::Months, [&](std::string_view name) {
        return EqualsIgnoreCase(Left(name, KeyLength), Left(month, KeyLength));
    });
    if (named == GameClock::Months.end()) return Replace(month, "month", "season");

    const int season = static_cast<int>(named - GameClock::Months.begin()) + 1;
    // Days that pass in full before the season starts, not counting the rest of today. From season
    // 1 to season 3 that is 1; with half of today left the wait is 36 hours, told as "2 days". The
    // current season itself counts as a whole cycle away, less one day, plus the rest of today.
    const int wholeDays = FloorMod(season - currentSeason - 1, Count(GameClock::Months));
    const double dayLeft = 1 - static_cast<double>(utcTicks % TicksPerDay) / TicksPerDay;
    const double hours = (wholeDays + dayLeft) * HoursPerDay;
    const std::string wait = hours < HoursPerDay ? Counted(Max(CeilToInt(hours), 1), "hour")
                                                 : Counted(CeilToInt(hours / HoursPerDay), "day");
    return Format("season {0} (in {1})", season, wait);
}

Announcer::Announcer(const Clock& clock, const LinkEvents& events,
                     std::function<void(std::string)> send)
    : clock(clock), events(events), send(std::move(send)) {}

void Announcer::Toast(std::string_view text) const {
    if (Remote::NoticeToast) events.toast(text);
}

void Announcer::SnapshotNotice(const std::string& notice) {
    if (!notice.empty() && notice != lastNoticeSaid) Toast(notice);
    // Stored even when empty, so a notice that ends and later returns is told again.
    lastNoticeSaid = notice;
}

void Announcer::Popup(const Wire::Popup& popup) {
    if (Remote::QuestDoneUi && JustShown(popup.title)) return;
    NoteShown(popup.title);
    events.popup(popup.title, popup.body);
}

// The card takes the place of a plain popup about the same quest.
void Announcer::OnQDone(Wire::QuestDone quest) {
    // Leaves before dropPopup, so a quest whose card is refused keeps its plain popup.
    if (!Remote::QuestDoneUi || QDone.size() >= MostQuestCards) return;
    if (JustShown(quest.title)) events.dropPopup(quest.title);
    NoteShown(quest.title);
    QDone.push_back({std::move(quest), clock.Seconds()});
}

void Announcer::HandleBWin(Wire::BattleReward reward) const {
    reward.enemy = Remote::StripFleetNum(reward.enemy);
    events.battleReward(reward);
}

void Announcer::Warn(const Wire::Warning& warning) {
    YesNoQuestion question = Worded(warning, clock);
    // Both answers copy `send` and the number, so they do not depend on this object or on the
    // queued warning.
    question.yes = [send = send, seq = warning.seq] { send(Write(Wire::ConfirmWarning{seq})); };
    question.no = [send = send, seq = warning.seq] { send(Write(Wire::CancelWarning{seq})); };
    warnLater.push_back({std::move(question), clock.Seconds()});
    WarnRetry();
}

void Announcer::WarnRetry() {
    // Each warning is offered to the screen once more before its age counts. One that has waited
    // over 25 seconds is answered with `no`, so the server hears a refusal instead of nothing.
    std::erase_if(warnLater, [&](const WaitingWarning& warning) {
        if (events.tryAskYesNo(warning.question)) return true;
        const bool stale = clock.Seconds() - warning.since > WarnWaitS;
        if (stale) warning.question.no();
        return stale;
    });
}

bool Announcer::JustShown(std::string_view title) const {
    return title == LastPopupTitle && clock.Seconds() - LastPopupAt < RepeatSeconds;
}

void Announcer::NoteShown(std::string_view title) {
    LastPopupTitle = title;
    LastPopupAt = clock.Seconds();
}

}  // namespace Korvane
