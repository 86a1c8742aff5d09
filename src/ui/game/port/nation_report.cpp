/*
 * Cuts a nation's report into its parts and lays each out as a card. NationReportCards takes the
 * parts off the end of the text one after another, so what is left at last is the introduction.
 * The helpers work on views into the caller's report, which has to stay alive until the cards are
 * made. The requirements card is made for any report, but the buildings card only when there are
 * levels to show.
 */
#include "ui/game/port/nation_report.h"

#include "core/parse.h"
#include "core/text.h"
#include "ui/game/palette.h"

#include <algorithm>

namespace Korvane::GameUI {
namespace {

constexpr std::string_view BuildingsMark = "Buildings ";
constexpr std::string_view RequirementsMark = "Next Rank";
constexpr std::string_view NumberCharacters = "0123456789.";
constexpr std::string_view BuildingCodes[] = {"ADM", "NAV", "TRD", "WAR",
                                              "SHP", "HOS", "PRV", "TRS"};
constexpr size_t CodeLength = 3;

// Without blanks at its ends, or full stops at the last.
std::string_view Bare(std::string_view text) {
    // Blanks go first, since one after the last full stop would hide it: "Tier 2 of 5. " ends as
    // "Tier 2 of 5". If nothing but full stops is left, the search gives npos, npos + 1 wraps to
    // 0, and the result is empty.
    text = Trim(text);
    return text.substr(0, text.find_last_not_of('.') + 1);
}

// Cuts `text` at `mark`, and gives the part that starts with it.
std::string_view CutFrom(std::string_view& text, std::string_view mark) {
    // A missing mark gives npos, which the minimum turns into the text's end: the tail is then
    // empty and `text` stays whole.
    const std::string_view tail = text.substr(std::min(text.find(mark), text.size()));
    text.remove_suffix(tail.size());
    return tail;
}

// Whether the first "a/b" in it has come to b.
bool Met(std::string_view item) {
    // In "gold 500/1000" the digits next to the slash on either side are 500 and 1000, so it is
    // not met. An item without such a pair counts as not met.
    for (size_t slash = item.find('/'); slash != item.npos; slash = item.find('/', slash + 1)) {
        const std::string_view before = item.substr(0, slash);
        const std::string_view after = item.substr(slash + 1);
        const auto have =
            TryParseDouble(before.substr(before.find_last_not_of(NumberCharacters) + 1));
        const auto need =
            TryParseDouble(after.substr(0, after.find_first_not_of(NumberCharacters)));
        // A slash between words, as in "and/or 3/2", has no figures beside it, so the search goes
        // on to the next one.
        if (have && need) return *have >= *need;
    }
    return false;
}

FCard RequirementsCard(std::string_view text) {
    FCard card{"Next Tier Requirements"};
    if (text.empty()) card.Para("Your nation holds the top tier.", pGold, true);
    // Only the first colon parts the heading from the list of items.
    const std::vector<std::string_view> halves = Split(text, ':', 2);
    card.Para(std::string(halves.front()), Colors::White, true);
    if (halves.size() < 2) return card;
    for (const std::string_view item : Split(halves.back(), ',')) {
        if (Trim(item).empty()) continue;
        card.Para((Met(item) ? "[ok] " : "[ ] ") + Capitalized(Trim(item)),
                  Met(item) ? cOk : pPale);
    }
    return card;
}

// "ADM3 NAV2" reads "ADM 3 · NAV 2".
std::string BuildingLevels(std::string_view text) {
    std::string levels;
    for (const std::string_view word : SplitNonEmpty(text, ' ')) {
        const std::string_view code = word.substr(0, CodeLength);
        // The blank before the level is for any three capitals, but the dot between words is only
        // for a code in BuildingCodes. Other words pass unchanged, joined by blanks.
        const bool capitals =
            std::ranges::all_of(code, [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!levels.empty()) levels += std::ranges::count(BuildingCodes, code) > 0 ? " · " : " ";
        levels += code;
        if (capitals && word.size() > CodeLength && IsDigit(word[CodeLength])) levels += ' ';
        // Goes by code.size() and not CodeLength, because substr throws when it starts past the
        // end of a word of one or two letters.
        levels += word.substr(code.size());
    }
    return levels;
}

}  // namespace

std::vector<FCard> NationReportCards(FCard first, std::string_view report) {
    // The buildings must be cut before the requirements. They stand last, and would otherwise be
    // taken for part of the requirements' tail.
    const std::string_view buildings = CutFrom(report, BuildingsMark);
    const std::string_view requirements = CutFrom(report, RequirementsMark);
    first.Para(Replace(Bare(report), ". ", "\n"), Colors::White, true);
    std::vector cards{std::move(first), RequirementsCard(Bare(requirements))};

    const std::string levels = BuildingLevels(Bare(Skip(buildings, TextLength(BuildingsMark))));
    if (!levels.empty()) {
        FCard& card = cards.emplace_back(FCard{"Nation Buildings"});
        card.Para("Level of each national building:", pPale);
        card.Para(levels, Colors::White);
    }
    return cards;
}

}  // namespace Korvane::GameUI
