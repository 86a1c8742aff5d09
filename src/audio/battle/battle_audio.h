// The sound of a battle scene: one component on the scene's camera, which the film tells of every
// shot, flight, impact, blast and sinking, and which turns each into 3D sounds at their places. The
// ships carry their own loops of water, timber, sail and oars, and crews shout as they fire.
//
// Clips are synthesised from fixed seeds unless a sample of the name is packaged under
// "BattleSfx/"; the ones the first seconds of a battle need are built when the component is made,
// the rest on first use. Every voice comes from a pool that is handed out by priority, and when a
// salvo fires many guns at once the mix rules thin out what is played.
//
// Main thread only. The switches and tables are the run's; everything else lives with the scene.
#pragma once

#include "audio/battle/curve.h"
#include "audio/synth/kit.h"
#include "battle/film/film_sounds.h"
#include "core/random.h"
#include "core/tasks.h"
#include "core/vector.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "stage/battle_audio.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
class SceneObject;
}  // namespace Korvane

namespace Korvane::Battle::Director {

class BattleAudioRec;
class BattleFilm;

using Audio::ClipPtr;

class BattleAudio final : public Component, public FilmSounds {
public:
    // ---- Switches ----

    // The physical set: shots by calibre, hits by plank, splinters, mast falls, layered blasts and
    // sinkings. Off: one shot, one hum, one hit, one pierce and one splash.
    static inline bool Physical = true;
    // Density folding, jitter, idle voices first, stealing by priority and random variants.
    static inline bool MixRulesOn = true;
    // Magazines blow up barrel by barrel; off, in one blast.
    static inline bool MultiBarrelOn = true;
    // Set by the live battle while it shows one: no hums, no shouts, ships carry only water and
    // oars heard within 70 m, a quiet sea bed, and the water echoes a little louder.
    static inline bool& Light = ::Korvane::BattleAudio::Light;
    // What the world's sound hears of the film, declared on the stage under this class's name.
    using HeardVolley = ::Korvane::BattleAudio::HeardVolley;
    static inline auto& FilmClock = ::Korvane::BattleAudio::FilmClock;
    static inline auto& FilmVolleys = ::Korvane::BattleAudio::FilmVolleys;
    // While set, every sound is written down (battle_audio_rec.h). Nothing in the game sets it.
    static inline BattleAudioRec* Rec = nullptr;
    // The clips that a battle may want are made on workers from the start, so that its frames
    // need not wait for them.
    static inline bool WarmUp = true;
    // While set, the main thread's processor time spent here, in events and frames, adds up in
    // SpentMs: for the bench.
    static inline bool Timing = false;
    static inline double SpentMs = 0;

    // ---- Constants and tables ----

    static constexpr int PrioBlast = 25, PrioShot = 55, PrioHit = 75, PrioDetail = 115;
    static constexpr int PrioHum = 30, PrioLoop = 200, PrioPool = 60;
    static constexpr float AmbRange = 230;  // metres: ships are heard within it
    static constexpr int SR = Synth::BattleRate;
    static constexpr std::array<int, 3> PierceSeeds{502, 517, 533};
    static constexpr std::array<double, 3> OakTierMul{1.0, 1.28, 1.62};

    // ---- Configuration: each field is also a key of the developer's file ----

    struct Config {
        float master = 1;
        float shotVol = 1;
        float humVol = 0.22f;
        float hitVol = 0.9f;
        float splashVol = 0.5f;
        float shotMin = 60, shotMax = 2500;
        float humMin = 4, humMax = 160;
        float hitMin = 30, hitMax = 1200;
        float doppler = 1;
        int maxHum = 20;
        int maxVoices = 40;
        float humBasePitch = 1.75f;
        float humPitchPerLb = 0.028f;
    };
    // Applies one file's text to `config`, line by line: "key = value", "#" for a comment. Lines
    // that say nothing we know are logged and skipped.
    static void ReadCfg(std::string_view text, Config& config);

    // ---- Making one ----

    // Adds the component to the scene's camera object and sets it up. `film` lends its ships.
    static BattleAudio& Create(SceneObject& host, BattleFilm* film = nullptr);

    // ---- What the film reports ----

    void Shot(Vec3 muzzle, int pounds, int ammo) override;
    void BallStart(Handle<SceneObject> ball, int pounds, int ammo) override;
    void ImpactEx(Vec3 at, int kind, bool pierce, int pounds, int ammo, double thickCm) override;
    void Explosion(Vec3 at, double scale, int barrels) override;
    void SinkStart(Vec3 at, int kind, double hullLength) override;
    void Crew(int shipId, Vec3 at, bool reloadToo) override;
    // A hull hit of 24 lb round shot on 30 cm of oak, or a miss.
    void Impact(Vec3 at, bool hit, bool pierce) { ImpactEx(at, hit ? 2 : 0, pierce, 24, 0, 30); }

