// How a captain's name looks, by Unicode's security mechanisms: two names that read alike in the
// chat must not belong to two captains, and a name that mixes alphabets, as a Cyrillic "с" in a
// Latin name, is a disguise.
#pragma once

#include <string>
#include <string_view>

namespace Korvane::Server {

// The confusable skeleton of the name with its spaces collapsed and its case folded. Two names
// with the same look can be read for each other.
std::string LookOf(std::string_view name);

// Its letters are not all of one script, its digits not of one system, or some of its characters
// belong in no name.
bool MixesScripts(std::string_view name);

}  // namespace Korvane::Server
