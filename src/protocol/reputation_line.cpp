/*
 * Carries the reputation report to and from its line: two timers in fields 1 and 2, then rows
 * split by ';' with fields split by '~'.
 */
#include "protocol/reputation_line.h"

namespace Korvane::Wire {

std::optional<Reputation> Reputation::Read(const Fields& line) {
    if (line.size() < 4) return std::nullopt;
    Reputation report;
    report.banSeconds = line.Float(1);
    report.pvpSeconds = line.Float(2);
    for (const std::string_view text : Fields(line[3], ';')) {
        const Fields row(text, '~');
        // A row that is short or names no culture is skipped alone; a culture given twice keeps
        // its last row.
        if (row.size() < 5 || row[0].empty()) continue;
        report.rows[row.Text(0)] = {row.Float(1), row.Int(2) == 1, row.Int(3), row.Text(4)};
    }
    return report;
}

std::string Reputation::Write() const {
    return Line(
        Key, Decimal{banSeconds, 1}, Decimal{pvpSeconds, 1}, Rows(rows, ';', [](const auto& entry) {
            const auto& [culture, row] = entry;
            return Row('~', culture, Decimal{row.rep, 2}, row.closed, row.tradePct, Prose(row.why));
        }));
}

}  // namespace Korvane::Wire
