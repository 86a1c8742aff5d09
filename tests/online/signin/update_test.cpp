/*
 * Downloads a package over HTTPS from a local server and checks what the updater does with it. The
 * fixture's scripted server gives whole files, while RawServer sends fixed bytes and so can
 * promise more than it delivers. Download starts the updater and ticks it until it leaves the
 * Downloading phase; the tests then look at the state, the message and the file on disk. Which
 * installer runs is decided by a preference, so that must be set before the download.
 */
#include "core/format.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "online/signin/apk_updater.h"
#include "support/scripted_server.h"

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <thread>

namespace Korvane {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using Phase = ApkUpdater::Phase;

// Answers one request with exactly these bytes, whatever they claim, and hangs up.
class RawServer {
public:
    // The port is left at zero, so the system picks a free one. getsockname then writes it back
    // into the address, from which the url is made. The thread starts last and takes its own copy
    // of the answer, since the parameter is gone once the constructor returns.
    explicit RawServer(std::string answer) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* general = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listener, general, size), 0);
        listen(listener, 1);
        getsockname(listener, general, &size);
        url = Format("https://127.0.0.1:{0}/world.apk", ntohs(address.sin_port));
        serving = std::jthread([this, answer] { Serve(answer); });
    }

    std::string url;

private:
    // Waits in accept for one client. The thread is joined when the server is destroyed, so a test
    // that makes a RawServer must also connect to it, or the destructor waits on.
    void Serve(const std::string& answer) const {
        const Path& keys = ScriptedServer::CertificateFolder();
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(context, (keys / "server.crt").c_str());
        SSL_CTX_use_PrivateKey_file(context, (keys / "server.key").c_str(), SSL_FILETYPE_PEM);
        SSL* stream = SSL_new(context);
        const int connection = accept(listener, nullptr, nullptr);
        SSL_set_fd(stream, connection);
        char request[4096];
        if (SSL_accept(stream) > 0 && SSL_read(stream, request, sizeof request) > 0) {
            SSL_write(stream, answer.data(), static_cast<int>(answer.size()));
            SSL_shutdown(stream);
        }
        SSL_free(stream);
        SSL_CTX_free(context);
        close(connection);
        close(listener);
    }

    int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Declared last, so it is destroyed and joined first, while the listener that it uses is still
    // a member.
    std::jthread serving;
};

class Update : public LinkFixture {
protected:
    Update() { server.Serve("/world.apk", "the new build"); }

    void Download(const std::string& url) {
        updater.Begin(url, 254);
        Until([&] {
            updater.Tick();
            return updater.State() != Phase::Downloading;
        });
    }

    ApkUpdater updater;
    const std::string packageUrl = "https://" + server.Host() + "/world.apk?v=254";
    const Path package = Folders::Data() / "update_254.apk";
};

TEST_F(Update, TheInstallerGetsTheFileAndNoShellSeesIt) {
    const TempFolder target;
    // A shell would run "$(id)" and cut the command at the semicolon. The file arrives in this
    // folder only if its name reaches the installer unchanged.
    const Path folder = target / "$(id);x";
    std::filesystem::create_directory(folder);
    Preferences::SetString(ApkUpdater::PrefInstaller, "cp -t " + folder.string());
    Download(packageUrl);

    EXPECT_EQ(updater.State(), Phase::Downloaded);
    // The installer may still be copying when the download is done, so the file is waited for.
    Until([&] { return TryReadFile(folder / "update_254.apk") == "the new build"; });
}

TEST_F(Update, WithoutAWorkingInstallerThePlayerIsTold) {
    Download(packageUrl);
    // No installer is set, so the attempt fails, yet the package stays and the message says where
    // it is.
    EXPECT_EQ(updater.State(), Phase::Failed);
    EXPECT_THAT(updater.Msg(), HasSubstr(package.string()));
    EXPECT_EQ(ReadFile(package), "the new build");

    Preferences::SetString(ApkUpdater::PrefInstaller, "no-such-installer");
    Download(packageUrl);
    EXPECT_THAT(updater.Msg(), StartsWith("Install failed: no-such-installer"));
}

TEST_F(Update, AShortOrMissingDownloadIsNotAccepted) {
    // Promises ten bytes and sends nine, which the message reports as 9/10.
    const RawServer liar("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n123456789");
    Download(liar.url);
    EXPECT_EQ(updater.Msg(), "Download failed: incomplete download 9/10");

    Download("https://" + server.Host() + "/missing.apk");
    EXPECT_THAT(updater.Msg(), StartsWith("Download failed: "));
    EXPECT_FALSE(std::filesystem::exists(package));
}

}  // namespace
}  // namespace Korvane
