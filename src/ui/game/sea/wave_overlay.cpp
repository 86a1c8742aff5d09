/*
 * Keeps one month's wave zones as a texture and gives it to the world map, along with the colours
 * and the legend that explain it. WaveTexture does the loading, when it is asked for: it reads the
 * month from the simulation's clock, and paints a new picture when the month has changed or none
 * is held. ShowWaves switches the wash and drops the picture when it goes off. All of this shares
 * the one `overlay` record, which has no lock.
 */
#include "ui/game/sea/wave_overlay.h"

#include "core/log.h"
#include "core/parse.h"
#include "engine/gui/paint.h"
#include "engine/render/texture.h"
#include "geo/wave_zones.h"
#include "navigation/sea_routes.h"
#include "simulation/core/world_sim.h"
#include "ui/game/sea/map_picture.h"
#include "ui/game/text.h"
#include "ui/game/view_state.h"

#include <algorithm>
#include <array>

namespace Korvane::GameUI {
namespace {

// By WaveClass. The clear one has its neighbour's hue, so that filtering leaves no fringe.
constexpr std::array Washes{ToColor({255, 170, 40, 0}), ToColor({255, 170, 40, 84}),
                            ToColor({214, 30, 52, 118})};

struct {
    bool waveOn = false;
    int waveMonth = 0;  // the month of `waveTex`
    TexturePtr waveTex;
    WaveLimits limits;
} overlay;

TexturePtr Paint(const WaveZones& zones) {
    Image picture(zones.width, zones.height);
    // The cells lie row by row: in a grid 360 wide, cell 725 is column 5 of row 2.
    for (int cell = 0; cell < Count(zones.cells); ++cell)
        picture.Set(cell % zones.width, cell / zones.width, WaveWash(zones.cells[cell]));
    // Repeats from west to east, so that a map drawn across the seam has no gap in its wash.
    return Texture::Create(std::move(picture), {.wrapU = Wrap::Repeat});
}

TexturePtr LoadMonth(int month) {
    // A month without a file is not an error: the map is then drawn without a wash.
    const auto file = Resources::Read(WaveZonesResource(month), Resources::Need::Optional);
    if (!file) {
        Log::Warn("[Waves] wave_zones_m{0:D2} not found", month);
        return nullptr;
    }
    try {
        return Paint(ReadWaveZones(*file, overlay.limits));
    } catch (const ParseError& error) {
        Log::Warn("[Waves] {0}", error.what());
        return nullptr;
    }
}

void Release() {
    overlay.waveTex = nullptr;
    overlay.waveMonth = 0;
}

}  // namespace

Color WaveWash(WaveClass waves) {
    // The class is the index, so Washes must follow the order of WaveClass; at() throws for a
    // class beyond the table.
    return Washes.at(static_cast<int>(waves));
}

bool WavesShown() {
    return WaveOverlay && overlay.waveOn;
}

void ShowWaves(bool shown) {
    overlay.waveOn = shown;
    if (!shown) Release();
}

// A missing or damaged file is looked for, and warned about, again on every pass.
const TexturePtr& WaveTexture() {
    // The result is a reference, so even "nothing" needs an object that outlives the call.
    static const TexturePtr None;
    if (!WavesShown()) return None;
    const int month = std::clamp(Sim().clock.SeasonMonth(), 1, 12);
    if (overlay.waveTex && overlay.waveMonth == month) return overlay.waveTex;
    Release();
    // The old month is let go first, so a failed load leaves null and not last month's waves. The
    // reference returned is to the held pointer itself, and changes with the next load or release.
    overlay.waveTex = LoadMonth(month);
    if (overlay.waveTex) overlay.waveMonth = month;
    return overlay.waveTex;
}

void DrawWaveLegend(const Rect& box) {
    const float u = U();
    // The same limits are handed to the reader of the zones, so the figures shown belong to the
    // classes painted.
    const auto [low, mid] = overlay.limits;
    const std::pair<WaveClass, std::string> rows[] = {
        {WaveClass::Low, Format("Low  < {0:0.0} m", low)},
        {WaveClass::Middle, Format("Mid  {0:0.0} - {1:0.0} m", low, mid)},
        {WaveClass::High, Format("High  > {0:0.0} m", mid)}};

    Gui::Fill(box, {0.03f, 0.07f, 0.12f, 0.72f});
    Text({box.x + 6 * u, box.y + 2 * u, box.width - 8 * u, 20 * u},
         Format("Waves, {0} (typical max)", SeaRoutes::MonthName(Sim().clock.SeasonMonth())), 11,
         Colors::White, Anchor::MiddleLeft, true);
    // Three rows of 22 units from 24 down end at 90, just inside the 92 that the world map gives
    // the box. A fourth row needs a taller box there.
    float top = box.y + 24 * u;
    for (const auto& [waves, text] : rows) {
        const Rect swatch{box.x + 8 * u, top + 3 * u, 22 * u, 14 * u};
        // The washes are translucent, and the low one fully clear, so they need the sea's colour
        // beneath them to look as they do on the map.
        Gui::Fill(swatch, OpenSeaColor);
        Gui::Fill(swatch, WaveWash(waves));
        Text({box.x + 36 * u, top, box.width - 40 * u, 20 * u}, text, 12, Colors::White,
             Anchor::MiddleLeft);
        top += 22 * u;
    }
}

}  // namespace Korvane::GameUI
