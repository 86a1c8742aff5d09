#include "battle/film/film_mode.h"

#include "battle/film/battle_film.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace Korvane::Battle::Director {

int RunFilmMode(const FilmModeOptions& options) {
    BattleFilm::BatchDefer = true;
    SceneObject& object = SceneObject::Create("BattleFilm");
    BattleFilm& film = object.Add<BattleFilm>();
    BattleFilm::BatchDefer = false;
    film.RecPath = options.recording;
    film.Fps = std::max(1, options.fps);
    film.StartT = options.start;
    film.MaxT = options.length;
    film.dumpDir = options.out / "frames";
    film.CamLogPath = options.out / (options.recording.stem().string() + "_cam.json");
    film.StartFilm();
    // The engine's clock is locked to the film's rate.
    while (!BattleFilm::Done && !Engine::Quitting())
        Engine::Frame(1.0 / film.Fps);
    // The last frame found the film over, and drew nothing.
    const int frames = std::max(0, film.BatchFrames() - 1);
    object.Destroy();
    Engine::Frame(1.0 / film.Fps);
    return frames;
}

}  // namespace Korvane::Battle::Director
