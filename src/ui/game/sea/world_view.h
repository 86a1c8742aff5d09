// Which part of the world the world map shows, and how fingers and the wheel move it. The Mercator
// view, the globe and the flat map each have a centre and a zoom of their own.
#pragma once

#include "ui/game/sea/map_picture.h"

namespace Korvane::GameUI {

// Replays record these numbers.
enum class MapKind { Mercator, Globe };

inline bool SeasonWinds = false;  // are drawn over the map

// Opens the map on the fleet.
void OpenWorld();

// The player's choice, kept in the preferences. The new view opens on the centre of the old.
MapKind MapView();
void SetMapView(MapKind kind);

void MapCenterOnFleet();
void ZoomMap(float factor);

// The view as shown in `area`, which gestures then refer to. Both keep it within its limits.
MapProj WorldProj(const Rect& area);
FlatMap WorldFlat(const Rect& area);

// The map follows a pan, in pixels with y up.
void ApplyMapGesture(Vec2 pan, float zoomFactor);
// Once a frame, after the pointers have been read.
void WorldMapInput();

// What a replay records of the map.
struct MapReplay {
    MapKind kind = MapKind::Mercator;
    bool winds = false;
    LatLon centre;
    float zoom = 0;  // 0 leaves the centre and the zoom as they are
};
MapReplay LpGetMap();
void LpSetMap(const MapReplay& recorded);

}  // namespace Korvane::GameUI
