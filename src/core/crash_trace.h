// What a program that dies by a fault leaves behind: on standard error, the signal and the stack
// where it struck, with each of our own frames named by its function, file and line. It serves
// whoever has to find the fault afterwards, from a test's output or a server's log.
#pragma once

#include <string_view>

namespace Korvane {

// A sanitizer writes a fuller report of its own, so a build with one keeps it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool SanitizerReportsFaults = true;
#elif defined(__has_feature)
inline constexpr bool SanitizerReportsFaults =
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
inline constexpr bool SanitizerReportsFaults = false;
#endif

// Call once, first in main(). From then on a SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT writes the
// trace, and the program still dies by that same signal, so whoever waits for it sees the end
// that he would have seen without it. The frames are named by `llvm-symbolizer`, found on the
// PATH as this is called; without it they are offsets in the program's file. The calling thread's
// trace survives even an overflow of its stack. Does nothing under a sanitizer.
void TraceFatalSignals();

// The trace that ends `output`, a program's standard error, from its first line on; empty if the
// program wrote none.
std::string_view CrashTraceIn(std::string_view output);

}  // namespace Korvane
