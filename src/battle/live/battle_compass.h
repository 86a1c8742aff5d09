// The wind compass that lies on the water in the lower left of a live battle: a translucent disc
// with a ring, sixteen ticks, the four letters, the sector within 45 degrees of the wind into which
// no ship can sail, and an arrow the way the wind blows. It is drawn through the battle's camera,
// so it tilts and foreshortens like a thing afloat while keeping about one size on the screen.
//
// It lives on an object under the film's, and so dies with the film.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "engine/gui/gui.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <optional>

namespace Korvane {
class Camera;
}

namespace Korvane::Battle::Director {

class BattleFilm;
struct BattleRecording;

class BattleCompass3D final : public Component {
public:
    static constexpr float NoGoDeg = 45;
    static constexpr int Depth = -1800;  // under the battle's HUD and the session's screens

    // Whether the battle's HUD is shown; the compass hides with it. Unset counts as shown.
    static inline std::function<bool()> HudShown;

    static BattleCompass3D* Attach(BattleFilm& f, const BattleRecording* r);

    // The top of a control that the HUD shows over the compass's place for a while, in pixels
    // from the top, or 0 for none; the compass keeps above it. Unset counts as none.
    static inline std::function<float()> ControlsTop;

    // Whether the HUD shows its order panel, whose "Retreat" row the compass keeps above; the
    // drill's bar takes the panel's place and has no such row. Unset counts as shown.
    static inline std::function<bool()> OrderPanelShown;

    // Where on the screen the compass sits and how large, for a screen of W x H pixels whose safe
    // area begins `safeLeft` pixels from the left, above `controlsTop` when that is above 0, and
    // above the order panel's "Retreat" row while `overOrders`.
    struct Place {
        float u = 1;     // the scale of the letters
        float d = 44;    // the radius on the screen, in pixels
        Vec2 anchor{0};  // the centre, in pixels from the top left
    };
    static Place PlaceOn(float W, float H, float safeLeft, float controlsTop = 0,
                         bool overOrders = true);

    // The compass as `cam` shows it on a screen `H` pixels high: its centre on the sea and its
    // radius there, so that it shows about `place.d` pixels across each way.
    struct Laid {
        Vec3 hit{0};
        float R = 0;
    };
    // Lays the compass at `place.anchor`, and moves the anchor as far as it takes to keep the ring
    // and the letters right of `left` and above `floor` (pixels from the top): seen from low down a
    // near letter stands well out from the ring. None while the sea is not in sight there.
    static std::optional<Laid> Lay(const Camera& cam, float H, Place& place, float left,
                                   float floor);

    // The point at `bearingDeg` and `r` from `centre` on the water; bearing 0 is +y, 90 is +x.
    static Vec3 Pt(Vec3 centre, float bearingDeg, float r);

    BattleFilm* film = nullptr;
    const BattleRecording* rec = nullptr;
    Camera* cam = nullptr;
    float W = 0;
    float H = 0;
    Vec3 hit{0};

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Draw();
    bool Pj(Vec3 w, Vec2& s) const;
    static std::optional<Laid> LayAt(const Camera& cam, float H, const Place& place);
    Vec3 Pt(float bearingDeg, float r) const { return Pt(hit, bearingDeg, r); }
    static Vec3 Pv(Vec3 o, Vec2 d, float along, float side);
    void Tri(Vec3 a, Vec3 b, Vec3 c, const Color& col) const;
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Color& col) const;
    void Sector(float b0, float b1, float r, int steps, const Color& col) const;
    void Band(float b0, float b1, float r0, float r1, int steps, const Color& col) const;
    void Arrow(Vec2 d, float R, float k, const Color& col) const;

    std::unique_ptr<GuiLayer> layer;
    bool filmGone = false;
};

}  // namespace Korvane::Battle::Director
