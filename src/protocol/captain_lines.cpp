/*
 * Reads and writes the lines about the player's own captain: identity, titles, fame, debt, law and
 * looks. Each reader first checks that the line has its least number of fields, then mends single
 * values by clamping, dropping or defaulting them instead of refusing the line. Write puts the
 * fields in the order that Read expects, so a change to one needs the other. Law also moves its
 * values from and to the Captain model, while the other structs here only carry them.
 */
#include "protocol/captain_lines.h"

#include "core/text.h"
#include "model/career.h"
#include "protocol/skills_text.h"

#include <algorithm>

namespace Korvane::Wire {
namespace {

// The highest number taken for a dress. A dress added after Eastern must move this bound, or
// Identity::Read would clamp it away and ReadWardrobe would drop it.
constexpr int LastDress = int(Dress::Eastern);
constexpr int MostShips = 200;

int AtLeastZero(const Fields& line, size_t i) {
    return std::max(line.Int(i), 0);
}

std::set<Dress> ReadWardrobe(const Fields& parts) {
    std::set<Dress> wardrobe;
    for (size_t i = 0; i < parts.size(); ++i) {
        // An unknown dress is skipped, not clamped, since clamping would give the captain a dress
        // that he does not own. Repeats merge in the set.
        if (const int dress = parts.IntWithin(i, 0, LastDress); dress >= 0) {
            wardrobe.insert(Dress(dress));
        }
    }
    return wardrobe;
}

std::optional<Standing> ReadStanding(const Fields& line) {
    // All three fame numbers must read. Otherwise the whole standing stays unset, so that a gap is
    // not shown as a fame of 0.
    const bool whole = line.size() >= 9 && line.Get<int>(3) && line.Get<int>(4) && line.Get<int>(5);
    if (!whole) return std::nullopt;
    return Standing{AtLeastZero(line, 3), AtLeastZero(line, 4), AtLeastZero(line, 5),
                    line.IntWithin(6, 0), line.IntWithin(7, 0), line.TextOrDash(8)};
}

}  // namespace

std::optional<Identity> Identity::Read(const Fields& line) {
    // The line must reach the skills in field 4; the wardrobe, gear, ship count and chat id after
    // them may be missing.
    if (line.size() < 5) return std::nullopt;
    Identity me;
    // The worn dress must have some value, so a number out of range moves to the nearest end: -3
    // becomes 0.
    me.dress = Dress(std::clamp(line.Int(1), 0, LastDress));
    me.female = line.Flag(2);
    me.name = line.Text(3);
    me.skillsGiven = ReadSkills(line[4], me.skills);
    me.wardrobe = ReadWardrobe(Fields(line[5], ','));
    for (std::string& item : ReadList(line[6])) {
        me.gear.insert(std::move(item));
    }
    me.shipCount = line.IntWithin(7, 0, MostShips);
    me.chatId = std::max<int64_t>(line.Long(8), 0);
    return me;
}

// The skills are written without regard to skillsGiven, so that count need not survive a round
// trip.
std::string Identity::Write() const {
    return Line(Key, int(dress), female, name, WriteSkills(skills),
                Rows(wardrobe, ',', [](Dress owned) { return int(owned); }), List(gear), shipCount,
                chatId);
}

std::optional<Titles> Titles::Read(const Fields& line) {
    if (line.size() < 3) return std::nullopt;
    Titles titles;
    // A title out of range stays unset, which Write puts down as -1.
    if (const int title = line.IntWithin(1, 0, int(Title::ExDuke)); title >= 0) {
        titles.title = Title(title);
    }
    titles.rank = line.IntWithin(2, 0, int(Career::RankNames.size()) - 1);
    titles.standing = ReadStanding(line);
    return titles;
}

std::string Titles::Write() const {
    const int titleNumber = title ? int(*title) : -1;
    if (!standing) return Line(Key, titleNumber, rank);
    return Line(Key, titleNumber, rank, standing->fameTrade, standing->fameCombat,
                standing->fameExplore, standing->noble, standing->permit, OrDash(standing->crown));
}

std::optional<Fame> Fame::Read(const Fields& line) {
    if (line.size() < 4) return std::nullopt;
    constexpr int HighestGuildRank = int(Career::GuildRankNames.size()) - 1;
    Fame fame{AtLeastZero(line, 1), AtLeastZero(line, 2), AtLeastZero(line, 3)};
    for (size_t guild = 0; guild < fame.guildRank.size(); ++guild) {
        // A guild rank too high becomes the highest one, unlike Titles::rank, where such a number
        // is not kept.
        fame.guildRank[guild] = std::clamp(line.Int(4 + guild), 0, HighestGuildRank);
        // The ranks begin at field 4 and the points at 7, which fits three guilds. Write puts the
        // points straight after the ranks, so another GuildCount needs another offset here.
        fame.guildPts[guild] = AtLeastZero(line, 7 + guild);
    }
    return fame;
}

std::string Fame::Write() const {
    return Line(Key, trade, combat, explore) + '|' + List(guildRank, '|') + '|' +
           List(guildPts, '|');
}

std::optional<Debt> Debt::Read(const Fields& line) {
    if (line.size() < 3) return std::nullopt;
    // A negative sum is read as 0, so neither part of the debt can turn into a credit.
    return Debt{AtLeastZero(line, 1), AtLeastZero(line, 2)};
}

std::string Debt::Write() const {
    return Line(Key, principal, interest);
}

Law Law::Of(const Captain& captain) {
    return {.patent = captain.patent,
            .patentEnemy = captain.patentEnemy,
            .patentUntil = captain.patentUntil,
            .switchTo = captain.switchTo,
            .switchStamp = captain.switchStamp,
            .surrenderStamp = captain.surrenderStamp,
            .wantedUntil = {captain.wantedUntil.begin(), captain.wantedUntil.end()},
            .outlawUntil = captain.outlawUntil,
            .oarLeft = captain.oarLeft,
            .oarCool = captain.oarCool};
}

// Replaces every legal value that Law carries and leaves the rest of the captain alone.
void Law::CopyTo(Captain& captain) const {
    captain.patent = patent;
    captain.patentEnemy = patentEnemy;
    captain.patentUntil = patentUntil;
    captain.switchTo = switchTo;
    captain.switchStamp = switchStamp;
    captain.surrenderStamp = surrenderStamp;
    // The list is the full state, so nations that it no longer names must go. If it names one
    // twice, the later instant wins.
    captain.wantedUntil.clear();
    for (const auto& [nation, until] : wantedUntil) {
        captain.wantedUntil[nation] = until;
    }
    captain.outlawUntil = outlawUntil;
    captain.oarLeft = oarLeft;
    captain.oarCool = oarCool;
}

std::optional<Law> Law::Read(const Fields& line) {
    if (line.size() < 11) return std::nullopt;
    // Instants below 0 become 0, the same value that an unset one has.
    const auto instant = [](const Fields& fields, size_t i) {
        return std::max<int64_t>(fields.Long(i), 0);
    };
    const auto readWanted = [&](const Fields& pair) {
        return std::pair(pair.Text(0), instant(pair, 1));
    };
    return Law{.patent = line.TextOrDash(1),
               .patentEnemy = line.TextOrDash(2),
               .patentUntil = instant(line, 3),
               .switchTo = line.TextOrDash(4),
               .switchStamp = instant(line, 5),
               .surrenderStamp = instant(line, 6),
               .wantedUntil =
                   ReadRows<std::pair<std::string, int64_t>>(line[7], {',', ':', 2}, readWanted),
               .outlawUntil = line.Get<double>(8).value_or(0),
               .oarLeft = line.Float(9),
               .oarCool = line.Float(10)};
}

std::string Law::Write() const {
    // The game day keeps four decimals and the oar times one, so finer parts are lost on the way.
    return Line(Key, OrDash(patent), OrDash(patentEnemy), patentUntil, OrDash(switchTo),
                switchStamp, surrenderStamp, Pairs(wantedUntil), Decimal{outlawUntil, 4},
                Decimal{oarLeft, 1}, Decimal{oarCool, 1});
}

std::optional<Avatar> Avatar::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    Avatar avatar;
    avatar.look = line.Text(1);
    for (const std::string_view item : Fields(line[2], ',')) {
        // Trimmed and lowered, " Hat_Red " becomes "hat_red", and blank items between commas are
        // dropped. Order and repeats stay as the line has them.
        if (!Trim(item).empty()) avatar.owned.push_back(ToLower(Trim(item)));
    }
    return avatar;
}

std::string Avatar::Write() const {
    return Line(Key, look, List(owned));
}

}  // namespace Korvane::Wire
