// A low town at every port of the map. Towns are built one at a time, the nearest to the camera
// first, while the camera comes within `BuildDist`; their meshes are made on a pool thread, so
// that a town that appears does not cost the frame. Farther than `DropDist` they are dropped.
//
// The map's frame: x and y in map units, x wrapping at the world's width; a height h above the
// sea lies at z = SeaLevelZ - h, and a town's mesh is drawn at its centre on the sea's level.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"
#include "render/harbour/port_poses.h"
#include "render/towns/city_style.h"
#include "render/towns/street_style.h"
#include "stage/port_elem.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
struct PortData;
}

namespace Korvane::Towns {

// Where the building of one of the port's places stands, as the builder laid it out.
struct SlotRec {
    PortElem e = PortElem::None;
    Vec2 c{0};  // map units
    Vec2 tx{1, 0};
    Vec2 ty{0, 1};            // the front of a building looks towards -ty
    float s = 0;              // map units to a unit of the town
    bool magistrate = false;  // a magistrate's house stands for the palace
};

// What a built town says of itself.
struct Facts {
    std::vector<SlotRec> slots;
    bool lod1 = false;
    Vec2 centre{0};
    Vec2 inland{0, 1};
    float su = 1;
    CityStyle cs;
    int kind = 0;
    bool hasJetty = false;
    Vec2 jettyTip{0};
    Vec2 seaDir{0, 1};
    float ext = 0;
    bool planned = true;  // a simple town records no places, centre or jetty
};

inline bool BuildingAoOn = true;
inline bool KnownNoFog = true;  // towns of ports the player has seen stand clear of the fog
inline bool CinematicSeaView = true;
inline float CineWarmRoofs = 0.55f;
inline float CineSkyline = 0.35f;
inline bool Lod1On = true;
inline std::string Lod1Port;  // the port whose town is built close up; empty for none
inline bool RegionalPalace = false;
// A town far from its dock across land keeps its harbour by the dock, joined by a road.
inline bool InlandSplit = true;
inline bool UnknownTowns = true;  // towns of ports not yet discovered are built and shown too
inline std::array<float, 4> KindScale{0.75f, 0.9f, 1, 1.1f};
// Off, every town is built at once, in the plain form, and none is dropped.
inline bool Skeleton = true;
inline bool Organic = true;     // towns grow along curved streets; off, they are laid on a grid
inline bool Signatures = true;  // the great cities show the landmarks they are known by
inline float CineShrineK = 1.12f;
inline float CineGlowK = 1;
inline float FarOrtho = 420;  // the map view shows towns up to this half-height
inline float BuildDist = 1500;
inline float DropDist = 3000;
// Map units from a town to its dock from which it stands inland, joined to it by a road.
inline float RoadMin = 28;
inline int LastTris = 0;
inline std::string LastNote;

inline constexpr float Margin = 0.012f;  // of the coast field, for a building's foot

// Makes the "Towns" object, which builds, draws and drops them. Needs the world's ports.
void Install();

// Queries about a port's town, all false, zero or empty for one without.
bool Built(std::string_view id);
bool Lod1Built(std::string_view id);
float Extent(std::string_view id);
const Facts* FactsOf(std::string_view id);
const std::vector<SlotRec>* SlotsOf(std::string_view id);
// False for a town not built, which still gives the port's town point.
struct CentreOf {
    Vec2 c{0};
    Vec2 inland{0, 1};
    float su = 1;
};
bool Centre(std::string_view id, CentreOf& out);
// The jetty's tip and its way out to sea, for a town that has one.
std::optional<std::pair<Vec2, Vec2>> JettyOf(std::string_view id);
// Builds the town again on a later frame, even one that failed.
void Rebuild(std::string_view id);
// Whether the town is drawn this frame, with its own lamps.
bool Shown(const PortData& port);
// The ground plan of a built town, for the cameras of the port view.
std::optional<PortInWorld::TownPlan> PlanOf(const PortData& port);

// The clutter before a place of a town built close up, drawn each frame while it is in view.
struct Props {
    MeshPtr mesh;
    Vec2 at{0};
};
std::optional<Props> BuildProps(std::string_view id, PortElem e);
void DrawProps(const Props& props);

// 0 town, 1 city, 2 regional capital held by no nation, 3 capital.
int Kind(const PortData& port);
// FNV-1a over the UTF-16 units, low 31 bits. Every draw of a town is seeded by it.
std::uint32_t StableHash(std::string_view text);
// Map units to a unit of town geometry, which follows the ships' scale.
float MapU();
// The places that have a close-up building.
bool Lod1Elem(PortElem e);
std::string_view ElemLook(PortElem e, bool muslim, bool magistrate);
// Degrees about the map's z axis that turn a model's +y onto `ty`.
float PlanRot(Vec2 ty);

// The coast field blended over its grid, and the land test on it.
float SdfB(Vec2 point);
bool LandB(Vec2 point, float margin);
struct SeaWay {
    float angle = 0;
    float dist = 1e9f;
};
// The nearest open water within 79 units, in 24 directions; the lowest angle wins a tie.
std::optional<SeaWay> SeaDir(Vec2 centre);
// The point, or the first land on rings round it.
Vec2 FindLand(Vec2 point);
// The towns' material for ports the player has seen, which stand clear of the fog.
const MaterialPtr& MatKnown();
// A palette colour for the mesh builder.
Color K(Color color);
Color SurfCol(StreetSurf surface);

}  // namespace Korvane::Towns
