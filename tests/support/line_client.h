// A client that speaks the server's lines as plain text, for tests of the server itself.
#pragma once

#include "core/ordered_map.h"
#include "protocol/line.h"

#include <deque>
#include <functional>

namespace Korvane {

class LineClient {
public:
    // `receive` lets a little time pass, and gives the messages that came; none after the close.
    using Receiver = std::function<std::optional<std::vector<std::string>>()>;
    LineClient(std::function<void(std::string)> sender, Receiver receiver)
        : Send(std::move(sender)), receive(std::move(receiver)) {}

    // Over a real socket.
    explicit LineClient(const std::string& host);

    // Reads up to the next message that has a line with this key, and gives that line. Throws when
    // the connection closes first, or it never comes.
    std::string Await(std::string_view key);
    // The same until a line with that key reads as a record that `fits`.
    template <class Record, class Test>
    Record AwaitWhere(Test fits) {
        for (int tries = 0; tries < MostMisfits; ++tries) {
            Record record = Wire::Read<Record>(Await(Record::Key)).value();
            if (fits(record)) return record;
        }
        throw std::runtime_error("No fitting line came; the last was " + Line(Record::Key));
    }
    template <class Record>
    Record Await() {
        return Wire::Read<Record>(Await(Record::Key)).value();
    }
    // Reads everything until the server closes the connection, or it dies. Throws when it does not.
    void AwaitClose();

    // The last line with that key that has been read; empty for none.
    std::string Line(std::string_view key) const { return ValueOr(lines, key); }
    template <class Record>
    Record Last() const {
        return Wire::Read<Record>(Line(Record::Key)).value();
    }

    // Sends "Name|arguments", and gives the answer's error. The block that shows the effect has
    // been read by then.
    std::string Act(std::string_view action);

    // Makes an account and signs in as far as the slots. Gives the "auth" line, for SignIn.
    std::string Register();
    void SignIn(const std::string& authLine);
    // Registers, and reads up to the new captain's first snapshot. Gives the "auth" line.
    std::string StartCaptain(std::string_view name, std::string_view nation = "portuguese");
    // Signs in, and reads up to the first snapshot of the first slot.
    void Resume(const std::string& authLine);

    std::function<void(std::string)> Send;
    std::vector<std::string> read;  // every message so far

private:
    static constexpr int MostMisfits = 5000;

    // False after the close.
    bool ReceiveMore();
    // Moves what has come into `read` up to the first message with a line of that key. False when
    // none has.
    bool ReadUpTo(std::string_view key);

    Receiver receive;
    std::deque<std::string> unread;
    TextMap<std::string> lines;
    std::int64_t actSeq = 639'000'000'000'000'000;
};

}  // namespace Korvane
