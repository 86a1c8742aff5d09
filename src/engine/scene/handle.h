// A pointer to a scene object or component that turns null when its target is destroyed.
// Keep one of these, never a raw pointer, for anything that must outlast the frame.
#pragma once

#include <memory>

namespace Korvane {

// The base of everything a Handle can point at.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

protected:
    ~Tracked() { ExpireHandles(); }
    void ExpireHandles() { *alive_ = false; }

private:
    template <class T>
    friend class Handle;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : target_(target) {
        if (target) alive_ = static_cast<const Tracked*>(target)->alive_;
    }
    Handle(T& target) : Handle(&target) {}

    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace Korvane
