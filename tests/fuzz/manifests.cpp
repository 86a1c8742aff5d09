// Any text as the content host's manifest or the soundtrack's: what passes must be safe to use.
// A manifest that Valid accepts names only plain files under the cache folder and survives being
// written and read back; every track of the soundtrack has a safe id to cache it under.
//
//   cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_manifests
//   build/fuzz/tests/fuzz_manifests -max_total_time=600 SCRATCH tests/fuzz/corpus/manifests
#include "audio/music/music_player.h"
#include "online/content/manifest.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace Korvane;

void Check(bool holds) {
    if (!holds) std::abort();
}

void Content(std::string_view text) {
    const auto manifest = ContentStore::ParseManifest(text);
    std::string why;
    if (!ContentStore::Valid(manifest, why)) {
        Check(!why.empty());
        return;
    }
    for (const ContentFile& entry : *manifest->files) {
        Check(ContentStore::SafeName(entry.name));
        Check(ContentStore::SafeFile(entry.file));
        Check(entry.size >= 0 && entry.size <= ContentStore::MaxFile);
        ContentStore::Usable(entry);
    }
    const auto again = ContentStore::ParseManifest(ContentStore::ManifestText(*manifest));
    Check(ContentStore::Valid(again, why));
    Check(ContentStore::SameFiles(*manifest, *again));
}

void Music(std::string_view text) {
    for (const MusicPlayer::Track& track : MusicPlayer::Parse(text)) {
        const std::string safe = MusicPlayer::Safe(track.id);
        for (const char c : safe)
            Check((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(bytes), size};
    Content(text);
    Music(text);
    return 0;
}
