#include "engine/platform/device.h"

#include "core/maths.h"
#include "core/parse.h"
#include "core/text.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

namespace Korvane::Device {
namespace {

constexpr float BytesPerMegabyte = 1024 * 1024;

std::string FirstLine(const char* path) {
    std::string line;
    std::getline(std::ifstream(path), line);
    return line;
}

utsname Kernel() {
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

bool IsMobile() {
    const std::string_view platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

std::string Language() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(),
                                                                   SDL_free);
    const bool named = locales && locales->language && SDL_strlen(locales->language) == 2;
    return named ? locales->language : "en";
}

std::string Model() {
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return product.empty() ? std::string(Kernel().machine) + " computer" : product;
}

std::string OperatingSystem() {
    const utsname kernel = Kernel();
    return std::string(kernel.sysname) + " " + kernel.release + " " + kernel.machine;
}

int ProcessorCount() {
    return SDL_GetCPUCount();
}

int ProcessorMegahertz() {
    int kilohertz = 0;
    if (std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz) {
        return kilohertz / 1000;
    }
    // A virtual machine has no frequency driver; the kernel then gives the clock it measured.
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        constexpr std::string_view Clock = "cpu MHz";
        const std::size_t colon = line.find(':');
        if (!line.starts_with(Clock) || colon == std::string::npos) continue;
        const std::optional<double> megahertz =
            TryParseDouble(Trim(std::string_view(line).substr(colon + 1)));
        return megahertz ? RoundToInt(*megahertz) : 0;
    }
    return 0;
}

int MemoryMegabytes() {
    return SDL_GetSystemRAM();
}

float ResidentMegabytes() {
    long mappedPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return static_cast<float>(residentPages * sysconf(_SC_PAGESIZE)) / BytesPerMegabyte;
}

void ReturnLargeBlocks() {
#if defined(__GLIBC__)
    // Left to itself the allocator raises this bound to the largest block freed so far, up to
    // 32 MB: after the world's large pictures and grids are read and let go, blocks of up to that
    // size come from the heap, and its freed room stays resident among the blocks still held.
    // In a battle that was a hundred megabytes.
    constexpr int Megabyte = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, Megabyte);
#endif
}

}  // namespace Korvane::Device
