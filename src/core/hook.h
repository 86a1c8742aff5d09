// Calls upward. A lower layer declares one of these, and a higher layer connects to it.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Korvane {

template <class Signature>
class Hook;

// Has at most one answerer. With none, a call does nothing and gives false, zero or empty.
template <class Result, class... Arguments>
class Hook<Result(Arguments...)> {
public:
    void Connect(std::function<Result(Arguments...)> answerer) { target = std::move(answerer); }
    void Disconnect() { target = nullptr; }
    bool Connected() const { return static_cast<bool>(target); }

    Result operator()(Arguments... arguments) const {
        return target ? target(std::forward<Arguments>(arguments)...) : Result();
    }

private:
    std::function<Result(Arguments...)> target;
};

// Has any number of listeners, told in the order in which they connected. A listener must not
// connect another while it is being told.
template <class... Arguments>
class Signal {
public:
    void Connect(std::function<void(Arguments...)> listener) {
        listeners.push_back(std::move(listener));
    }
    void DisconnectAll() { listeners.clear(); }

    void operator()(Arguments... arguments) const {
        for (const auto& listener : listeners)
            listener(arguments...);
    }

private:
    std::vector<std::function<void(Arguments...)>> listeners;
};

}  // namespace Korvane
