/*
 * Gives each recipe a key that sums up what goes into it, then delivers the shipped ones whose
 * receipt does not match. The keys are all worked out when Baker is constructed, before a folder
 * is touched. Products asks the cache for an entry and hands it Run, which first calls Products
 * for each need, so a bake reaches down the needs only as far as the cache lacks them. A recipe
 * that is not shipped is made only when one that needs it is baked.
 */
#include "bake/baker.h"

#include "bake/delivery.h"
#include "core/crypto.h"
#include "core/files.h"

#include <fmt/format.h>

#include <chrono>
#include <ostream>

namespace Korvane::Bake {
namespace {

namespace fs = std::filesystem;

constexpr size_t KeyDigits = 20;
constexpr int PercentPerMark = 25;

// A package's files are large and keep their dates, which a checkout's do not.
std::string Fingerprint(const Source& source) {
    if (!fs::is_regular_file(source.path)) {
        throw SourceError(source, "the file is missing");
    }
    if (source.package.empty()) {
        return Sha256HexOfFile(source.path);
    }
    // The date is part of the key, so a package file put back with another date gives a new key
    // even if its bytes are the same.
    return fmt::format("{}@{}", fs::file_size(source.path),
                       fs::last_write_time(source.path).time_since_epoch().count());
}

class Baker {
public:
    Baker(const std::vector<Recipe>& recipes, const Cache& store, std::ostream& stream)
        : cache(store), progress(stream) {
        for (const Recipe& recipe : recipes) {
            planned.emplace(recipe.name, Planned{&recipe, WorkOutKey(recipe)});
        }
    }

    const std::string& KeyOf(const std::string& name) const { return planned.at(name).key; }

    fs::path Products(const std::string& name) const {
        const Recipe& recipe = *planned.at(name).recipe;
        return cache.Obtain(name, KeyOf(name), [&](const fs::path& draft) { Run(recipe, draft); });
    }

private:
    struct Planned {
        // Points into the caller's list, which must outlive the Baker.
        const Recipe* recipe;
        std::string key;
    };

    // A change to a recipe's own code does not show in this text, so its version must be raised
    // with it.
    std::string WorkOutKey(const Recipe& recipe) const {
        std::string text = fmt::format("{} {}", recipe.name, recipe.version);
        for (const Source& source : recipe.sources) {
            text += ' ' + Fingerprint(source);
        }
        for (const std::string& need : recipe.needs) {
            if (!planned.contains(need)) {
                throw std::logic_error(recipe.name + " must be listed after " + need);
            }
            text += ' ' + KeyOf(need);
        }
        return Sha256Hex(text).substr(0, KeyDigits);
    }

    void Run(const Recipe& recipe, const fs::path& draft) const {
        Job::Folders needed;
        // Needs are made before the clock starts, so their lines come out first and their time is
        // not counted here.
        for (const std::string& need : recipe.needs) {
            needed[need] = Products(need);
        }
        progress << "Baking " << recipe.name << "..." << std::flush;
        const auto start = std::chrono::steady_clock::now();
        int shown = 0;
        recipe.make(Job(draft, std::move(needed), [&](int percent) {
            // Each mark waits for 25 more than the last one shown: 30 steps give 26%, 53% and 80%.
            // The closing line stands for 100.
            if (percent >= shown + PercentPerMark && percent < 100) {
                shown = percent;
                progress << ' ' << percent << '%' << std::flush;
            }
        }));
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        progress << fmt::format(" done in {:.1f} s", taken.count()) << std::endl;
    }

    const Cache& cache;
    std::ostream& progress;
    std::map<std::string, Planned> planned;
};

}  // namespace

void BakeAll(const std::vector<Recipe>& recipes, const Cache& cache, const fs::path& assetsFolder,
             std::ostream& progress) {
    const Baker baker(recipes, cache, progress);
    const fs::path receipts = Delivery::ReceiptFolder(assetsFolder);
    fs::create_directories(receipts);
    // Taken before a receipt is read, so a run that waited here sees what the other one delivered.
    const FileLock lock(receipts / ".lock", FileLock::Wait::Yes);
    for (const Recipe& recipe : recipes) {
        const Delivery delivery(assetsFolder, recipe.name);
        const std::string& key = baker.KeyOf(recipe.name);
        if (recipe.shipped && !delivery.IsCurrent(key)) {
            delivery.Deliver(baker.Products(recipe.name), key);
        }
    }
}

}  // namespace Korvane::Bake
