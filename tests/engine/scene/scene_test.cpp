/*
 * Checks the scene's life cycle, lookups, poses, clock and routines. Probes write each call they
 * get as "name.call" into one list shared with the fixture, and RunFrame returns what a single
 * frame added to it. Calls made at once, such as those on creation, land in the list outside a
 * frame, so tests read them with TakeCalls before RunFrame clears them.
 */
#include "engine/scene/scene.h"

#include "core/log.h"
#include "core/scope.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace Korvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Calls = std::vector<std::string>;

// Writes down each call that it gets, and runs `onCall` with the call's name.
class Probe : public Component {
public:
    // Keeps a reference to the list, which must outlive the probe.
    Probe(Calls& calls, std::string name, int order = 0)
        : calls_(calls), name_(std::move(name)), order_(order) {}

    // Still empty while Add runs OnCreate and OnEnable, so it never sees "create", nor the first
    // "enable".
    std::function<void(std::string_view)> onCall;

private:
    int UpdateOrder() const override { return order_; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnQuit() override { Note("quit"); }

    // The call is written down before onCall runs, so it stays listed if onCall throws, and
    // whatever onCall sets off is listed after it.
    void Note(const std::string& call) {
        calls_.push_back(name_ + "." + call);
        if (onCall) onCall(call);
    }

    Calls& calls_;
    std::string name_;
    int order_;
};

class SceneTest : public testing::Test {
protected:
    // Clearing here, while the fixture's list still exists, gives the last disable and destroy
    // calls somewhere to go.
    void TearDown() override { Scene::Clear(); }

    Probe& AddProbe(const std::string& name, SceneObject* parent = nullptr, int order = 0) {
        return SceneObject::Create(name, parent).Add<Probe>(calls, name, order);
    }
    Calls TakeCalls() { return std::exchange(calls, {}); }
    // Drops what was noted before the frame, then runs both halves: Update for the start, update
    // and late calls, EndFrame for destruction.
    Calls RunFrame(double seconds = 0.25) {
        calls.clear();
        Scene::Update(seconds);
        Scene::EndFrame();
        return TakeCalls();
    }

