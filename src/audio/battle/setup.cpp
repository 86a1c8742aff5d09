// The battle's sound set up: its configuration, distance curves, voice pool, the simple clips and
// the sea bed of the light mode, and what it steers each frame.
#include "audio/battle/battle_audio.h"
#include "audio/battle/battle_audio_rec.h"
#include "audio/sea/sea_audio.h"
#include "audio/synth/kit.h"
#include "battle/film/battle_film.h"
#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "core/maths.h"
#include "core/parse.h"
#include "core/text.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/listener.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace Korvane::Battle::Director {
namespace {

// The developer's file beside the project, and the player's settings folder.
constexpr std::string_view CfgBesideData = "../Tools/BattleDirector/audio.cfg";
constexpr std::string_view CfgInSettings = "battle_audio.cfg";

using Config = BattleAudio::Config;

// Each row sets one of the two member pointers and leaves the other null. ReadCfg tests real first
// and otherwise goes through whole, so a row with neither would write through a null pointer.
struct Key {
    std::string_view name;
    float Config::*real = nullptr;
    int Config::*whole = nullptr;
};
// The size has to match the number of rows: a spare element would have an empty name and two null
// pointers, and a line such as "=5" would find it.
constexpr std::array<Key, 16> Keys{{
    {"master", &Config::master},
    {"shotVol", &Config::shotVol},
    {"humVol", &Config::humVol},
    {"hitVol", &Config::hitVol},
    {"splashVol", &Config::splashVol},
    {"shotMin", &Config::shotMin},
    {"shotMax", &Config::shotMax},
    {"humMin", &Config::humMin},
    {"humMax", &Config::humMax},
    {"hitMin", &Config::hitMin},
    {"hitMax", &Config::hitMax},
    {"doppler", &Config::doppler},
    {"maxHum", nullptr, &Config::maxHum},
    {"maxVoices", nullptr, &Config::maxVoices},
    {"humBasePitch", &Config::humBasePitch},
    {"humPitchPerLb", &Config::humPitchPerLb},
}};

// Rolloff's curves, kept by their min and max in centimetres. Nothing here empties the cache or
// locks it.
std::unordered_map<std::uint64_t, CurvePtr>& rollCache() {
    static std::unordered_map<std::uint64_t, CurvePtr> cache;
    return cache;
}

// Whole centimetres, so that nearly equal distances share one cached curve: 12.5 m gives 1250. It
// goes through a signed integer because casting a negative floating value straight to an unsigned
// type is undefined, while the step from signed to unsigned wraps.
std::uint32_t Centi(float metres) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::nearbyint(metres * 100.0)));
}

// The time in seconds of sample i. It can share its name with the clock used below, because a name
// before :: is looked up only among types and namespaces.
float Time(int i) {
    return static_cast<float>(i) / BattleAudio::SR;
}

}  // namespace

// ---- Curves ----

void Curve::Smooth() {
    // Slopes by the harmonic mean of the neighbouring secants: smooth, and never overshooting, so
    // that a falling gain keeps falling and stays within [0, 1].
    const size_t n = keys.size();
    // It divides by the distance between two keys, so their x must strictly rise; add in MakeCurve
    // sees to that.
    const auto secant = [&](size_t i) {
        return (keys[i + 1].y - keys[i].y) / (keys[i + 1].x - keys[i].x);
    };
    for (size_t i = 0; i < n; ++i) {
        // A lone key has no neighbour to take a slope from, and secant(0) would read past the end.
        if (n < 2) {
            keys[i].slope = 0;
        } else if (i == 0) {
            keys[i].slope = secant(0);
        } else if (i == n - 1) {
            keys[i].slope = secant(n - 2);
        } else {
            const float a = secant(i - 1), b = secant(i);
            // Secants of -1 and -3 give 2 * 3 / -4 = -1.5, nearer the flatter one. Where one is
            // flat or the signs differ the slope is 0, which keeps a level stretch level and also
            // avoids dividing by a sum of zero.
            keys[i].slope = a * b > 0 ? 2 * a * b / (a + b) : 0;
        }
    }
}

