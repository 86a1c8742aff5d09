/*
 * Turns the palace screen, letters of marque, palace progress and guild data into wire lines and
 * back. Lists travel as rows split by semicolons with items split by tildes, and each row type has
 * a reader and a writer that must agree on the order of items. A letter or an envoy mission is a
 * single row in a field of its own, where an empty field means there is none. ReadLetter and
 * WriteLetter serve both Palace and Marques, so a change to a letter's items alters both lines.
 */
#include "protocol/palace_lines.h"

namespace Korvane::Wire {
namespace {

// The writers below spell out the same two separators, so a change here has to be made there too.
constexpr RowFormat Entries{';', '~'};

NationRelation ReadRelation(const Fields& row) {
    return {row.Text(0), row.Text(1)};
}

std::string WriteRelation(const NationRelation& nation) {
    return Row('~', nation.culture, nation.relation);
}

InvestmentTarget ReadTarget(const Fields& row) {
    return {row.Text(0), row.Text(1), row.Float(2), row.Float(3)};
}

std::string WriteTarget(const InvestmentTarget& target) {
    return Row('~', target.id, target.name, target.share, target.targetShare);
}

Institute ReadInstitute(const Fields& row) {
    return {row.Int(0),   row.Text(1), row.Int(2),  row.Int(3),
            row.Float(4), row.Text(5), row.Flag(6), row.Int(7)};
}

std::string WriteInstitute(const Institute& institute) {
    // Without Prose the semicolons of the description would be blanked when the rows are joined:
    // "Faster; cheaper" goes out as "Faster, cheaper".
    return Row('~', institute.effect, institute.name, institute.level, institute.highestLevel,
               institute.progressPercent, Prose(institute.description), institute.current,
               institute.nextLevelCost);
}

MarqueOffer ReadMarqueOffer(const Fields& row) {
    // The regions are a third level, split by commas inside one item, so a comma within a region's
    // name is blanked on writing.
    const Fields regions(row[3], ',');
    return {row.Text(0), row.Text(1), row.Text(2), {regions.begin(), regions.end()},
            row.Int(4),  row.Int(5),  row.Int(6)};
}

std::string WriteMarqueOffer(const MarqueOffer& offer) {
    return Row('~', offer.id, offer.target, Prose(offer.detail), List(offer.regions),
               offer.fullPrice, offer.hunterPrice, offer.quota);
}

std::optional<MarqueLetter> ReadLetter(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const Fields row(text, '~');
    return MarqueLetter{row.Text(0),
                        row.Text(1),
                        row.Text(2),
                        row.Int(3),
                        row.Int(4),
                        row.Int(5),
                        row.Get<double>(6).value_or(0)};
}

std::string WriteLetter(const std::optional<MarqueLetter>& letter) {
    if (!letter) return {};
    // Time left is written without decimals, so a fraction of a second does not survive the trip.
    return Row('~', letter->id, letter->target, letter->region, letter->quotaLeft, letter->quota,
               letter->hunted, Decimal{letter->secondsLeft, 0});
}

EnvoyOffer ReadEnvoyOffer(const Fields& row) {
    return {row.Text(0), row.Text(1), row.Text(2), row.Text(3),
            row.Int(4),  row.Int(5),  row.Text(6)};
}

std::string WriteEnvoyOffer(const EnvoyOffer& offer) {
    return Row('~', offer.id, offer.name, offer.detail, offer.relations, offer.bullion,
               offer.reward, offer.destination);
}

std::optional<EnvoyMission> ReadMission(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const Fields row(text, '~');
    return EnvoyMission{row.Text(0), row.Text(1), row.Text(2), row.Int(3),
                        row.Get<double>(4).value_or(0)};
}

std::string WriteMission(const std::optional<EnvoyMission>& mission) {
    if (!mission) return {};
    return Row('~', mission->id, mission->destination, mission->detail, mission->bullion,
               Decimal{mission->secondsLeft, 0});
}

std::optional<std::pair<int, char>> ReadTag(const Fields& item) {
    const std::optional<int> contact = item.Get<int>(0);
    const std::string_view tag = item.Span(1);
    if (!contact || tag.empty()) return std::nullopt;
    // Only the first character of the tag counts: "12:hx" gives 12 and 'h'.
    return std::pair(*contact, tag.front());
}

}  // namespace

std::optional<Palace> Palace::Read(const Fields& line) {
    // Envoy offers and the mission, fields 13 and 14, may be missing from a line that still reads.
    if (line.size() < 13) return std::nullopt;
    Palace palace;
    palace.port = line.Text(1);
    palace.culture = line.Text(2);
    palace.ownNation = line.Flag(3);
    palace.diplomacy = ReadRows<NationRelation>(line[4], Entries, ReadRelation);
    palace.regions = ReadList(line[5], ';');
    palace.targets = ReadRows<InvestmentTarget>(line[6], Entries, ReadTarget);
    palace.institutes = ReadRows<Institute>(line[7], Entries, ReadInstitute);
    palace.marqueOffers = ReadRows<MarqueOffer>(line[8], Entries, ReadMarqueOffer);
    palace.letter = ReadLetter(line[9]);
    // Noble is item 0 and permit item 2; Write leaves item 1 empty. With fewer than three items
    // both keep their defaults.
    if (const Fields standing(line[11], '~'); standing.size() > 2) {
        palace.noble = standing.IntWithin(0, 0);
        palace.permit = standing.IntWithin(2, 0);
    }
    palace.envoyOffers = ReadRows<EnvoyOffer>(line[13], Entries, ReadEnvoyOffer);
    palace.envoyMission = ReadMission(line[14]);
    return palace;
}

std::string Palace::Write() const {
    // The two empty texts hold places 10 and 12, which Read passes over. Dropping one would shift
    // the standing or the envoy fields after it.
    return Line(Key, port, culture, ownNation, Rows(diplomacy, ';', WriteRelation),
                List(regions, ';'), Rows(targets, ';', WriteTarget),
                Rows(institutes, ';', WriteInstitute), Rows(marqueOffers, ';', WriteMarqueOffer),
                WriteLetter(letter), "", Row('~', noble, "", permit), "",
                Rows(envoyOffers, ';', WriteEnvoyOffer), WriteMission(envoyMission));
}

std::optional<Marques> Marques::Read(const Fields& line) {
    Marques marques;
    constexpr size_t FieldsToQuota = 5;
    // Five items reach from the id to the quota. A shorter text leaves own unset, a test that
    // Palace::Read does not make for its letter.
    if (Fields(line[1], '~').size() >= FieldsToQuota) marques.own = ReadLetter(line[1]);
    marques.tags = ReadRows<std::pair<int, char>>(line[2], {';', ':', 2}, ReadTag);
    return marques;
}

std::string Marques::Write() const {
    // A tag's second half is a char, which Joiner writes as the letter itself and not as its
    // number.
    return Line(Key, WriteLetter(own), Pairs(tags, ';'));
}

std::optional<PalaceProgress> PalaceProgress::Read(const Fields& line) {
    if (line.size() < 6) return std::nullopt;
    // The mask falls back to -1, which tells it from a mask of 0. The size decides whether
    // researchShown is set, so a ninth field sets it whatever it holds.
    return PalaceProgress{
        .step = line.Int(1),
        .total = line.Int(2),
        .profile = line.Int(3),
        .rep = line.Float(4),
        .mask = line.Int(5, -1),
        .regionOpen = line.Flag(6),
        .regionName = line.Text(7),
        .researchShown = line.size() > 8 ? std::optional(line.Int(8)) : std::nullopt};
}

std::string PalaceProgress::Write() const {
    const std::string head = Line(Key, step, total, profile, rep, mask, regionOpen, regionName);
    // The field is left off when unset, because an empty one would still make nine fields and be
    // read back as set.
    return researchShown ? head + '|' + Row('|', *researchShown) : head;
}

std::optional<Guild> Guild::Read(const Fields& line) {
    if (line.size() < 7) return std::nullopt;
    // Keeps the fields after the key as they come, by position and without reading any as a
    // number; at least six are needed.
    return Guild{{line.begin() + 1, line.end()}};
}

std::string Guild::Write() const {
    // Joined outside Line, which would blank the bars between the fields if it got the list as one
    // text.
    return std::string(Key) + '|' + List(fields, '|');
}

}  // namespace Korvane::Wire
