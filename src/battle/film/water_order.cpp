// A move order given on the water: press and hold on the sea, drag for a heading, let go to send.
#include "battle/film/battle_film.h"
#include "battle/film/film_camera.h"
#include "battle/film/water_arrow.h"
#include "core/maths.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

constexpr float SeaZ = BattleFilm::SeaZ;
constexpr float FarthestPickM = 9000;
constexpr float IntoWindDeg = 45;

}  // namespace

// Follows the ray to the plane of the sea. With the sea at z = 10, an eye at z = -40 and a
// direction.z of 0.5, d is 50 / 0.5 = 100.
std::optional<Vec2> FilmCamera::PickSea(Vec2 screenPoint) const {
    const Camera* cam = film.Cam();
    if (!cam) return std::nullopt;
    const Ray ray = cam->ScreenRay(screenPoint);
    // Down is +z, so this drops rays that are level or rise, and keeps the division below away
    // from zero.
    if (ray.direction.z < 0.01f) return std::nullopt;
    const float d = (SeaZ - ray.origin.z) / ray.direction.z;
    if (d <= 0 || d > FarthestPickM) return std::nullopt;
    return Vec2(ray.At(d));
}

// The bearing from +y towards +x, in [0, 360), or -1 when the drag is too short to mean a heading.
// A drag straight along -x gives -90, hence 270.
float FilmCamera::HeadingTo(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    if (Length(d) < OrderHeadingM) return -1;
    float deg = std::atan2(d.x, d.y) / DegToRad;
    if (deg < 0) deg += 360;
    // A tiny negative angle plus 360 can round to 360 itself, which must read as 0.
    return deg >= 360 ? 0 : deg;
}

bool FilmCamera::IntoWind(float hdgDeg, double windFrom) {
    if (hdgDeg < 0) return false;
    // Turns the difference so that dead into the wind is 180, which keeps the test whole across
    // north. Heading 350 with wind from 10 gives 520, then 160, so 20 degrees off.
    float off = std::fmod(hdgDeg - static_cast<float>(windFrom) + 180, 360.0f);
    if (off <= 0) off += 360;
    return std::abs(off - 180) < IntoWindDeg;
}

float FilmCamera::ArrowSize(float distance) {
    // A steady share of the distance, so the arrow keeps about the same size in the picture: 45 at
    // 1000 m, with the limits reached near 111 m and 1778 m.
    return std::clamp(0.045f * distance, 5.0f, 80.0f);
}

void FilmCamera::WaterOrderUpdate() {
    if (!film.IsLive() || !film.Cam()) return;
    const double realNow = Time::UnscaledNow();
    const bool allowed = BattleFilm::WaterOrderArrow && Link.ordersOn() && Link.uiState() == 0 &&
                         Link.canOrder() && !Link.drillOn();
    const Pointers press = ReadPointers();
    const float scale =
        std::clamp(std::min(Screen::Width(), Screen::Height()) / 720.0f, 1.0f, 3.0f);

    if (press.n > 0) {
        // Only the first frame of a press can arm an order. One that begins on the interface, with
        // two pointers or while orders are barred stays unarmed until all pointers lift.
        if (!ordDown) {
            ordOn = false;
            ordPend = allowed && press.n == 1 && !Link.hitUi(press.p0);
            ordStart = press.p0;
            ordT0 = realNow;
        }
        // A second pointer or lost permission drops the order for the rest of the press, so
        // letting go sends nothing.
        if (!allowed || press.n >= 2) {
            ordPend = ordOn = false;
        } else if (ordPend && !ordOn) {
            // Moved away first, it is the camera's drag; held still, it is an order.
            if (Length(press.p0 - ordStart) > OrderSlopPx * scale) {
                ordPend = false;
            } else if (realNow - ordT0 >= OrderHoldS) {
                if (const std::optional<Vec2> sea = PickSea(press.p0)) {
                    ordOn = true;
                    ordX = sea->x, ordY = sea->y;
                    ordHdg = -1;
                } else {
                    ordPend = false;
                }
            }
        }
    } else {
        // No pointer is left to read on release, so the heading sent is the one found in the last
        // frame of the hold.
        if (allowed && ordOn) {
            Link.sendGoto(ordX, ordY, ordHdg);
            ordFadeT0 = realNow;
            // The fade has its own copy, since a new press may overwrite the point before it ends.
            ordFX = ordX, ordFY = ordY, ordFH = ordHdg;
            BattleFilm::WaterOrderStamp = static_cast<float>(realNow);
        }
        ordPend = ordOn = false;
    }
    if (ordOn) {
        BattleFilm::WaterOrderStamp = static_cast<float>(realNow);
        // When the pointer leaves the pickable sea, the last heading stands.
        if (const std::optional<Vec2> sea = PickSea(press.p0))
            ordHdg = HeadingTo({ordX, ordY}, *sea);
    }
    // Set after the press is handled, because the test for a new press needs the previous frame's
    // value.
    ordDown = press.n > 0;
    ShowArrow(realNow);
}

void FilmCamera::ShowArrow(double realNow) {
    BattleWaterArrow* arrow = wArrow.Get();
    if (!BattleFilm::WaterOrderArrow) {
        if (arrow) arrow->Hide();
        return;
    }
    if (!arrow) {
        // One failure is remembered, so creation is not tried again at every frame.
        if (arrowFailed) return;
        arrow = BattleWaterArrow::Create(film.Object());
        if (!arrow) {
            arrowFailed = true;
            return;
        }
        wArrow = arrow;
    }
    float x, y, hdg, alpha;
    const double sinceSent = realNow - ordFadeT0;
    if (ordOn) {
        x = ordX, y = ordY, hdg = ordHdg, alpha = 1;
    } else if (sinceSent < OrderFadeS) {
        x = ordFX, y = ordFY, hdg = ordFH;
        alpha = 1 - Smooth01(static_cast<float>(sinceSent / OrderFadeS));
    } else {
        // The order the fleet sails by, as the recording reports it, pulsing slowly.
        const BattleRecording& rec = *film.Rec();
        const RecFleetSet* set = rec.FinfoAt(film.NowT());
        const RecFleetInfo* standing = nullptr;
        // A fleet set no later than the clearing may still carry the cancelled order, so it is
        // passed over.
        if (set && set->t0 > Link.goClearedT()) {
            for (const RecFleetInfo& fleet : set->list) {
                if (fleet.team == Link.playerTeam && fleet.goOn && fleet.goArrived == 0) {
                    standing = &fleet;
                    break;
                }
            }
        }
        if (!standing) {
            arrow->Hide();
            return;
        }
        x = static_cast<float>(standing->goX), y = static_cast<float>(standing->goY);
        hdg = static_cast<float>(standing->goHdg);
        // Swings between 0.18 and 0.42, about once in 2.1 seconds.
        alpha = 0.3f + 0.12f * std::sin(3 * static_cast<float>(realNow));
    }
    const float distance = Length(film.Cam()->Object().Position() - Vec3(x, y, SeaZ));
    arrow->Draw(x, y, hdg, ArrowSize(distance), alpha, IntoWind(hdg, film.Rec()->windFrom));
}

}  // namespace Korvane::Battle::Director
