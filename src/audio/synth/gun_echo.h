// What follows a gun's blast, by calibre: its reflections from the water, which waver, and the
// rumble that rolls on after them. A gun heard at sea and one heard in battle echo alike.
#pragma once

#include <vector>

namespace Korvane::Synth {

struct GunEcho {
    // One reflection each: its delay in milliseconds, its gain and the corner of its low-pass.
    std::vector<float> delaysMs, gains, corners;
    float wobbleHz, wobbleMs, wobblePhase;  // how the reflections' delays waver
    int rumbleSeed;
    float fc0, fc1, decay, t0, rollHz, amp;  // the rumble, as `Kit::Thunder` takes them
};

inline const GunEcho HeavyGunEcho{{35, 82, 165, 305, 550, 920},
                                  {0.42f, 0.36f, 0.3f, 0.24f, 0.19f, 0.15f},
                                  {1400, 1150, 850, 600, 420, 240},
                                  0.9f,
                                  3,
                                  0.5f,
                                  7,
                                  380,
                                  70,
                                  1.5f,
                                  0.06f,
                                  1.6f,
                                  0.42f};

inline const GunEcho MediumGunEcho{{32, 95, 210, 420},
                                   {0.5f, 0.42f, 0.3f, 0.2f},
                                   {1700, 1200, 800, 450},
                                   1.1f,
                                   2.5f,
                                   0.3f,
                                   8,
                                   260,
                                   90,
                                   2.6f,
                                   0.04f,
                                   2,
                                   0.3f};

inline const GunEcho LightGunEcho{{24, 61, 130},
                                  {0.45f, 0.3f, 0.18f},
                                  {2600, 1700, 1000},
                                  1.4f,
                                  1.5f,
                                  0.1f,
                                  9,
                                  700,
                                  200,
                                  5,
                                  0.03f,
                                  2.5f,
                                  0.12f};

}  // namespace Korvane::Synth
