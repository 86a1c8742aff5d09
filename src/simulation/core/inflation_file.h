// The stored form of the inflation accounts and flags.
//
// Integers are 32-bit and doubles 64-bit, both little-endian; a text is its length in bytes, in
// 7-bit groups with the low group first, followed by UTF-8.
//
//   count of ports     each: port id, day of the last decay, count of accounts
//                            each: nation, amount
//   count of flags     each: port id, nation, day until which it holds
#pragma once

#include "model/refusal.h"

#include <string>
#include <string_view>

namespace Korvane {

struct InflationBooks;

std::string InflWrite(const InflationBooks& books);

// Replaces the accounts and flags with those in `bytes`. Damaged data is refused and changes
// nothing.
[[nodiscard]] Refusal InflRead(InflationBooks& books, std::string_view bytes);

}  // namespace Korvane