    // The weight of shot of a gun type's name.
    static int ParsePounds(std::string_view gun);
    // 0 for planking of 28 cm or more, 1 for 14 cm or more, 2 for thinner.
    static int OakTier(double cm);

    // ---- Ships ----

    struct ShipVoice {
        Handle<SceneObject> root;
        std::unique_ptr<Audio::Source> creak, flap, water, oar;
        float seed = 0;
        bool on = true;
        float hk = 1, wk = 1, vk = 1;
        Vec3 last{0};
        bool placed = false;
    };
    // The loops of one ship, on her root object.
    ShipVoice& AttachShip(SceneObject& root, int id, std::string_view cls, bool oared);
    // Once a frame for each ship: her speed from the recording, 0 while she sinks.
    void ShipState(ShipVoice* v, float speed, float t);

    // ---- Curves ----

    static CurvePtr MakeCurve(float min, float max);
    // The gain at distance d of a voice heard fully within min and not at all beyond max.
    static float Rolloff(float min, float max, float d);

    // ---- Clips ----

    static ClipPtr Res(std::string_view name);
    static ClipPtr Make(std::string name, std::span<const float> samples);
    static ClipPtr OkClip(std::string name, std::span<const double> samples);
    static std::vector<float>& Fade(std::vector<float>& samples);

    ClipPtr GenShot();
    ClipPtr GenHum();
    ClipPtr GenHit(bool pierce);
    ClipPtr GenSplash();
    ClipPtr GenWater();
    ClipPtr GenCreak();
    ClipPtr GenFlap();
    static ClipPtr GenVoice(std::span<const float> amp, std::span<const float> f1,
                            std::span<const float> f2, float f0, float dur);
    ClipPtr SeaAmbience();

    const ClipPtr& CShotHeavy();
    const ClipPtr& CShotMed();
    const ClipPtr& CShotLight();
    const ClipPtr& CShotGrape();
    const ClipPtr& CWaveEcho();
    const ClipPtr& CChainHum();
    const ClipPtr& CGrapeScatter();
    const ClipPtr& BounceT(int tier);
    const ClipPtr& PierceT(int tier);
    const ClipPtr& RicT(int tier);
    const ClipPtr& CBounce() { return BounceT(0); }
    const ClipPtr& CPierce() { return PierceT(0); }
    const ClipPtr& CRicochet() { return RicT(0); }
    const ClipPtr& CGrapeHit();
    const ClipPtr& CSuper();
    const ClipPtr& CRigging();
    const ClipPtr& CMastHit();
    const ClipPtr& CYardHit();
    const ClipPtr& CSailRound();
    const ClipPtr& CSailChain();
    const ClipPtr& CMastFall();
    const ClipPtr& CExplosion();
    const ClipPtr& ExplBarrel(int idx);
    const ClipPtr& CSplinterSingle();
    const ClipPtr& CSplinterShower();
    const ClipPtr& CStructGroan();
    const ClipPtr& CSinkGroan();
    const ClipPtr& CSteamHiss();
    const ClipPtr& CFireCrackle();
    const ClipPtr& CSplashHeavy();
    const ClipPtr& COar();

    // Clip generators: pure functions of their seeds, so that they may run on a worker.
    struct Made {
        std::string name;
        std::vector<float> samples;
        std::vector<std::int16_t> pcm;  // or these, converted on the worker already
    };
    static ClipPtr Install(const Made& made);
    static Made Single(std::string name, const std::vector<double>& samples);

    static Made GenShotHeavy();
    static Made GenShotMed();
    static Made GenShotLight();
    static Made GenShotGrape();
    static Made GenWaveEcho();
    static Made GenChainHum();
    static Made GenGrapeScatter();
    static Made GenGrapeHit();
    static Made GenMastFall();
    static Made GenRiggingHit();
    static Made GenExplBarrel(int variant);
    static Made GenSplinterSingle(int variant);
    static Made GenSplinterShower(int variant);
    static Made GenStructGroan();
    static Made GenSinkGroan();
    static Made GenSteamHiss();
    static Made GenFireCrackle();
    static Made GenSplashHeavy();
    static Made GenOarLoop();
    // Simpler hits on timber, which no event plays.
    static Made GenBounce();
    static Made GenPierce();
    static Made GenRicochet();
    static Made GenSuperHit();

    // ---- For the tools, the tests and the bench ----

    static float SfxMul();
    float NowT() const;
    bool UsingSamples() const { return usingSamples; }
    // Pool voices that play or wait to, echo voices included; flight hums and ship loops apart.
    int BusyVoices() const;
    int PoolSize() const { return static_cast<int>(voices.size()); }
    int HumCount() const { return static_cast<int>(hums.size()); }
    // Clips still being made on workers.
    int Warming() const { return static_cast<int>(warming.size()); }
    float SeaBedVolume() const;

    static void AudioSettingsApply() {}

    ~BattleAudio() override;

private:
    // Adds the time of the call that holds it to SpentMs.
    struct Spent {
        Spent();
        ~Spent();
        Spent(const Spent&) = delete;
        Spent& operator=(const Spent&) = delete;
        double began;
    };

