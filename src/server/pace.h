// The server's fixed step.
#pragma once

namespace Korvane::Server {

inline constexpr int StepsPerSecond = 20;
inline constexpr double StepSeconds = 1.0 / StepsPerSecond;

}  // namespace Korvane::Server
