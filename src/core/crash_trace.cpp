#include "core/crash_trace.h"

#include <execinfo.h>
#include <link.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace Korvane {
namespace {

// A handler may call only what is safe in one: no allocation, no locks, no stdio. So all that it
// needs is prepared when it is installed, and it writes from buffers of its own.

// How every trace begins: its heading, then the signal's name.
constexpr std::string_view TraceMark = "*** SIG";

struct FatalSignal {
    int number;
    const char* name;
};

constexpr std::array FatalSignals{
    FatalSignal{SIGSEGV, "SIGSEGV (segmentation fault)"},
    FatalSignal{SIGBUS, "SIGBUS (bus error)"},
    FatalSignal{SIGFPE, "SIGFPE (arithmetic fault)"},
    FatalSignal{SIGILL, "SIGILL (illegal instruction)"},
    FatalSignal{SIGABRT, "SIGABRT (aborted)"},
};

constexpr int MostFrames = 64;
// The first frame is the handler's own, the second the kernel's way back from it.
constexpr int HandlerFrames = 2;
constexpr size_t StackBytes = 64 << 10;
constexpr int NoProgram = 127;

// The program's own code, where the handler was installed: the offsets that the symbolizer reads
// are addresses less the load bias of a position-independent program.
struct Program {
    char name[64] = "program";
    uintptr_t bias = 0;
    std::array<std::pair<uintptr_t, uintptr_t>, 8> code{};  // [first, end) of each segment
    int segments = 0;

    bool Holds(uintptr_t address) const {
        for (int i = 0; i < segments; ++i) {
            if (address >= code[i].first && address < code[i].second) return true;
        }
        return false;
    }
};

// A line of text put together without allocating, and written at once.
template <size_t Capacity = 512>
class Line {
public:
    Line& operator<<(std::string_view text) {
        const size_t room = std::min(text.size(), sizeof text_ - size_);
        std::memcpy(text_ + size_, text.data(), room);
        size_ += room;
        return *this;
    }

    Line& operator<<(uintptr_t number) { return Number(number, 10); }

    Line& Hex(uintptr_t number) {
        *this << "0x";
        return Number(number, 16);
    }

    const char* Text() {
        if (size_ == sizeof text_) --size_;
        text_[size_] = '\0';
        return text_;
    }

    void Write() const {
        for (size_t written = 0; written < size_;) {
            const ssize_t now = write(STDERR_FILENO, text_ + written, size_ - written);
            if (now < 0 && errno == EINTR) continue;
            if (now <= 0) return;
            written += now;
        }
    }

private:
    Line& Number(uintptr_t number, int base) {
        size_ = std::to_chars(text_ + size_, text_ + sizeof text_ - 1, number, base).ptr - text_;
        return *this;
    }

