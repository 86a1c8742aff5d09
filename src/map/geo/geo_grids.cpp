#include "map/geo/geo_grids.h"

#include "core/log.h"
#include "engine/render/texture.h"
#include "map/geo/byte_grid.h"
#include "map/geo/tile_sampling.h"
#include "model/geo_math.h"
#include "model/port_data.h"
#include "online/content/content_store.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace Korvane::Geo {
namespace {

using Cells = std::vector<std::uint8_t>;

// Round a port the land is level within the first distance, and whole from the second.
constexpr float PortFlatR = 45;
constexpr float PortFullR = 110;

constexpr float TreeLineWarm = 26;
constexpr float TreeLineCold = 6;

// Heights are on a square-root scale through this point.
constexpr float EverestUnits = 45;
constexpr float EverestM = 8850;

struct Grids {
    bool tried = false;
    bool flat = false;
    std::string source;
    Cells relief;
    // The base and peak of each cell that the ports lowered, as they were, by cell.
    std::unordered_map<std::size_t, std::array<std::uint8_t, 2>> raw;
    Cells zones;
    Cells portF;  // one byte to a cell
    TexturePtr reliefTexture;
    TexturePtr zonesTexture;
    TexturePtr noZonesTexture;
} grids;

Cells Unpack(const std::string& name, const std::string& resource) {
    if (const auto download = ContentStore::TryGetDownloaded(name)) {
        try {
            Cells cells = Decode(*download, name + " (downloaded)", W, H);
            grids.source = Format("download v{0}", ContentStore::Version());
            return cells;
        } catch (const std::runtime_error& error) {
            Log::Warn("[Geo] downloaded {0} rejected: {1}; built-in used", name, error.what());
            ContentStore::Reject(name);
        }
    }
    const auto packaged = Resources::Read(resource, Resources::Need::Optional);
    if (!packaged) throw FileError(resource + " is missing");
    if (grids.source.empty()) grids.source = "built-in";
    return Decode(*packaged, resource, W, H);
}

Image ImageOf(Cells cells) {
    Image image(W, H);
    image.bytes = std::move(cells);
    return image;
}

void MakeTextures() {
    constexpr Sampling roundTheWorld{
        .filter = Filter::Trilinear, .wrapU = Wrap::Repeat, .wrapV = Wrap::Clamp, .mipmaps = true};
    grids.reliefTexture = Texture::Create(ImageOf(grids.relief), roundTheWorld);
    grids.reliefTexture->name = "GeoRelief";
    grids.reliefTexture->RemakeWith([] { return ImageOf(grids.relief); });
    grids.zonesTexture = Texture::Create(ImageOf(FilterableZones(grids.zones)), roundTheWorld);
    grids.zonesTexture->name = "GeoZones";
    grids.zonesTexture->RemakeWith([] { return ImageOf(FilterableZones(grids.zones)); });

    Image mild(1, 1);
    mild.Fill({Climate().dry, Climate().cold, 0, 0});
    grids.noZonesTexture = Texture::Create(std::move(mild));
    grids.noZonesTexture->name = "GeoNoZones";
}

ByteGrid Channel(const Cells& cells, int channel) {
    return {cells.data() + channel, W, H, Channels};
}

Relief ReliefOf(const Cells& cells, Vec2 point) {
    return {Channel(cells, BaseChannel).Blend(point / Cell) * HMax,
            Channel(cells, PeakChannel).Blend(point / Cell) * HMax};
}

// One channel of the relief as it was before the ports were flattened.
struct RawChannel {
    int channel;
    int side;  // 0 for the base, 1 for the peak
    int columns = W, rows = H;

    std::uint8_t At(int column, int row) const {
        const std::size_t cell = static_cast<std::size_t>(row) * W + column;
        const auto lowered = grids.raw.find(cell);
        return lowered == grids.raw.end() ? grids.relief[cell * Channels + channel]
                                          : lowered->second[side];
    }
};

void Lower(int column, int row, float share) {
    const std::size_t cell = static_cast<std::size_t>(row) * W + FloorMod(column, W);
    if (KeepRawRelief) {
        const std::uint8_t* was = &grids.relief[cell * Channels];
        grids.raw.try_emplace(cell, std::array{was[BaseChannel], was[PeakChannel]});
    }
    for (const int channel : {BaseChannel, PeakChannel}) {
        std::uint8_t& height = grids.relief[cell * Channels + channel];
        height = static_cast<std::uint8_t>(share * height);
    }
    grids.portF[cell] = Min(grids.portF[cell], static_cast<std::uint8_t>(share * 255));
}

void FlattenAround(Vec2 town) {
    const int reach = CeilToInt(PortFullR / Cell) + 1;
    const Vec2i middle(glm::floor(town / Cell));
    for (int row = Max(middle.y - reach, 0); row <= Min(middle.y + reach, H - 1); ++row) {
        for (int column = middle.x - reach; column <= middle.x + reach; ++column) {
            const Vec2 centre = (Vec2(column, row) + 0.5f) * Cell;
            Lower(column, row, SmoothEdge(PortFlatR, PortFullR, Distance(centre, town)));
        }
    }
}

}  // namespace

