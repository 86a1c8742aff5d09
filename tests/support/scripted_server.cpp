/*
 * Runs a web server on loopback and drives it in step with the game's link. Until is the engine:
 * it updates the link, polls the server and asks again, and Heard, AllHeard and SignIn all wait
 * through it. Messages collect in `heard` until a test takes them, while Serve and Reply share
 * `pages` under the mutex.
 */
#include "support/scripted_server.h"

#include "core/format.h"
#include "net/certificates.h"

namespace Korvane {
namespace {

constexpr double PollSeconds = 0.001;
constexpr double PatienceSeconds = 60;

}  // namespace

const Path& ScriptedServer::CertificateFolder() {
    // The folder has to be made before the path, whose initialiser writes into it. Both are
    // static, so the certificate is created and trusted once, at the first call.
    static const TempFolder folder;
    static const Path path = [] {
        Net::CreateCertificate(folder / "server.crt", folder / "server.key");
        Net::SetTrustedCertificate(folder / "server.crt");
        return (folder / "server.crt").parent_path();
    }();
    return path;
}

void ScriptedServer::Start() {
    // Port 0 lets the system choose at the first start; the port kept below is asked for again
    // after a Stop. Stop has to come first, because the new server is built before the old one is
    // released.
    server = std::make_unique<Net::WebServer>(
        Net::WebServerOptions{.listen = {"127.0.0.1", port},
                              .certificateFile = CertificateFolder() / "server.crt",
                              .keyFile = CertificateFolder() / "server.key",
                              .route = [this](const auto& request) { return Reply(request); }});
    port = server->Port();
}

void ScriptedServer::Serve(const std::string& path, std::string body) {
    const std::lock_guard lock(mutex);
    pages[path] = std::move(body);
}

void ScriptedServer::Poll() {
    // After Stop there is nothing to poll, but Until may go on updating the link.
    if (!server) return;
    for (Net::ServerEvent& event : server->Poll(PollSeconds)) {
        if (event.kind == Net::ServerEvent::Kind::Opened) newest = event.connection;
        if (event.kind == Net::ServerEvent::Kind::Message && !event.text.starts_with("ping|")) {
            heard.push_back(std::move(event.text));
        }
    }
}

Net::WebReply ScriptedServer::Reply(const Net::WebRequest& request) {
    const std::lock_guard lock(mutex);
    // A page served with an empty body counts as not found too.
    const std::string body = ValueOr(pages, request.path);
    return body.empty() ? Net::WebReply::NotFound() : Net::WebReply{.body = body};
}

LinkFixture::LinkFixture()
    : link({.host = server.Host(),
            .accounts = std::make_shared<DeviceAccounts>(),
            .clock = &clock}) {
    link.events.toast.Connect([this](std::string_view text) { toasts.emplace_back(text); });
}

void LinkFixture::Until(const std::function<bool()>& done) {
    // The stopwatch runs in real time, unlike the link's manual clock. A condition that already
    // holds returns without updating either end.
    for (const Stopwatch waited; !done();) {
        if (waited.Seconds() > PatienceSeconds) throw std::runtime_error("waited in vain");
        link.Update();
        server.Poll();
    }
}

std::string LinkFixture::Heard() {
    Until([&] { return !server.heard.empty(); });
    std::string line = std::move(server.heard.front());
    server.heard.pop_front();
    return line;
}

std::vector<std::string> LinkFixture::AllHeard() {
    const std::string marker = "that is all";
    // Sent behind whatever the link has sent before, so reaching it in `heard` shows that those
    // lines have arrived. The marker itself is left out of the result.
    link.Cmd(marker);
    std::vector<std::string> lines;
    for (std::string line = Heard(); line != marker; line = Heard()) {
        lines.push_back(line);
    }
    return lines;
}

void LinkFixture::SignIn() {
    link.Connect(ConnectMode::Register);
    ASSERT_EQ(Heard(), "reg|253");
    server.Send("acct|1|5f0c9a7e41d2b6c8");
    ASSERT_EQ(Heard(), "auth|253|1|5f0c9a7e41d2b6c8");
    server.Send("authok|");
    ASSERT_EQ(Heard(), "hello|Captain|portuguese|2");
    server.Send("welcome|");
    server.Send("chars|1:Ana Reis:portuguese:6000;-;-");
    Until([&] { return link.session.slots.SlotsReady; });
}

void LinkFixture::Answer(std::string_view error) {
    // Goes straight into the link, past the socket, so it takes effect without a call to Until.
    link.Handle(Format("res|{0}|{1}", link.actions.LastSeq(), error));
}

}  // namespace Korvane
