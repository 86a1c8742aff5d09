// A hull as a floating body: its size and weight, how fast it pitches and rolls, and how deep and
// how level it lies under its load. Lengths are the model's metres.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class ShipModel;
struct Captain;
struct Loadout;
struct Ship;

struct Lading;

class HullBody {
public:
    static inline bool LoadDraught = true;   // a load sinks the hull
    static inline bool DrawnDraught = true;  // the draught is the model's, not the class's
    static inline bool HullPhysics = true;   // guns, crew and provisions count, and trim her
    static inline float DraughtK = 0.55f;    // of the full-load draught, for the load curve
    static inline float DraughtMaxB = 0.4f;  // these two as shares of the beam
    static inline float DraughtFullB = 0.25f;
    static inline float DraughtRate = 0.15f;  // model units a second
    static inline float PitchPeriodK = 0.55f;
    static inline float RollPeriodK = 0.8f;
    static inline float GmShare = 0.12f, GmShareOared = 0.16f;  // of the beam
    static inline float EmptyShareSail = 0.65f, EmptyShareOared = 0.85f;
    static inline float MassRef = 0.447f, MassRefOared = 1.5f;
    static inline float DefaultLoad = 0.5f;  // of the hold, when nothing tells it
    // By model: the full hulls and the sharp ones; any other is between the two.
    static inline std::vector<std::string> FullHulls = {"fluyt", "carrack", "mahone",
                                                        "galeazza_venice"};
    static inline std::vector<std::string> SharpHulls = {
        "xebec", "galeon_race", "sloop", "galley", "fusta", "kalite", "kadirga", "reale_fr"};

    // The sinking starts afresh, and the trim eases on.
    void Measure(const ShipModel& model, std::string_view cls);

    // One of a captain's ships, with her share of his cargo.
    Lading LadingOf(const Captain& captain, const Ship& ship) const;
    float TrimByGuns(const Loadout& arm) const;

    void Load(const Lading& lading);
    // Eases `LoadSinkM` and `LoadTrimDeg` towards what was last loaded.
    void Settle(float seconds);

    float HullLenM = 0;
    float HullBeamM = 0;
    float hullMidY = 0;
    float HullTons = 0;
    float HullK = 1;      // heavy for her size above 1
    float HullCb = 0.6f;  // the block coefficient
    float DraughtFullM = 0;
    float DrawnDraughtM = 0;
    float PitchPeriod = 0;
    float RollPeriod = 0;
    float LoadSinkM = 0;  // below the design waterline
    float LoadTrimDeg = 0;

private:
    float EmptyShare() const { return oared ? EmptyShareOared : EmptyShareSail; }
    float Bluffness() const;
    float HeadWeight(const Loadout& arm) const;
    float DraughtCurve(float relativeLoad) const;

    bool oared = false;
    bool sinkInit = false;
    float sinkTgt = 0;
    float trimTgt = 0;
};

struct Lading {
    float load = HullBody::DefaultLoad;  // of the hold, 0 to 1
    float extra = 0;  // armour and guns beyond the class's, as a share of the displacement
    float trim = 0;   // degrees, bow up
};

}  // namespace Korvane
