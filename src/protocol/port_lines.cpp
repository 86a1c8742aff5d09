/*
 * Reads and writes the lines about a port's market, the owners and levels of ports, the lock and
 * governor of one port, and the ports a player knows or has visited. Each Read first checks that
 * the line has enough fields and returns nullopt if not, then hands lists to a row reader. Most
 * damaged values are clamped, replaced by a default or dropped with their entry, but a bad number
 * in a quote throws. Readers and writers must agree on the place of each field.
 */
#include "protocol/port_lines.h"

#include "core/text.h"

#include <algorithm>

namespace Korvane::Wire {
namespace {

constexpr int LongestPortId = 64;
constexpr int LongestNationId = 32;
// Shared by flags, levels and the governor's shares, as in "p1:3,p2:4". Pairs writes all three
// lists, so its separators must match these.
constexpr RowFormat PairList{',', ':', 2};

// The row may end early. Four fields leave the stock at -1, five add the stock, and the limit
// needs seven because its two numbers come as a pair. Require throws on a bad number, while a
// trend is forced into range, so 5 becomes 1.
Quote ReadQuote(const Fields& row) {
    Quote quote;
    quote.good = row.Text(0);
    quote.name = row.Text(1);
    quote.buy = row.Require<int>(2);
    quote.sell = row.Require<int>(3);
    if (row.size() >= 5) quote.stock = row.Require<int>(4);
    if (row.size() >= 7) quote.limit = TradeLimit{row.Require<int>(5), row.Require<int>(6)};
    quote.trend = std::clamp(row.Int(7), -1, 1);
    quote.purchasable = row.Get<int>(8);
    return quote;
}

std::string WriteQuote(const Quote& quote) {
    // Trend and purchasable stand behind the limit, so without a limit the row has to stop at the
    // stock and neither is sent.
    if (!quote.limit) return Row(':', quote.good, quote.name, quote.buy, quote.sell, quote.stock);
    const std::string row = Row(':', quote.good, quote.name, quote.buy, quote.sell, quote.stock,
                                quote.limit->most, quote.limit->reason, quote.trend);
    // The empty first part makes Row begin with the separator: 12 is added as ":12".
    return quote.purchasable ? row + Row(':', "", *quote.purchasable) : row;
}

Want ReadWant(const Fields& row) {
    return {.good = row.Text(0), .qty = row.Int(1), .urgent = row.Flag(2)};
}

std::string WriteWant(const Want& want) {
    return Row(':', want.good, want.qty, want.urgent);
}

bool IsPortId(std::string_view id) {
    return !id.empty() && TextLength(id) <= LongestPortId;
}

std::optional<std::pair<std::string, std::string>> ReadFlag(const Fields& item) {
    const std::string_view port = Trim(item[0]);
    const std::string_view nation = Trim(item.Span(1));
    // An empty nation passes, since it means that the port has no owner. A port id must not be
    // empty.
    if (!IsPortId(port) || TextLength(nation) > LongestNationId) return std::nullopt;
    return std::pair(std::string(port), std::string(nation));
}

std::optional<std::pair<std::string, int>> ReadLevel(const Fields& item) {
    const std::string_view port = Trim(item[0]);
    const std::optional<int> level = ReadValue<int>(item.Span(1));
    if (!IsPortId(port) || !level) return std::nullopt;
    // A level of 9 becomes 4 and 0 becomes 1. Here 0 is no valid level, unlike in PortLock.
    return std::pair(std::string(port), std::clamp(*level, 1, HighestPortLevel));
}

std::optional<std::pair<std::string, float>> ReadShare(const Fields& item) {
    // An unreadable share counts as 0 and is dropped with the zero and negative ones.
    const float share = ReadValue<float>(item.Span(1)).value_or(0);
    if (item[0].empty() || share <= 0) return std::nullopt;
    return std::pair(item.Text(0), share);
}

}  // namespace

std::optional<Market> Market::Read(const Fields& line) {
    if (line.size() < 4) return std::nullopt;
    // A ParseError from one quote leaves Read, so the whole market is lost and not just that row.
    Market market{line.Text(1), line.Text(2), ReadRows<Quote>(line[3], {';', ':'}, ReadQuote)};
    if (line.size() >= 5) market.wants = ReadRows<Want>(line[4], {';', ':', 2}, ReadWant);
    return market;
}

std::string Market::Write() const {
    const std::string quoted = Line(Key, port, portName, Rows(quotes, ';', WriteQuote));
    // The bar is added by hand so that a port without wants sends no fifth field at all, which
    // Read accepts.
    return wants.empty() ? quoted : quoted + '|' + Rows(wants, ';', WriteWant);
}

std::optional<PortFlags> PortFlags::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    return PortFlags{ReadRows<std::pair<std::string, std::string>>(line[1], PairList, ReadFlag)};
}