    char text_[Capacity];
    size_t size_ = 0;
};

Program program;
char symbolizer[PATH_MAX];  // the path of llvm-symbolizer, or empty
alignas(16) char handlerStack[StackBytes];
// What the symbolizer is given: the program's file, and an offset for each frame.
Line<40> objectFile;
std::array<Line<24>, MostFrames> offsets;
std::array<const char*, MostFrames + 5> arguments;

const char* NameOf(int signal) {
    for (const FatalSignal& fatal : FatalSignals) {
        if (fatal.number == signal) return fatal.name;
    }
    return "SIG?";
}

void WriteHeading(int signal, const siginfo_t& info) {
    char thread[16] = {};
    prctl(PR_GET_NAME, thread);
    Line<> heading;
    heading << "*** " << NameOf(signal) << " in " << program.name << ", thread \"" << thread
            << "\"";
    // The kernel's own signal names the address that was refused; a sent one has none.
    if ((signal == SIGSEGV || signal == SIGBUS) && info.si_code > 0)
        (heading << ", at address ").Hex(reinterpret_cast<uintptr_t>(info.si_addr));
    heading << ". The stack, innermost first:\n";
    heading.Write();
}

// Writes the names of a run of frames in the program's own code through the symbolizer, in a
// process of its own: the function, and those inlined into it, each with its file and line.
// Returns false if that could not be done.
bool Symbolize(void* const* frames, int count, bool firstIsFault) {
    if (!symbolizer[0]) return false;
    // The path by process stays right even if the program's file is replaced while it runs.
    objectFile = {};
    objectFile << "--obj=/proc/" << static_cast<uintptr_t>(getpid()) << "/exe";
    int argument = 0;
    arguments[argument++] = symbolizer;
    arguments[argument++] = "--output-style=GNU";  // a line to each function, and no blank ones
    arguments[argument++] = "--pretty-print";
    arguments[argument++] = objectFile.Text();
    for (int i = 0; i < count; ++i) {
        // A return address lies past its call, perhaps already in the next line or function.
        const uintptr_t back = firstIsFault && i == 0 ? 0 : 1;
        offsets[i] = {};
        offsets[i].Hex(reinterpret_cast<uintptr_t>(frames[i]) - program.bias - back);
        arguments[argument++] = offsets[i].Text();
    }
    arguments[argument] = nullptr;

    // Unlike fork(), it runs no handlers and takes no locks, which the fault may have left held.
    const pid_t child = _Fork();
    if (child < 0) return false;
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execv(arguments[0], const_cast<char* const*>(arguments.data()));
        _exit(NoProgram);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Our own frames come named; the libraries' as their files and nearest exported symbols, by
// backtrace_symbols_fd, which is made for handlers: it allocates nothing.
void WriteStack(void* const* frames, int count) {
    for (int first = HandlerFrames; first < count;) {
        int end = first + 1;
        const bool ours = program.Holds(reinterpret_cast<uintptr_t>(frames[first]));
        while (end < count && program.Holds(reinterpret_cast<uintptr_t>(frames[end])) == ours)
            ++end;
        if (!ours || !Symbolize(frames + first, end - first, first == HandlerFrames))
            backtrace_symbols_fd(frames + first, end - first, STDERR_FILENO);
        first = end;
    }
    if (count == MostFrames) (Line<>() << "(and more)\n").Write();
}

// The handler is reset as it is entered, so raising the signal again ends the program by it once
// this returns; a fault within the handler does the same.
void OnFatalSignal(int signal, siginfo_t* info, void*) {
    void* frames[MostFrames];
    const int count = backtrace(frames, MostFrames);
    WriteHeading(signal, *info);
    WriteStack(frames, count);
    raise(signal);
}

void FindProgramName() {
    std::error_code error;
    const std::string name = std::filesystem::read_symlink("/proc/self/exe", error).filename();
    if (!error) std::strncpy(program.name, name.c_str(), sizeof program.name - 1);
}

void FindProgramCode() {
    program.segments = 0;
    // The first object that the loader lists is the program itself.
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void*) {
            program.bias = object->dlpi_addr;
            for (int i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = object->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
                if (program.segments == static_cast<int>(program.code.size())) break;
                const uintptr_t first = object->dlpi_addr + segment.p_vaddr;
                program.code[program.segments++] = {first, first + segment.p_memsz};
            }
            return 1;
        },
        nullptr);
}

void FindSymbolizer() {
    const char* path = std::getenv("PATH");
    symbolizer[0] = '\0';
    for (std::string_view folders = path ? path : ""; !folders.empty();) {
        const size_t colon = std::min(folders.find(':'), folders.size());
        const std::string candidate = std::string(folders.substr(0, colon)) + "/llvm-symbolizer";
        folders.remove_prefix(std::min(colon + 1, folders.size()));
        if (candidate.starts_with('/') && candidate.size() < sizeof symbolizer &&
            access(candidate.c_str(), X_OK) == 0) {
            std::strcpy(symbolizer, candidate.c_str());
            return;
        }
    }
}

}  // namespace

void TraceFatalSignals() {
    if constexpr (SanitizerReportsFaults) return;
    FindProgramName();
    FindProgramCode();
    FindSymbolizer();
    // Its first call loads the unwinder, which a handler may not do.
    void* frame = nullptr;
    backtrace(&frame, 1);

    const stack_t stack{.ss_sp = handlerStack, .ss_flags = 0, .ss_size = sizeof handlerStack};
    sigaltstack(&stack, nullptr);
    struct sigaction action = {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const FatalSignal& fatal : FatalSignals)
        sigaction(fatal.number, &action, nullptr);
}

std::string_view CrashTraceIn(std::string_view output) {
    for (size_t at = output.rfind(TraceMark); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : output.rfind(TraceMark, at - 1)) {
        if (at == 0 || output[at - 1] == '\n') return output.substr(at);
    }
    return {};
}

}  // namespace Korvane
