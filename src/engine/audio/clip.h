// A sound to play: samples made in memory, or an Ogg Vorbis file that stays compressed and is
// decoded while it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Korvane::Audio {

class Clip;
using ClipPtr = std::shared_ptr<const Clip>;

class Clip {
public:
    // One channel of samples at `rate`, full scale ±1.
    static ClipPtr FromSamples(std::string name, std::span<const float> samples, int rate);
    // The same, already in 16 bits, which the mixer takes fastest: convert on a worker with
    // ToPcm16 and hand over on the main thread.
    static ClipPtr FromPcm16(std::string name, std::span<const std::int16_t> samples, int rate);
    static std::vector<std::int16_t> ToPcm16(std::span<const float> samples);
    // Decodes the whole file once to prove it sound; null when it is not Ogg Vorbis or is damaged.
    static ClipPtr FromVorbis(std::string name, std::string bytes);

    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    const std::string& Name() const { return name_; }
    float Length() const { return static_cast<float>(frames_) / static_cast<float>(rate_); }
    std::int64_t Frames() const { return frames_; }
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    bool Streamed() const { return encoded_ != nullptr; }

    // The OpenAL buffer of a clip in memory; 0 for a streamed one, or when no audio runs.
    unsigned Buffer() const { return buffer_; }
    // The compressed file of a streamed clip.
    const std::shared_ptr<const std::string>& Encoded() const { return encoded_; }

private:
    Clip() = default;

    std::string name_;
    std::int64_t frames_ = 0;
    int rate_ = 1;
    int channels_ = 1;
    unsigned buffer_ = 0;
    int generation_ = 0;  // of the device that made the buffer
    std::shared_ptr<const std::string> encoded_;
};

}  // namespace Korvane::Audio
