// Where the sun and the moon stand over the viewer, and the light that they give. Every view of the
// sea takes its light from here.
//
// The sky runs on real time, so that all players share it: a day lasts half an hour, and each real
// day is a month. Angles are in degrees. Directions are map directions: x east, y north, z UP.
#pragma once

#include "core/clock.h"
#include "core/color.h"
#include "core/vector.h"

#include <string>

namespace Korvane {

class Camera;

namespace DayNight {

inline bool Key = true;          // the master switch
inline bool OldOverlay = false;  // the game screen darkens itself at night
inline bool Atmo = true;         // the sky is a gradient, not one colour
inline bool SkyBodies = true;    // stars, sun and moon are drawn
inline bool AirDay = true;       // under a high sun the air turns paler

inline constexpr DateTime Base{2026, 11, 1};
inline const Clock* RealClock = &Clock::System();
inline float DayMinutes = 30;  // real minutes to a sky day; at least 1
inline float HourShift = 0;
inline float MoonDays = 29.53f;  // sky days to a moon's cycle; at least 1
inline float MoonIncl = 5.14f;   // of its orbit to the sun's path
inline float NodeDays = 6798;    // sky days to a turn of that orbit; at least 1

// Each of these holds its value, unless it is negative. The Hub's switches page sets them.
inline float FixedHour = -1;
inline float FixedMoonPhase = -1;
inline float FixedCloud = -1;

inline float Cloud = 0;  // the weather view writes it

inline Color DaySky{0.62f, 0.76f, 0.9f};  // also the plain sky when the model is off

// Under a high sun the air turns towards this.
inline float AirDayK = 0.45f;
inline Color AirDayCol{0.72f, 0.85f, 0.95f};

// ---- The sky of this frame ----

inline bool Active = false;  // the world's sky ran
inline float Hour = 12;      // local solar time
inline Vec3 SunDir{0, 0, 1};
inline Vec3 MoonDir{0, 0, -1};
inline float SunEl = 90;
inline float MoonEl = -90;
inline float SkyEl = 90;        // the sun's elevation as the sky's colour takes it
inline float Dip = 0;           // of the horizon
inline float SkyLst = 0;        // the right ascension on the meridian, in radians
inline float SkyLat = 0;        // radians
inline float MoonPhaseNow = 0;  // 0 new, 0.5 full
inline float MoonLit = 0;       // the share of its disc
inline float MoonRel = 0;       // its brightness over the full moon's
inline float AtmoMoonB = 0;     // the same after the air has dimmed it
inline float CloudNow = 0;

inline Vec3 LightDir{0, 0, 1};  // towards the sun or the moon, and never very low
inline float Direct = 0;
inline float Glint = 0;
inline Color Light = Colors::White;
inline Color Sky = DaySky;

// Real seconds since `Base`; negative before it.
double SecondsSinceBase();

// Works out all of the above for a place.
void Model(float lat, float lon, float dip);
// Runs the model at the main camera, and hands it to the shaders.
void Tick();
// Instead of Tick: a plain noon.
void Off();
// Gives every global of the sky a neutral value.
void Defaults();

// Of a camera over a globe of that radius; 0 for a flat world.
float DipAt(const Camera& camera, float radius);
// Of a camera in the deck view.
float HorizonDip(const Camera& camera);

std::string Label();

// ---- The same sky in the battle film ----

inline bool Battle = true;
inline bool BattleCurve = true;
inline bool BattleCurveWorld = true;
inline float BattleCurveOwnR = 16000;     // 0 takes the map's radius
inline constexpr float WorldRefK = 0.5f;  // map units to a model's metre, at the map's own scale
inline bool BattleActive = false;
// Where the sky of a battle is, in the world's frame, when no player is at sea: a film of a file.
inline std::optional<Vec2> FilmPlace;

// The radius of the battle's globe; 0 for a flat one.
float BattleCurveR();
void TickBattle(Camera* camera);
void BatOff();

}  // namespace DayNight
}  // namespace Korvane
