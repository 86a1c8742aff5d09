// What the game runs on, for bug reports and for the choice of language. Needs no window.
#pragma once

#include <string>

namespace Korvane::Device {

// True on phones and tablets, where nothing hovers.
bool IsMobile();

// The system's language as two lower-case letters; "en" when it names none.
std::string Language();

std::string Model();
std::string OperatingSystem();
int ProcessorCount();
int ProcessorMegahertz();  // 0 when unknown
int MemoryMegabytes();

// The memory that this process occupies now.
float ResidentMegabytes();

// Has blocks of a megabyte or more taken from the system and given back to it when freed, once,
// before the game allocates much.
void ReturnLargeBlocks();

}  // namespace Korvane::Device
