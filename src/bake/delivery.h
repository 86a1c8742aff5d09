// Copies a recipe's products from the cache to the assets folder. A receipt there records the key
// and the files, so that the next run can skip them, or remove those that are no longer made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Korvane::Bake {

class Delivery {
public:
    Delivery(std::filesystem::path assetsFolder, const std::string& recipe);

    // Where the receipts are kept.
    static std::filesystem::path ReceiptFolder(const std::filesystem::path& assetsFolder);

    // The products of this key were delivered, and none has been deleted since.
    bool IsCurrent(const std::string& key) const;

    // Each file is replaced in one step, so a running game never reads half of one.
    void Deliver(const std::filesystem::path& cacheEntry, const std::string& key) const;

private:
    std::filesystem::path assets;
    std::filesystem::path receipt;
    std::string deliveredKey;
    std::vector<std::string> deliveredFiles;
};

}  // namespace Korvane::Bake
