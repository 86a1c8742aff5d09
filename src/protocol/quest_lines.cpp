/*
 * Converts quest boards, jobs in hand, quest cargo, discovery cards, the discovery in sight and
 * new logbook entries between text lines and records. Boards and jobs in hand share one job
 * format, and ReadJobs marks each job as taken or not according to the line it came in. Jobs nest
 * their steps, so three levels of lists lie in one field, each with separators of its own. A
 * reader and its writer must list the fields in the same order.
 */
#include "protocol/quest_lines.h"

#include <algorithm>

namespace Korvane::Wire {
namespace {

constexpr int LastBoard = int(QBoard::CrownRegion);

QStep ReadStep(const Fields& parts) {
    QStep step;
    step.kind = parts.Text(0);
    step.port = parts.Text(1);
    step.at = {parts.Float(2), parts.Float(3)};
    // A radius that is missing, zero or negative leaves the default of QStep in place.
    if (parts.Float(4) > 0) step.radius = parts.Float(4);
    step.text = parts.Text(5);
    step.done = parts.Flag(6);
    return step;
}

std::string WriteStep(const QStep& step) {
    return Row('^', step.kind, step.port, step.at.x, step.at.y, step.radius, Prose(step.text),
               step.done);
}

// For the fields in which an empty text means "none" and garbage reads as 0.
int IntOrNone(const Fields& row, size_t i) {
    return row[i].empty() ? -1 : row.Int(i);
}

QJob ParseJob(const Fields& row) {
    QJob job;
    job.id = row.Text(0);
    // A board number out of range is moved to the nearest end here, so -3 becomes 0 and the job is
    // kept. QuestBoard::Read refuses the whole line instead.
    job.board = QBoard(std::clamp(row.Int(1), 0, LastBoard));
    job.kind = row.Int(2);
    job.title = row.Text(3);
    job.text = row.Text(4);
    job.from = row.Text(5);
    job.to = row.Text(6);
    job.region = row.Text(7);
    job.hint = row.Text(8);
    job.good = row.Text(9);
    job.qty = row.Int(10);
    job.got = row.Int(11);
    job.gold = row.Int(12);
    job.fame = row.Int(13);
    job.standing = row.Int(14);
    job.days = row.Float(15);
    // -1 stands for a deadline that is absent or unreadable, so that it differs from a deadline of
    // 0.
    job.deadline = row.Get<double>(16).value_or(-1);
    job.star = row.Flag(17);
    // An empty field gives -1, and so does the "-1" that WriteJob sends for none. The same holds
    // for cardRank and cardCat.
    job.branch = IntOrNone(row, 18);
    job.crownType = row.Int(19);
    job.cardRank = IntOrNone(row, 20);
    job.cardCat = IntOrNone(row, 21);
    job.step = row.Int(22);
    // Steps sit inside a job row, so they need separators other than the ';' and '~' around them:
    // '`' between steps and '^' inside one.
    job.steps = ReadRows<QStep>(row[23], {'`', '^', 7}, ReadStep);
    job.parent = row.Text(24);
    job.discId = row.Text(25);
    return job;
}

std::vector<QJob> ReadJobs(std::string_view text, bool taken) {
    std::vector<QJob> jobs = ReadRows<QJob>(text, {';', '~', 8}, ParseJob);
    for (QJob& job : jobs) {
        // The row does not carry this flag, and WriteJob does not send it. The caller decides:
        // false for a board's offers, true for jobs in hand.
        job.taken = taken;
    }
    return jobs;
}

std::string WriteJob(const QJob& job) {
    return Row('~', job.id, int(job.board), job.kind, Prose(job.title), Prose(job.text), job.from,
               job.to, job.region, Prose(job.hint), job.good, job.qty, job.got, job.gold, job.fame,
               job.standing, job.days, job.deadline, job.star, job.branch, job.crownType,
               job.cardRank, job.cardCat, job.step, Rows(job.steps, '`', WriteStep), job.parent,
               job.discId);
}

// Category comes before rank here and in Sighting, but LogbookEntry has rank first. Mixing them up
// would still parse, as both are plain integers.
DiscCard ReadCard(const Fields& row) {
    DiscCard card;
    card.id = row.Text(0);
    card.cat = row.Int(1);
    card.rank = row.Int(2);
    card.name = row.Text(3);
    card.presented = row.Flag(4);
    card.titleUsed = row.Flag(5);
    card.where = row.Text(6);
    card.fromLog = row.Flag(7);
    card.text = row.Text(8);
    return card;
}

std::string WriteCard(const DiscCard& card) {
    return Row('~', card.id, card.cat, card.rank, Prose(card.name), card.presented, card.titleUsed,
               card.where, card.fromLog, Prose(card.text));
}

}  // namespace

std::optional<QuestBoard> QuestBoard::Read(const Fields& line) {
    const int board = line.IntWithin(1, 0, LastBoard);
    // IntWithin answers with a negative number for a board outside 0..LastBoard. The four required
    // fields are key, board, port and code; the offers in field 4 are not part of the check.
    if (line.size() < 4 || board < 0) return std::nullopt;
    return QuestBoard{QBoard(board), line.Text(2), line.Text(3), ReadJobs(line[4], false)};
}

std::string QuestBoard::Write() const {
    return Line(Key, int(board), port, code, Rows(offers, ';', WriteJob));
}

std::optional<Jobs> Jobs::Read(const Fields& line) {
    return Jobs{ReadJobs(line[1], true)};
}

std::string Jobs::Write() const {
    return Line(Key, Rows(jobs, ';', WriteJob));
}

std::optional<QuestCargo> QuestCargo::Read(const Fields& line) {
    return QuestCargo{ReadRows<QuestCargoRow>(line[1], {';', '~', 5}, [](const Fields& row) {
        return QuestCargoRow{row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4)};
    })};
}

