/*
 * Supplies the icon of a good from a cache that prefers a downloaded picture to a painted one. Get
 * asks the store at most once per content version while the store is idle, and paints an icon only
 * if none is held yet. A downloaded picture replaces the painted one and is then kept for good.
 */
#include "ui/kit/good_icons.h"

#include "core/ordered_map.h"
#include "engine/render/texture.h"
#include "online/content/content_store.h"
#include "ui/kit/canvas.h"

#include <optional>

namespace Korvane::GoodIcons {
namespace {

constexpr size_t FewestBytes = 16;
constexpr int SmallestSide = 8;

struct Icon {
    TexturePtr texture;
    bool downloaded = false;
    std::optional<int> askedAt;  // the content version that had no picture for it
};

int StoreVer() {
    return ContentStore::On ? ContentStore::Version() : -1;
}

TexturePtr FromStore(std::string_view id) {
    if (id.empty() || !ContentStore::On) return nullptr;
    const std::string name = "good_" + std::string(id);
    const auto bytes = ContentStore::TryGetDownloaded(name);
    if (!bytes || bytes->size() < FewestBytes) return nullptr;

    auto image = Image::Decode(*bytes);
    if (image && Min(image->width, image->height) >= SmallestSide) {
        return Texture::Create(std::move(*image));
    }
    // Bytes that do not decode, or give a picture under 8 pixels on a side, are reported to the
    // store under the same name.
    ContentStore::Reject(name);
    return nullptr;
}

}  // namespace

TexturePtr Get(std::string_view id) {
    static TextMap<Icon> cache;
    auto found = cache.find(id);
    Icon& icon = found == cache.end() ? cache[std::string(id)] : found->second;
    // An empty askedAt differs from every version, so a new icon always asks.
    if (UseContentStore && !icon.downloaded && icon.askedAt != StoreVer()) {
        // While the store is busy the picture may still be on its way, under the same version.
        if (!ContentStore::Busy()) icon.askedAt = StoreVer();
        if (TexturePtr picture = FromStore(id)) icon = {std::move(picture), true, {}};
    }
    if (!icon.texture) icon.texture = Texture::Create(Draw(id));
    return icon.texture;
}

}  // namespace Korvane::GoodIcons
