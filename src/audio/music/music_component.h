// The soundtrack's component: its two sources, the manifest and the cache, and the routines that
// wait, frame by frame, for the network and for decoding.
#pragma once

#include "audio/music/music_player.h"
#include "core/random.h"
#include "core/tasks.h"
#include "engine/audio/source.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "net/http_client.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace Korvane::MusicPlayer {

using Audio::ClipPtr;

// Turns a track into a clip: from the cache, or downloaded into it first. Poll Step each frame.
class Loader {
public:
    Loader(Track track, Path path) : track_(std::move(track)), path_(std::move(path)) {}
    // True once it is over; then Clip() holds the clip, or null.
    bool Step();
    ClipPtr Clip() const { return clip_; }
    // Whether the track has failed, so that it is passed over for a while.
    bool Failed() const { return failed_; }

private:
    enum class Stage { Start, Downloading, Decoding, Over };

    void StartDecoding();

    Track track_;
    Path path_;
    Stage stage_ = Stage::Start;
    std::optional<Net::HttpTransfer> transfer_;
    Task<ClipPtr> decoding_;
    ClipPtr clip_;
    bool failed_ = false;
};

class Player;
inline Player* I = nullptr;

// Times are the unscaled clock's, in seconds, so that a paused or hurried game keeps its music.
class Player : public Component {
public:
    std::vector<Track> tracks;  // those of the manifest that may play, in its order
    std::map<std::string, double, std::less<>> failUntil;  // by track id: passed over until then
    Path dir;  // the cache folder; empty when it could not be made
    int manifestTries = 0;
    double nextManifest = 0;
    bool busy = false;  // a fetch of the manifest or a change of track runs
    bool audible = false;
    std::vector<double> shots;  // when the guns fired lately
    std::string curMood;
    std::string lastTrack;

private:
    Path FilePath(const Track& track) const;
    void Parse(std::string_view text);

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    Routine LoadManifest();
    Routine Advance(std::string mood);
    Routine Prefetch(std::string mood);
    std::optional<Track> PickTrack(const std::string& mood);
    std::optional<Track> PickWithFallback(const std::string& mood);
    void Silence();
    void Crossfade(float dt);
    bool NearEnd(float seconds) const;
    bool NeedNext() const;

    std::map<std::string, std::vector<Track>, std::less<>> bags;
    std::map<std::string, std::string, std::less<>> lastId;
    Random rnd{static_cast<std::int64_t>(Random::Unseeded().NextBits() >> 1)};
    std::array<std::unique_ptr<Audio::Source>, 2> src;
    std::array<float, 2> lev{0, 0};
    int cur = -1;
    std::string wantMood;
    double wantSince = 0;
    double nextCheck = 0;
    double startAt = 0;
    double retryAt = 0;
    float duck = 1;
    float smMaster = -1;
    ClipPtr pendClip;
    std::optional<Track> pendTrack;
    std::string pendMood;
    bool prefetching = false;
    std::string fetchMood;
};

}  // namespace Korvane::MusicPlayer