// A cubic through the two keys around x, with the slopes that Smooth has stored, so Smooth must
// run after the last key is added. Outside the keys the end values hold.
float Curve::Eval(float x) const {
    if (keys.empty()) return 0;
    if (x <= keys.front().x) return Clamp01(keys.front().y);
    if (x >= keys.back().x) return Clamp01(keys.back().y);
    // The first key beyond x. The two tests above have dealt with both ends, so there is a key on
    // either side.
    const auto after = std::ranges::upper_bound(keys, x, {}, &Key::x);
    const Key& b = *after;
    const Key& a = *(after - 1);
    const float h = b.x - a.x;
    const float s = (x - a.x) / h;
    const float s2 = s * s, s3 = s2 * s;
    // Slopes are per unit of x while s runs from 0 to 1, hence the factor h. Halfway the weights
    // are 0.5 for each height and 0.125 and -0.125 for the scaled slopes.
    const float y = (2 * s3 - 3 * s2 + 1) * a.y + (s3 - 2 * s2 + s) * h * a.slope +
                    (-2 * s3 + 3 * s2) * b.y + (s3 - s2) * h * b.slope;
    return Clamp01(y);
}

// The curve's x is distance over max. The gain is 1 up to min, then min / distance times a term
// that reaches 0 at max. With min 10 and max 110, the fourth step lies at 60: 0.75 * 10 / 60 =
// 0.125.
CurvePtr BattleAudio::MakeCurve(float min, float max) {
    auto curve = std::make_shared<Curve>();
    const auto add = [&](float x, float y) {
        // With min 0 the second key would fall on the first, and the last step normally lands on 1
        // already. Without this test secant would divide by zero.
        if (!curve->keys.empty() && x <= curve->keys.back().x) return;  // a key at the same place
        curve->keys.push_back({x, y});
    };
    const float top = max > 0 ? max : 1;
    add(0, 1);
    add(min / top, 1);
    for (int i = 1; i <= 8; ++i) {
        const float a = static_cast<float>(i) / 8;
        const float b = min + (max - min) * a;
        const float c = b > 0 ? std::clamp(min / b, 0.0f, 1.0f) : 1;
        add(b / top, (1 - a * a) * c);
    }
    add(1, 0);
    curve->Smooth();
    return curve;
}

// The gain worked out directly, without a source. The order of the tests matters: within min it is
// 1 even if min is not below max, and past both tests min < d < max holds, so max is above zero in
// the division.
float BattleAudio::Rolloff(float min, float max, float d) {
    if (d <= min) return 1;
    if (min >= max || d >= max) return 0;
    const std::uint64_t key = (std::uint64_t{Centi(min)} << 32) | Centi(max);
    // For a new pair the lookup puts in an empty pointer, and the reference lets the next line
    // fill it in place.
    CurvePtr& curve = rollCache()[key];
    if (!curve) curve = MakeCurve(min, max);
    return Clamp01(curve->Eval(d / max));
}

// Prepares a source and leaves it stopped and not looping, so a caller that wants a loop must set
// that afterwards, as Loop does. The min goes unused because the curve already holds it.
void BattleAudio::Setup3D(Audio::Source& s, float /*min*/, float max, const CurvePtr& curve,
                          float dop) {
    s.Stop();
    s.SetLoop(false);
    const float top = max > 0 ? max : 1;
    // The function holds its own share of the curve, so the curve lives as long as the function
    // does. It scales by the same top as MakeCurve, or the keys would not match the distances.
    s.SetSpatial([curve, top](float distance) { return curve->Eval(distance / top); });
    s.SetDoppler(dop);
}

// Also notes the settings in the voice, from which Fresh sets up a replacement source.
void BattleAudio::Setup3D(Voice& v, float min, float max, const CurvePtr& curve, float dop) {
    Setup3D(*v.src, min, max, curve, dop);
    v.min = min;
    v.max = max;
    v.curve = curve;
    v.dop = dop;
}

// Frees a voice that is still sounding by giving it a new source. A silent one keeps its source.
void BattleAudio::Fresh(Voice& v) {
    if (!v.src->IsPlaying()) return;
    // Stopped at once it would click: its gain falls to nothing over the mixer's next pass, and it
    // stops two frames on.
    v.src->SetVolume(0);
    // Once moved from, v.src is empty until the next line. Frame lowers the 2 to 1, then to 0, and
    // drops the source then. Setup3D sets neither priority nor position, so both are carried over
    // by hand.
    retiring.push_back({std::move(v.src), 2});
    v.src = std::make_unique<Audio::Source>();
    v.src->SetPriority(v.prio);
    v.src->SetPosition(v.pos);
    Setup3D(v, v.min, v.max, v.curve, v.dop);
}

// ---- Configuration ----

