// Changes one variable of the process's environment until the scope ends, however the test leaves
// it, and then gives it back the value it had, or none. The tests after it in the same program
// see the environment the program was started with (the season that the test runner holds among
// it).
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Korvane {

class [[nodiscard]] ScopedEnvironment {
public:
    // A null value takes the variable away.
    ScopedEnvironment(std::string variable, const char* value) : name(std::move(variable)) {
        if (const char* was = std::getenv(name.c_str())) previous = was;
        Set(value);
    }
    ~ScopedEnvironment() { Set(previous ? previous->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const char* value) const {
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::string name;
    std::optional<std::string> previous;
};

}  // namespace Korvane
