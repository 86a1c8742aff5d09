/*
 * Downloads a package into a ".part" file, gives it its final name when it is whole, and starts
 * the installer command on it. Begin starts the transfer, and Tick sees its end on a later frame,
 * calls FinishDownload and, if that went well, Install. Each change of phase goes through Set,
 * which keeps the message for the screen and logs it. Install works on the path set by the last
 * Begin.
 */
#include "online/signin/apk_updater.h"

#include "core/log.h"
#include "core/maths.h"
#include "core/text.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/platform/programs.h"
#include "net/http_client.h"
#include "online/content/content_store.h"

namespace Korvane {
namespace {

constexpr double TimeoutSeconds = 600;
constexpr int64_t LargestPackage = int64_t{4} << 30;

// Empty when the file is whole.
std::string ErrorOf(const Net::HttpTransfer& transfer) {
    const Net::HttpResponse& response = transfer.Response();
    // A connection lost midway can still carry a good status. With 50 of 80 bytes the error
    // becomes "incomplete download 50/80"; a timeout keeps its own text.
    const bool cutShort = response.status / 100 == 2 && transfer.Received() < transfer.Total();
    if (!cutShort || response.timedOut) return response.error;
    return Format("incomplete download {0}/{1}", transfer.Received(), transfer.Total());
}

}  // namespace

ApkUpdater::ApkUpdater() = default;
ApkUpdater::~ApkUpdater() = default;

void ApkUpdater::Begin(const std::string& url, int build) {
    // The running transfer writes to a name derived from `path`, and the rename derives it again,
    // so `path` must not change until it ends.
    if (state == Phase::Downloading) return;
    // Absolute, because another program receives it.
    path = std::filesystem::absolute(Folders::Data()) / Format("update_{0}.apk", build);
    transfer =
        std::make_unique<Net::HttpTransfer>(Net::HttpRequest{.url = url,
                                                             .timeoutSeconds = TimeoutSeconds,
                                                             .maxBytes = LargestPackage,
                                                             .saveTo = PartFile()});
    Set(Phase::Downloading, "Downloading update ...");
}

void ApkUpdater::Tick() {
    if (!transfer || !transfer->Done()) return;
    FinishDownload();
    // Released only now, as FinishDownload still reads it. With it gone, later Ticks return early
    // and the installer is not opened again.
    transfer.reset();
    if (state == Phase::Downloaded) Install();
}

void ApkUpdater::Install() {
    const std::string setting = Preferences::GetString(PrefInstaller);
    std::vector<std::string> command;
    // Split at spaces alone, with no quoting: "open -w" gives two words, and the file becomes the
    // third.
    for (const std::string_view word : SplitNonEmpty(setting, ' '))
        command.emplace_back(word);
    if (command.empty()) {
        return Set(Phase::Failed,
                   "Install failed: no installer is set. The update is saved as " + path.string());
    }
    command.push_back(path.string());
    if (const std::error_code error = Programs::Launch(command)) {
        return Set(Phase::Failed, Format("Install failed: {0}: {1}", command[0], error.message()));
    }
    // Says only that the installer has started, not that the build was installed.
    Set(Phase::Downloaded, "Installer opened - confirm the installation");
}

float ApkUpdater::Progress() const {
    return transfer ? InverseLerp(0, transfer->Total(), transfer->Received()) : 0;
}

Path ApkUpdater::PartFile() const {
    return path.string() + ".part";
}

void ApkUpdater::FinishDownload() {
    std::string error = ErrorOf(*transfer);
    std::error_code moving;
    // The final name appears only for a whole file. When the rename is skipped `moving` stays
    // unset, so the download's own error survives the next line.
    if (error.empty()) std::filesystem::rename(PartFile(), path, moving);
    if (moving) error = moving.message();
    if (!error.empty()) return Set(Phase::Failed, "Download failed: " + error);
    Set(Phase::Downloaded,
        Format("Update downloaded ({0} MB)", ContentStore::Mb(transfer->Received())));
}

void ApkUpdater::Set(Phase phase, std::string text) {
    state = phase;
    message = std::move(text);
    Log::Info("[Update] {0}", message);
}

}  // namespace Korvane
