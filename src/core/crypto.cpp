/*
 * Hashes bytes and files with SHA-256, draws random bytes and compares secrets, all through
 * OpenSSL. Both hash functions feed a Digest, which starts its context when built, takes any
 * number of chunks through Add, and is finished by Hex.
 */
#include "core/crypto.h"

#include "core/base64.h"
#include "core/bytes.h"
#include "core/files.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <fstream>
#include <memory>

namespace Korvane {
namespace {

class Digest {
public:
    Digest() { Require(context && EVP_DigestInit(context.get(), EVP_sha256())); }

    void Add(std::string_view bytes) {
        Require(EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()));
    }

    // Finishes the context, so call it once and add nothing afterwards.
    std::string Hex() {
        std::array<unsigned char, SHA256_DIGEST_LENGTH> sum{};
        Require(EVP_DigestFinal(context.get(), sum.data(), nullptr));
        return ToHex(AsBytes(sum));
    }

private:
    static void Require(bool succeeded) {
        if (!succeeded) throw std::runtime_error("SHA-256 is not available");
    }

    // Already built when the constructor's body runs, so the context is freed even if Require
    // throws there.
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    Digest digest;
    digest.Add(bytes);
    return digest.Hex();
}

std::string Sha256HexOfFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    Digest digest;
    char buffer[1 << 16];
    while (stream) {
        stream.read(buffer, sizeof buffer);
        // The last read usually falls short and fails the stream, but gcount still tells how many
        // bytes it brought.
        digest.Add(std::string_view(buffer, stream.gcount()));
    }
    // A file that did not open skips the loop without reaching its end, so it is reported here
    // too.
    if (!stream.eof()) throw FileError("Cannot read " + file.string());
    return digest.Hex();
}

std::string SecureRandomBytes(int count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1) {
        throw std::runtime_error("The system has no source of random numbers");
    }
    return bytes;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Korvane
