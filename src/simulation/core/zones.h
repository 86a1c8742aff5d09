// The security of each sea region. Raids lower it, beaten pirates raise it, and it mends slowly by
// itself. A point belongs to the region of the nearest port; the empty name is no region.
#pragma once

#include "core/vector.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class Random;
struct PortData;

enum class ZoneState { Green, Neutral, Yellow, Red };

class Zones {
public:
    static constexpr float FullHealth = 100;
    static constexpr float GreenFrom = 80;
    static constexpr float YellowBelow = 50;
    static constexpr float PvpBelow = 20;
    static constexpr float RegenPerDay = 0.3f;

    struct Region {
        std::string name;
        float hp = FullHealth;
        bool pvp = false;                   // lawless
        bool newbie = false;                // protected, as a captain started here
        ZoneState last = ZoneState::Green;  // as last reported to OnChange
    };

    // Every region of these ports starts at full health. The ports must outlive the zones.
    explicit Zones(const std::vector<PortData>& ports);

    void SetNewbie(std::string_view region);
    // Adds `delta` to the health of the region at `pos`, unless it is protected.
    void Hit(Vec2 pos, float delta);
    // Mends the regions and, when `now` is a new day, decides which are lawless.
    void Tick(double now, float dayDt);
    void DebugHurtRandom(Random& random, float delta);

    static float SafeRadius(const PortData& port);
    static bool Troubled(ZoneState state) { return state >= ZoneState::Yellow; }

    // Null only in a world without ports.
    const PortData* NearestPort(Vec2 pos, float* distance = nullptr) const;
    std::string_view RegionOf(Vec2 pos) const;
    bool InPortSafe(Vec2 pos) const;
    bool IsNewbie(Vec2 pos) const;
    float Health(std::string_view region) const;
    ZoneState StateOf(std::string_view region) const;
    // 1 for each yellow region and 2 for each red one.
    int UnrestLevel() const;
    std::vector<std::string> Unhealthy() const;

    std::string Describe(std::string_view region) const;
    std::string Report() const;

    // For saving and loading. Restore ignores a region that these ports do not have.
    const std::vector<Region>& Regions() const { return regions; }
    void Restore(const Region& saved);

    std::function<void(const std::string& region, ZoneState from, ZoneState to)> OnChange;

private:
    const Region* Find(std::string_view name) const;
    Region* Find(std::string_view name);

    const std::vector<PortData>& ports;
    std::vector<Region> regions;
    double lastDay = -1;
};

}  // namespace Korvane
