// Work that is spread over frames, written as a coroutine:
//
//     Routine Lighthouse::Blink() {
//         for (;;) {
//             lamp_->SetActive(!lamp_->Active());
//             co_await Wait::Seconds(2);
//         }
//     }
//     StartRoutine(*this, Blink());
//
// Take parameters by value, and do not use a capturing lambda: both would be gone on resuming.
#pragma once

#include <coroutine>
#include <utility>

namespace Korvane {

class Component;

// What a routine is waiting for.
struct Wait {
    enum class Kind { GameTime, UnscaledTime, FrameEnd };

    static Wait NextFrame() { return RealSeconds(0); }
    static Wait Seconds(double seconds);
    static Wait RealSeconds(double seconds);
    static Wait FrameEnd() { return {Kind::FrameEnd, 0}; }

    Kind kind = Kind::UnscaledTime;
    double until = 0;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always await_transform(Wait next) {
            wait = next;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        Wait wait;
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    bool Done() const { return frame_.done(); }
    const Wait& Waiting() const { return frame_.promise().wait; }
    void Resume() { frame_.resume(); }

private:
    using Frame = std::coroutine_handle<promise_type>;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

// Runs the routine up to its first wait now. It is dropped when its owner is destroyed.
void StartRoutine(Component& owner, Routine routine);

// The scene's side: resumes what is due after the updates, or what waits for the frame's end.
void ResumeTimedRoutines();
void ResumeFrameEndRoutines();
void DropFinishedRoutines();

}  // namespace Korvane
