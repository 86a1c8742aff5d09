// The actions and lines that the Hub's pages and the herald's screens send, whose answers only a
// server can give: the journal, trade intelligence and the words to the herald and the guild.
#pragma once

namespace Korvane {
class ActionDispatcher;
}

namespace Korvane::Server {

class Roster;

// The roster must outlive the dispatcher.
void BindPageActions(ActionDispatcher& actions, const Roster& roster);

}  // namespace Korvane::Server
