// Frame diagnostics: the duration of every frame in a ring, and every 16 frames a summary of the
// last minute of real time: the average, the slow frames and hitches, and the worst.
#pragma once

#include <array>
#include <string>

namespace Korvane::FrameDiag {

inline bool On = true;
inline float SlowMs = 50;    // a frame at least this long is slow
inline float HitchMs = 100;  // and at least this long a hitch, which is also slow
inline float WindowS = 60;   // how far back the summary looks

struct Summary {
    int Slow = 0;
    int Hitch = 0;
    float Worst = 0;  // ms
    float AvgMs = 0;
};

class Ring {
public:
    static constexpr int Size = 4096;
    static constexpr int RefreshFrames = 16;

    // A frame of `ms` milliseconds, recorded at real time `at` in seconds.
    void Record(float ms, double at);
    // Over the entries no older than WindowS before `now`, newest first.
    void Summarise(double now);
    void Reset();
    const Summary& Last() const { return summary; }
    // "avg 17 ms · ≥50: 2 · ≥100: 0 · worst 112 ms / 60 s"
    std::string Line() const;

private:
    std::array<float, Size> ms{};
    std::array<double, Size> at{};
    int head = 0;
    int count = 0;
    Summary summary;
};

inline Ring frames;

// Makes the object that records every frame; once, after the first scene has loaded.
void Boot();
// Connects the Hub's frame card.
void Install();

}  // namespace Korvane::FrameDiag
