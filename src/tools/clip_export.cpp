/*
 * Copies a recorded clip's JSON to folders the user can reach and uploads it in the background.
 * SaveToScreenshots tries each destination on its own and reports those that worked. MarkExported
 * stores the clip file's write stamp in the preferences, and RescueClip compares against it to
 * find a recording that was not exported. CloudUpload queues a transfer that PollUploads must
 * later collect, since only there does the outcome reach the status text.
 */
#include "core/files.h"
#include "core/log.h"
#include "core/text.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/media_store.h"
#include "engine/platform/preferences.h"
#include "net/http_client.h"
#include "net/url.h"
#include "online/site.h"
#include "tools/clip_playback.h"
#include "tools/trailer_director.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <typeinfo>

namespace Korvane::TrailerDirector {
namespace {

namespace fs = std::filesystem;

// One tick is 100 nanoseconds.
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksToUnixEpoch = 621'355'968'000'000'000;  // from 0001-01-01

constexpr double UploadSeconds = 20;

// Set by the first RescueClip call, whatever its outcome, so a run makes one attempt at most.
bool rescueDone = false;

// An upload under way, and the status it found when it began.
struct Upload {
    std::unique_ptr<Net::HttpTransfer> transfer;
    std::string baseStatus;
};
// Owns each transfer from CloudUpload until PollUploads finds it done and erases it.
std::vector<Upload> uploads;

// The name of the error's class, without its namespace: "system_error".
std::string TypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it has to go back through std::free rather than
    // delete. If demangling fails, the mangled name is used as it is.
    const std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const std::string_view name = status == 0 && plain ? plain.get() : mangled;
    const std::size_t colons = name.rfind("::");
    return std::string(colons == std::string_view::npos ? name : name.substr(colons + 2));
}

// A status of 0 means that no HTTP answer came, and only then does timedOut decide the wording. An
// answer of 404 gives "Cloud err 404", one of 204 gives "Cloud OK".
std::string NoteOf(const Net::HttpResponse& response) {
    if (response.status >= 200 && response.status <= 299) return "Cloud OK";
    if (response.status != 0) return "Cloud err " + std::to_string(response.status);
    return response.timedOut ? "Cloud err: TimeoutError" : "Cloud err: NetworkError";
}

// A folder of $XDG_CONFIG_HOME/user-dirs.dirs, such as XDG_DOWNLOAD_DIR="$HOME/Downloads".
fs::path UserDir(const char* key, const char* fallback) {
    const char* home = std::getenv("HOME");
    const fs::path homeDir = home ? home : ".";
    // An absolute path in the environment variable of the same name wins over the file. A relative
    // one is ignored.
    if (const char* set = std::getenv(key); set && set[0] == '/') return set;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs =
        (config && config[0] == '/' ? fs::path(config) : homeDir / ".config") / "user-dirs.dirs";
    std::ifstream file(dirs);
    const std::string prefix = std::string(key) + "=\"";
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(prefix) || !line.ends_with('"')) continue;
        // Cuts away the prefix and the closing quote. For XDG_DOWNLOAD_DIR="$HOME/Downloads" that
        // leaves $HOME/Downloads, and dropping its first six characters gives the path below
        // homeDir. A value that is neither under $HOME/ nor absolute is passed over and the search
        // goes on.
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.starts_with("$HOME/")) return homeDir / value.substr(6);
        if (value.starts_with('/')) return value;
    }
    // Reached when the file is missing, lacks the key or holds no usable value for it.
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
    // The clock counts in UTC, so the zone's offset at the time of the write is added to get local
    // time: one hour east of UTC adds 36,000,000,000 ticks.
    return TicksToUnixEpoch + sinceEpoch.count() + local.tm_gmtoff * TicksPerSecond;
}

// Empty text means that the stamp could not be read; MarkExported relies on this to leave the
// stored value alone.
std::string StampText(const fs::path& file) {
    const auto stamp = Stamp(file);
    return stamp ? std::to_string(*stamp) : std::string();
}

// Gives the last write in local time to the second, for use in a file name, or empty text on
// failure. The pattern has no colons or slashes, and its 19 characters for a four-digit year fit
// the buffer.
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

// The root of a phone's shared storage, which its file manager shows.
constexpr std::string_view PhoneRoot = "/storage/emulated/0/";
// From this API level on, a phone's shared folders are written through its media store.
constexpr int MediaStoreLevel = 29;

// The system's API level, or 0 when it cannot be read.
int ApiLevel() {
    try {
        return MediaStore::ApiLevel();
    } catch (const std::exception& error) {
        Log::Warn("[REC] SDK_INT: {0}", error.what());
        // With 0, SaveToScreenshots skips the media store and DirectFolders leaves out the two
        // Screenshots folders, but the remaining plain writes are still tried.
        return 0;
    }
}

// Turns an exception into a logged false, so that one refused collection does not keep the caller
// from trying the next.
bool MediaStoreInsert(const std::string& bytes, const std::string& fileName,
                      const std::string& relPath, MediaStore::Collection collection,
                      std::string_view mime) {
    try {
        MediaStore::Insert(bytes, fileName, relPath, collection, mime);
        return true;
    } catch (const std::exception& error) {
        const char* kind = collection == MediaStore::Collection::Downloads ? "Downloads "
                           : collection == MediaStore::Collection::Images  ? "Images "
                                                                           : "Files ";
        Log::Warn("[REC] MediaStore {0}{1}/{2}: {3}", kind, relPath, fileName, error.what());
        return false;
    }
}

