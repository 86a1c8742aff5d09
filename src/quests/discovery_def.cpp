/*
 * Turns the catalogue's text into entries and checks them. Parse walks the lines and hands each to
 * ReadRecord, which appends a discovery or adds a step to one read before; a ParseError thrown on
 * the way is caught in Parse, so a bad line costs itself and not the load. Validate is a separate
 * pass over finished entries: it lists faults and removes nothing. The rest are small sums on
 * ranks and months that the entries' own methods share.
 */
#include "quests/discovery_def.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "core/text.h"
#include "model/career.h"
#include "simulation/core/regions.h"

#include <algorithm>
#include <span>

namespace Korvane {
namespace {

using Fields = std::vector<std::string>;
using Messages = std::vector<std::string>;

// Each table must follow the order of its enum, since ReadEnum casts a position to the enum and
// ToString indexes by the enum's number.
constexpr std::string_view CatNames[] = {"Geography", "Animals", "Architecture", "Art"};
constexpr std::string_view RankNames[] = {"C", "B", "A", "S", "SS", "SSS"};
constexpr std::string_view ModeNames[] = {"SeaDirect", "QuestChain"};
constexpr std::string_view SpotNames[] = {"Sea", "Coast", "Port", "Inland"};
constexpr std::string_view StepKindNames[] = {"Rumor", "Detail", "Landing", "Port", "Point"};
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int DiscoveryFields = 15;
constexpr int StepFields = 8;

// Takes a name in any case or its position, so "ss" and "4" both give DiscRank::SS. A number
// outside the table matches nothing and throws, so the cast stays within the enum.
template <class Enum>
Enum ReadEnum(std::string_view field, std::span<const std::string_view> names) {
    for (int value = 0; value < Count(names); ++value) {
        if (EqualsIgnoreCase(field, names[value]) || TryParseInt(field) == value)
            return Enum(value);
    }
    throw ParseError(Format("'{0}' is not one of {1}", field, Join(names, ", ")));
}

// A blank field is 0, which later checks read as "not given".
float ReadFloat(std::string_view field) {
    return field.empty() ? 0 : ParseFloat(field);
}

int ReadInt(std::string_view field) {
    return field.empty() ? 0 : ParseInt(field);
}

Fields FieldsOf(std::string_view line) {
    Fields fields;
    // The separator is chosen line by line, so a "|" inside the text of a line with tabs is kept
    // as text.
    for (const std::string_view field : Split(line, Contains(line, "\t") ? '\t' : '|')) {
        fields.emplace_back(Trim(field));
    }
    return fields;
}

void Need(const Fields& fields, int count) {
    if (Count(fields) >= count) return;
    throw ParseError(Format("{0} needs {1} fields, got {2}", fields[0], count, fields.size()));
}

DiscoveryDef ReadDiscovery(const Fields& fields) {
    // The count includes the record letter. A sixteenth field, cardEn, is optional and is blank
    // when absent.
    Need(fields, DiscoveryFields);
    // "3-9" gives 3 and 9. Without a dash the one piece is both front and back, so "5" means May
    // only; a blank reads as 0, which MonthIn takes as any month.
    const auto months = Split(fields[11], '-', 2);
    return {.id = fields[1],
            .cat = ReadEnum<DiscCat>(fields[2], CatNames),
            .rank = ReadEnum<DiscRank>(fields[3], RankNames),
            .mode = ReadEnum<DiscMode>(fields[4], ModeNames),
            .spot = ReadEnum<DiscSpot>(fields[5], SpotNames),
            .region = fields[6],
            .port = fields[7],
            .x = ReadFloat(fields[8]),
            .y = ReadFloat(fields[9]),
            .radius = ReadFloat(fields[10]),
            .monthFrom = ReadInt(months.front()),
            .monthTo = ReadInt(months.back()),
            .nameEn = fields[12],
            .nameRu = fields[13],
            .cardRu = fields[14],
            .cardEn = Count(fields) > DiscoveryFields ? fields[DiscoveryFields] : ""};
}

DiscStep ReadStep(const Fields& fields) {
    // fields[1], the id of the owner, is not kept in the step; ReadRecord uses it to find the
    // entry.
    return {.n = ReadInt(fields[2]),
            .kind = ReadEnum<DiscStepKind>(fields[3], StepKindNames),
            .port = fields[4],
            .x = ReadFloat(fields[5]),
            .y = ReadFloat(fields[6]),
            .textRu = fields[7]};
}

// Throws ParseError.
void ReadRecord(const Fields& fields, std::vector<DiscoveryDef>& entries) {
    // A lambda, so that fields[1] is touched only when it is called, after Need has made sure that
    // a short line has that many fields.
    const auto earlier = [&] { return std::ranges::find(entries, fields[1], &DiscoveryDef::id); };
    if (fields[0] == "D") {
        DiscoveryDef entry = ReadDiscovery(fields);
        if (earlier() != entries.end()) throw ParseError("duplicate id " + entry.id);
        entries.push_back(std::move(entry));
    } else if (fields[0] == "S") {
        Need(fields, StepFields);
        // A discovery whose line failed was never added, so each of its steps is reported here as
        // well.
        if (earlier() == entries.end()) throw ParseError("step for unknown id " + fields[1]);
        earlier()->steps.push_back(ReadStep(fields));
    } else {
        throw ParseError("unknown record '" + fields[0] + "'");
    }
}

// `position` is the place from 1 after Parse has sorted by n, so steps numbered 1 and 3 fail at
// the second place, and so do two numbered 1. `length` is the real count, not the one the rank
// needs: the last step of a short chain is still held to the rule for last steps.
void CheckStep(const DiscStep& step, int position, int length, Messages& faults) {
    const auto fault = [&](std::string_view what) {
        faults.push_back(Format("step {0} {1}", step.n, what));
    };
    const bool isLast = position == length;
    if (step.n != position) faults.push_back(Format("step numbers must be 1..{0}", length));
    if (step.IsFinal() != isLast) {
        fault(isLast ? "must be Landing/Port/Point" : "must be Rumor/Detail");
    }
    if (step.port.empty()) fault("has no port");
    // Blank coordinates were read as 0, so 0,0 counts as missing. Rumor, Detail and Port steps
    // need none.
    if (step.HasPoint() && step.x == 0 && step.y == 0) fault("has no x,y");
    if (step.textRu.empty()) fault("has no text");
}

void CheckChain(const DiscoveryDef& entry, Messages& faults) {
    const int length = Count(entry.steps);
    const int needed = DiscoveriesCatalog::ChainLength(entry.rank);
    if (length != needed) {
        faults.push_back(Format("chain length {0}, rank {1} needs {2}", length,
                                RankNames[int(entry.rank)], needed));
    }
    for (int index = 0; index < length; ++index) {
        CheckStep(entry.steps[index], index + 1, length, faults);
    }
}

Messages FaultsOf(const DiscoveryDef& entry) {
    Messages faults;
    if (std::ranges::count(AllRegions, entry.region) == 0) {
        faults.push_back("unknown region '" + entry.region + "'");
    }
    // cardEn is not required, because PointOf falls back on cardRu.
    if (entry.nameEn.empty() || entry.nameRu.empty() || entry.cardRu.empty()) {
        faults.push_back("missing name or card text");
    }
    // A quest answers for its chain alone; the rules below are for SeaDirect, so a quest may be
    // Art, lie inland or have no radius.
    if (entry.IsQuest()) {
        CheckChain(entry, faults);
        return faults;
    }
    if (entry.cat == DiscCat::Art) faults.push_back("Art must be QuestChain (9.1)");
    if (entry.spot == DiscSpot::Inland) faults.push_back("Inland object must be QuestChain (9.1)");
    if (entry.radius <= 0) faults.push_back("SeaDirect needs radius > 0");
    if (!entry.steps.empty()) faults.push_back("SeaDirect must not have steps");
    return faults;
}

}  // namespace

int DiscoveryDef::Value() const {
    return DiscoveriesCatalog::RankValue(rank);
}

// The square of the distance, to be compared with a squared radius.
float DiscoveryDef::Dist2(float px, float py) const {
    return Square(px - x) + Square(py - y);
}

bool DiscoveryDef::InMonth(int month) const {
    return DiscoveriesCatalog::MonthIn(month, monthFrom, monthTo);
}

std::string DiscoveryDef::ToString() const {
    return Format("{0} [{1} {2} {3}] {4}", id, CatNames[int(cat)], RankNames[int(rank)],
                  ModeNames[int(mode)], nameEn);
}

namespace DiscoveriesCatalog {

std::vector<DiscoveryDef> Parse(std::string_view text, Messages& errors) {
    if (text.empty()) errors.push_back("empty text");
    // Left in place, the mark would stick to the first field and make the first record or "#"
    // unrecognisable.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    std::vector<DiscoveryDef> entries;
    int number = 0;
    for (std::string_view line : Split(text, '\n')) {
        // Counted before any line is skipped, so messages give the line number in the file.
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue;
        try {
            ReadRecord(FieldsOf(line), entries);
        } catch (const ParseError& error) {
            errors.push_back(Format("line {0}: {1}", number, error.what()));
        }
    }
    for (DiscoveryDef& entry : entries) {
        // Final() takes the last step, so the order by n matters. Steps may stand in the file in
        // any order after their discovery; equal numbers keep file order.
        std::ranges::stable_sort(entry.steps, {}, &DiscStep::n);
    }
    return entries;
}

Messages Validate(const std::vector<DiscoveryDef>& entries) {
    Messages messages;
    for (const DiscoveryDef& entry : entries) {
        for (const std::string& fault : FaultsOf(entry)) {
            messages.push_back(entry.id + ": " + fault);
        }
    }
    return messages;
}

bool MonthIn(int month, int from, int to) {
    if (month < 1 || from < 1 || to < 1) return true;
    // A window from 11 to 2 admits 12 by the first half and 1 by the second, and shuts out 6.
    return from <= to ? month >= from && month <= to : month >= from || month <= to;
}

int ChainLength(DiscRank rank) {
    // One length for each rank from C to SSS: S needs 2 steps, SSS needs 4. A value past the table
    // throws.
    constexpr std::array Lengths{1, 1, 2, 2, 3, 4};
    return Lengths.at(size_t(rank));
}

int RankValue(DiscRank rank) {
    // Doubles with each rank: C is 1, B is 2, SSS is 32.
    return 1 << int(rank);
}

// Steps above DukeStep ask for the same card as DukeStep, except the last title, which is looked
// up as LastStep. The result is cast, so it must count ranks as DiscRank does, from C at 0.
DiscRank TitleCardRank(int title, bool lastTitle) {
    return DiscRank(
        Career::CardRankFor(lastTitle ? Career::LastStep : Min(title, Career::DukeStep)));
}

}  // namespace DiscoveriesCatalog
}  // namespace Korvane
