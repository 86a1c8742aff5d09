// The sea and the ground of the world map.
//
//   DISK    the deck view's disk of water; otherwise the map view's flat sheet
//   SHORE   the patch may reach a coast
//   MIRROR  it may show a hull
//   LAMPS   and lamps too
//   FINE    a third layer of ripples
#pragma keywords DISK SHORE MIRROR LAMPS FINE
#pragma depth_write off
#pragma default _WaterA 1
#pragma default _SeaRel 1
#pragma default _SeaFar 1
#pragma default _WaterFar 60 400 0 0
#pragma relay_uniforms

#include "Map/mirror.glsl"
#include "Map/water.glsl"

#ifdef DISK
#include "Map/deck_view.glsl"
#else
#include "Map/map_view.glsl"
#endif
