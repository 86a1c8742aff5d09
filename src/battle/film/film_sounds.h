// What the film tells the battle's sound as it plays: each moment that makes a sound, at its place
// in the film's world. The battle's sound listens while a film runs; with no listener the film is
// silent.
#pragma once

#include "core/vector.h"
#include "engine/scene/handle.h"

namespace Korvane {
class SceneObject;
}  // namespace Korvane

namespace Korvane::Battle::Director {

class FilmSounds {
public:
    virtual ~FilmSounds() = default;

    // A gun fires; `ammo` is 0 round, 1 chain, 2 grape.
    virtual void Shot(Vec3 muzzle, int pounds, int ammo) = 0;
    // A ball's object starts its flight; it is the film's until the film ends the flight.
    virtual void BallStart(Handle<SceneObject> ball, int pounds, int ammo) = 0;
    // A ball arrives: `kind` 0 the water, 1 sail or rigging, 2 hull, 3 mast, 4 ricochet, 5 upper
    // works, 6 spar; `thickCm` the planking there.
    virtual void ImpactEx(Vec3 at, int kind, bool pierce, int pounds, int ammo, double thickCm) = 0;
    // A blast of this size; `barrels` of powder, or 0 or less to take it from the size.
    virtual void Explosion(Vec3 at, double scale, int barrels) = 0;
    // A ship starts to sink: `kind` 1 foundering, 2 burning; her hull's length in metres.
    virtual void SinkStart(Vec3 at, int kind, double hullLength) = 0;
    // A ship's crew at her gun as a ball leaves it; `reloadToo` when they set to reloading.
    virtual void Crew(int /*shipId*/, Vec3 /*at*/, bool /*reloadToo*/) {}
};

}  // namespace Korvane::Battle::Director
