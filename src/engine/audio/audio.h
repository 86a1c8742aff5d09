// The sound card, or what stands in for one.
//
// Everything here is for the main thread, except that the mixer's own thread streams compressed
// clips and, without a device, renders the mix. OpenAL Soft does the mixing; we keep the gains,
// so that a source can ignore the listener's volume and follow a distance curve of our own.
//
// Without a sound card (a server, CI, a machine with none) the mix goes through OpenAL's loopback
// device into memory, and from there into a WAV file when one is asked for, or nowhere: the same
// code path, no device. A test renders the mix itself with Render.
#pragma once

#include "core/files.h"
#include "core/vector.h"

#include <cstdint>
#include <vector>

namespace Korvane::Audio {

enum class Output {
    Device,    // the sound card; the loopback device into nowhere when there is none
    Loopback,  // the loopback device, rendered in real time by the mixer's thread
    Manual,    // the loopback device, rendered only by Render: for tests. Its clock is the mix's:
               // a delayed start waits for that much to be rendered
};

struct StartOptions {
    Output output = Output::Device;
    int rate = 44100;  // of the loopback mix
    Path recording;    // the loopback mix goes to this WAV file at Stop
};

// Idempotent while it runs. Logs one line when the game will be silent.
void Start(const StartOptions& options = {});
// Stops every source, writes the recording, and closes the device.
void Stop();
// Sound for as long as it lives. Sources must be gone before it ends.
class Session {
public:
    explicit Session(const StartOptions& options) { Start(options); }
    ~Session() { Stop(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// OpenAL runs: sources play, on a device or into memory.
bool Running();

// Renders `frames` stereo frames of the mix (Output::Manual only), interleaved left and right.
std::vector<float> Render(int frames);
int MixRate();

// The gain of every source that does not ignore it.
void SetListenerVolume(float volume);
float ListenerVolume();

// Where the ears are, for 3D sources: in the world's frame, with the direction they face and up.
void SetListener(Vec3 position, Vec3 forward, Vec3 up, Vec3 velocity = Vec3(0));

// Pauses every playing source, and plays them on from where they were.
void SetPaused(bool paused);
bool Paused();

// At most this many sources play at once; a source of lesser priority gives way.
inline int MaxVoices = 32;

// Call once a frame: starts delayed sources and moves 3D gains with the listener.
void Update();

// The time that the mixer's thread spent on its last pass, in milliseconds.
double MixerPassMs();

}  // namespace Korvane::Audio
