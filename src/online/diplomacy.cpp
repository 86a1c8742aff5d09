/*
 * Keeps the server's latest word on diplomacy in the shared DiploPairs and DiploEvents. A line
 * goes to ReadDipLine, which replaces both lists and passes each nation through DipNat, and DipGet
 * then searches the result. Signing in or a session reset empties both, so no relation outlives
 * its session.
 */
#include "online/diplomacy.h"

#include "core/text.h"
#include "online/remote_world.h"

namespace Korvane::Remote {
namespace {

constexpr std::pair<std::string_view, std::string_view> Countries[] = {
    {"italy", "italian"},    {"spain", "spanish"},         {"france", "french"},
    {"sweden", "swedish"},   {"england", "english"},       {"portugal", "portuguese"},
    {"ottomans", "ottoman"}, {"ottoman empire", "ottoman"}};

void ForgetDiplomacy() {
    DiploGot = false;
    DiploPairs.clear();
    DiploEvents.clear();
}

void ReadDipLine(Wire::Diplomacy line) {
    DiploGot = true;
    DiploEvents = std::move(line.events);
    DiploPairs.clear();
    for (Wire::DiploPair& pair : line.pairs) {
        pair.a = DipNat(pair.a);
        pair.b = DipNat(pair.b);
        // Without the inequality, "ENG" paired with "england" would stand as english against
        // english.
        if (!pair.a.empty() && !pair.b.empty() && pair.a != pair.b) DiploPairs.push_back(pair);
    }
}

}  // namespace

std::string DipNat(std::string_view name) {
    std::string word = ToLower(Trim(name));
    // The two arrays pair up by index: " Fra " becomes "fra", matches code 1 and gives "french".
    for (size_t i = 0; i < DiploCodes.size(); ++i) {
        if (EqualsIgnoreCase(word, DiploCodes[i])) return std::string(DiploNations[i]);
    }
    for (const auto& [country, nation] : Countries) {
        if (word == country) return std::string(nation);
    }
    return word;
}

// Compares exactly, so pass nations as DipNat gives them. The pointer holds only until the next
// diplomacy line.
const Wire::DiploPair* DipGet(std::string_view a, std::string_view b) {
    for (const Wire::DiploPair& pair : DiploPairs) {
        if ((pair.a == a && pair.b == b) || (pair.a == b && pair.b == a)) return &pair;
    }
    return nullptr;
}

void ConnectDiplomacy(RemoteWorld& link) {
    link.dispatcher.OnLine<Wire::Diplomacy>(ReadDipLine);
    link.events.signedIn.Connect(ForgetDiplomacy);
    link.events.sessionReset.Connect(ForgetDiplomacy);
}

}  // namespace Korvane::Remote
