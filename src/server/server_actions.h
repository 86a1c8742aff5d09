// The actions that need more than the simulation's rules, because only a server keeps what they
// change.
#pragma once

namespace Korvane {
class ActionDispatcher;
}

namespace Korvane::Server {

class ChatRoom;
class Roster;

// The roster and the chat must outlive the dispatcher.
void BindServerActions(ActionDispatcher& actions, const Roster& roster, ChatRoom& chat);

}  // namespace Korvane::Server
