/*
 * Turns the inflation accounts and flags into bytes and back. InflWrite puts a count before each
 * list, and ReadBooks takes the same fields in the same order, so a change to one needs the same
 * change in the other. Damaged data raises a ParseError in the readers, which InflRead turns into
 * a refusal. The counts of flag changes are not written.
 */
#include "simulation/core/inflation_file.h"

#include "core/bytes.h"
#include "core/maths.h"
#include "simulation/core/inflation_books.h"

namespace Korvane {

namespace {

constexpr int GroupBits = 7;
constexpr unsigned MoreGroups = 1u << GroupBits;
constexpr int MaxLengthBits = 32;

// No entry is shorter than an empty text and a double.
constexpr std::size_t MinEntryBytes = 1 + sizeof(double);

// The length goes first, 7 bits to a byte from the lowest up, with 128 added while more follow. A
// length of 300 becomes 300 % 128 + 128 = 172 and then 2.
void AppendText(std::string& bytes, std::string_view text) {
    std::size_t length = text.size();
    for (; length >= MoreGroups; length >>= GroupBits) {
        AppendNumber<std::uint8_t>(bytes, length % MoreGroups + MoreGroups);
    }
    AppendNumber<std::uint8_t>(bytes, length);
    bytes += text;
}

// Reverses AppendText: 172 and 2 give 44 + (2 << 7) = 300. After five bytes that all announce
// another, the length is refused.
std::string ReadText(ByteReader& reader) {
    std::size_t length = 0;
    for (int shift = 0; shift < MaxLengthBits; shift += GroupBits) {
        const std::size_t group = reader.Read<std::uint8_t>();
        length |= group % MoreGroups << shift;
        if (group < MoreGroups) {
            return std::string(reader.Take(length));
        }
    }
    throw ParseError("A text's length does not end");
}

int ReadCount(ByteReader& reader) {
    const auto count = reader.Read<std::int32_t>();
    // Checked before any entry is read, so that a damaged count cannot start a long loop. With 90
    // bytes left, at most 10 entries of 9 bytes fit, and 11 are refused.
    if (count < 0 || static_cast<std::size_t>(count) > reader.Rest().size() / MinEntryBytes) {
        throw ParseError("A count does not fit the data");
    }
    return count;
}

double ReadFinite(ByteReader& reader) {
    const auto number = reader.Read<double>();
    // One infinite or NaN amount would spoil every total that it is added to.
    if (!std::isfinite(number)) {
        throw ParseError("A number is not finite");
    }
    return number;
}

InflationBooks ReadBooks(ByteReader reader) {
    InflationBooks books;
    for (int ports = ReadCount(reader); ports > 0; --ports) {
        InflationAccounts& accounts = books.accounts[ReadText(reader)];
        accounts.inflAt = ReadFinite(reader);
        for (int nations = ReadCount(reader); nations > 0; --nations) {
            // Read on a line of its own because an assignment evaluates its right side first: with
            // both reads in one statement, the amount would be taken before the name.
            const std::string nation = ReadText(reader);
            accounts.infl[nation] = ReadFinite(reader);
        }
    }
    for (int flags = ReadCount(reader); flags > 0; --flags) {
        PortFlag& flag = books.flagOf[ReadText(reader)];
        flag.nation = ReadText(reader);
        flag.flagUntil = ReadFinite(reader);
    }
    return books;
}

}  // namespace

std::string InflWrite(const InflationBooks& books) {
    std::string bytes;
    AppendNumber<std::int32_t>(bytes, Count(books.accounts));
    for (const auto& [portId, accounts] : books.accounts) {
        AppendText(bytes, portId);
        AppendNumber<double>(bytes, accounts.inflAt);
        AppendNumber<std::int32_t>(bytes, Count(accounts.infl));
        for (const auto& [nation, amount] : accounts.infl) {
            AppendText(bytes, nation);
            AppendNumber<double>(bytes, amount);
        }
    }
    AppendNumber<std::int32_t>(bytes, Count(books.flagOf));
    for (const auto& [portId, flag] : books.flagOf) {
        AppendText(bytes, portId);
        AppendText(bytes, flag.nation);
        AppendNumber<double>(bytes, flag.flagUntil);
    }
    return bytes;
}

Refusal InflRead(InflationBooks& books, std::string_view bytes) {
    try {
        // Everything is read into separate books first, so a failure halfway leaves the caller's
        // as they were. On success only the accounts and flags are replaced, and the caller's
        // counts of flag changes stay.
        InflationBooks read = ReadBooks(ByteReader(bytes));
        books.accounts = std::move(read.accounts);
        books.flagOf = std::move(read.flagOf);
        return std::nullopt;
    } catch (const ParseError& error) {
        return std::string("The inflation accounts are damaged. ") + error.what() + ".";
    }
}

}  // namespace Korvane
