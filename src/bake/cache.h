// Finished products, kept outside the build folder and shared by every checkout of one user.
// An entry is the folder <recipe>/<key>; it appears whole or not at all, and never changes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Korvane::Bake {

class Cache {
public:
    using Fill = std::function<void(const std::filesystem::path& emptyFolder)>;

    explicit Cache(std::filesystem::path folder) : root(std::move(folder)) {}

    // The entry's folder. When it is new, `fill` makes it, in one process only: the others wait.
    std::filesystem::path Obtain(const std::string& recipe, const std::string& key,
                                 const Fill& fill) const;

private:
    std::filesystem::path root;
};

}  // namespace Korvane::Bake