std::string QuestCargo::Write() const {
    return Line(Key, Rows(rows, ';', [](const QuestCargoRow& row) {
                    return Row('~', row.id, Prose(row.title), row.to, row.good, row.qty);
                }));
}

std::optional<Cards> Cards::Read(const Fields& line) {
    return Cards{ReadRows<DiscCard>(line[1], {';', '~', 4}, ReadCard)};
}

std::string Cards::Write() const {
    return Line(Key, Rows(cards, ';', WriteCard));
}

std::optional<Sighting> Sighting::Read(const Fields& line) {
    // An empty field is a valid message that nothing is in sight, so it gives a Sighting without a
    // point. A row that is too short gives nullopt instead.
    if (line[1].empty()) return Sighting{};
    const Fields row(line[1], '~');
    if (row.size() < 7) return std::nullopt;
    SightedPoint point{row.Text(0),  row.Int(1),   row.Int(2), row.Text(3),
                       std::nullopt, row.Float(6), row.Flag(7)};
    // Both coordinates must be numbers, otherwise the position stays unset; half a position is not
    // kept.
    if (row.Get<float>(4) && row.Get<float>(5)) point.at = Vec2{row.Float(4), row.Float(5)};
    return Sighting{std::move(point)};
}

std::string Sighting::Write() const {
    // The empty field is what Read takes as nothing in sight.
    if (!point) return Line(Key, "");
    const Vec2 at = point->at.value_or(Vec2{0});
    return Line(Key, Row('~', point->id, point->cat, point->rank, point->name, at.x, at.y,
                         point->radius, point->forQuest));
}

std::optional<LogbookEntry> LogbookEntry::Read(const Fields& line) {
    const Fields row(line[1], '~');
    if (row.size() < 2) return std::nullopt;
    LogbookEntry entry;
    entry.card.id = row.Text(0);
    entry.card.name = row.Text(1);
    entry.card.rank = row.Int(2);
    entry.card.cat = row.Int(3);
    entry.card.text = row.Text(4);
    // The line has no field for this flag. Being a logbook entry is what makes it true.
    entry.card.fromLog = true;
    return entry;
}

std::string LogbookEntry::Write() const {
    return Line(Key, Row('~', card.id, card.name, card.rank, card.cat, card.text));
}

}  // namespace Korvane::Wire
