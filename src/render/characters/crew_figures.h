// The crew's figures: coloured boxes hung on a seven-bone rig, all of one ship's crew in one mesh
// whose only texture is a 64-texel palette, so that a box's colour is a palette index.
//
// Figure space: metres, x to the figure's right, y the way it faces, z up, the feet at z 0.
// Bones: 0 torso (from the hip joint, 0.88 up), 1 head, 2 and 3 the left and right arm, 4 and 5
// the legs, 6 a prop that stands on the floor and turns only with the figure's heading.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "model/dress.h"
#include "render/characters/deck_geometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Korvane {
struct AvatarState;
}

namespace Korvane::Deckhands {

// The palette's entries; a group's constant is its first index.
enum Colour : std::uint8_t {
    CSkin,
    CSkinTan,
    CLinen,
    CBrown,
    CGreyBlue,
    CNavy,
    CRed,
    CGold,
    CBlack,
    CHatBrown,
    CGreen,
    CTurban,
    CCrimson,
    CBrass,
    CSteel,
    CBlue,
    CSkinA = 16,   // 4 skin tones of a captain's look
    CHair = 20,    // 6 hair colours
    CPal0 = 26,    // 6 palettes of main, trim and accent
    CCloak0 = 44,  // 3 cloaks of outer and lining
    CWhiteFeather = 50,
    CRedFeather,
    CSaffron,
    CWalnut,
    CGunmetal,
    COrderBlue,
    CDarkLeather,
    CLace,
};
inline constexpr int PalN = 64;
const std::array<Color32, PalN>& Palette();
int PalMain(int p);
int PalTrim(int p);
int PalAcc(int p);
Vec2 PalUV(int c);

// How sailors dress: European, of the East, or of Asia.
enum Style : std::uint8_t { SEuro, SEast, SAsia };
Style StyleOf(std::string_view culture);

inline constexpr float Hip = 0.88f;

struct Box {
    Vec3 c{0.0f};  // centre in the bone's frame
    Vec3 h{0.0f};  // half-size
    Quat r{1, 0, 0, 0};
    std::uint8_t bone = 0;
    std::uint8_t col = 0;
    std::uint8_t pose = PAny;  // shows only in this pose
    bool rot = false;          // `r` is set
    bool spy = false;          // the captain's spyglass, shown as the helm view blends in
    float tk = 1, bk = 1;      // scale of the top and bottom faces across
    float flex = 0;            // degrees it may swing in the wind, about its top edge
};

struct Fig {
    Slot s;
    int b0 = 0, bn = 0;  // its boxes
    float phase = 0;
    float scale = 1;
    std::uint8_t ep = PAny;  // the pose at the last pass
};

// Optional extras of one box.
struct BoxOpts {
    float tk = 1, bk = 1, flex = 0;
    std::uint8_t pose = PAny;
    bool spy = false;
    std::optional<Quat> r;
};

// The figures of one crew, and their boxes.
class Figures {
public:
    void Clear();
    void Add(int bone, Vec3 c, Vec3 h, int col, const BoxOpts& opts = {});

    void Limbs(int sleeve, int skin, int legs, int feet, float armW, float legW, int cuff);
    void Sword(Vec3 anchor, float tiltDeg, float len, int scab, int fit, int grip, bool curved);
    void Mustache(int hair, bool big);
    void Tricorn(int col, int trim);

    // The i-th sailor of an assignment, on slot s: his looks follow from both.
    void AddSailor(const Slot& s, int i, Style style);
    void AddCaptain(const Geo& g, Dress d);
    // The captain as the player dressed him.
    void AddCaptainAvatar(const Geo& g, const AvatarState& a);

    // 36 indices and 8 uvs a box. Every triangle winds the same way seen from outside its box, so
    // that the inner faces can be culled; `mirrored` reverses it, for a model whose x is to port.
    void Topology(std::vector<Vec4>& uvs, std::vector<std::uint32_t>& tris,
                  bool mirrored = false) const;

    std::vector<Fig> figs;
    std::vector<Box> boxes;

private:
    void Begin(const Slot& s, float phase, float scale);
    void End();
    void AvWeapon(int style);
    Fig current;
};

// The sailor's seed, from where he stands and when he was placed.
std::uint32_t SailorHash(const Slot& s, int i);

inline constexpr std::array<std::uint8_t, 36> BoxTris = {0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3,
                                                         0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6,
                                                         0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5};

}  // namespace Korvane::Deckhands
