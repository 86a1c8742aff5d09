// Where people can stand on a ship: her decks, her helm and masts, and the stations of her crew,
// worked out once for each model from its part meshes and its parts description.
//
// Two frames are used. The model's own: x across (starboard either way), y to the bow, z DOWN.
// The slots': x to starboard always, y to the bow, z UP (a height above the model's origin).
#pragma once

#include "core/maths.h"
#include "engine/scene/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Deckhands {

// What a figure does where it stands. `Any` marks a box that shows in every pose.
enum Pose : std::uint8_t {
    PCap,     // the captain at the helm
    PLook,    // the look-out
    PHaul,    // hauling on a line at a mast
    PShroud,  // up against the shrouds
    PGun,
    PBoard,  // at the rail with a blade, to board
    PBrace,  // working a brace at the rail
    PPump,
    PLash,   // lashing down in a storm
    PWatch,  // idle, with the ship lying still
    PShow,   // standing for the look preview
    PAny = 255,
};

// A place to stand. A heading of 0 faces the bow; 90 faces starboard.
struct Slot {
    Vec3 p{0.0f};
    float yaw = 0;
    std::uint8_t pose = PCap;
    std::uint8_t sub = 0;  // the pose's variant, 0 or 1
};

// One walkable surface along the keel: its floor height and half-width at each profile point.
struct Deck {
    std::string name;
    bool inner = false;  // below the main deck
    float y0 = 0;
    float y1 = 0;
    std::vector<float> ys, zs, ws;
};

// A part of the model as the scan sees it: its node name and its box in the model's frame.
struct PartBox {
    std::string node;
    Bounds box;
};

struct Geo {
    bool ok = false;
    float star = 1;  // model x times this is slot x
    std::vector<Deck> decks;
    // A floor box from meshes named "deck", for a model whose description has no profiles.
    bool fb = false;
    float fbZ = 0, fbW = 0, fbY0 = 0, fbY1 = 0;
    bool helm = false;
    bool tiller = false;
    Vec3 helmC{0.0f};                // in slot space
    Vec3 helmE{0.0f};                // half-extents, along the model's axes
    std::vector<Vec2> masts;         // slot x and y, the main mast first
    float y0 = 0, y1 = 0, midY = 0;  // the main deck's extent along the keel
    int maxFig = 0;                  // the most figures she shows, the captain too
    Slot capExt;                     // the captain at the helm
    Slot capHelm;                    // and standing aside from it
    Slot look;
    bool haveLook = false;
    float gripPitch = 45;  // degrees of arm by which the captain reaches the helm
    std::vector<Slot> mast, guns, board, brace, pump, lash;
    Bounds bounds;  // model space, around every figure that may stand here

    // The highest floor over y, among the decks that are not below; else the fallback box.
    bool Floor(float y, float& z, float& w) const;
    // A floor here and a handspan either side, with no step: not a stair or a deck's edge.
    bool Flat(float y, float& z, float& w) const;
    static void Interp(const Deck& d, float y, float& z, float& w);
};

inline Vec3 ToModel(const Geo& g, Vec3 p) {
    return {p.x * g.star, p.y, -p.z};
}

// Appends the profiles of the "decks" list of a parts description. Entries that are not of the
// form {"name": ..., other keys without brackets, "yzw": [[y, z, w], ...]} are skipped.
void ParseDecks(std::string_view text, Geo& g);

// Fills `g` from the model's parts and its description, which may be missing. Throws on what it
// cannot read; a model that offers no deck 2 m long is left not `ok`.
void BuildGeo(const std::vector<PartBox>& parts, std::string_view model,
              const std::optional<std::string>& description, Geo& g);

// What the sailors are about: sailing, at battle stations, or boarding.
enum class Duty { Sailing, Battle, Boarding };

// The slots that `need` sailors take, in order, none within 0.6 m of another: the look-out and
// then the masts and braces by turns (in a storm the pump and the lashings too); the guns first in
// battle; to board, `boardShare` of them to the rails first. Fewer when the ship has no more room.
std::vector<const Slot*> PickSlots(const Geo& g, int need, Duty duty, bool storm, float boardShare);

bool IsMast(std::string_view name);
int MastOrder(std::string_view name);

// Tuning.
inline float FigsPerDeckM = 0.52f;
inline float FigDeckOffM = 1;
inline int MaxFigures = 21;
inline int MinFigures = 4;
inline float HelmSideM = 0.55f;
inline float HelmWheelClearM = 0.3f;

}  // namespace Korvane::Deckhands
