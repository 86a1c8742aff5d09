/*
 * Turns the lines about hired captains, captains for hire, tavern recruits and rumours into
 * records and back. A line arrives split into fields with its key in field 0, and one or two of
 * its fields hold rows parted by ';' with '~' between their parts. Each row kind has its own
 * reader and writer, which must keep the same order, because a part is known by its place alone.
 */
#include "protocol/people_lines.h"

#include "protocol/skills_text.h"

namespace Korvane::Wire {
namespace {

// A rumour that reveals a port starts with the port's id between two of these.
constexpr std::string_view RevealMark = "@@";

// Every row of a person ends with his skills and their cap.
Skills ReadTalent(const Fields& row, size_t first) {
    // ReadSkills runs first, so the cap that the record then holds is the fallback when the next
    // field gives no number.
    Skills skills;
    ReadSkills(row[first], skills);
    skills.cap = row.Float(first + 1, skills.cap);
    return skills;
}

Person ReadHired(const Fields& row) {
    return {.id = row.Text(0),
            .name = row.Text(1),
            .kind = row.Text(2),
            .role = row.Text(3),
            .price = row.Int(4),
            .sk = ReadTalent(row, 5)};
}

std::string WriteHired(const Person& person) {
    return Row('~', person.id, person.name, person.kind, person.role, person.price,
               WriteSkills(person.sk), person.sk.cap);
}

// Field 0 is the offer's key, so the person starts at field 1. Kind and role are not in the row:
// they are fixed here, and WriteCandidate leaves them out.
Candidate ReadCandidate(const Fields& row) {
    return {row.Text(0),
            {.id = row.Text(1),
             .name = row.Text(2),
             .kind = "captain",
             .role = "captain",
             .price = row.Int(3),
             .sk = ReadTalent(row, 4)}};
}

std::string WriteCandidate(const Candidate& candidate) {
    const Person& person = candidate.person;
    return Row('~', candidate.key, person.id, person.name, person.price, WriteSkills(person.sk),
               person.sk.cap);
}

// The order differs from ReadHired: role, price, then kind. A price that is not a number yields no
// person at all.
std::optional<Person> ReadRecruit(const Fields& row) {
    const std::optional<int> price = row.Get<int>(3);
    if (!price) return std::nullopt;
    return Person{.id = row.Text(0),
                  .name = row.Text(1),
                  .kind = row.Text(4),
                  .role = row.Text(2),
                  .price = *price,
                  .sk = ReadTalent(row, 5)};
}

std::string WriteRecruit(const Person& person) {
    return Row('~', person.id, person.name, person.role, person.price, person.kind,
               WriteSkills(person.sk), person.sk.cap);
}

// For "@@p7@@A storm" the search starts at 2, behind the first mark, and finds the second at 4:
// the port is "p7" and the text "A storm". When the second mark is missing, the whole field stays
// as text and no port is revealed.
RumorRow ReadRumor(const Fields& row) {
    const std::string_view text = row[1];
    const size_t mark = RevealMark.size();
    const size_t end = text.starts_with(RevealMark) ? text.find(RevealMark, mark) : text.npos;
    if (end == text.npos) return {row.Flag(0), std::string(text), ""};
    return {row.Flag(0), std::string(text.substr(end + mark)),
            std::string(text.substr(mark, end - mark))};
}

std::string WriteRumor(const RumorRow& rumor) {
    const std::string mark(RevealMark);
    // The id and its marks stay outside Prose, which is given the text alone.
    const std::string reveal = rumor.reveals.empty() ? "" : mark + rumor.reveals + mark;
    return Row('~', rumor.taken, reveal + Prose(rumor.text));
}

}  // namespace

std::optional<HiredCaptains> HiredCaptains::Read(const Fields& line) {
    // Fleet and manor share one row layout. This reader has no size check and never returns
    // nullopt, unlike the other three here.
    constexpr RowFormat Format{';', '~', 7};
    return HiredCaptains{ReadRows<Person>(line[1], Format, ReadHired),
                         ReadRows<Person>(line[2], Format, ReadHired)};
}

std::string HiredCaptains::Write() const {
    return Line(Key, Rows(fleet, ';', WriteHired), Rows(manor, ';', WriteHired));
}

std::optional<Candidates> Candidates::Read(const Fields& line) {
    if (line.size() < 4) return std::nullopt;
    return Candidates{line.Text(1), line.Int(2),
                      ReadRows<Candidate>(line[3], {';', '~', 6}, ReadCandidate)};
}

std::string Candidates::Write() const {
    return Line(Key, port, refreshCost, Rows(rows, ';', WriteCandidate));
}

std::optional<Tavern> Tavern::Read(const Fields& line) {
    // Recruits stand in field 7, so eight fields are needed, counting the key.
    if (line.size() < 8) return std::nullopt;
    return Tavern{.sailors = line.Int(1),
                  .treatCost = line.Int(2),
                  .treated = line.Flag(3),
                  .captains = line.Int(4),
                  .captainCap = line.Int(5),
                  .officers = line.Int(6),
                  .recruits = ReadRows<Person>(line[7], {';', '~', 5}, ReadRecruit)};
}

std::string Tavern::Write() const {
    return Line(Key, sailors, treatCost, treated, captains, captainCap, officers,
                Rows(recruits, ';', WriteRecruit));
}

std::optional<Rumors> Rumors::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    return Rumors{ReadRows<RumorRow>(line[1], {';', '~', 2}, ReadRumor)};
}

std::string Rumors::Write() const {
    return Line(Key, Rows(rows, ';', WriteRumor));
}

}  // namespace Korvane::Wire