    struct Voice {
        std::unique_ptr<Audio::Source> src;
        int prio = PrioPool;
        float min = 0, max = 0;
        CurvePtr curve;
        float dop = 0;
        Vec3 pos{0};
    };
    // A sound cut off for another fades out on a source of its own, which goes a little later.
    struct Retiring {
        std::unique_ptr<Audio::Source> src;
        int frames;
    };
    std::vector<Retiring> retiring;
    void Fresh(Voice& v);
    struct Hum {
        Handle<SceneObject> ball;
        std::unique_ptr<Audio::Source> src;
        Vec3 last{0};
    };

    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;
    int UpdateOrder() const override { return 950; }  // after the film has moved its balls

    void Init();
    void LoadCfg();
    // Places a source for the battle: heard fully within `min`, not at all beyond `max`, along
    // `curve`, with the share `dop` of the Doppler shift.
    void Setup3D(Audio::Source& s, float min, float max, const CurvePtr& curve, float dop);
    void Setup3D(Voice& v, float min, float max, const CurvePtr& curve, float dop);
    void Frame(float dt);
    void FollowFilm(float t);

    // The mix.
    Voice* NextVoice(int priority);
    void PlayLayer(Vec3 pos, const ClipPtr& clip, float minD, float maxD, const CurvePtr& curve,
                   float vol, float pitch, float delay, int prio);
    // Gives the voice its place, clip and levels, records it and plays it after `delay`.
    void Start(Voice& v, Vec3 pos, const ClipPtr& clip, float vol, float pitch, float delay);
    static int CatDensity(std::vector<float>& list, float now);
    static bool FoldAllowed(float& last, float now);
    float SeaH();
    float U() { return rnd.NextFloat(); }

    std::unique_ptr<Audio::Source> Loop(SceneObject& go, const ClipPtr& clip, float mn, float mx,
                                        float vol, int k, float pitchMul);
    void VoiceAt(Vec3 pos, const ClipPtr& clip, float delay, float vol, float pitch);
    // The clips of ships' loops and of crews, loaded or made once.
    void ShipClips();
    void CrewClips();

    // A clip by pattern: synthesised once; or a sample first.
    template <class Gen>
    const ClipPtr& Synth(ClipPtr& field, Gen&& gen);
    template <class Gen>
    const ClipPtr& SampleFirst(ClipPtr& field, std::string_view sample, Gen&& gen);
    int Variant();
    // The clips that the battle will want, made on workers meanwhile and installed as they come.
    struct Warm {
        ClipPtr* slot;
        Task<Made> task;
    };
    std::vector<Warm> warming;
    void StartWarming();
    void TakeWarm();

    Config cfg;
    BattleFilm* film = nullptr;
    Random rnd{7};

    // Ships and crews.
    float creakVol = 0.35f, flapVol = 0.3f, waterVol = 0.22f, oarVol = 0.32f, crewVol = 0.8f;
    float crewMax = 220;
    std::map<int, double> lastShout;
    std::map<int, std::unique_ptr<ShipVoice>> ships;

    // The mix rules.
    std::vector<float> catShot, catHit, catSplash;
    float massShotLast = -9, massHitLast = -9, massSplashLast = -9;
    float echoLast = -9;
    int ei = 0;
    float seaHv = 2;
    double seaHT = 0;
    int vi = 0;
    std::vector<Voice> voices;
    // Which pool voices play, asked of the mixer once a frame and kept up as voices are taken.
    std::vector<char> busy;
    int busyFrame = -1;
    std::vector<Voice> echoVoices;
    std::vector<Hum> hums;

    // Set up by Init.
    CurvePtr shotCurve, humCurve, hitCurve;
    ClipPtr clipShot, clipHum, clipHit, clipPierce, clipSplash, sampleShot;
    bool usingSamples = false;
    ClipPtr clipWater, clipCreak, clipFlap, clipFire, clipReload, clipGrunt;
    std::unique_ptr<Audio::Source> seaAmb;
    float seaT = 0;

    // The clip cache.
    ClipPtr clipShotHeavy, clipShotMed, clipShotLight, clipShotGrape, clipWaveEcho, clipChainHum,
        clipGrapeScatter, clipRiggingHit, clipMastFall, clipSuperHit, clipGrapeHit, clipSplashHeavy,
        clipOarLoop, clipExplosion, clipMastHit, clipYardHit, clipSailRound, clipSailChain,
        clipStructGroan, clipSinkGroan, clipSteamHiss, clipFireCrackle;
    std::array<std::array<ClipPtr, 3>, 3> clipPierceT;
    std::array<ClipPtr, 3> clipBounceT, clipRicT, clipExplBarrel, clipSplinterSingle,
        clipSplinterShower;
    ClipPtr sampleSplinterSingle, sampleSplinterShower;
    bool resSplinterSingleDone = false, resSplinterShowerDone = false;
};

}  // namespace Korvane::Battle::Director