void BattleAudio::ReadCfg(std::string_view text, Config& config) {
    // Counted for blank lines and remarks too, so that the number in the warning is the one an
    // editor shows.
    int number = 0;
    for (const std::string_view raw : Split(text, '\n')) {
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.starts_with('#')) continue;
        const size_t equals = line.find('=');
        const std::string_view key = Trim(line.substr(0, equals));
        // Without an equals sign there is no value, and the line is reported below like one with
        // an unknown name or a bad number. Such a line leaves the configuration as it was.
        const std::optional<double> value = equals == std::string_view::npos
                                                ? std::nullopt
                                                : TryParseDouble(Trim(line.substr(equals + 1)));
        const auto known = std::ranges::find(Keys, key, &Key::name);
        if (!value || known == Keys.end()) {
            Log::Warn("[BattleAudio] audio.cfg line {0} skipped: {1}", number, line);
            continue;
        }
        if (known->real) {
            config.*known->real = static_cast<float>(*value);
        } else {
            // Clamped first, because casting a double beyond the range of int is undefined. The
            // fraction is cut off, so 6.9 becomes 6.
            const double whole = std::trunc(std::clamp(*value, -1e9, 1e9));
            config.*known->whole = static_cast<int>(whole);
        }
    }
}

void BattleAudio::LoadCfg() {
    // The settings file is read second, so its values win over the project's. A file that cannot
    // be read is passed over, and a key that neither names keeps the value it had.
    for (const Path& file : {AssetsFolder() / CfgBesideData, Folders::Settings() / CfgInSettings}) {
        if (const std::optional<std::string> text = TryReadFile(file)) ReadCfg(*text, cfg);
    }
}

// ---- Making one ----

BattleAudio& BattleAudio::Create(SceneObject& host, BattleFilm* film) {
    BattleAudio& audio = host.Add<BattleAudio>();
    audio.film = film;
    // What the film's ships and crews will want is made now, with the rest of the set-up, not in
    // the frame that first shows them.
    if (film && !film->Ships().empty()) {
        const Spent spent;
        audio.ShipClips();
        if (!Light) audio.CrewClips();
        // The same condition under which AttachShip asks for the oar clip, so a film without oared
        // ships does not pay for it.
        const bool oars = std::ranges::any_of(
            film->Ships(), [](const auto& ship) { return ship && ship->s.oared; });
        if (Physical && oars) audio.COar();
        audio.FollowFilm(static_cast<float>(film->NowT()));  // her ships take their loops
    }
    return audio;
}

void BattleAudio::OnCreate() {
    const Spent spent;
    Object().GetOrAdd<Audio::Listener>();
    Init();
}

// Cleared only while it still points here, so that another battle's sound that has taken the place
// is left alone. The destructor does the same for an object that goes without this call.
void BattleAudio::OnDestroy() {
    if (BattleFilm::Sounds == this) BattleFilm::Sounds = nullptr;
}

BattleAudio::~BattleAudio() {
    if (BattleFilm::Sounds == this) BattleFilm::Sounds = nullptr;
}

// While Rec is set, the gain from SeaAudio does not count.
float BattleAudio::SfxMul() {
    return Rec ? 1 : SeaAudio::SfxGain();
}

float BattleAudio::NowT() const {
    return Rec ? static_cast<float>(Rec->Now()) : static_cast<float>(Time::UnscaledNow());
}

// A missing file gives null, which the callers take as the sign to generate the clip instead.
ClipPtr BattleAudio::Res(std::string_view name) {
    const std::optional<std::string> bytes =
        Resources::Read("BattleSfx/" + std::string(name), Resources::Need::Optional);
    return bytes ? Audio::Clip::FromVorbis(std::string(name), *bytes) : nullptr;
}

ClipPtr BattleAudio::Make(std::string name, std::span<const float> samples) {
    return Audio::Clip::FromSamples(std::move(name), samples, SR);
}

ClipPtr BattleAudio::OkClip(std::string name, std::span<const double> samples) {
    const std::vector<float> single(samples.begin(), samples.end());
    return Make(std::move(name), single);
}

// Ramps both ends in place, so that a looped clip meets itself at zero. The ramp is at most a
// quarter of the length, which keeps the two apart: 1000 samples get 250 at each end. An empty
// clip is left as it is.
std::vector<float>& BattleAudio::Fade(std::vector<float>& d) {
    const int length = static_cast<int>(d.size());
    const int n = std::min(2000, length / 4);
    for (int i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        d[i] *= k;
        d[length - 1 - i] *= k;
    }
    return d;
}

