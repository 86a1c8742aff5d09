// The actions and lines that the Hub's pages and the herald's screens send, whose answers only a
// server can give: the journal, trade intelligence, the words to the herald and the guild, and the
// developer's codes.
#pragma once

#include "protocol/fields.h"

namespace Korvane {
class ActionDispatcher;
}

namespace Korvane::Server {

class Roster;
struct Player;

// The roster must outlive the dispatcher.
void BindPageActions(ActionDispatcher& actions, const Roster& roster);

// False for a line that is none of these.
bool TakeDeveloperLine(Player& player, const Wire::Fields& line);

}  // namespace Korvane::Server
