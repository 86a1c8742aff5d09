// The thin client's package update: a newer build that the server announces is downloaded into
// the data folder and checked against the digest in the server's content manifest before it
// replaces an earlier download, then handed to the system's package installer. Where there is
// none, the verified file stays in the data folder and the install fails.
#pragma once

#include "core/files.h"

#include <memory>
#include <string>

namespace Korvane {

namespace Net {
class HttpTransfer;
}

class PackageUpdate {
public:
    enum State { Idle = 0, Downloading = 1, Downloaded = 2, Failed = 3 };

    PackageUpdate();
    ~PackageUpdate();

    // Set by the version probe: the package and the manifest that holds its digest.
    void Announce(std::string url, int build, std::string manifest);

    // Does nothing while a download runs.
    void StartUpdate();
    // Each frame before the server's messages: starts the announced download once, finishes
    // what has arrived, and hands a verified package on.
    void Trigger(bool connected);
    // Opens the installer, or first the page that allows installs from this app.
    void InstallApk();
    // Back from that page, the install is tried again.
    void FocusRegained();
    // "Try again".
    void Again();
    // "Retry connect".
    void Withdraw();

    std::string updateUrl;  // empty while no update is pending
    int updateBuild = 0;
    State updState = Idle;
    float updProgress = 0;
    std::string updMsg;
    Path updPath;
    bool updWaitPerm = false;  // waiting for the user to allow installs from this app
    int updTriedBuild = -1;

private:
    Path PartFile() const;
    void Received();
    void Verify();
    void Fail(std::string_view why);

    std::string manifestUrl;
    std::unique_ptr<Net::HttpTransfer> download;
    std::unique_ptr<Net::HttpTransfer> manifest;
};

}  // namespace Korvane