void BattleAudio::Init() {
    // First, since the volume, the curves and the number of voices below are taken from cfg.
    LoadCfg();
    Audio::SetListenerVolume(cfg.master * SfxMul());
    shotCurve = MakeCurve(cfg.shotMin, cfg.shotMax);
    humCurve = MakeCurve(cfg.humMin, cfg.humMax);
    hitCurve = MakeCurve(cfg.hitMin, cfg.hitMax);

    clipShot = Res("cannon_fire");
    clipHum = Res("ball_hum");
    clipHit = Res("hit_wood");
    clipPierce = Res("hit_pierce");
    clipSplash = Res("splash");
    // Settled before GenShot can fill clipShot, or a generated shot would count as a sample.
    usingSamples = clipShot != nullptr;
    sampleShot = clipShot;

    if (Physical) {
        if (!clipHum) clipHum = GenHum();
        if (!clipSplash) clipSplash = GenSplash();
        // What the first shots and hits need is made now, not in the frame of the first shot.
        if (!usingSamples) {
            CShotHeavy();
            CShotMed();
            CShotLight();
            CWaveEcho();
        }
        BounceT(0);
        PierceT(0);
        CSplashHeavy();
    } else {
        if (!clipShot) clipShot = GenShot();
        if (!clipHum) clipHum = GenHum();
        if (!clipHit) clipHit = GenHit(false);
        if (!clipPierce) clipPierce = GenHit(true);
        if (!clipSplash) clipSplash = GenSplash();
    }

    const Vec3 here = Object().Position();
    // A count of zero or less leaves the pool empty. The position is kept in the voice as well,
    // for Fresh.
    for (int i = 0; i < cfg.maxVoices; ++i) {
        Voice& v = voices.emplace_back();
        v.src = std::make_unique<Audio::Source>();
        Setup3D(v, cfg.shotMin, cfg.shotMax, shotCurve, 0);
        v.src->SetPriority(PrioPool);
        v.src->SetPosition(here);
        v.pos = here;
    }
    for (int i = 0; i < 8; ++i) {
        Voice& v = echoVoices.emplace_back();
        v.src = std::make_unique<Audio::Source>();
        // The larger min is only noted in the voice; the source itself follows shotCurve like the
        // shots.
        Setup3D(v, 1.5f * cfg.shotMin, cfg.shotMax, shotCurve, 0);
        v.src->SetPriority(PrioDetail);
        v.src->SetPosition(here);
        v.pos = here;
        // Kept for Fresh, which gives it to the replacement source.
        v.prio = PrioDetail;
    }

    if (Light) {
        clipWater = SeaAmbience();
        seaAmb = std::make_unique<Audio::Source>();
        seaAmb->SetPriority(10);
        seaAmb->SetClip(clipWater);
        seaAmb->SetLoop(true);
        // Close to what SeaBedVolume gives at sea level for seaT 0: 0.05 + 0.015 * sin(1) = 0.063.
        // Frame takes over from there.
        seaAmb->SetVolume(0.06f);
        seaAmb->SetPitch(0.8f);
        seaAmb->Play();
    }
    if (Rec) {
        Rec->Master = cfg.master;
        Rec->Sea = SeaAmbience();
    }
    if (WarmUp) StartWarming();
    Log::Info("[BattleAudio] samples={0} shot {1}..{2} m, hum {3}..{4} m, master {5}",
              usingSamples ? "True" : "False", cfg.shotMin, cfg.shotMax, cfg.humMin, cfg.humMax,
              cfg.master);
}

// Shares clipWater with the ships' hull loops, so the water is loaded or generated once for both.
ClipPtr BattleAudio::SeaAmbience() {
    if (!clipWater) clipWater = Res("hull_water");
    if (!clipWater) clipWater = GenWater();
    return clipWater;
}

// ---- Each frame ----

void BattleAudio::LateUpdate() {
    const Spent spent;
    // Capped so that the swell of the sea bed does not leap after a long stall.
    Frame(std::min(Time::UnscaledDelta(), 0.1f));
}

float BattleAudio::SeaBedVolume() const {
    // Height grows as z falls, hence the sign; at or below the surface it is 0.
    const float h = std::max(0.0f, -(Object().Position().z - BattleFilm::SeaZ));
    // Two slow swells, of about 57 and 17 seconds, move the level between 0.01 and 0.09. The
    // divisor below halves it at a height of 40 and leaves a fifth at 80.
    const float breath =
        0.05f + 0.025f * std::sin(0.11f * seaT) + 0.015f * std::sin(0.37f * seaT + 1);
    return breath / (1 + (h / 40) * (h / 40));
}

