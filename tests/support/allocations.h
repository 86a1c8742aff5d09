// Counts this thread's calls of operator new; the graphics driver's own malloc is not counted.
// It replaces the program's operator new, so include it from one file of a benchmark only.
#pragma once

#include <cstdlib>
#include <new>

inline thread_local long allocations = 0;

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
