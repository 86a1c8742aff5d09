/*
 * Checks a wished name and turns a wish into a seated captain. StartCareer adds the seat first,
 * lets StartAs fill it, and only then dresses the captain, because the dress depends on the port
 * that StartAs has put him in. It does not call NameFault, so a bad name has to be refused before
 * it.
 */
#include "server/new_captain.h"

#include "core/text.h"
#include "model/access.h"
#include "model/avatar_state.h"
#include "model/captain.h"
#include "model/port_data.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "server/name_looks.h"
#include "simulation/core/seats.h"
#include "simulation/core/startup.h"

namespace Korvane::Server {
namespace {

constexpr int ShortestName = 3;

bool FitsAName(char32_t character) {
    return IsLetter(character) || IsDigit(character) || character == ' ' || character == '-' ||
           character == '\'';
}

void DressForPort(Captain& captain, const PortData& port) {
    if (!Access::IsMuslim(port.culture)) return;
    captain.wardrobe.insert(Dress::Eastern);
    captain.dress = Dress::Eastern;
    captain.avatarCfg = AvatarState::FromDress(Dress::Eastern).Serialize();
}

}  // namespace

Refusal NameFault(std::string_view name) {
    // Length is counted in characters, not bytes: "Ж" takes two bytes of UTF-8 but counts once.
    const std::u32string characters = ToUtf32(name);
    if (Count(characters) > Wire::StartCaptain::LongestName) return "name_long";
    if (!std::ranges::all_of(characters, FitsAName)) return "name_chars";
    if (Count(characters) < ShortestName) return "name_short";
    if (MixesScripts(name)) return "name_mixed";
    return std::nullopt;
}

Seat* StartCareer(WorldSim& sim, const Wire::StartCaptain& wish) {
    Seat& seat = AddSeat(sim, NewPlayerCaptain(sim));
    // A true result is a failure. The seat is already in the world by then, so it is taken out
    // again.
    if (StartAs(sim, seat, wish.nation, wish.port, wish.name, wish.female)) {
        RemoveSeat(sim, seat);
        return nullptr;
    }
    DressForPort(*seat.captain, *seat.Current);
    Ports::RefreshAccess(seat);
    return &seat;
}

}  // namespace Korvane::Server
