/*
 * Converts the journal, trade intelligence and diplomacy lines between text and records. Each Read
 * takes the single values from fixed fields and passes the lists to row readers, which correct odd
 * values where they can. Journal and Intel refuse a line with fewer than six fields, while
 * Diplomacy has no such check and never returns nullopt.
 */
#include "protocol/report_lines.h"

#include "core/maths.h"
#include "core/text.h"

#include <algorithm>

namespace Korvane::Wire {
namespace {

constexpr size_t MostIntelEntries = 150;
constexpr size_t MostEvents = 40;
constexpr std::string_view EventsMark = "evt:";

// Field 6 is skipped. WriteJournalEntry sends an empty text there, and without it the label would
// slip out of field 7.
JournalEntry ReadJournalEntry(const Fields& row) {
    return {row.Long(0), row.Text(1), row.Text(2), row.Text(3),
            row.Text(4), row.Text(5), row.Text(7)};
}

std::string WriteJournalEntry(const JournalEntry& entry) {
    return Row('~', entry.id, Prose(entry.title), Prose(entry.text), entry.state, entry.date,
               entry.port, "", entry.label);
}

IntelEntry ReadIntelEntry(const Fields& row) {
    return {.port = row.Text(0),
            .name = row.Text(1),
            .lo = row.Int(2),
            .hi = std::max(row.Int(2), row.Int(3)),
            .profit = RoundToInt(row.Float(4)),
            .days = row.Float(5),
            .trend = row.Int(6),
            .age = row.Int(7),
            .open = row[8] != "0",
            .reason = row.Text(9),
            .tip = row.Flag(10)};
}

std::string WriteIntelEntry(const IntelEntry& entry) {
    return Row('~', entry.port, entry.name, entry.lo, entry.hi, entry.profit,
               Decimal{entry.days, 1}, entry.trend, entry.age, entry.open, Prose(entry.reason),
               entry.tip);
}

DiploPair ReadDiploPair(const Fields& row) {
    // IntWithin gives a negative number for a state out of range, and max turns that into state 0,
    // so a state of -1 still yields a pair.
    const int state = std::max(row.IntWithin(2, 0, int(DiploState::Truce)), 0);
    return {row.Text(0), row.Text(1), DiploState(state), row.Int(3), row.Int(4), row.Text(5)};
}

std::string WriteDiploPair(const DiploPair& pair) {
    return Row('~', pair.a, pair.b, int(pair.state), pair.rel, pair.warDays, Prose(pair.reason));
}

// The mark is optional and is removed once, at the front. Blank events do not count towards the
// limit: "evt:Truce~ ~War" gives "Truce" and "War". Past the limit the first events are kept and
// later ones ignored.
std::vector<std::string> ReadEvents(std::string_view text) {
    if (text.starts_with(EventsMark)) text.remove_prefix(EventsMark.size());
    std::vector<std::string> events;
    for (const std::string_view part : Fields(text, '~')) {
        const std::string_view event = Trim(part);
        if (!event.empty() && events.size() < MostEvents) events.emplace_back(event);
    }
    return events;
}

}  // namespace

std::optional<Journal> Journal::Read(const Fields& line) {
    if (line.size() < 6) return std::nullopt;
    return Journal{line.Text(1), line.Text(2), line.Int(3), line.Int(4),
                   ReadRows<JournalEntry>(line[5], {';', '~', 8}, ReadJournalEntry)};
}

std::string Journal::Write() const {
    return Line(Key, kind, state, page, total, Rows(entries, ';', WriteJournalEntry));
}

std::optional<Intel> Intel::Read(const Fields& line) {
    if (line.size() < 6) return std::nullopt;
    // One small 's' at the start decides: "s" and "sell" both mean Sell, and everything else, even
    // an empty field, means Buy.
    return Intel{line.Text(1), std::string(line[2].starts_with('s') ? Sell : Buy), line.Int(3),
                 line.Flag(4),
                 ReadRows<IntelEntry>(line[5], {';', '~', 11, MostIntelEntries}, ReadIntelEntry)};
}

std::string Intel::Write() const {
    return Line(Key, good, mode, tipCost, canTip, Rows(entries, ';', WriteIntelEntry));
}

std::optional<Diplomacy> Diplomacy::Read(const Fields& line) {
    return Diplomacy{ReadRows<DiploPair>(line[1], {';', '~', 5}, ReadDiploPair),
                     ReadEvents(line[2])};
}

std::string Diplomacy::Write() const {
    // The mark is sent even when there are no events, and ReadEvents then returns an empty list.
    return Line(Key, Rows(pairs, ';', WriteDiploPair), std::string(EventsMark) + List(events, '~'));
}

}  // namespace Korvane::Wire
