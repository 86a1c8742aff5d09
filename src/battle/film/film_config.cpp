/*
 * Turns "key = value" text into the float fields of a FilmConfig, using a table that pairs each
 * key with a pointer to its field. LoadFilmConfig starts from the defaults, picks one of two
 * files, and passes its text to ReadFilmConfig, which feeds it to the parser line by line. Keys
 * that the text leaves out keep whatever the config held before.
 */
#include "battle/film/film_config.h"

#include "core/files.h"
#include "core/log.h"
#include "core/parse.h"
#include "core/text.h"

#include <array>
#include <utility>

namespace Korvane::Battle::Director {
namespace {

constexpr std::string_view ConfigBesideData = "../Tools/BattleDirector/camera.cfg";
constexpr std::string_view PackagedConfig = "BattleCfg/camera.cfg";

using Field = float FilmConfig::*;
// Keep the count equal to the number of rows. A spare row would hold an empty name and a null
// field pointer, and a line such as " = 5", whose key trims to nothing, would match it and write
// through that pointer.
constexpr std::array<std::pair<std::string_view, Field>, 18> Keys{{
    {"dist", &FilmConfig::pDist},
    {"ahead", &FilmConfig::pAhead},
    {"pitch", &FilmConfig::pPitch},
    {"yaw", &FilmConfig::pYaw},
    {"fov", &FilmConfig::pFov},
    {"closeFrom", &FilmConfig::pCloseFrom},
    {"closeTo", &FilmConfig::pCloseTo},
    {"closeDist", &FilmConfig::pCloseDist},
    {"smooth", &FilmConfig::pSmooth},
    {"height", &FilmConfig::pHeight},
    {"director", &FilmConfig::pDirector},
    {"shipvisual", &FilmConfig::pShipVis},
    {"wakeRef", &FilmConfig::pWakeRef},
    {"fx", &FilmConfig::pFx},
    {"kick", &FilmConfig::pKick},
    {"kickSign", &FilmConfig::pKickSign},
    {"salvo", &FilmConfig::pSalvo},
    {"drone", &FilmConfig::pDrone},
}};

void ReadLine(std::string_view line, FilmConfig& config) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return;
    if (TrimStart(line).starts_with('#')) return;
    const std::optional<double> value = TryParseDouble(Trim(line.substr(equals + 1)));
    if (!value) return;
    const std::string_view key = Trim(line.substr(0, equals));
    for (const auto& [name, field] : Keys) {
        if (name == key) config.*field = static_cast<float>(*value);
    }
}

}  // namespace

// Lines apply in order, so the last one for a key wins: "yaw = 10" followed by "yaw = 20" leaves
// 20.
void ReadFilmConfig(std::string_view text, FilmConfig& config) {
    for (const std::string_view line : Split(text, '\n'))
        ReadLine(line, config);
}

FilmConfig LoadFilmConfig() {
    FilmConfig config;
    std::optional<std::string> text = TryReadFile(AssetsFolder() / ConfigBesideData);
    // The two files are never merged. Once the first can be read, a key missing from it falls back
    // to the default, not to the packaged value.
    if (!text) text = TryReadFile(AssetsFolder() / PackagedConfig);
    if (!text) return config;
    ReadFilmConfig(*text, config);
    Log::Info("[BattleFilm] camera.cfg: dist {0} ahead {1} pitch {2} yaw {3} fov {4}", config.pDist,
              config.pAhead, config.pPitch, config.pYaw, config.pFov);
    return config;
}

}  // namespace Korvane::Battle::Director
