// A recipe makes some of the game's packaged files. To add one, write a function that returns a
// Recipe and list it in cookbook.cpp; the baker caches what it makes and copies it to the build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Bake {

// Where recipes find their sources.
struct SourceFolders {
    std::filesystem::path assets;  // the repository's assets folder
    std::filesystem::path system;  // where packages keep their data

    std::filesystem::path Table(std::string_view name) const { return assets / "source" / name; }
};

struct Source {
    std::filesystem::path path;
    std::string package{};  // the Debian package that supplies it; empty for a file of our own
};

// A source is missing or damaged. The message names the file and its package.
class SourceError : public std::runtime_error {
public:
    SourceError(const Source& source, std::string_view problem);
};

// What a recipe works with while it runs. Any thread may use it.
class Job {
public:
    using Folders = std::map<std::string, std::filesystem::path, std::less<>>;
    using Progress = std::function<void(int percent)>;

    Job(std::filesystem::path outputFolder, Folders neededFolders, Progress onProgress);

    // A file made by one of the recipes that this one needs.
    std::filesystem::path Input(std::string_view recipe, std::string_view file) const;

    // `file` is the product's path below the game's assets folder.
    std::filesystem::path Output(std::string_view file) const;
    void Write(std::string_view file, std::string_view bytes) const;

    // Runs step(0) to step(count - 1) on all cores and in no set order, showing progress.
    // The first exception stops the rest and is thrown here.
    void ForEach(int count, const std::function<void(int)>& step) const;

private:
    std::filesystem::path output;
    Folders needed;
    Progress progress;
};

struct Recipe {
    std::string name;
    // The cache cannot see code: raise this with any change that alters what `make` writes.
    int version = 1;
    std::vector<Source> sources{};
    std::vector<std::string> needs{};  // recipes listed before this one
    bool shipped = true;               // false when only other recipes read its products
    // Must write the same bytes whenever it is given the same sources.
    std::function<void(const Job&)> make;
};

}  // namespace Korvane::Bake
