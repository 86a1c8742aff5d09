#include "engine/scene/routine.h"

#include "engine/scene/component.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/time.h"

#include <list>

namespace Korvane {
namespace {

struct RunningRoutine {
    Handle<Component> owner;
    Routine routine;
    int lastFrame = 0;

    bool Finished() const { return routine.Done() || !owner || owner->Doomed(); }
    void Resume() {
        lastFrame = Time::FrameCount();
        routine.Resume();
    }
};

// A list, because a routine may start others while it runs.
std::list<RunningRoutine>& Routines() {
    static auto& routines = *new std::list<RunningRoutine>;
    return routines;
}

bool TimeHasCome(const Wait& wait) {
    if (wait.kind == Wait::Kind::FrameEnd) return false;
    return wait.until <= (wait.kind == Wait::Kind::GameTime ? Time::Now() : Time::UnscaledNow());
}

}  // namespace

Wait Wait::Seconds(double seconds) {
    return {Kind::GameTime, Time::Now() + seconds};
}

Wait Wait::RealSeconds(double seconds) {
    return {Kind::UnscaledTime, Time::UnscaledNow() + seconds};
}

void Routine::promise_type::unhandled_exception() {
    GuardedCall([] { throw; });
}

void StartRoutine(Component& owner, Routine routine) {
    Routines().push_back({owner, std::move(routine)});
    Routines().back().Resume();
}

void ResumeTimedRoutines() {
    for (RunningRoutine& running : Routines()) {
        if (running.Finished() || running.lastFrame == Time::FrameCount()) continue;
        if (TimeHasCome(running.routine.Waiting())) running.Resume();
    }
}

void ResumeFrameEndRoutines() {
    // Those that are started meanwhile wait for the next frame's end.
    auto running = Routines().begin();
    for (size_t left = Routines().size(); left > 0; --left, ++running) {
        if (running->Finished()) continue;
        if (running->routine.Waiting().kind == Wait::Kind::FrameEnd) running->Resume();
    }
}

void DropFinishedRoutines() {
    Routines().remove_if([](const RunningRoutine& running) { return running.Finished(); });
}

}  // namespace Korvane
