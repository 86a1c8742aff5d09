#include "core/files.h"
#include "core/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "net/http_client.h"
#include "net/url.h"
#include "online/site.h"
#include "tools/clip_playback.h"
#include "tools/trailer_director.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace Korvane::TrailerDirector {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksToUnixEpoch = 621'355'968'000'000'000;  // from 0001-01-01

constexpr double UploadSeconds = 20;

bool rescueDone = false;

// An upload under way, and the status it found when it began.
struct Upload {
    std::unique_ptr<Net::HttpTransfer> transfer;
    std::string baseStatus;
};
std::vector<Upload> uploads;

std::string NoteOf(const Net::HttpResponse& response) {
    if (response.status >= 200 && response.status <= 299) return "Cloud OK";
    if (response.status != 0) return "Cloud err " + std::to_string(response.status);
    return response.timedOut ? "Cloud err: TimeoutError" : "Cloud err: NetworkError";
}

// A folder of $XDG_CONFIG_HOME/user-dirs.dirs, such as XDG_DOWNLOAD_DIR="$HOME/Downloads".
fs::path UserDir(const char* key, const char* fallback) {
    const char* home = std::getenv("HOME");
    const fs::path homeDir = home ? home : ".";
    if (const char* set = std::getenv(key); set && set[0] == '/') return set;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs =
        (config && config[0] == '/' ? fs::path(config) : homeDir / ".config") / "user-dirs.dirs";
    std::ifstream file(dirs);
    const std::string prefix = std::string(key) + "=\"";
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(prefix) || !line.ends_with('"')) continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.starts_with("$HOME/")) return homeDir / value.substr(6);
        if (value.starts_with('/')) return value;
    }
    return homeDir / fallback;
}

// The file's last write, in local time, as 100-nanosecond ticks since the year 1.
std::optional<std::int64_t> Stamp(const fs::path& file) {
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    if (error) return std::nullopt;
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return std::nullopt;
    const auto sinceEpoch = std::chrono::duration_cast<
        std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(
        system.time_since_epoch());
    return TicksToUnixEpoch + sinceEpoch.count() + local.tm_gmtoff * TicksPerSecond;
}

std::string StampText(const fs::path& file) {
    const auto stamp = Stamp(file);
    return stamp ? std::to_string(*stamp) : std::string();
}

std::string WrittenAt(const fs::path& file) {
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    if (error) return {};
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local));
}

}  // namespace

fs::path DownloadsFolder() {
    if (!Folders::Profile().empty()) return Folders::Profile() / "downloads";
    return UserDir("XDG_DOWNLOAD_DIR", "Downloads");
}

fs::path PicturesFolder() {
    if (!Folders::Profile().empty()) return Folders::Profile() / "pictures";
    return UserDir("XDG_PICTURES_DIR", "Pictures");
}

std::optional<std::string> SaveToScreenshots(const std::string& json, const std::string& fileName) {
    std::string places;
    for (const fs::path& base : {DownloadsFolder(), PicturesFolder()}) {
        const fs::path folder = base / ExportFolder;
        const std::optional<fs::path> file = PathInside(folder, fileName);
        try {
            if (!file) throw FileError("not a plain file name: " + fileName);
            WriteFileAtomic(*file, json);
            const std::string place = (base.filename() / ExportFolder).string();
            places += (places.empty() ? "" : ", ") + place;
        } catch (const std::exception& error) {
            Log::Warn("[REC] write {0}: {1}", folder.string(), error.what());
        }
    }
    if (places.empty()) return std::nullopt;
    return places;
}

void MarkExported() {
    const std::string stamp = StampText(ClipPath());
    if (stamp.empty()) return;
    Preferences::SetString(ExportedKey, stamp);
    Preferences::Save();
}

void RescueClip() {
    if (std::exchange(rescueDone, true)) return;
    try {
        const fs::path clip = ClipPath();
        if (!fs::exists(clip)) return;
        const std::string stamp = StampText(clip);
        if (stamp == Preferences::GetString(ExportedKey)) return;
        const std::string name = "rec_recovered_" + WrittenAt(clip) + ".json";
        if (const auto places = SaveToScreenshots(ReadFile(clip), name)) {
            Preferences::SetString(ExportedKey, stamp);
            Preferences::Save();
            Status = "Earlier recording saved: " + *places + " / " + name;
        }
    } catch (const std::exception& error) {
        Log::Warn("[REC] rescue: {0}", error.what());
    }
}

void CloudUpload(const std::string& json, const std::string& name) {
    cloudNote = "Cloud...";
    const char* token = std::getenv(UploadTokenVariable);
    if (!token || !*token) {
        cloudNote = "Cloud err: NoToken";
        return;
    }
    Net::HttpRequest request{.url = Site::Page(UploadPath) + "?token=" + Net::UrlEncoded(token) +
                                    "&name=" + Net::UrlEncoded(name),
                             .postBody = json,
                             .headers = {"Content-Type: application/json", "Expect:"},
                             .timeoutSeconds = UploadSeconds,
                             .stallSeconds = UploadSeconds};
    uploads.push_back({std::make_unique<Net::HttpTransfer>(std::move(request)), Status});
}

void PollUploads() {
    std::erase_if(uploads, [](const Upload& upload) {
        if (!upload.transfer->Done()) return false;
        cloudNote = NoteOf(upload.transfer->Response());
        if (!ClipRecorder::Recording && Status == upload.baseStatus) {
            Status = upload.baseStatus + " | " + cloudNote;
            ClipRecorder::Status = Status;
        }
        return true;
    });
}

}  // namespace Korvane::TrailerDirector
