// The dimensions of one ship, as assets/source/ships.json gives them.
//
// Lengths are metres. A station is a place along the hull, from 0 at the stern to 1 at the bow; a
// level is a height above the main deck, which curves with the sheer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Shipwright {

// A raised deck with walls. List a castle before those that stand on it.
struct Castle {
    std::string name;
    float from = 0;  // Stations.
    float to = 0;
    float level = 2;
};

enum class Rig { Square, Lateen, Gaff };

struct Mast {
    std::string name;  // "fore", "main", "mizzen" or "bonaventure"
    float station = 0.5f;
    float height = 20;  // Above the water.
    Rig rig = Rig::Square;
    int sails = 1;    // One above the other; those over the first are square.
    float span = 12;  // The length of the lowest yard.
    float lower = 0;  // The share of the height below the top; 0 for the usual one.
    float rake = 0;   // Metres forward for each metre up.
};

// A row of broadside guns.
struct Battery {
    int count = 0;
    float level = 0.55f;
    float from = 0.14f;
    float to = 0.82f;
    std::string mount = "port";
};

enum class Beak { None, Head, Spur };

struct Design {
    std::string model;

    float length = 30;  // On the waterline.
    float beam = 8;
    float draught = 3;
    float freeboard = 2.5f;  // Of the main deck amidships.
    float sheerFore = 0.8f;  // How far the deck rises towards each end.
    float sheerAft = 1.2f;
    float tumblehome = 0.2f;
    float bowFullness = 2.6f;  // From 1.6, sharp, to 4, round.
    float sternFullness = 2.2f;
    float transom = 0.55f;   // Its width as a share of the beam.
    float stemRake = 0.45f;  // Metres of overhang for each metre up.
    float sternRake = 0.22f;
    float bowOverhang = 0;  // How far a forecastle juts out over the stem.
    float rail = 1;         // The height of the bulwarks.

    std::vector<Castle> castles;
    int galleries = 0;
    int lanterns = 1;
    bool awning = false;
    bool wheel = false;  // Else a tiller.
    Beak beak = Beak::None;
    float beakLength = 0;

    std::vector<Mast> masts;  // From the bow aft.
    float bowsprit = 0;
    bool spritsail = false;
    bool jib = false;

    int oars = 0;  // On each side.
    float oarLength = 0;

    std::vector<Battery> batteries;  // The main one first.
    int bowGuns = 0;
    int sternGuns = 0;
};

// A design that is "like" an earlier one starts from its values. Throws ParseError.
std::vector<Design> ReadDesigns(std::string_view json);

}  // namespace Korvane::Shipwright