void Load() {
    if (std::exchange(grids.tried, true)) return;
    try {
        grids.relief = Unpack("geo_relief", "Geo/geo_relief");
        grids.zones = Unpack("geo_zones", "Geo/geo_zones");
    } catch (const std::runtime_error& error) {
        grids.relief = Cells();
        Log::Warn("[Geo] off: {0}", error.what());
        return;
    }
    grids.portF.assign(W * H, 255);
    MakeTextures();
    Log::Info("[Geo] relief and zones loaded ({0})", grids.source);
}

void Unload() {
    On = false;
    grids = {};
}

bool Loaded() {
    return !grids.zones.empty();
}

const std::string& Source() {
    return grids.source;
}

TexturePtr ReliefTexture() {
    return grids.reliefTexture;
}

TexturePtr ClimateTexture() {
    return Zones ? grids.zonesTexture : grids.noZonesTexture;
}

Cells FilterableZones(Cells cells) {
    for (std::size_t at = ClassChannel; at < cells.size(); at += Channels)
        cells[at] = static_cast<std::uint8_t>((cells[at] & 15) * 17);
    return cells;
}

void FlattenPorts(std::span<const PortData> ports) {
    if (!On || ports.empty() || std::exchange(grids.flat, true)) return;
    for (const PortData& port : ports)
        FlattenAround(port.Town());
    grids.reliefTexture->Upload(ImageOf(grids.relief));
}

bool PortsFlat() {
    return grids.flat;
}

Relief CoarseRelief(Vec2 point) {
    return On ? ReliefOf(grids.relief, point) : Relief();
}

std::optional<Relief> RawReliefM(Vec2 point) {
    if (!On) return std::nullopt;
    const Vec2 wrapped(GeoMath::WrapX(point.x), point.y);
    const Vec2 cell = wrapped / Cell;
    Relief relief{BlendBytes(RawChannel{BaseChannel, 0}, cell) * HMax,
                  BlendBytes(RawChannel{PeakChannel, 1}, cell) * HMax};
    GeoTiles::ReliefAt(wrapped, relief);
    const float base = GameToMetres(relief.base, false);
    return Relief{base, Max(base, GameToMetres(relief.peak, true))};
}

float GameToMetres(float height, bool peak) {
    constexpr float stretchFromM = 3000;
    constexpr float stretchFullM = 5500;
    constexpr float stretch = 0.33f;
    constexpr int rounds = 4;

    height = Max(height, 0);
    float metres = Square(height / EverestUnits) * EverestM;
    if (!peak || metres <= stretchFromM) return metres;
    for (int round = 0; round < rounds; ++round) {
        const float squeeze = stretch * SmoothEdge(stretchFromM, stretchFullM, metres) + 1;
        metres = Square(height / (squeeze * EverestUnits)) * EverestM;
    }
    return metres;
}

float PortK(Vec2 point) {
    return On ? ByteGrid{grids.portF.data(), W, H}.Blend(point / Cell) : 1;
}

Climate ClimateAt(Vec2 point) {
    if (!ZonesOn()) return {};
    const Vec2 cell = point / Cell;
    const int classByte =
        Channel(grids.zones, ClassChannel)
            .At(FloorMod(FloorToInt(cell.x), W), Clamp(FloorToInt(cell.y), 0, H - 1));
    Climate climate{.dry = Channel(grids.zones, DryChannel).Blend(cell),
                    .cold = Channel(grids.zones, ColdChannel).Blend(cell),
                    .forest = Channel(grids.zones, ForestChannel).Blend(cell),
                    .zone = static_cast<ZoneClass>(classByte >> 4)};
    GeoTiles::ZonesAt(point, climate);
    return climate;
}

float SnowLine(float cold) {
    return Lerp(SnowHigh, SnowLow, cold);
}

float TreeLine(float cold) {
    return Lerp(TreeLineWarm, TreeLineCold, cold);
}

}  // namespace Korvane::Geo
