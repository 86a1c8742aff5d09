#include "battle/film/film_mode.h"

#include "battle/film/battle_film.h"
#include "core/clock.h"
#include "core/scope.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "render/sky/day_night.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// The sky's clock while a film is made: the film's own time, counted from the sky's first day, so
// that a recording is filmed under the same sky on whatever day it is filmed.
class FilmSkyClock final : public Clock {
public:
    explicit FilmSkyClock(const BattleFilm& film) : film(film) {}

    double Seconds() const override { return film.NowT(); }
    std::int64_t UtcTicks() const override {
        return DayNight::Base.Ticks() + std::llround(film.NowT() * TicksPerSecond);
    }

private:
    const BattleFilm& film;
};

}  // namespace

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
    {
        const FilmSkyClock filmTime(film);
        const ScopedValue skyClock(DayNight::RealClock, &filmTime);
        film.StartFilm();
        // The engine's clock is locked to the film's rate.
        while (!BattleFilm::Done && !Engine::Quitting())
            Engine::Frame(1.0 / film.Fps);
    }
    // The last frame found the film over, and drew nothing.
    const int frames = std::max(0, film.BatchFrames() - 1);
    object.Destroy();
    Engine::Frame(1.0 / film.Fps);
    return frames;
}

}  // namespace Korvane::Battle::Director
