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

// Remembered apart from the preferences, since a preset may set it for one run only.
class Choice {
public:
    explicit constexpr Choice(std::string_view preference) : key(preference) {}

    bool Get() {
        if (!shown) shown = Preferences::GetInt(key, 1) != 0;
        return *shown;
    }

    void Set(bool wanted) {
        shown = wanted;
        Preferences::SetInt(key, wanted ? 1 : 0);
        Preferences::Save();
    }

private:
    std::string_view key;
    std::optional<bool> shown;
};

Choice fleetNames("MapFleetNames");
Choice portNames("MapPortNames");

}  // namespace

bool FleetNames() {
    return fleetNames.Get();
}

bool PortNames() {
    return portNames.Get();
}

void SetFleetNames(bool shown) {
    fleetNames.Set(shown);
}

void SetPortNames(bool shown) {
    portNames.Set(shown);
}

}  // namespace MapLabelPrefs
}  // namespace Korvane
