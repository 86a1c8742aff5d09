/*
 * Sends the journal's requests and matches the results to them by sequence number, with a slot for
 * each kind in the shared journal state. The page itself comes separately, as a line of a block,
 * and replaces the last one. JrOnRes returns true for a result that answers one of these requests,
 * and so claims it.
 */
#include "online/journal.h"

#include "online/remote.h"
#include "online/remote_world.h"
#include "protocol/action_signature.h"

namespace Korvane::Remote {
namespace {

bool JrOnRes(const Wire::Result& result) {
    const std::string& error = result.error;
    // Idle slots hold 0, so a result numbered 0 would otherwise match one of them.
    if (result.seq == 0) return false;
    if (result.seq == journal.JrDoneSeq) {
        journal.JrDoneSeq = 0;
        if (!error.empty()) Say(ServerErrorText(error));
    } else if (result.seq == journal.JrSaveSeq) {
        journal.JrSaveSeq = 0;
        Say(error.empty() ? "Saved to the journal." : ServerErrorText(error));
    } else if (result.seq != journal.JrSeq) {
        return false;
    } else if (!error.empty()) {
        journal.JrSeq = 0;
        // A denial sets only the flag and leaves JrErr alone; the next page to arrive clears the
        // flag.
        journal.JrDenied = error == Wire::Result::Denied;
        if (!journal.JrDenied) journal.JrErr = error;
    }
    return true;
}

}  // namespace

std::string ServerErrorText(const std::string& error) {
    return error == Wire::Result::Denied ? std::string(NotOnThisServer) : error;
}

void JournalPage(std::string_view kind, std::string_view state, int page) {
    const Refusal failure = Act(Wire::Actions::JournalPage(kind, state, page));
    journal.JrErr = failure.value_or("");
    // A request refused on the spot gets 0, so that no later result is taken for its answer.
    journal.JrSeq = failure ? 0 : LastActSeq();
}

void JournalSave(int rumor) {
    const Refusal failure = Act(Wire::Actions::JournalSave(rumor));
    if (!failure) journal.JrSaveSeq = LastActSeq();
}

void JournalDone(int64_t entryId) {
    const Refusal failure = Act(Wire::Actions::JournalDone(entryId));
    if (!failure) journal.JrDoneSeq = LastActSeq();
}

void ConnectJournal(RemoteWorld& link) {
    link.actions.AddClaimant(JrOnRes);
    link.dispatcher.OnLine<Wire::Journal>([](Wire::Journal page) {
        journal.page = std::move(page);
        journal.JrDenied = false;
    });
    link.events.sessionReset.Connect([] { journal = {}; });
}

}  // namespace Korvane::Remote