std::string PortFlags::Write() const {
    return Line(Key, Pairs(nations));
}

std::optional<PortLevels> PortLevels::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    return PortLevels{ReadRows<std::pair<std::string, int>>(line[1], PairList, ReadLevel)};
}

std::string PortLevels::Write() const {
    return Line(Key, Pairs(levels));
}

std::optional<PortLock> PortLock::Read(const Fields& line) {
    // The reason and the level lie past the five required fields. The level is clamped from 0,
    // which stands for "not told", so 7 becomes 4 and -2 becomes 0.
    if (line.size() < 5) return std::nullopt;
    return PortLock{.port = line.Text(1),
                    .region = line.Text(2),
                    .locked = line.Flag(3),
                    .yardDiscountPercent = line.Int(4),
                    .why = line.Text(5),
                    .level = std::clamp(line.Int(6), 0, HighestPortLevel)};
}

std::string PortLock::Write() const {
    return Line(Key, port, region, locked, yardDiscountPercent, why, level);
}

std::optional<Governor> Governor::Read(const Fields& line) {
    // Fields 12 and 13, the last two read below, are not covered by this check and may be absent.
    if (line.size() < 12) return std::nullopt;
    Governor gov{.PortId = line.Text(1),
                 .DevLevel = line.Int(2, -1),
                 .Treasury = line.Get<double>(3).value_or(-1),
                 .Wealth = line.Get<double>(4).value_or(-1),
                 .GovernorName = line.TextOrDash(5),
                 .WeeklyInvest = line.Int(6, -1),
                 .TopInvestor = line.TextOrDash(7),
                 .TopInvest = line.Int(8, -1),
                 .RankReq = line.TextOrDash(9),
                 .DevStatus = line.TextOrDash(10),
                 .Infl = ReadRows<std::pair<std::string, float>>(line[11], PairList, ReadShare),
                 .NatTier = line.Int(12, -1),
                 .NatInfo = std::string(Trim(line.TextOrDash(13)))};
    // Shares of 20, 50 and 20 become 50, 20, 20, and the two equal nations keep the order they had
    // in the line.
    std::stable_sort(gov.Infl.begin(), gov.Infl.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return gov;
}

std::string Governor::Write() const {
    // Texts that go through OrDash here are read with TextOrDash, so a change to one side needs
    // the other.
    return Line(Key, PortId, DevLevel, Decimal{Treasury, 1}, Decimal{Wealth, 1},
                OrDash(GovernorName), WeeklyInvest, OrDash(TopInvestor), TopInvest, OrDash(RankReq),
                OrDash(DevStatus), Pairs(Infl), NatTier, OrDash(NatInfo));
}

std::optional<KnownPorts> KnownPorts::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    return KnownPorts{ReadList(line[1])};
}

std::string KnownPorts::Write() const {
    return Line(Key, List(ids));
}

std::optional<VisitedPorts> VisitedPorts::Read(const Fields& line) {
    if (line.size() < 2) return std::nullopt;
    return VisitedPorts{ReadList(line[1])};
}

std::string VisitedPorts::Write() const {
    return Line(Key, List(ids));
}

}  // namespace Korvane::Wire
