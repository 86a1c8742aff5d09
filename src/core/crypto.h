// Digests and secrets.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Korvane {

// 64 hexadecimal digits in small letters.
std::string Sha256Hex(std::string_view bytes);
std::string Sha256HexOfFile(const std::filesystem::path& file);  // Throws FileError.

// Bytes that nobody can predict.
std::string SecureRandomBytes(int count);

// Takes the same time wherever the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace Korvane
