/*
 * Puts the trailer director into the scene and drives it frame by frame. Boot makes one lasting
 * object and ties the camera hooks, the recorder and the intro card's buttons to the director's
 * functions. From then on each update gathers the input into one FrameInput, hands it to Step and
 * then publishes the result.
 */
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "stage/sea_tools.h"
#include "tools/clip_playback.h"
#include "tools/intro_card.h"
#include "tools/simulation_checks.h"
#include "tools/trailer_director.h"
#include "tools/trailer_plan.h"

#include <algorithm>

namespace Korvane::TrailerDirector {
namespace {

constexpr float RescueAfter = 4;  // seconds, so that the first scene has settled

// Key events of either kind count here, whichever key they name.
bool AnyKeyPressed() {
    for (const InputEvent& event : Input::Events()) {
        if (event.type == InputEvent::Type::Key) return true;
    }
    return false;
}

FrameInput ReadInput() {
    FrameInput in;
    in.now = static_cast<float>(Time::UnscaledNow());
    in.frame = Time::FrameCount();
    // A fixed 1/30 s without frames, the capture's own step while capturing, and otherwise real
    // time capped at 0.1 s, so that a two-second stall moves the director on by only a tenth.
    in.dt = NoFrames                ? 1.0f / 30
            : Time::CaptureStep > 0 ? Time::CaptureStep
                                    : std::min(Time::UnscaledDelta(), 0.1f);
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        in.tap |= Input::Pressed(button);
        in.held |= Input::Held(button);
    }
    // The wheel and the keys count as a tap but not as held, since they have no lasting press
    // here.
    in.tap |= Input::Wheel() != 0 || AnyKeyPressed();
    for (const Pointer& touch : Input::Touches()) {
        in.tap |= touch.began;
        in.held |= !touch.ended;
    }
    return in;
}

class Director final : public Component {
    int UpdateOrder() const override { return -500; }

    void Update() override {
        // Called on every frame after the delay, so keeping to a single run is up to RescueClip.
        if (Time::UnscaledNow() > RescueAfter) RescueClip();
        PollUploads();
        Step(ReadInput());
        Publish();
        UpdateTapFlash3D(Camera::Main());
    }
};

Handle<Director> instance;

}  // namespace

void Boot() {
    // The handle is empty before the first call; while the director lives, a further call changes
    // nothing.
    if (instance) return;
    SceneObject& object = SceneObject::Create("TrailerDirector");
    object.persistent = true;
    instance = object.Add<Director>();
    FleetCamera::RiderHooks& hooks = FleetCamera::HooksOf(FleetCamera::Rider::Trailer);
    hooks.CamHook.Connect(CamHook);
    hooks.AfterCurve.Connect(AfterCurve);
    ClipRecorder::Enabled = true;
    // This and the card's button share one toggle, so a recording begun with either can be stopped
    // with the other.
    ClipRecorder::Toggle.Connect(RecToggle);
    Card.startNow.Connect(StartNow);
    Card.recToggle.Connect(RecToggle);
    Card.playClip.Connect(PlayClip);
    Card.playPlan.Connect(PlayPlan);
    DrawTapFlashes.Connect(DrawTapFlashesGUI);
    static bool listening = false;  // the scene's signal outlives the director's object
    if (!std::exchange(listening, true)) Scene::AtFrameEnd.Connect(SaveFrame);
    InstallSimulationChecks();
}

}  // namespace Korvane::TrailerDirector
