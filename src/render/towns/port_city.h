// The buildings of a port town, each drawn into a brush in a cell of its own: x across the front
// from -0.5 to 0.5, y from the front (-0.5) to the back, h up, all in cells. They are drawn in
// the shared colours below and the culture's palette, and keep nothing between calls.
#pragma once

#include "render/towns/brush.h"
#include "render/towns/city_style.h"
#include "stage/port_elem.h"

#include <string_view>

namespace Korvane::PortCity {

inline constexpr Color Wood{0.55f, 0.36f, 0.18f, 1};
inline constexpr Color WoodD{0.33f, 0.21f, 0.11f, 1};
inline constexpr Color WoodL{0.78f, 0.60f, 0.36f, 1};
inline constexpr Color Red{0.80f, 0.18f, 0.15f, 1};
inline constexpr Color White{0.95f, 0.95f, 0.92f, 1};
inline constexpr Color Gold{0.95f, 0.78f, 0.20f, 1};
inline constexpr Color Amber{0.90f, 0.55f, 0.10f, 1};
inline constexpr Color Dark{0.14f, 0.10f, 0.08f, 1};
inline constexpr Color Lit{1.00f, 0.86f, 0.45f, 1};
inline constexpr Color GlassC{0.16f, 0.19f, 0.27f, 1};
inline constexpr Color Smoke{0.78f, 0.78f, 0.80f, 1};
inline constexpr Color StoneW{0.93f, 0.91f, 0.85f, 1};
inline constexpr Color StoneD{0.50f, 0.48f, 0.46f, 1};
inline constexpr Color Slate{0.32f, 0.36f, 0.44f, 1};
inline constexpr Color Green{0.25f, 0.60f, 0.25f, 1};
inline constexpr Color GreenD{0.16f, 0.42f, 0.18f, 1};
inline constexpr Color Blue{0.20f, 0.36f, 0.78f, 1};
inline constexpr Color Teal{0.10f, 0.60f, 0.65f, 1};
inline constexpr Color Copper{0.82f, 0.48f, 0.24f, 1};
inline constexpr Color Cream{0.93f, 0.88f, 0.72f, 1};
inline constexpr Color Wine{0.50f, 0.12f, 0.20f, 1};
inline constexpr Color Steel{0.45f, 0.55f, 0.68f, 1};

// A stone foot under a building, reaching `depth` below its ground.
void Plinth(Br& b, float x0, float y0, float x1, float y1, float depth, const CityStyle& st);
// A house of `floors` floors on x0..x1 by y0..y1, its front on y0. `kind` is the culture's
// family of roofs; the seed picks among its forms, and adds a chimney now and then.
void Townhouse(Br& b, float x0, float x1, float y0, float y1, int floors, float fh, Color wall,
               Color roof, const CityStyle& st, int kind, bool detail, int seed);
// Three townhouses side by side in one cell.
void Houses(Br& b, const CityStyle& st, int seed);
// The building of a look, "shop" for one it does not know. A variant of 1 or more flies a flag.
void Building(Br& b, std::string_view look, const CityStyle& st, int variant, int seed);

void Market(Br& b, const CityStyle& st);
void Pier(Br& b, const CityStyle& st);
void Tavern(Br& b, const CityStyle& st);
void Coffee(Br& b, const CityStyle& st);
void Shop(Br& b, const CityStyle& st);
void Yard(Br& b, const CityStyle& st);
void Bank(Br& b, const CityStyle& st);
void Guild(Br& b, const CityStyle& st);
// Posts, rails and braces on the front plane yf.
void Timber(Br& b, float x0, float x1, float yf, float h0, float h1, int cols, Color beam);

void Palace(Br& b, const CityStyle& st);
void Mansion(Br& b, const CityStyle& st);
void Estate(Br& b, const CityStyle& st);
void Carriage(Br& b, const CityStyle& st);
void Magistrate(Br& b, const CityStyle& st);

}  // namespace Korvane::PortCity

namespace Korvane::PortCity {

void Barrel(Br& b, float x, float y, float r = 0.045f);
void Crate(Br& b, float x, float y, float s = 0.07f);
void Lantern(Br& b, float x, float y, float h = 0.32f);
void Stall(Br& b, float x, float y, Color c1, Color c2);
void Wheel(Br& b, float x, float y, float r);
void FlagPole(Br& b, float x, float y, float h0, float len, Color col);
void Torii(Br& b, float x, float y, float h);
void StoneLantern(Br& b, float x, float y);
void Cypress(Br& b, float x, float y);
void StiltHut(Br& b, float x, float y);

// What the culture and the grade set before a place: a torii or bathing steps at the pier, the
// palace's lanterns, cypresses or hedges, the market's kiosk, lanterns or well, bunting and pots.
// Without a palette, no culture's own props.
void CultureProps(Br& b, PortElem e, const CityStyle* st, bool muslim, Color flag, int grade);
// The clutter in front of a place, close up. Only the market draws from the seed.
void Lod2Props(Br& b, PortElem e, const CityStyle& st, bool muslim, Color flag, int seed,
               int grade = 1);
// Flags from grade 2, and lamps and a gilded kerb at grade 3.
void GradeDeco(Br& b, int grade, Color flag);

}  // namespace Korvane::PortCity
