// The manifest of the soundtrack, and its tracks cached on disk.
#include "audio/music/music_component.h"
#include "core/json.h"
#include "engine/audio/clip.h"
#include "engine/scene/time.h"
#include "online/default_host.h"

#include <chrono>
#include <filesystem>

namespace Korvane::MusicPlayer {
namespace {

constexpr double FailWindow = 600;  // seconds that a failed track is passed over
constexpr std::string_view ManifestFile = "manifest.json";

bool IsMood(std::string_view mood) {
    return mood == "world" || mood == "port" || mood == "battle";
}

// The time in whole seconds since the first of January of the year 1: it only keeps caches from
// answering.
std::int64_t CacheBuster() {
    constexpr std::int64_t SecondsBefore1970 = 62135596800;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + SecondsBefore1970;
}

// The error code keeps a failure from throwing.
void RemoveQuietly(const Path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// A file that cannot be looked at counts as missing, and so does a folder.
bool Exists(const Path& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
}

}  // namespace

std::vector<Track> Parse(std::string_view text) {
    std::vector<Track> accepted;
    try {
        const Json json = ParseJson(text);
        // A text without a list gives no tracks, the same as a list with no usable entry;
        // Player::Parse tells the two apart itself.
        if (!json.is_object() || !json.contains("tracks") || !json["tracks"].is_array()) return {};
        for (const Json& entry : json["tracks"]) {
            if (!entry.is_object()) continue;
            // A field that is missing or not a string reads as empty. For id, mood or url that
            // rejects the entry, while a title or composer may be blank.
            const auto text = [&entry](const char* key) {
                const auto found = entry.find(key);
                return found != entry.end() && found->is_string() ? found->get<std::string>()
                                                                  : std::string();
            };
            Track track{text("id"), text("mood"), text("title"), text("composer"), text("url")};
            if (track.id.empty() || track.url.empty() || !IsMood(track.mood)) continue;
            if (!track.url.starts_with("https://")) continue;
            accepted.push_back(std::move(track));
        }
    } catch (const std::exception&) {
        return {};
    }
    return accepted;
}

// Keeps ASCII letters, digits, underscore and hyphen, so "port/dawn 1" becomes "portdawn1".
// Without dots or slashes the name stays inside the cache folder; it may come out empty.
std::string Safe(std::string_view id) {
    std::string safe;
    for (const char c : id) {
        const bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                          (c >= 'a' && c <= 'z') || c == '_' || c == '-';
        if (kept) safe.push_back(c);
    }
    return safe;
}

std::string ManifestUrl() {
    return "https://" + DefaultHost::Address + "/music/manifest.json?t=";
}

Path Player::FilePath(const Track& track) const {
    const std::string safe = Safe(track.id);
    // An empty path tells Loader that the track cannot be kept, and it then ends without a clip.
    if (safe.empty() || dir.empty()) return {};
    return dir / (safe + ".ogg");
}

void Player::Parse(std::string_view text) {
    // A text without a list of tracks changes nothing; one that is not JSON empties the list.
    bool listed = false;
    try {
        const Json json = ParseJson(text);
        // Looked at here because the other Parse returns an empty list both for a missing list and
        // for one whose entries were all refused.
        listed = json.is_object() && json.contains("tracks") && json["tracks"].is_array();
    } catch (const std::exception&) {
        tracks.clear();
        bags.clear();
        return;
    }
    if (!listed) return;
    tracks = MusicPlayer::Parse(text);
    // The bags go whenever the tracks are replaced.
    bags.clear();
}

// Fetches the list over several frames and falls back on the copy from an earlier run.
Routine Player::LoadManifest() {
    busy = true;
    ++manifestTries;
    // Set before the transfer, so that a failed try also waits its fifteen minutes.
    nextManifest = Time::UnscaledNow() + 900;
    Net::HttpTransfer transfer(
        {.url = ManifestUrl() + std::to_string(CacheBuster()), .timeoutSeconds = 15});
    while (!transfer.Done()) {
        co_await Wait::NextFrame();
    }
    const Net::HttpResponse& response = transfer.Response();
    std::string text = response.Ok() && response.status == 200 ? response.body : "";
    const Path cached = dir / ManifestFile;
    if (text.empty()) {
        // If there is no copy either, the text stays empty and the present tracks are kept.
        text = TryReadFile(cached).value_or("");
    } else {
        try {
            WriteFileAtomic(cached, text);
        } catch (const std::exception&) {
            // The list still plays; it is only not kept for the next run.
        }
    }
    if (!text.empty()) Parse(text);
    busy = false;
}

// Takes the track one stage further without waiting, and is to be called until it returns true.
// Then there is either a clip or none; failed_ is set when the download or the decoding went
// wrong.
bool Loader::Step() {
    switch (stage_) {
        case Stage::Start:
            if (path_.empty()) {
                stage_ = Stage::Over;  // a track without a file name never plays
                return true;
            }
            if (Exists(path_)) {
                StartDecoding();
                return false;
            }
            // A remainder of a broken download must not be mixed with the new one.
            RemoveQuietly(Path(path_).concat(".tmp"));
            // Saved under another name, because a file at path_ is taken as complete by the test
            // above.
            transfer_.emplace(Net::HttpRequest{
                .url = track_.url, .timeoutSeconds = 120, .saveTo = Path(path_).concat(".tmp")});
            stage_ = Stage::Downloading;
            return false;
        case Stage::Downloading: {
            if (!transfer_->Done()) return false;
            const Net::HttpResponse& response = transfer_->Response();
            const Path tmp = Path(path_).concat(".tmp");
            // Worked out before the reset, which destroys the response that the reference points
            // to.
            const bool ok = response.Ok() && response.status == 200;
            transfer_.reset();
            if (ok) {
                std::error_code error;
                std::filesystem::remove(path_, error);
                // A successful rename clears the error, so what remains tells of the rename alone,
                // not of the removal before it.
                std::filesystem::rename(tmp, path_, error);
                if (error) RemoveQuietly(tmp);
            } else {
                RemoveQuietly(tmp);
            }
            // The file itself decides, whichever step above went wrong.
            if (!Exists(path_)) {
                failed_ = true;  // passed over for a while, without a word
                stage_ = Stage::Over;
                return true;
            }
            StartDecoding();
            return false;
        }
        case Stage::Decoding:
            if (!decoding_.Done()) return false;
            clip_ = decoding_.Take();
            if (!clip_) {
                RemoveQuietly(path_);  // damaged: fetched afresh once its window has passed
                failed_ = true;
            }
            stage_ = Stage::Over;
            return true;
        case Stage::Over: return true;
    }
    return true;
}

void Loader::StartDecoding() {
    stage_ = Stage::Decoding;
    // The path and id are copied, so the task does not touch the Loader while it runs. A file that
    // cannot be read gives null and is handled like a damaged one.
    decoding_ = TaskPool::Shared().Run([path = path_, id = track_.id]() -> ClipPtr {
        auto bytes = TryReadFile(path);
        return bytes ? Audio::Clip::FromVorbis(id, std::move(*bytes)) : nullptr;
    });
}

}  // namespace Korvane::MusicPlayer
