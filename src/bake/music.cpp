/*
 * Turns the synthesised tunes into longer tracks, encodes them as Vorbis and lists them in a
 * manifest. Pieces only describes the tracks; the sound is made when MakeMusic calls a piece's
 * render on a worker thread. Each render builds tunes of its own, so the pieces can run side by
 * side.
 */
#include "bake/music.h"

#include "audio/synth/kit.h"
#include "audio/synth/tunes.h"
#include "bake/vorbis.h"
#include "core/json.h"

#include <algorithm>
#include <array>
#include <functional>

namespace Korvane::Bake {
namespace {

using Synth::Buffer;

constexpr int Rate = Synth::SeaRate;
constexpr float Quality = 0.4f;

// The id names both the track's file and its entry in the manifest, so it must be unique: two
// pieces with one id would write the same file at once.
struct Piece {
    std::string id;
    std::string mood;
    std::string title;
    std::function<Buffer()> render;
};

Buffer Repeated(const Buffer& loop, int times) {
    Buffer out;
    out.reserve(loop.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) {
        out.insert(out.end(), loop.begin(), loop.end());
    }
    return out;
}

// Puts the silence before the added part; a gap of 0 adds none.
void Then(Buffer& track, const Buffer& more, float gapSeconds = 0) {
    track.insert(track.end(), static_cast<size_t>(gapSeconds * Rate), 0.0f);
    track.insert(track.end(), more.begin(), more.end());
}

// A loop cut out of its circle needs a way in and a way out.
Buffer Finished(Buffer track) {
    // The lengths are in samples: half a second and three seconds.
    Synth::FadeEnds(track, Rate / 2, 3 * Rate);
    return track;
}

// The sea's loops wrap round on themselves, so copies follow each other without a seam.
std::vector<Piece> Pieces() {
    return {
        {"harbour_lute", "port", "The Harbour Lute",
         [] { return Finished(Repeated(Synth::LuteTheme()->Build(), 4)); }},
        {"heave_away", "world", "Heave Away",
         [] {
             Buffer track = Synth::Shanty(0)->Build();
             Then(track, Repeated(Synth::LuteTheme()->Build(), 2), 1);
             Then(track, Synth::Shanty(1)->Build(), 1);
             return Finished(track);
         }},
        {"open_water", "world", "Open Water",
         [] { return Finished(Repeated(Synth::LuteTheme()->Build(), 3)); }},
        {"war_drums", "battle", "War Drums",
         [] { return Finished(Repeated(Synth::BattleDrums()->Build(), 6)); }},
    };
}

void MakeMusic(const Job& job) {
    const std::vector<Piece> pieces = Pieces();
    job.ForEach(static_cast<int>(pieces.size()), [&](int i) {
        const Piece& piece = pieces[i];
        job.Write("music/" + piece.id + ".ogg",
                  EncodeVorbis(piece.render(), Rate, Quality, piece.title));
    });
    // Written after ForEach has returned, so a failed track leaves no manifest, and the tracks
    // keep the order of the list, whichever was finished first.
    Json tracks = Json::array();
    for (const Piece& piece : pieces) {
        tracks.push_back({{"id", piece.id},
                          {"mood", piece.mood},
                          {"title", piece.title},
                          {"composer", "Ellowmere"},
                          {"url", piece.id + ".ogg"}});
    }
    job.Write("music/manifest.json", JsonText({{"version", 1}, {"tracks", tracks}}, 2));
}

}  // namespace

Recipe MusicRecipe() {
    // The tunes are code and not sources, so a change to their sound reaches the key only through
    // the version.
    return {.name = "music", .version = 1, .make = MakeMusic};
}

}  // namespace Korvane::Bake