void BattleAudio::Frame(float dt) {
    TakeWarm();
    // The countdown sits inside the test, which erase_if applies once to each element.
    std::erase_if(retiring, [](Retiring& r) { return --r.frames <= 0; });
    // Set anew each frame, so a changed gain is heard at once, but left alone while Rec is set or
    // SeaAudio is on.
    if (!Rec && !SeaAudio::On) Audio::SetListenerVolume(cfg.master * SfxMul());
    if (seaAmb) {
        seaT += dt;
        seaAmb->SetVolume(SeaBedVolume());
    }
    // Hums fly with their balls, and fall silent when the film ends a flight.
    std::erase_if(hums, [&](Hum& hum) {
        if (!hum.ball || !hum.ball->ActiveInScene()) return true;
        const Vec3 p = hum.ball->Position();
        // A frame without time would divide by zero, so the ball then counts as still. The old
        // position must be read before the next line replaces it.
        const Vec3 velocity = dt > 0 ? (p - hum.last) / dt : Vec3(0);
        hum.last = p;
        hum.src->SetPosition(p, velocity);
        return false;
    });
    if (film) FollowFilm(static_cast<float>(film->NowT()));
}

// ---- The simple set ----

ClipPtr BattleAudio::GenShot() {
    Synth::Noise r(11);
    std::vector<float> d(141120);
    float phi = 0, a0 = 0, a1 = 0;
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = Time(i);
        const float n = r.Nz();
        // The phase is summed sample by sample because the pitch slides, from 108 Hz down towards
        // 38 Hz; the sine of frequency times time would go wrong.
        phi += (70 * std::exp(-9 * t) + 38) * TwoPi / SR;
        // As q goes from 0 to 1 the filter factor below falls from 0.5 to 0.012, so the noise
        // grows duller as it dies away.
        const float q = Clamp01(1 - std::exp(-6 * t));
        a0 += (n - a0) * (0.5f - 0.488f * q);
        a1 += (n - a1) * 0.004f;
        // A sharp crack, a long rumble, a sliding thump and the dulling noise. The rumble's filter
        // leaves very little, hence its gain of 9. The tanh below rounds off the peaks and holds
        // the result within 0.9.
        const float x = 0.9f * std::exp(-90 * t) * n + 9 * std::exp(-0.9f * t) * a1 +
                        0.9f * std::exp(-3.2f * t) * std::sin(phi) +
                        2.2f * std::exp(-2.6f * t) * a0;
        d[i] = 0.9f * std::tanh(1.3f * x);
    }
    return Make("gen_shot", d);
}

ClipPtr BattleAudio::GenHum() {
    Synth::Noise r(5);
    std::vector<float> s(44100), d(44100);
    float f = 0;
    // The noise is smoothed in a pass of its own, then laid under tones at multiples of 50 Hz.
    for (float& x : s) {
        f += (r.Nz() - f) * 0.06f;
        x = f;
    }
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = Time(i);
        d[i] = 0.5f * (0.55f * std::sin(TwoPi * 50 * t) + 0.3f * std::sin(TwoPi * 100 * t + 0.7f) +
                       0.18f * std::sin(TwoPi * 150 * t + 1.9f) +
                       0.12f * std::sin(TwoPi * 250 * t) + 1.8f * s[i]);
    }
    return Make("gen_hum", d);
}

// One recipe for two sounds: a piercing hit is longer, with a stronger body that dies away more
// slowly. The tone slides from 165 Hz towards 45 Hz.
ClipPtr BattleAudio::GenHit(bool pierce) {
    Synth::Noise r(pierce ? 3 : 4);
    std::vector<float> d(pierce ? 48510 : 26460);
    const float ringDecay = pierce ? 5 : 9;
    const float bodyGain = pierce ? 1.6f : 1.1f;
    const float bodyDecay = pierce ? 9 : 18;
    float phi = 0, s = 0;
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = Time(i);
        const float n = r.Nz();
        phi += (120 * std::exp(-7 * t) + 45) * TwoPi / SR;
        s += (n - s) * 0.25f;
        d[i] = 0.85f *
               std::tanh(0.7f * std::exp(-120 * t) * n + std::exp(-ringDecay * t) * std::sin(phi) +
                         bodyGain * std::exp(-bodyDecay * t) * s);
    }
    return Make(pierce ? "gen_pierce" : "gen_hit", d);
}

ClipPtr BattleAudio::GenSplash() {
    Synth::Noise r(9);
    std::vector<float> d(57329);
    float s = 0;
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        const float t = Time(i);
        s += (r.Nz() - s) * 0.18f;
        // It swells over the first 0.04 s instead of starting with a click, while the decay leaves
        // about 3 % after one second.
        d[i] = 1.6f * s * std::exp(-3.5f * t) * std::min(1.0f, t / 0.04f);
    }
    return Make("gen_splash", d);
}

}  // namespace Korvane::Battle::Director
