#include "map/ports/map_names.h"

#include "engine/platform/preferences.h"
#include "map/camera/fleet_camera.h"

namespace Korvane {

namespace MapNames {
namespace {

// By rank, for when not every port is always drawn.
constexpr std::array MapEzOld{1.5f, 2.5f, 8.0f};
constexpr std::array TopOrthoOld{Infinity, Infinity, 250.0f};

}  // namespace

int Rank(PortType type) {
    return static_cast<int>(PortType::Capital) - static_cast<int>(type);
}

float MapEzMin(PortType type) {
    return AlwaysDots ? MapMidEz : MapEzOld[Rank(type)];
}

bool MapNameOn(PortType type, float ez) {
    return ez >= MapEzMin(type);
}

bool TopNameOn(PortType type, float ortho) {
    if (!AlwaysDots) return ortho <= TopOrthoOld[Rank(type)];
    return type == PortType::Capital || ortho <= TopHalf * FleetCamera::MaxOrthoNow();
}

}  // namespace MapNames

namespace MapLabelPrefs {
namespace {

constexpr std::string_view KeyFleet = "MapFleetNames";
constexpr std::string_view KeyPort = "MapPortNames";

void Store(std::string_view key, bool shown) {
    Preferences::SetInt(key, shown ? 1 : 0);
    Preferences::Save();
}

}  // namespace

bool FleetNames() {
    return Preferences::GetInt(KeyFleet, 1) != 0;
}

bool PortNames() {
    return Preferences::GetInt(KeyPort, 1) != 0;
}

void SetFleetNames(bool shown) {
    Store(KeyFleet, shown);
}

void SetPortNames(bool shown) {
    Store(KeyPort, shown);
}

}  // namespace MapLabelPrefs
}  // namespace Korvane
