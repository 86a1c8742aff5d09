/*
 * Mirrors one JSON file as an object in memory. Find, Set and Erase go through FollowProfile,
 * which loads the file on first use and again after a change of profile, dropping what was not
 * saved. Changes only raise a flag, and Save then writes the whole object.
 */
#include "engine/platform/stored_table.h"

#include "core/log.h"
#include "engine/platform/folders.h"

namespace Korvane {
namespace {

// The parser's own message is left out: it quotes the file, which may hold secrets.
void SetAside(const Path& file) {
    Path aside = file;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    Log::Warn("[Settings] {0} cannot be read: {1}", file.string(),
              error ? error.message() : "kept as " + aside.filename().string());
}

// Null stands for a file that cannot be read or parsed; Load sets such a file aside.
Json ParseOrNull(const Path& file) {
    try {
        return ParseJson(ReadFile(file));
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

}  // namespace

// The pointer leads into values_: it dangles once the key is erased or another profile is loaded.
const Json* StoredTable::Find(std::string_view key) {
    FollowProfile();
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &*found;
}

void StoredTable::Set(std::string_view key, Json value) {
    const Json* old = Find(key);
    // Storing an equal value leaves the flag alone, so Save has nothing to write.
    if (old && *old == value) return;
    values_[std::string(key)] = std::move(value);
    changed_ = true;
}

void StoredTable::Erase(std::string_view key) {
    FollowProfile();
    changed_ |= values_.erase(std::string(key)) > 0;
}

bool StoredTable::Save() {
    if (!changed_) return true;
    try {
        // When this throws, changed_ stays true and the next Save tries again.
        WriteFileAtomic(file_, JsonText(values_, 2), access_);
    } catch (const FileError& error) {
        Log::WarnOnce("[Settings] {0}", error.what());
        return false;
    }
    changed_ = false;
    return true;
}

void StoredTable::FollowProfile() {
    // The default profile is an empty path, equal to the initial profile_, so only the empty file_
    // reveals the first use.
    if (!file_.empty() && profile_.native() == Folders::Profile().native()) return;
    profile_ = Folders::Profile();
    file_ = Folders::Settings() / fileName_;
    Load();
}

void StoredTable::Load() {
    changed_ = false;
    std::error_code unknown;
    values_ = std::filesystem::exists(file_, unknown) ? ParseOrNull(file_) : Json::object();
    // Also rejects a file that parses but holds an array or a number, since the key lookups need
    // an object.
    if (values_.is_object()) return;
    SetAside(file_);
    values_ = Json::object();
}

}  // namespace Korvane
