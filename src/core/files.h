// Whole files. Binary data travels in std::string, as text does; bytes.h reads and writes it.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Korvane {

using Path = std::filesystem::path;

// Its message names the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ReadFile(const Path& file);  // Throws FileError.
std::optional<std::string> TryReadFile(const Path& file);

enum class FileAccess { Everyone, OwnerOnly };

// Creates the folders, and replaces the file in one step: after a crash or a failure it has either
// its old or its new content. Throws FileError.
void WriteFileAtomic(const Path& file, std::string_view content,
                     FileAccess access = FileAccess::Everyone);

// `folder`/`relative`, or nothing if `relative` is empty, absolute, or could lead out of `folder`.
std::optional<Path> PathInside(const Path& folder, std::string_view relative);

// The game's own folder under each XDG base folder. It may not exist yet.
Path UserDataFolder();
Path UserConfigFolder();
Path UserCacheFolder();

// The folder of the running program.
Path ProgramFolder();

// The packaged resources: beside the program's folder in a build tree, under share/ once installed.
Path AssetsFolder();

// A new, empty folder that is removed with all its content when this is destroyed.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const Path& Root() const { return root; }
    Path operator/(const Path& relative) const { return root / relative; }

private:
    Path root;
};

// An exclusive lock among processes, held until it is destroyed or its process dies.
class FileLock {
public:
    enum class Wait { No, Yes };

    // Creates the file if need be. Throws FileError.
    FileLock(const Path& file, Wait wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return held; }

private:
    int descriptor = -1;
    bool held = false;
};

}  // namespace Korvane
