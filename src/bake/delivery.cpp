/*
 * Reads a recipe's old receipt on construction, compares it with the wanted key in IsCurrent, and
 * in Deliver copies the cache entry over and writes a new receipt. The receipt is removed first
 * and written last, so one that exists speaks for a finished delivery.
 */
#include "bake/delivery.h"

#include "core/files.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace Korvane::Bake {

namespace fs = std::filesystem;

Delivery::Delivery(fs::path assetsFolder, const std::string& recipe)
    : assets(std::move(assetsFolder)), receipt(ReceiptFolder(assets) / recipe) {
    // A missing receipt leaves the key empty and the list bare, which no real key matches.
    std::ifstream lines(receipt);
    std::getline(lines, deliveredKey);
    for (std::string file; std::getline(lines, file);) {
        deliveredFiles.push_back(file);
    }
}

fs::path Delivery::ReceiptFolder(const fs::path& assetsFolder) {
    return assetsFolder / ".baked";
}

bool Delivery::IsCurrent(const std::string& key) const {
    const auto isThere = [&](const std::string& file) { return fs::exists(assets / file); };
    return deliveredKey == key && std::ranges::all_of(deliveredFiles, isThere);
}

void Delivery::Deliver(const fs::path& cacheEntry, const std::string& key) const {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(cacheEntry)) {
        if (entry.is_regular_file()) {
            files.insert(entry.path().lexically_relative(cacheEntry).string());
        }
    }

    fs::remove(receipt);  // If this run is cut short, the next must not trust what it left.
    const fs::path draft = receipt.string() + ".draft";
    std::string text = key + '\n';
    for (const std::string& file : files) {
        fs::create_directories((assets / file).parent_path());
        // The copy may take a while, so it goes to a draft inside the assets folder, and only the
        // rename touches the file in use.
        fs::copy_file(cacheEntry / file, draft, fs::copy_options::overwrite_existing);
        fs::rename(draft, assets / file);
        text += file + '\n';
    }
    // What the old receipt lists and this entry lacks is no longer made.
    for (const std::string& file : deliveredFiles) {
        if (!files.contains(file)) {
            fs::remove(assets / file);
        }
    }
    WriteFileAtomic(receipt, text);
}

}  // namespace Korvane::Bake
