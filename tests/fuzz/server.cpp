// Feeds the server arbitrary lines, separated by zero bytes, from a rich captain in a capital; a
// line that starts with "?" comes from a second connection, which has not signed in. The first
// empty line lets the world take a step, and "@" stands for the id of his caravan. A line that
// starts with "!" is a request to the web routes instead, "!METHOD TARGET BODY", such as a
// developer's clip posted with the token "fuzz_token".
//
// One world serves every input, as one server serves its players for weeks, and so does one
// captain for twenty inputs in a row: an input goes on where the last left off, which reaches
// voyages and battles that no single input could, and a step in each is enough. A fault that one
// input shows may therefore need the ones before it. The captain's saved record is read back after
// the step, which costs most of an input's time. His computer
// traders are sent away, since they cost most of a step and no line reaches them; pirates and
// navies stay. Because the world lives on, the check for leaks after each input is left off;
// LeakSanitizer still checks at the end.
//
// corpus/server/ has the seeds. It reads the assets of the release build:
//
//   cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_server
//   cp -r build/release/assets build/fuzz
//   build/fuzz/tests/fuzz_server -max_total_time=600 -detect_leaks=0 SCRATCH
//   tests/fuzz/corpus/server
#include "core/log.h"
#include "core/tasks.h"
#include "core/text.h"
#include "server/captain_record.h"
#include "server/game_server.h"
#include "server/pace.h"
#include "server/web_routes.h"
#include "support/baked_chart.h"

#include <cstdlib>

namespace Korvane::Server {
namespace {

using Kind = Net::ServerEvent::Kind;

// Of one input: the world's steps are what take time.
constexpr int MostSteps = 1;
constexpr int InputsPerCaptain = 20;

void Check(bool holds, std::string_view claim) {
    if (holds) return;
    Log::Error("Not so: {0}", claim);
    std::abort();
}

class FuzzedServer {
public:
    FuzzedServer() : account(*server.accounts.Register("127.0.0.1")) {
        WorldSim& sim = server.realm.sim;
        for (const CaptainPtr& captain : sim.Captains) {
            if (captain->isBot && !captain->isPirate && !captain->isNavy) {
                sim.removeQ.push_back(captain);
            }
        }
        // So that the developer's lines are taken, and not only refused.
        server.developers.Redeem(account.id, server.developers.MakeCode());
        Step();
    }

    void Play(std::string_view lines) {
        if (inputs++ % InputsPerCaptain == 0) {
            SignIn();
            Say(captain, "del|1");
        }
        // Lines of the input may have deleted him, or signed in again and so closed his connection.
        if (closed.contains(captain)) SignIn();
        if (!Played()) {
            Say(captain, "pick|1");
            Say(captain, "start|portuguese||Ana Reis|1");
        }
        Enrich();
        const Net::ConnectionId stranger = Open();
        int steps = 0;
        for (const std::string_view line : Split(lines, '\0')) {
            if (line.empty() && steps < MostSteps) {
                ++steps;
                Step();
            }
            if (line.starts_with('!')) {
                Request(line.substr(1));
                continue;
            }
            line.starts_with('?') ? Say(stranger, line.substr(1)) : Say(captain, line);
        }
        server.Handle({Kind::Closed, stranger});
        if (steps > 0) CheckThatEveryoneLoads();
    }

private:
    // Whatever it asks, a clip is kept only under its plain name in the clips folder.
    void Request(std::string_view text) {
        const auto parts = Split(text, ' ', 3);
        const auto target = Split(parts.size() > 1 ? parts[1] : "", '?', 2);
        const Net::WebRequest request{.method = std::string(parts[0]),
                                      .path = Net::UrlDecoded(target[0]),
                                      .query = std::string(target.size() > 1 ? target[1] : ""),
                                      .body = std::string(parts.size() > 2 ? parts[2] : "")};
        const Net::WebReply reply = AnswerRequest(request, AssetsFolder(), 1, uploads);
        Check(reply.status >= 200 && reply.status < 600, "a status");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(web.Root())) {
            const Path& kept = entry.path();
            Check(kept == uploads.folder || (kept.parent_path() == uploads.folder &&
                                             PlainClipName(kept.filename().string())),
                  "clips stay in their folder, under plain names");
        }
        if (reply.status == 200 && request.path == ClipUploadPath) {
            Check(request.body.size() <= MostClipBytes && !request.body.empty(), "a clip's size");
        }
    }

    Net::ConnectionId Open() {
        server.Handle({Kind::Opened, ++lastConnection, "127.0.0.1"});
        return lastConnection;
    }

    void SignIn() {
        if (captain != 0) server.Handle({Kind::Closed, captain});
        captain = Open();
        Say(captain, Wire::Write(Wire::Auth{.id = "1", .secret = account.secret}));
    }

    bool Played() const {
        const auto& players = server.realm.roster.All();
        return std::ranges::any_of(
            players, [](const auto& entry) { return entry.second->client.has_value(); });
    }

    void Say(Net::ConnectionId connection, std::string_view line) {
        server.Handle({Kind::Message, connection, Replace(line, "@", CaravanId())});
    }

    std::string CaravanId() const {
        const auto& captains = server.realm.sim.Captains;
        const auto newest =
            std::ranges::find_if(captains.rbegin(), captains.rend(), &Captain::IsCaravan);
        return newest == captains.rend() ? "" : (*newest)->id;
    }

    void Step() {
        clock.Advance(StepSeconds);
        server.Step();
        Check(!server.realm.saver.Failing(), "saving works");
    }

    // So that the rules of the court and of caravans are within reach.
    void Enrich() {
        for (const auto& [id, player] : server.realm.roster.All()) {
            if (!player->client) continue;
            Captain& captain = *player->captain;
            captain.gold = 1'000'000;
            captain.fameTrade = 20'000;
            captain.noble = 5;
            captain.rep[captain.culture] = 60;
            captain.skills.v.fill(90);
        }
    }

    void CheckThatEveryoneLoads() {
        for (const CaptainRow& row : server.realm.store.CaptainsOf(account.id)) {
            const CaptainPtr captain = ReadCaptain(row).player->captain;
            Check(captain->gold >= 0 && !captain->ships.empty(), "he has a purse and a ship");
        }
    }

    TempFolder web;
    ClipUploads uploads{web / "clips", "fuzz_token"};
    ManualClock clock;
    std::set<Net::ConnectionId> closed;
    GameServer server{{.chart = BakedChart(),
                       .databaseFile = ":memory:",
                       .clock = &clock,
                       .routeSearches = &TaskPool::Inline(),
                       .battleTurns = &TaskPool::Inline()},
                      {[](Net::ConnectionId, const std::string&) {},
                       [this](Net::ConnectionId id) { closed.insert(id); }}};
    Credentials account;
    Net::ConnectionId lastConnection = 0;
    Net::ConnectionId captain = 0;
    int inputs = 0;
};

}  // namespace
}  // namespace Korvane::Server

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Korvane;
    Log::SetConsoleLevel(Log::Level::Error);
    // A world takes far longer to make than an input to play.
    static Server::FuzzedServer fuzzed;
    fuzzed.Play({reinterpret_cast<const char*>(data), size});
    return 0;
}
