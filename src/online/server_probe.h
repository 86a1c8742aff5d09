// Asks over HTTPS, while there is no connection, whether the game host answers, whether there is a
// newer build, and how many are playing. The requests run in the background, one after the other.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Korvane {

class Clock;

namespace Net {
class HttpTransfer;
struct HttpResponse;
}  // namespace Net

class ServerProbe {
public:
    enum class Verdict { Unknown, Answers, Silent };

    static constexpr double PollSeconds = 4;

    explicit ServerProbe(const Clock& clock);
    ~ServerProbe();

    // Starts a round unless one is running or the last began under PollSeconds ago.
    void Poll(const std::string& gameHost, const std::string& contentHost);
    // Takes up the answers that have come. Call it every frame.
    void Update();
    // Forgets the verdict and any round in hand, so that the next Poll asks at once.
    void Restart();

    Verdict srv = Verdict::Unknown;
    std::string updateUrl;  // of a newer build, which stops automatic sign-in; empty for none
    int updateBuild = 0;
    int onlinePre = -1;  // players online; -1 when not known

private:
    enum class Stage { VersionFile, GameVersion, PlayerCount };

    void Ask(Stage next, const std::string& url, double timeoutSeconds);
    void AskGameVersion();
    void TakeGameVersion(const Net::HttpResponse& response);

    const Clock& clock;
    double nextPoll = 0;

    // The round in hand.
    std::unique_ptr<Net::HttpTransfer> transfer;
    Stage stage = Stage::VersionFile;
    std::string gameBase;
    std::string contentBase;
    std::optional<int> fileBuild;
};

}  // namespace Korvane