    Calls calls;
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(Distance(actual, expected), 1e-4f) << actual.x << " " << actual.y << " " << actual.z;
}

TEST_F(SceneTest, CallsComeInTheStatedOrder) {
    AddProbe("camera", nullptr, 100);
    AddProbe("ship");
    EXPECT_THAT(TakeCalls(),
                ElementsAre("camera.create", "camera.enable", "ship.create", "ship.enable"));
    // The camera was made first, but its order of 100 puts it behind the ship's 0 from here on.
    // Creating and enabling went by the order of making.
    EXPECT_THAT(RunFrame(), ElementsAre("ship.start", "camera.start", "ship.update",
                                        "camera.update", "ship.late", "camera.late"));
    Scene::Quit();
    EXPECT_THAT(calls, ElementsAre("ship.quit", "camera.quit", "camera.disable", "ship.disable",
                                   "ship.destroy", "camera.destroy"));
}

TEST_F(SceneTest, AComponentAddedInAnUpdateStartsBeforeItsFirstCall) {
    Probe& parent = AddProbe("ship");
    parent.onCall = [&](std::string_view call) {
        if (call == "update") parent.Object().Add<Probe>(calls, "wake");
    };
    // The new component is created and enabled inside the ship's update. It misses this frame's
    // update but starts in time for its late call.
    EXPECT_THAT(RunFrame(), ElementsAre("ship.start", "ship.update", "wake.create", "wake.enable",
                                        "wake.start", "ship.late", "wake.late"));
}

TEST_F(SceneTest, AnInactiveAncestorStopsAndHidesItsTree) {
    SceneObject& fleet = SceneObject::Create("fleet");
    Probe& ship = AddProbe("ship", &fleet);
    fleet.SetActive(false);
    // SetActive delivers the disable at once, without waiting for a frame. The ship had not
    // started yet, so the frame that follows brings it no calls at all.
    EXPECT_EQ(calls.back(), "ship.disable");
    EXPECT_THAT(RunFrame(), IsEmpty());
    EXPECT_EQ(Scene::Find("ship"), nullptr);
    EXPECT_EQ(Scene::Find<Probe>(), nullptr);
    EXPECT_THAT(fleet.AllInTree<Probe>(), ElementsAre(&ship));

    // Away from its inactive parent the ship is active again at once. It is only enabled, not
    // created a second time.
    ship.Object().SetParent(nullptr);
    EXPECT_THAT(TakeCalls(), ElementsAre("ship.enable"));
    EXPECT_EQ(Scene::Find("ship"), &ship.Object());
    EXPECT_EQ(Scene::Find<Probe>(), &ship);
}

TEST_F(SceneTest, DestructionWaitsForTheFrameEndAndEmptiesHandles) {
    const Handle<Probe> ship = AddProbe("ship");
    const Handle<SceneObject> mast = AddProbe("mast", &ship->Object()).Object();
    ship->onCall = [&](std::string_view call) {
        if (call != "update") return;
        // Destroy disables the ship and its child at once, so neither gets a late call and the
        // mast no update. Both objects stay readable until EndFrame, which is why the mast's name
        // can still be read here.
        ship->Object().Destroy();
        EXPECT_EQ(mast->name, "mast");
    };
    EXPECT_THAT(RunFrame(), ElementsAre("ship.start", "mast.start", "ship.update", "ship.disable",
                                        "mast.disable", "ship.destroy", "mast.destroy"));
    EXPECT_FALSE(ship);
    EXPECT_FALSE(mast);
    EXPECT_THAT(Scene::Roots(), IsEmpty());
}

TEST_F(SceneTest, WhatOnDestroyDestroysGoesInTheSameFrame) {
    const Handle<SceneObject> wake = AddProbe("wake").Object();
    Probe& ship = AddProbe("ship");
    SceneObject& hull = ship.Object();
    ship.onCall = [&](std::string_view call) {
        if (call == "destroy") wake->Destroy();
    };
    // Destroys only the component; its object, the hull, stays among the roots. The wake is
    // destroyed from within the ship's OnDestroy, when the frame's destruction is already under
    // way, and must still go in that pass.
    ship.Destroy();
    EXPECT_EQ(RunFrame().back(), "wake.destroy");
    EXPECT_FALSE(wake);
    EXPECT_THAT(Scene::Roots(), ElementsAre(&hull));
    EXPECT_THAT(Scene::Components(), IsEmpty());
}

TEST_F(SceneTest, AFailingComponentIsLoggedOnceAndTheOthersRun) {
    const Log::Capture log;
    AddProbe("leaky").onCall = [](std::string_view) { throw std::runtime_error("sprung a leak"); };
    AddProbe("sound");
    RunFrame();
    // The probe throws again in both calls of this second frame, yet it keeps being called and its
    // message is logged once.
    EXPECT_THAT(RunFrame(),
                ElementsAre("leaky.update", "sound.update", "leaky.late", "sound.late"));
    EXPECT_EQ(log.CountContaining("sprung a leak"), 1);
}

TEST_F(SceneTest, LaterLoadsKeepOnlyPersistentObjects) {
    // The signals outlive the test, and one of the handlers uses the fixture's list.
    const AtScopeExit disconnect([] {
        Scene::BeforeFirstLoad.DisconnectAll();
        Scene::AfterFirstLoad.DisconnectAll();
    });
    Scene::BeforeFirstLoad.Connect([] { SceneObject::Create("link").persistent = true; });
    Scene::AfterFirstLoad.Connect([&] { calls.push_back(Scene::Roots().back()->name); });
    Scene::Load([] { SceneObject::Create("map"); });
    Scene::Load([] { SceneObject::Create("arena"); });
    // A single "map" shows that the handler ran after the first load's objects were made, and not
    // again for the second load.
    EXPECT_THAT(calls, ElementsAre("map"));
    EXPECT_THAT(Scene::Roots(), ElementsAre(Scene::Find("link"), Scene::Find("arena")));
}

TEST_F(SceneTest, PosesFollowTheHierarchy) {
    SceneObject& ship = SceneObject::Create("ship");
    SceneObject& lantern = SceneObject::Create("lantern", &ship);
    lantern.SetLocalPosition({0, 3, -1});
    ExpectNear(lantern.Position(), {0, 3, -1});

    ship.SetPosition({10, 20, 0});
    ship.SetRotation(AngleAxis(-90, {0, 0, 1}));
    ship.SetLocalScale(2);
    // Scaling (0, 3, -1) by 2 gives (0, 6, -2), the turn of -90 degrees makes that (6, 0, -2), and
    // adding the ship's position gives (16, 20, -2).
    ExpectNear(lantern.Position(), {16, 20, -2});
    ExpectNear(lantern.Up(), {1, 0, 0});
    ExpectNear(ship.PointToLocal(lantern.Position()), {0, 3, -1});
    // The lantern is the ship's own child, so this would close a loop in the hierarchy.
    EXPECT_THROW(ship.SetParent(&lantern), std::invalid_argument);

    lantern.SetParent(nullptr, Keep::WorldPose);
    // The lantern keeps the ship's turn and scale as its own: one unit up becomes two units along
    // x, from 16 to 18.
    ExpectNear(lantern.PointToWorld({0, 1, 0}), {18, 20, -2});
}

TEST_F(SceneTest, GameTimeIsScaledCappedAndCanBeStepped) {
    const ScopedValue scale(Time::Scale, 2);
    RunFrame(5);
    // The cap comes before the scale, so 5 seconds count as twice the longest step, while the
    // unscaled time stays uncapped. A capture step replaces the real 5 seconds in both: 0.04
    // unscaled, 0.08 scaled.
    EXPECT_FLOAT_EQ(Time::Delta(), 2 * Time::LongestStep);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 5);
    const ScopedValue capture(Time::CaptureStep, 0.04f);
    RunFrame(5);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.08f);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.04f);
}

// Runs up to its first wait inside StartRoutine. NextFrame resumes in Scene::Update and FrameEnd
// in the same frame's EndFrame, so one frame brings both "next" and "end".
Routine Watch(Calls* calls) {
    calls->push_back("begun");
    co_await Wait::NextFrame();
    calls->push_back("next");
    co_await Wait::FrameEnd();
    calls->push_back("end");
    co_await Wait::Seconds(0.4);
    calls->push_back("waited");
    co_await Wait::NextFrame();
    calls->push_back("never");
}

TEST_F(SceneTest, RoutinesResumeWhenDueAndEndWithTheirOwner) {
    Component& owner = SceneObject::Create("watch").Add<Component>();
    StartRoutine(owner, Watch(&calls));
    EXPECT_THAT(TakeCalls(), ElementsAre("begun"));
    EXPECT_THAT(RunFrame(), ElementsAre("next", "end"));
    // The wait of 0.4 seconds began at the end of the last frame. One frame of 0.25 is too short
    // for it, and the second is enough.
    EXPECT_THAT(RunFrame(), IsEmpty());
    EXPECT_THAT(RunFrame(), ElementsAre("waited"));
    // The routine is now waiting for the next frame, and without its owner it is not resumed, so
    // "never" is not reached.
    owner.Object().Destroy();
    EXPECT_THAT(RunFrame(), IsEmpty());
}

}  // namespace
}  // namespace Korvane
