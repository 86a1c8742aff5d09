// Putting things back on every way out of a scope.
#pragma once

#include <type_traits>
#include <utility>

namespace Korvane {

template <class Action>
class [[nodiscard]] AtScopeExit {
public:
    explicit AtScopeExit(Action last) : action(std::move(last)) {}
    ~AtScopeExit() { action(); }
    AtScopeExit(const AtScopeExit&) = delete;
    AtScopeExit& operator=(const AtScopeExit&) = delete;

private:
    Action action;
};

// Gives a variable another value until the scope ends.
template <class Value>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(Value& target, std::type_identity_t<Value> value)
        : variable(target), previous(std::exchange(target, std::move(value))) {}
    ~ScopedValue() { variable = std::move(previous); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    Value& variable;
    Value previous;
};

}  // namespace Korvane
