// Fetches a newer build of the game and hands it to an installer.
//
// The installer is the command in the preference "update_installer", whose words are followed by
// the file. No shell is involved, and the game itself never runs what it has downloaded.
#pragma once

#include "core/files.h"

#include <memory>
#include <string>
#include <string_view>

namespace Korvane {

namespace Net {
class HttpTransfer;
}

class ApkUpdater {
public:
    static constexpr std::string_view PrefInstaller = "update_installer";

    enum class Phase { Idle, Downloading, Downloaded, Failed };

    ApkUpdater();
    ~ApkUpdater();

    // Does nothing while a download runs.
    void Begin(const std::string& url, int build);
    // Every frame. It opens the installer once, when the download is whole.
    void Tick();
    void Install();

    Phase State() const { return state; }
    // 0 to 1, and 0 throughout when the server does not announce the size.
    float Progress() const;
    const std::string& Msg() const { return message; }

private:
    Path PartFile() const;
    void FinishDownload();
    void Set(Phase phase, std::string text);

    Phase state = Phase::Idle;
    std::string message;
    Path path;
    std::unique_ptr<Net::HttpTransfer> transfer;
};

}  // namespace Korvane
