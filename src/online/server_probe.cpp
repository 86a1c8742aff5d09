/*
 * Runs rounds of web requests, one transfer at a time. Poll starts a round; Update finds the
 * transfer finished, reads it according to `stage` and asks the next question: the version file if
 * FilesOn is set, then the game version, then the player count. A round is over when no transfer
 * is left in hand. The results stay in public fields until a later round or Restart changes them.
 */
#include "online/server_probe.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/text.h"
#include "net/http_client.h"
#include "online/switches.h"
#include "online/transport.h"
#include "protocol/session_lines.h"

namespace Korvane {
namespace {

constexpr double VersionTimeoutSeconds = 4;
constexpr double CountTimeoutSeconds = 3;
constexpr int64_t LongestAnswerBytes = 64 << 10;

// An answer that is one number of `least` or more.
std::optional<int> NumberIn(const Net::HttpResponse& response, int least) {
    // Seven characters always fit an int. A longer body, such as a web page sent with a good
    // status, is turned down before parsing.
    constexpr size_t MostDigits = 7;
    const std::string_view body = Trim(response.body);
    if (!response.Ok() || body.size() > MostDigits) return std::nullopt;
    const std::optional<int> number = TryParseInt(body);
    // An empty optional compares as less than any number, so text that is no number fails here
    // too.
    return number >= least ? number : std::nullopt;
}

}  // namespace

ServerProbe::ServerProbe(const Clock& clock) : clock(clock) {}

ServerProbe::~ServerProbe() = default;

void ServerProbe::Poll(const std::string& gameHost, const std::string& contentHost) {
    if (transfer || clock.Seconds() < nextPoll) return;
    // Counted from the start of the round: one begun at 10 and ended at 17 lets the next Poll
    // begin another at once.
    nextPoll = clock.Seconds() + PollSeconds;
    gameBase = HttpBase(gameHost);
    contentBase = HttpBase(contentHost);
    // A number from an earlier round must not decide this one, least of all when the file is not
    // asked for.
    fileBuild.reset();
    if (!Remote::FilesOn) return AskGameVersion();

    const int64_t minute = clock.UtcTicks() / (60 * TicksPerSecond);  // defeats caches
    Ask(Stage::VersionFile, Format("{0}/world_version.txt?t={1}", contentBase, minute),
        VersionTimeoutSeconds);
}

void ServerProbe::Update() {
    if (!transfer || !transfer->Done()) return;
    // Moved out first, because Ask puts the next transfer into the same member while this response
    // is still being read.
    const auto done = std::move(transfer);
    switch (stage) {
        case Stage::VersionFile:
            fileBuild = NumberIn(done->Response(), 1);
            AskGameVersion();
            break;
        case Stage::GameVersion:
            TakeGameVersion(done->Response());
            if (Remote::O45OnlineLogin && srv == Verdict::Answers) {
                Ask(Stage::PlayerCount, gameBase + "/online", CountTimeoutSeconds);
            } else {
                onlinePre = -1;
            }
            break;
        case Stage::PlayerCount: onlinePre = NumberIn(done->Response(), 0).value_or(-1); break;
    }
}

void ServerProbe::Restart() {
    transfer.reset();
    srv = Verdict::Unknown;
    nextPoll = 0;
}

void ServerProbe::Ask(Stage next, const std::string& url, double timeoutSeconds) {
    stage = next;
    transfer = std::make_unique<Net::HttpTransfer>(Net::HttpRequest{
        .url = url, .timeoutSeconds = timeoutSeconds, .maxBytes = LongestAnswerBytes});
}

void ServerProbe::AskGameVersion() {
    Ask(Stage::GameVersion, gameBase + "/version_world", VersionTimeoutSeconds);
}

// Any status is an answer. The version file, when it gave a number, alone decides on an update.
void ServerProbe::TakeGameVersion(const Net::HttpResponse& response) {
    srv = response.status == 0 ? Verdict::Silent : Verdict::Answers;
    // Silence keeps an update that was found earlier.
    if (srv == Verdict::Silent) return;

    const Wire::Fields version(response.Ok() ? Trim(response.body) : "");
    updateUrl.clear();
    // If ClientBuild were 50, a file saying 51 would offer 51. A file saying 50 would offer
    // nothing, even with the game host at 60, because the second branch needs the file's number to
    // be missing.
    if (fileBuild > Wire::ClientBuild) {
        updateBuild = *fileBuild;
        updateUrl = Format("{0}/world.apk?v={1}", contentBase, updateBuild);
    } else if (!fileBuild && version.size() >= 2 && version.Int(0) > Wire::ClientBuild) {
        updateBuild = version.Int(0);
        updateUrl = Format("{0}/{1}", gameBase, version[1]);
    }
}

}  // namespace Korvane
