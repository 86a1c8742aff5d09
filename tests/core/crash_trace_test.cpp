#include "core/crash_trace.h"

#include "core/format.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Korvane {
namespace {

// Each strikes as its fault does in a real program, from a frame of its own that the trace must
// name. Volatile keeps the compiler from seeing the fault coming and trapping in its place.
// Unmapped, and not null, at which a sanitizer for undefined behaviour would stop first.
[[gnu::noinline]] void WriteToNowhere() {
    volatile int* volatile nowhere = reinterpret_cast<int*>(16);
    *nowhere = 1;
}

[[gnu::noinline]] void WriteToNowhereOnAThread() {
    std::thread(WriteToNowhere).join();
}

// Its own frame, which fills the stack, is all that the trace can show.
[[gnu::noinline]] int Recurse(int depth) {
    volatile char room[1024] = {};
    return room[depth % sizeof room] == 0 ? Recurse(depth + 1) + room[0] : depth;
}

[[gnu::noinline]] void OverflowTheStack() {
    Recurse(0);
}

[[gnu::noinline]] void ReadPastTheEndOfAFile() {
    FILE* empty = std::tmpfile();
    const auto* mapped =
        static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fileno(empty), 0));
    std::printf("%d", mapped[0]);
}

[[gnu::noinline]] void DivideByZero() {
    volatile int one = 1;
    volatile int zero = 0;
    std::printf("%d", one / zero);
}

[[gnu::noinline]] void ReachTheUnreachable() {
    __builtin_trap();
}

[[gnu::noinline]] void GiveUp() {
    std::abort();
}

struct Fault {
    int signal;
    void (*strike)();
    // Patterns of the lines that the trace gives them.
    const char* function;
    const char* caller;
};

constexpr const char* Test = "NamesTheFaultingFunctionAndStillDiesByTheSignal";

constexpr Fault Faults[] = {
    {SIGSEGV, WriteToNowhere, "WriteToNowhere\\(\\)", Test},
    {SIGSEGV, WriteToNowhereOnAThread, "WriteToNowhere\\(\\)", "libstdc\\+\\+"},
    {SIGSEGV, OverflowTheStack, "Recurse\\(int\\)", "Recurse"},
    {SIGBUS, ReadPastTheEndOfAFile, "ReadPastTheEndOfAFile\\(\\)", Test},
    {SIGFPE, DivideByZero, "DivideByZero\\(\\)", Test},
    {SIGILL, ReachTheUnreachable, "ReachTheUnreachable\\(\\)", Test},
    {SIGABRT, GiveUp, "GiveUp\\(\\)", Test},
};

TEST(CrashTrace, NamesTheFaultingFunctionAndStillDiesByTheSignal) {
    if constexpr (SanitizerReportsFaults) GTEST_SKIP() << "the sanitizer reports faults";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Fault& fault : Faults) {
        // The heading, then the function where it struck with its file and line, then its caller.
        const std::string trace = Format(
            "\\*\\*\\* SIG{0} .*\n.*{1}[^\n]* at [^\n]*crash_trace_test\\.cpp:[0-9]+.*\n.*{2}",
            sigabbrev_np(fault.signal), fault.function, fault.caller);
        EXPECT_EXIT(
            {
                TraceFatalSignals();
                fault.strike();
            },
            testing::KilledBySignal(fault.signal), trace);
    }
}

TEST(CrashTrace, LeavesASanitizersReportInPlace) {
    if constexpr (!SanitizerReportsFaults) GTEST_SKIP() << "no sanitizer in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TraceFatalSignals();
            WriteToNowhere();
        },
        [](int) { return true; }, "Sanitizer: SEGV .*WriteToNowhere");
}

}  // namespace
}  // namespace Korvane
