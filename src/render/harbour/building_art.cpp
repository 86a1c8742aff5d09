#include "render/harbour/building_art.h"

#include "core/format.h"
#include "core/log.h"
#include "core/ordered_map.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/render/texture.h"
#include "online/content/content_store.h"
#include "render/harbour/building_art/painters.h"
#include "ui/kit/canvas.h"

#include <utility>

namespace Korvane::BuildingArt {
namespace {

constexpr Color Veil{0.02f, 0.03f, 0.05f, 0.6f};
constexpr size_t ShortestFile = 16;
constexpr int SmallestSide = 8;

using Painter = Color (*)(const Sty&, float, float);

struct Picture {
    TexturePtr texture;
    bool downloaded = false;
    std::optional<int> fallbackVer;  // The content version that was last searched for a better one.
};

Painter PainterOf(std::string_view building) {
    static const TextMap<Painter> painters = {
        {"coffee", [](const Sty& style, float u, float v) { return Inn(style, true, u, v); }},
        {"tavern", [](const Sty& style, float u, float v) { return Inn(style, false, u, v); }},
        {"market", Market},
        {"pier", Pier},
        {"shop", Shop},
        {"view", View},
        {"yard", Yard}};
    return ValueOr(painters, building, Palace);
}

Color WithVignetteAndGrain(Color color, Vec2 point) {
    const float dimming = 0.55f * Clamp01(LengthSquared(point - 0.5f) * 1.5f);
    const float grain = (CellHash(point.x * TW, point.y * TH) - 0.5f) * 0.045f;
    return Add(color.Shaded(1 - dimming), Colors::White, grain);
}

Image Blur(const Image& sharp) {
    Image soft(TW, TH);
    for (int y = 0; y < TH; ++y) {
        for (int x = 0; x < TW; ++x) {
            Color sum = sharp.At(x, y) * 2;  // Its alpha counts the weights.
            for (int row = Max(y - 1, 0); row <= Min(y + 1, TH - 1); ++row) {
                for (int column = Max(x - 1, 0); column <= Min(x + 1, TW - 1); ++column)
                    sum = sum + sharp.At(column, row);
            }
            soft.Set(x, y, sum * (1 / sum.a));
        }
    }
    return soft;
}

TexturePtr LoadStore(const std::string& name) {
    const auto file = ContentStore::TryGetDownloaded(name);
    if (!file || file->size() < ShortestFile) return nullptr;
    auto image = Image::Decode(*file);
    if (!image || Min(image->width, image->height) < SmallestSide) {
        ContentStore::Reject(name);
        return nullptr;
    }
    const TexturePtr texture = Texture::Create(std::move(*image));
    texture->name = name;
    return texture;
}

TexturePtr FromStore(std::string_view building, std::string_view culture) {
    try {
        const TexturePtr own =
            culture.empty() ? nullptr : LoadStore(Format("bld_{0}_{1}", building, culture));
        return own ? own : LoadStore(Format("bld_{0}", building));
    } catch (const std::exception& error) {
        // A painted or packaged picture does as well.
        Log::Warn("[BuildingArt] content store: {0}", error.what());
        return nullptr;
    }
}

TexturePtr PackagedOrPainted(std::string_view building, std::string_view culture) {
    for (const char* path : {"BuildingBg/{0}_{1}", "BuildingBg/{0}"}) {
        if (auto packaged =
                Texture::Load(Format(path, building, culture), {}, Resources::Need::Optional))
            return packaged;
    }
    return Texture::Create(Generate(building, culture));
}

}  // namespace

Image Generate(std::string_view building, std::string_view culture) {
    const Sty style = StyleOf(culture);
    const Painter painter = PainterOf(building);
    const auto colorAt = [&](Vec2 point) {
        return WithVignetteAndGrain(painter(style, point.x, point.y), point);
    };
    return Blur(Canvas::Unit(TW, TH).Paint(colorAt, 1));
}

TexturePtr Get(std::string_view building, std::string_view culture) {
    static TextMap<Picture> cache;
    if (building.empty()) building = "view";
    Picture& picture = cache[Format("{0}_{1}", building, culture)];

    const bool searchable = UseContentStore && ContentStore::On && !picture.downloaded;
    if (searchable &&
        std::exchange(picture.fallbackVer, ContentStore::Version()) != ContentStore::Version()) {
        if (TexturePtr found = FromStore(building, culture)) picture = {std::move(found), true};
    }
    if (!picture.texture) picture.texture = PackagedOrPainted(building, culture);
    return picture.texture;
}

void DrawBg(std::string_view building, std::string_view culture, const Rect& area) {
    if (!Gui::Repainting()) return;
    Gui::PictureCropped(area, Get(building, culture));
    Gui::Fill(area, Veil);
}

}  // namespace Korvane::BuildingArt
