#include "app/local_server.h"

#include "core/crash_trace.h"
#include "core/log.h"
#include "core/scope.h"
#include "core/text.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "net/certificates.h"
#include "online/default_host.h"

#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Korvane {
namespace {

constexpr const char* PortPreference = "local_server_port";

// Below the ports that the system hands to outgoing connections, so that it stays free.
constexpr int FirstPort = 20000;
constexpr int PortCount = 12000;

constexpr double StartingProbeSeconds = 0.05;
constexpr double WatchingProbeSeconds = 3;
constexpr double ProbeTimeoutSeconds = 5;
// A server that ends sooner than this would only do so again.
constexpr double SecondsToEarnRestart = 30;

bool IsFree(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const AtScopeExit closing([probe] { close(probe); });
    const int on = 1;
    setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    return bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// Accounts are kept by host, so the port is chosen once. It starts from the folder's name: two
// profiles differ, and one that loses its preferences finds its port again.
int PortOfProfile(const Path& folder) {
    if (const int stored = Preferences::GetInt(PortPreference); stored > 0) return stored;
    int port = FirstPort + static_cast<int>(Fnv1a(folder.string()) % PortCount);
    while (port < FirstPort + PortCount && !IsFree(port))
        ++port;
    Preferences::SetInt(PortPreference, port);
    Preferences::Save();
    return port;
}

std::string LastLine(const std::string& text) {
    return std::string(Split(TrimEnd(text), '\n').back());
}

double In(double seconds) {
    return Clock::System().Seconds() + seconds;
}

}  // namespace

Path LocalServer::FolderOfProfile() {
    return Folders::Data() / "server";
}

std::string LocalServer::AddressOfProfile() {
    return Format("127.0.0.1:{0}", PortOfProfile(FolderOfProfile()));
}

LocalServer::LocalServer(Path program, std::optional<double> timeScale)
    : program_(std::move(program)),
      timeScale_(timeScale),
      folder_(FolderOfProfile()),
      port_(PortOfProfile(folder_)) {
    DefaultHost::Address = AddressOfProfile();
    Net::SetTrustedCertificate(folder_ / "server.crt");
    DefaultHost::Starting = true;
    if (IsFree(port_)) Start();
}

void LocalServer::Update() {
    if (child_ && !child_->Running()) NoteEnd();
    if (probe_ && probe_->Done()) {
        const bool answered = probe_->Response().Ok();
        probe_.reset();
        TakeProbe(answered);
    }
    if (!probe_ && nextProbeAt_ && Clock::System().Seconds() >= *nextProbeAt_) {
        nextProbeAt_.reset();
        probe_.emplace(Net::HttpRequest{.url = "https://" + DefaultHost::Address + "/version_world",
                                        .timeoutSeconds = ProbeTimeoutSeconds});
    }
}

void LocalServer::Start() {
    DefaultHost::Starting = true;
    DefaultHost::Failure.clear();
    mayStart_ = false;
    nextProbeAt_ = In(0);
    std::vector<std::string> arguments{"--data", folder_, "--listen", DefaultHost::Address};
    if (timeScale_) arguments.insert(arguments.end(), {"--time-scale", ToText(*timeScale_)});
    try {
        std::filesystem::create_directories(folder_);
        child_.emplace(program_, std::move(arguments), OutputFile());
        childAge_.Restart();
    } catch (const std::system_error& error) {
        lastTrouble_ = error.what();
    }
}

// It may have lost a race with another window's server, so the port is tried before giving up.
void LocalServer::NoteEnd() {
    const std::optional<int> signal = child_->FatalSignal();
    const std::string output = TryReadFile(OutputFile()).value_or("");
    // Its output is replaced when it starts again, so a fault's trace is kept in the game's log.
    if (const std::string_view trace = CrashTraceIn(output); signal && !trace.empty())
        Log::Error("[Server] {0}", TrimEnd(trace));
    lastTrouble_ = signal ? strsignal(*signal) : LastLine(output);
    if (lastTrouble_.empty()) lastTrouble_ = "it ended without a word";
    mayStart_ = childAge_.Seconds() > SecondsToEarnRestart;
    if (mayStart_) Log::Warn("[Server] ended, and is started again: {0}", lastTrouble_);
    child_.reset();
    probe_.reset();
    nextProbeAt_ = In(0);
}

// Only a server with this profile's certificate counts as answering.
void LocalServer::TakeProbe(bool answered) {
    if (answered) {
        DefaultHost::Starting = false;
        DefaultHost::Failure.clear();
        mayStart_ = true;
        if (!child_) nextProbeAt_ = In(WatchingProbeSeconds);
    } else if (child_) {
        nextProbeAt_ = In(StartingProbeSeconds);
    } else if (!IsFree(port_)) {
        Fail(Format("another program is using its port, {0}", port_));
    } else if (mayStart_) {
        Start();
    } else {
        Fail(lastTrouble_);
    }
}

void LocalServer::Fail(const std::string& reason) {
    DefaultHost::Starting = false;
    DefaultHost::Failure = "The game's server is not running: " + reason;
    Log::WarnOnce("[Server] {0}", DefaultHost::Failure);
    nextProbeAt_ = In(WatchingProbeSeconds);
}

}  // namespace Korvane