// The folders that take a copy by a plain write, with the names the status gives them: a phone's
// shared folders, or on a desktop the user's downloads and pictures.
std::vector<std::pair<fs::path, std::string>> DirectFolders(int level) {
    std::vector<std::pair<fs::path, std::string>> folders;
    if (!Device::IsMobile()) {
        for (const fs::path& base : {DownloadsFolder(), PicturesFolder()})
            folders.emplace_back(base / ExportFolder, (base.filename() / ExportFolder).string());
        return folders;
    }
    // Tried at every API level, even where the media store is used as well.
    std::vector<std::string> shared{"Download/" + std::string(ExportFolder)};
    try {
        // PackageId may throw; then just this folder is dropped and the others remain.
        shared.push_back("Android/media/" + MediaStore::PackageId() + "/" + ExportFolder);
    } catch (const std::exception& error) {
        Log::Warn("[REC] write Android/media: {0}", error.what());
    }
    // Level 0 means unknown, so it is kept out here. From MediaStoreLevel on, SaveToScreenshots
    // puts the pictures copy in through the media store instead.
    if (level >= 1 && level < MediaStoreLevel) {
        shared.push_back("Pictures/Screenshots/" + std::string(ExportFolder));
        shared.push_back("DCIM/Screenshots/" + std::string(ExportFolder));
    }
    for (const std::string& folder : shared)
        folders.emplace_back(std::string(PhoneRoot) + folder, folder);
    return folders;
}

}  // namespace

// A non-empty profile folder takes precedence, so the user's real downloads folder is not touched
// then.
fs::path DownloadsFolder() {
    if (!Folders::Profile().empty()) return Folders::Profile() / "downloads";
    return UserDir("XDG_DOWNLOAD_DIR", "Downloads");
}

fs::path PicturesFolder() {
    if (!Folders::Profile().empty()) return Folders::Profile() / "pictures";
    return UserDir("XDG_PICTURES_DIR", "Pictures");
}

// Tries every destination even after one has worked, since each may fail by itself. Returns the
// successful places joined by commas, or nullopt when there was none, which RescueClip takes as a
// failed export.
std::optional<std::string> SaveToScreenshots(const std::string& json, const std::string& fileName) {
    std::vector<std::string> places;
    const int level = ApiLevel();
    if (level >= MediaStoreLevel) {
        using enum MediaStore::Collection;
        const std::string folder = ExportFolder;
        const auto insert = [&](const std::string& name, const std::string& relPath,
                                MediaStore::Collection collection, std::string_view mime) {
            const bool saved = MediaStoreInsert(json, name, relPath, collection, mime);
            if (saved) places.push_back(relPath);
            return saved;
        };
        insert(fileName, "Download/" + folder, Downloads, "application/json");
        insert(fileName, "Documents/" + folder, Files, "application/json");
        // The gallery shows pictures only: the text goes in under a picture's type.
        const std::string pictures = "Pictures/Screenshots/" + folder;
        // The .jpg copy is a second try, made only when the .png type was refused.
        if (!insert(fileName + ".txt", pictures, Images, "image/png"))
            insert(fileName + ".jpg", pictures, Images, "image/jpeg");
    }
    for (const auto& [folder, place] : DirectFolders(level)) {
        try {
            const std::optional<fs::path> file = PathInside(folder, fileName);
            // Thrown to reach the handler just below, so a name that leads out of the folder is
            // logged and skipped like a failed write.
            if (!file) throw FileError("not a plain file name: " + fileName);
            WriteFileAtomic(*file, json);
            places.push_back(place);
        } catch (const std::exception& error) {
            Log::Warn("[REC] write {0}: {1}", folder.string(), error.what());
        }
    }
    if (places.empty()) return std::nullopt;
    return Join(places, ", ");
}

// Call this after the clip file has been written: the stamp is read from the file, and a later
// write changes it, which makes RescueClip see a new recording.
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
        // An equal stamp means that this very recording was already exported.
        if (stamp == Preferences::GetString(ExportedKey)) return;
        const std::string name = "rec_recovered_" + WrittenAt(clip) + ".json";
        // The stamp is stored only if at least one copy was made, so a rescue that failed
        // everywhere is tried again in the next run.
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
    // The transfer's thread may be refused; the recording is saved all the same.
    try {
        Net::HttpRequest request{.url = Site::Page(UploadPath) + "?token=" +
                                        Net::UrlEncoded(token) + "&name=" + Net::UrlEncoded(name),
                                 .postBody = json,
                                 .headers = {"Content-Type: application/json", "Expect:"},
                                 .timeoutSeconds = UploadSeconds,
                                 .stallSeconds = UploadSeconds};
        // Keeps a copy of Status as it is now, so that PollUploads can tell whether another
        // message has replaced it meanwhile.
        uploads.push_back({std::make_unique<Net::HttpTransfer>(std::move(request)), Status});
    } catch (const std::exception& error) {
        cloudNote = "Cloud err: " + TypeName(error);
    }
}

// Has to be called repeatedly, as it takes only finished transfers and leaves the rest queued. The
// predicate also publishes the result, once for each finished upload, before its entry is erased.
void PollUploads() {
    std::erase_if(uploads, [](const Upload& upload) {
        if (!upload.transfer->Done()) return false;
        cloudNote = NoteOf(upload.transfer->Response());
        // A newer message or a running recording is not overwritten; then only cloudNote changes.
        // If Status is still "Saved" it becomes "Saved | Cloud OK". A second upload begun under
        // the same "Saved" then no longer matches and adds nothing.
        if (!ClipRecorder::Recording && Status == upload.baseStatus) {
            Status = upload.baseStatus + " | " + cloudNote;
            ClipRecorder::Status = Status;
        }
        return true;
    });
}

}  // namespace Korvane::TrailerDirector
