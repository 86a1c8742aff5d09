// Shows a ship as a 3D model, wherever she sails: on the map, in a harbour or in a battle's film.
//
// The owner attaches it to an object whose Up() is the heading, 10 units above the water, and
// answers its callbacks. It builds the model when the ship is first shown, builds it again when her
// class, flag or paint changes, and in each late update floats her, trims her sails and flies her
// flags. How finely she is drawn is chosen there, and again as the main camera draws, from where it
// stands then. A ship with `WindFn` belongs to a local scene; one without it rides the map's waves.
#pragma once

#include "model/avatar_state.h"
#include "model/dress.h"
#include "model/fwd.h"
#include "model/loadout.h"
#include "model/wind.h"
#include "render/ships/hull_physics.h"
#include "render/ships/ship_body.h"
#include "render/ships/ship_motion.h"
#include "render/ships/ship_rig.h"

namespace Korvane {

class ShipCrew;
class ShipMarker;
class ShipSmooth;
class ShipWake;

class ShipVisual final : public Component {
public:
    ShipVisual();
    ~ShipVisual() override;

    static constexpr Color PirateSail = Color::Hex(0x1e1e22);
    static inline bool PirateBlackSails = true;

    static inline float ModelK = 1;  // scales every model; on the map, ShipScale does too
    static inline float Tilt = 0;    // degrees about the world's x axis
    static inline bool RootScaleFix = true;
    static inline bool WaterlineDims = true;  // the wake goes by the waterline, not the whole model
    static inline bool StemAtBow = true;      // the bow wave starts near the hull's very end
    static inline bool StemFixed = true;      // or else where the stem meets the design waterline
    static inline bool WlDesignLine = true;
    static inline bool HullWaterTint = false;
    // The tint of her hull under the water: the depth at which it is full, its strength and colour.
    static inline float HullWaterDepthM = 1.45f;
    static inline float HullWaterMax = 0.65f;
    static inline Color HullWaterCol{0.08f, 0.14f, 0.17f};
    static inline bool DeckSail90 = true;  // from the helm the sails all but vanish
    static inline float DeckSailAlpha = 0.1f;
    static inline std::string SeatDiag = "-";

    static inline float DeckEyeBack = 0.44f;  // of the hull's length, behind its middle
    static inline float DeckEyeUpM = 3.2f;
    static inline float DeckEyeSide = 0.05f;

    // Each may be empty. Calling it again for the same object replaces them.
    static ShipVisual& Attach(SceneObject& object, std::function<std::string()> classFn,
                              std::function<Color()> flagFn = {},
                              std::function<bool()> visibleFn = {},
                              std::function<std::string()> cultureFn = {});
    // Those that are running.
    static std::span<ShipVisual* const> All();
    static bool SmoothNormOn();
    static void SetSmoothNormOn(bool smooth);

    // One late update of the model, its wake and its guns, for a scene that steps its own ships.
    void BatchTick();

    const std::string& ClassId() const { return cls; }
    // Null without a model.
    const ShipBody* Body() const { return body.get(); }
    // Null too while she is not shown.
    SceneObject* ModelRoot() const;
    int BuildStamp() const { return buildStamp; }
    const HullBody& Hull() const { return hull; }
    const ShipRig& Rig() const { return rig; }
    // Null before her first model.
    const ShipCrew* Crew() const { return crew.get(); }
    // The player's record of this ship, if she is his.
    ShipPtr OwnShip() const;
    bool IsFlagship() const;

    // For a camera that stands on her deck.
    struct Viewpoint {
        Vec3 eye;
        Vec3 forward;
        Vec3 up;
        float hullLength = 0;  // in the scene
    };
    std::optional<Viewpoint> DeckPose() const;

    std::function<std::string()> ClassFn;  // an empty class removes the model
    std::function<Color()> FlagFn;
    std::function<bool()> VisibleFn;
    std::function<std::string()> CultureFn;
    // These two are asked only as the model is built.
    std::function<std::optional<Color>()> SailColorOverride;
    std::function<ShipPtr()> DecoOverride;
    std::function<ShipPtr()> OwnShipFn;
    std::function<int()> ModeFn;  // 0 stopped to 3 full sail
    std::function<WindSample()> WindFn;
    std::function<float()> RigFn;  // the share of the rigging that is whole
    std::function<std::optional<Loadout>()> ArmFn;
    std::function<float()> LoadFn;
    // What her crew on deck shows: the share of her berths that are manned, her captain's dress
    // and look, and what they are about (ShipCrew::Act). Without them the crew asks her captain.
    std::function<float()> CrewShareFn;
    std::function<Dress()> CaptainDressFn;
    std::function<std::optional<AvatarState>()> CaptainAvatarFn;
    std::function<int()> CrewActFn;
    // The alpha of a mast or sail with that box in the world. It implies `SeparateParts`.
    std::function<float(const Bounds&)> PartAlphaFn;

    bool SeparateParts = false;  // see ShipBody; it costs dozens of draws
    // A local scene whose ships may lie far off, as a battle's: she is drawn by her size in the
    // picture, and not at all while she is out of it, unless her parts are apart.
    bool DetailByPixels = false;
    float DetailPixelsK = 1;  // of the hull's pixels: below 1 it turns coarse sooner
    // A scene that has a camera of its own, as the harbour's: she is drawn by her size in its
    // picture, and what is out of that picture is left to the renderer's culling.
    std::function<const Camera*()> CameraFn;
    bool PartFadeSnap = false;
    float SailDamage = 0;
    int FallenMastMask = 0;  // a bit for each mast, from the bow; a build clears it

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    bool OnMap() const { return !WindFn; }
    bool PlayerShip() const;
    void RebuildIfChanged();
    void Build();
    void ApplyScale();
    void Reconsider();
    Lading CurrentLading() const;
    void SyncGuns();
    void ChooseDetail();
    static void BeforeCamera(Camera& camera);

    // In ship_visual_pose.cpp.
    void Animate(float seconds);
    void WorkRig(ShipWind felt, float seconds);
    void Place(Attitude attitude);
    float WaterZ() const;
    std::optional<Vec3> StemPoint() const;
    void TellWakeOfStem();
    void HullWater();

    Handle<ShipMarker> marker;
    Handle<ShipSmooth> smooth;
    Handle<ShipWake> wake;
    std::unique_ptr<ShipCrew> crew;

    // What the model was built for.
    std::string cls;
    Color flag;
    std::string flagCulture;
    std::uint32_t decoHash = 0;
    int buildStamp = 0;

    std::unique_ptr<ShipBody> body;
    bool oared = false;
    bool lateen = false;
    HullBody hull;
    ShipRig rig;
    Afloat afloat;
    WaveRide ride;
    WindHeel heel;
    float scaleNow = -1;
    float sailAlpha = 1;
    bool fadeWas = false;

    // Looked up twice a second.
    double reconsidered = -9;
    WindSample wind;
    float waveLvl = 3;
    std::optional<Loadout> curArm;
    std::optional<Loadout> mountedArm;
};

}  // namespace Korvane
