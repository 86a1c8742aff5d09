// The player's own server: `ellowmere-server` on loopback, with its world in the profile's data
// folder. If another window of the game runs it already, this one joins it, and takes over when
// that one closes. Nothing here waits, except for the server to save and stop at the end.
//
// How it stands is told through online/default_host.h.
#pragma once

#include "core/child_process.h"
#include "core/clock.h"
#include "net/http_client.h"

#include <optional>
#include <string>

namespace Korvane {

class LocalServer {
public:
    static Path FolderOfProfile();
    static std::string AddressOfProfile();

    LocalServer(Path program, std::optional<double> timeScale);

    // Call in every frame.
    void Update();

private:
    void Start();
    void NoteEnd();
    void TakeProbe(bool answered);
    void Fail(const std::string& reason);
    Path OutputFile() const { return folder_ / "output.log"; }

    Path program_;
    std::optional<double> timeScale_;
    Path folder_;
    int port_;
    std::optional<ChildProcess> child_;
    Stopwatch childAge_;
    std::string lastTrouble_;  // why the child did not start, or why it ended
    bool mayStart_ = true;
    std::optional<Net::HttpTransfer> probe_;
    std::optional<double> nextProbeAt_ = 0.0;
};

}  // namespace Korvane
