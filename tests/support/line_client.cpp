/*
 * Talks to a server in plain lines and keeps what it answers. ReceiveMore puts whole messages into
 * unread, and ReadUpTo moves them to read while noting the latest line under each key. Await
 * alternates the two until its key turns up, and the sign-in helpers are chains of sends and
 * awaits. An await looks at unread messages alone, so a line that an earlier call has read does
 * not satisfy a later one.
 */
#include "support/line_client.h"

#include "core/format.h"
#include "core/text.h"
#include "net/websocket_client.h"
#include "protocol/action_lines.h"
#include "protocol/session_lines.h"

#include <chrono>
#include <thread>

namespace Korvane {
namespace {

// Of a millisecond each over a socket, and of a step each otherwise.
constexpr int MostWaits = 30'000;

}  // namespace

LineClient::LineClient(const std::string& host) {
    // Both callbacks share the socket, which lives as long as either of them.
    const auto socket = std::make_shared<Net::WebSocketClient>("wss://" + host + "/ws");
    Send = [socket](std::string line) { socket->Send(std::move(line)); };
    receive = [socket, open = true]() mutable -> std::optional<std::vector<std::string>> {
        if (!open) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<std::string> messages;
        for (Net::WebSocketEvent& event : socket->Poll()) {
            // Messages that arrive along with the close are still handed over; the next call is
            // the one that gives none.
            open = event.kind != Net::WebSocketEvent::Kind::Closed;
            if (event.kind == Net::WebSocketEvent::Kind::Message) messages.push_back(event.text);
        }
        return messages;
    };
}

bool LineClient::ReceiveMore() {
    const auto messages = receive();
    if (messages) unread.insert(unread.end(), messages->begin(), messages->end());
    return messages.has_value();
}

bool LineClient::ReadUpTo(std::string_view key) {
    while (!unread.empty()) {
        read.push_back(std::move(unread.front()));
        unread.pop_front();
        bool found = false;
        // The message is noted to its end even after the key is found, so Line also knows the
        // lines that follow it. Of two lines with one key, the later stays.
        for (const std::string_view line : Split(read.back(), '\n')) {
            const std::string_view lineKey = line.substr(0, line.find('|'));
            lines[std::string(lineKey)] = line;
            found |= lineKey == key;
        }
        if (found) return true;
    }
    return false;
}

std::string LineClient::Await(std::string_view key) {
    // At a millisecond or more each, 30,000 waits over a socket last at least 30 seconds.
    for (int waits = 0; waits < MostWaits; ++waits) {
        if (ReadUpTo(key)) return Line(key);
        if (!ReceiveMore()) throw std::runtime_error(Format("Closed before \"{0}\" came", key));
    }
    throw std::runtime_error(Format("No \"{0}\" came", key));
}

void LineClient::AwaitClose() {
    for (int waits = 0; ReceiveMore(); ++waits) {
        if (waits == MostWaits) throw std::runtime_error("The connection stayed open");
    }
    // The empty key makes ReadUpTo stop early at a blank line, hence the loop.
    while (!unread.empty())
        ReadUpTo({});
}

std::string LineClient::Act(std::string_view action) {
    // Each action takes a new number, so a late answer to an earlier one is passed over.
    Send(Format("act|{0}|{1}", ++actSeq, action));
    return AwaitWhere<Wire::Result>([this](const auto& answer) { return answer.seq == actSeq; })
        .error;
}

std::string LineClient::Register() {
    Send(Wire::Write(Wire::Register()));
    const auto account = Await<Wire::AccountIssued>();
    const std::string authLine =
        Wire::Write(Wire::Auth{.id = account.id, .secret = account.secret});
    SignIn(authLine);
    return authLine;
}

void LineClient::SignIn(const std::string& authLine) {
    Send(authLine);
    Await("authok");
    Send(Wire::Write(Wire::Hello()));
    Await("chars");
}

std::string LineClient::StartCaptain(std::string_view name, std::string_view nation) {
    const std::string authLine = Register();
    Send(Format("start|{0}||{1}|0", nation, name));
    Await("snap");
    return authLine;
}

void LineClient::Resume(const std::string& authLine) {
    SignIn(authLine);
    // The slots must have come first, which SignIn sees to by awaiting "chars".
    Send("pick|1");
    Await("snap");
}

}  // namespace Korvane
