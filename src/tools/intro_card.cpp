/*
 * Shows a timed title card in front of the camera and short ring-and-disc flashes where the screen
 * is tapped. UpdateIntro drives both: it refreshes the flashes, then builds the card on first
 * need, hangs it under the camera, and sizes and fades it by cine.introT. The card's quads are
 * scene objects, while its texts are drawn in the GUI pass from the fit and fade that UpdateIntro
 * leaves in the shared card. Flashes are added by SpawnFlash, aged by AgeFlashes and shaped by
 * FlashLook, which serves the scene quads and the GUI drawing alike.
 */
#include "tools/intro_card.h"

#include "core/maths.h"
#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "tools/trailer_director.h"
#include "ui/kit/metrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

namespace Korvane::TrailerDirector {
namespace {

constexpr const char* MedallionResource = "UI/logo_quillon.png";
constexpr float ForegroundFadeIn = 0.35f;
// Base for all quads here: the card uses +0 to +2 and the tap flashes +10 and +11, which ranks the
// flashes above the card.
constexpr int CardOrder = 30000;
constexpr int DiscQueue = Queue::Overlay + 10;
constexpr int RingQueue = Queue::Overlay + 11;
constexpr int TextDepth = 20;  // under every screen, which the card's seconds hide anyway
constexpr int TapTextureSize = 128;
constexpr float RingHalfWidth = 0.09f;  // of the ring texture's radius

// Clamped first, because a value outside 0 to 1 would wrap round in eight bits. 0.2 gives 51.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(RoundToInt(Clamp(v, 0, 1) * 255));
}

// From the centre of the texture's inscribed circle (0) to its edge (1) and beyond.
float FromCentre(int i, int j, int w, int h) {
    // The half pixel measures from pixel centres, which keeps the picture symmetric: at a width of
    // 128 the first column gives -0.496 and the last 0.496.
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(w) - 0.5f;
    const float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(h) - 0.5f;
    return 2 * std::sqrt(u * u + v * v);
}

// The depth test always passes and no depth is written, so the scene can't cover these quads.
// Without a texture the material shows its plain colour. Null if the material can't be created.
MaterialPtr IntroMat(TexturePtr texture, int queue = Queue::Overlay) {
    MaterialPtr material = Material::Create("Engine/Sprite");
    if (!material) return nullptr;
    material->state.queue = queue;
    material->state.depthTest = Compare::Always;
    material->state.depthWrite = false;
    if (texture) material->SetTexture(std::move(texture));
    return material;
}

MeshRenderer* IntroQuad(const char* name, SceneObject& parent, MaterialPtr material, int order) {
    SceneObject& object = SceneObject::Create(name, &parent);
    MeshRenderer& quad = object.Add<MeshRenderer>(Primitives::Quad(), std::move(material));
    quad.sortingOrder = order;
    return &quad;
}

// A text of the card: the platform's text meshes are drawn here by the GUI pass, where the camera
// shows the point of the body that carries them.
struct CardText {
    std::string_view text;
    Vec2 at;       // in the body
    float height;  // in the body's units
    // Held by address, so the colour is read when the text is drawn and not when the table is set
    // up.
    const Color* colour;
};

// The card's scene objects, made once and kept.
struct Card {
    Handle<SceneObject> introGo, introBack, introBody;
    // The quads belong to the scene objects under introGo, so these pointers hold only as long as
    // those do. IntroBuild sets them all again if the root has gone.
    MeshRenderer* back = nullptr;  // the backdrop's quad
    MeshRenderer* divider = nullptr;
    MeshRenderer* medallion = nullptr;
    std::unique_ptr<GuiLayer> texts;
    // Written by UpdateIntro and read by DrawCardTexts, along with the fields below.
    IntroFit fit;
    IntroFade fade;
    float fovDegrees = 60;
    float aspect = 1;
    // The text layer isn't part of the scene tree, so switching off the root doesn't hide it; this
    // flag does.
    bool shown = false;
};
Card card;

// Slot i shows flashes[i], so there must never be more flashes than TapPool.
struct TapQuads {
    Handle<SceneObject> tapGo;
    std::array<MeshRenderer*, TapPool> tapDiscT{};
    std::array<MeshRenderer*, TapPool> tapRingT{};
};
TapQuads tapQuads;
// Shared by the scene quads and the GUI drawing, and made by whichever needs them first.
TexturePtr tapRingTex, tapDiscTex;

// The last entry must stay at index 2: DrawCardTexts knows it by that place and takes its height
// from the layout, not from here.
const std::array<CardText, 3> Texts{{{"ELLOWMERE", {0, -0.19f}, 0.055f, &IntroGold},
                                     {"АКТУАЛЬНЫЙ ГЕЙМПЛЕЙ", {0, -0.27f}, 0.034f, &IntroWarm},
                                     {"QUILLON STUDIO", {0, 0}, 0.03f, &IntroGold}}};

// Layer 0 if the camera's mask includes it, otherwise the layer of the camera's own object.
int LayerFor(const Camera& camera) {
    return (camera.layerMask & LayerBit(0)) ? 0 : camera.Object().layer;
}

// Run on every update that shows something, so the root follows a change of camera and is switched
// on again after being hidden.
void AttachTo(SceneObject& root, Camera& camera, Vec3 at) {
    if (root.Parent() != &camera.Object()) root.SetParent(&camera.Object());
    root.SetLocalPosition(at);
    root.SetLocalRotation({1, 0, 0, 0});
    root.SetLocalScale(1);
    root.SetActive(true);
}

void DrawCardTexts() {
    if (!card.shown || !Gui::Repainting()) return;
    const float height = static_cast<float>(Screen::Height());
    const Vec2 centre{0.5f * static_cast<float>(Screen::Width()), 0.5f * height};
    // Height of the camera's view at the distance IntroD, the same k as in IntroLayout, so the
    // texts line up with the quads.
    const float k = 2 * IntroD * std::tan(0.5f * card.fovDegrees * DegToRad);
    // When the body is as tall as the view this is the screen height: at 1080 pixels a text of
    // height 0.055 comes out at about 59.
    const float pixels = height * card.fit.body / k;  // of one unit of the body
    for (const CardText& line : Texts) {
        const Vec2 at = &line == &Texts[2] ? Vec2(0, card.fit.studioY) : line.at;
        const float size = line.height * pixels;
        // Up is positive in the body but down is positive on the screen, hence the minus.
        const Vec2 middle = centre + Vec2(at.x, -at.y) * pixels;
        const TextStyle style{
            .size = std::max(1, RoundToInt(size)), .bold = true, .anchor = Anchor::MiddleCenter};
        // The box spans the whole screen width and two text heights round the middle. This relies
        // on the texts being centred, with an x of 0.
        Gui::Label({0, middle.y - size, 2 * centre.x, 2 * size}, line.text, style,
                   line.colour->WithAlpha(card.fade.back * card.fade.front));
    }
}

void IntroBuild(Camera& camera) {
    SceneObject& root = SceneObject::Create("IntroSplash");
    root.persistent = true;
    root.layer = LayerFor(camera);
    card.introGo = root;
    SceneObject& body = SceneObject::Create("Body", &root);
    card.introBody = body;
    // Hangs from the root and not the body, since it has to fill the view while the body keeps its
    // proportions.
    card.back = IntroQuad("Backdrop", root, IntroMat(nullptr), CardOrder);
    card.introBack = card.back->Object();
    card.divider = IntroQuad("Divider", body, IntroMat(nullptr), CardOrder + 1);
    card.divider->Object().SetLocalPosition({0, -0.11f, -0.0001f});
    card.divider->Object().SetLocalScale({0.5f, 0.004f, 1});
    std::optional<Image> logo;
    if (const auto file = Resources::Read(MedallionResource, Resources::Need::Optional)) {
        logo = Image::Decode(*file);
    }
    TexturePtr medallion =
        logo ? Texture::Create(IntroMedallion(std::move(*logo)), {.mipmaps = false}) : nullptr;
    card.medallion = IntroQuad("Medallion", body, IntroMat(medallion), CardOrder + 2);
    card.medallion->Object().SetLocalPosition({0, 0.14f, -0.0002f});
    card.medallion->Object().SetLocalScale({0.42f, 0.42f, 1});
    // With the logo absent or unreadable the quad would appear as a plain square.
    card.medallion->hidden = !medallion;
    card.texts = std::make_unique<GuiLayer>(TextDepth, DrawCardTexts);
}

// Does nothing for a quad not yet built or one whose material couldn't be created.
void SetColour(MeshRenderer* quad, const Color& colour) {
    if (quad && quad->material) quad->material->SetColor(colour);
}

void TapTextures() {
    if (tapRingTex && tapDiscTex) return;
    const Sampling sampling{.filter = Filter::Bilinear};
    tapRingTex = Texture::Create(TapRingImage(), sampling);
    tapDiscTex = Texture::Create(TapDiscImage(), sampling);
}

// Makes the whole pool at once; UpdateTapFlash3D then only switches, moves and tints the quads.
// Each ring has a higher queue and order than its disc.
void TapBuild(Camera& camera) {
    TapTextures();
    SceneObject& root = SceneObject::Create("TapFlash");
    root.persistent = true;
    root.layer = LayerFor(camera);
    tapQuads.tapGo = root;
    for (int i = 0; i < TapPool; ++i) {
        const std::string index = std::to_string(i);
        tapQuads.tapDiscT[size_t(i)] = IntroQuad(("Disc" + index).c_str(), root,
                                                 IntroMat(tapDiscTex, DiscQueue), CardOrder + 10);
        tapQuads.tapRingT[size_t(i)] = IntroQuad(("Ring" + index).c_str(), root,
                                                 IntroMat(tapRingTex, RingQueue), CardOrder + 11);
    }
}

}  // namespace

bool IntroShows() {
    return IntroOn && (playOn || planOn || lpIntroOn) && cine.introT < LpIntroDur();
}

// Looks at the clock alone, so it isn't the opposite of IntroShows: with IntroOn off, both can be
// false.
bool IntroDone() {
    return cine.introT >= LpIntroDur();
}

// The backdrop is solid up to IntroHoldS and then fades; the floor of 0.01 prevents a division by
// zero. The foreground rises evenly over 0.35 seconds, so t = 0.07 gives 0.2. Callers multiply the
// two, which makes the foreground leave with the backdrop.
IntroFade IntroAlpha(float t) {
    const float back =
        t <= IntroHoldS ? 1 : 1 - Smooth01((t - IntroHoldS) / std::max(IntroFadeS, 0.01f));
    return {back, Clamp(t / ForegroundFadeIn, 0, 1)};
}

// The backdrop is 2% larger than the view, so no edge shows. The body is as tall as the view
// unless the screen is narrow: an aspect of 0.5 gives 0.55k. The last value sits 0.07 above the
// bottom edge in body units, here -0.909 + 0.07 = -0.839.
IntroFit IntroLayout(float fovDegrees, float aspect) {
    const float k = 2 * IntroD * std::tan(0.5f * fovDegrees * DegToRad);
    const float s = std::min(k, 1.1f * k * aspect);
    return {{1.02f * k * aspect, 1.02f * k}, s, -0.5f * k / s + 0.07f};
}

// Keeps the logo's colours but overwrites its alpha, which runs from 0.28 in the centre to 0.02 at
// the rim.
Image IntroMedallion(Image logo) {
    for (int y = 0; y < logo.height; ++y) {
        for (int x = 0; x < logo.width; ++x) {
            const float r = Smooth01(FromCentre(x, y, logo.width, logo.height));
            logo.Pixel(x, y)[3] = Byte(1 - (0.72f + 0.26f * r));
        }
    }
    return logo;
}

void UpdateIntro(Camera* camera) {
    // Comes before the early return, so flashes are refreshed even when no card is shown. It also
    // takes a null camera, and then hides them.
    UpdateTapFlash3D(camera);
    card.shown = camera && IntroShows();
    if (!card.shown) {
        if (SceneObject* root = card.introGo.Get(); root && root->Active()) root->SetActive(false);
        return;
    }
    if (!card.introGo.Get()) IntroBuild(*camera);
    AttachTo(*card.introGo, *camera, {0, 0, IntroD});
    card.fovDegrees = camera->fieldOfView;
    card.aspect = camera->Aspect();
    card.fit = IntroLayout(card.fovDegrees, card.aspect);
    card.introBack->SetLocalScale({card.fit.backdrop, 1});
    card.introBody->SetLocalScale(card.fit.body);
    card.fade = IntroAlpha(cine.introT);
    const float front = card.fade.back * card.fade.front;
    SetColour(card.back, IntroNavy.WithAlpha(card.fade.back));
    SetColour(card.divider, IntroGold.WithAlpha(front));
    SetColour(card.medallion, Colors::White.WithAlpha(front));
}

// Sets the clock from outside instead of letting it run. A negative t means no intro: the flag
// goes off and the clock is parked at 99. Both are set before UpdateIntro, which reads them.
void LpIntro(Camera* camera, float t) {
    lpIntroOn = t >= 0 && t < LpIntroDur();
    cine.introT = t < 0 ? 99 : t;
    UpdateIntro(camera);
}

// Takes the place as fractions of the screen, counted from the bottom left. New flashes go to the
// end, so with the pool full the first one, the oldest, makes room.
void SpawnFlash(float ux, float uy) {
    if (Count(flashes) >= TapPool) flashes.erase(flashes.begin());
    flashes.push_back({Clamp(ux, 0, 1), Clamp(uy, 0, 1), 0});
}

void AgeFlashes(float dt) {
    // Goes backwards, so an erase shifts only flashes that have already been aged.
    for (int i = Count(flashes) - 1; i >= 0; --i) {
        Flash& flash = flashes[size_t(i)];
        flash.age += dt;
        if (flash.age >= TapFlashS) flashes.erase(flashes.begin() + i);
    }
}

FlashLookOf FlashLook(const Flash& flash, float dp) {
    const float a = Clamp(flash.age / TapFlashS, 0, 1);
    const float b = 1 - a;
    const float c = 1 - b * b;
    return {.ringRadius = dp * (TapRing0Dp + (TapRing1Dp - TapRing0Dp) * c),
            .ringAlpha = 1 - (0.3f + 0.7f * Smooth01(a)),
            .discRadius = dp * (15 + 9 * c),
            .discAlpha = b * b * (0.45f * b + 0.55f)};
}

Image TapRingImage() {
    Image image(TapTextureSize, TapTextureSize);
    for (int j = 0; j < TapTextureSize; ++j) {
        for (int i = 0; i < TapTextureSize; ++i) {
            const float e = FromCentre(i, j, TapTextureSize, TapTextureSize);
            const float s = Smooth01(e);
            // A line 0.09 wide each side of the ring's radius.
            const float g = std::min(std::abs(e - TapRingAt), 1.0f);
            const float core = 1 - Smooth01(g / RingHalfWidth);
            const float glow = (0.55f + 0.35f * s) * 0.18f * (1 - (0.9f + 0.1f * s));
            // The stronger of line and glow is taken, not their sum. Nothing is drawn outside the
            // inscribed circle, so the quad's corners stay invisible.
            const float alpha = e >= 1 ? 0 : Clamp(std::max(core, glow), 0, 1);
            uint8_t* p = image.Pixel(i, j);
            p[0] = 255, p[1] = 214, p[2] = 102, p[3] = Byte(alpha);
        }
    }
    return image;
}

Image TapDiscImage() {
    Image image(TapTextureSize, TapTextureSize);
    for (int j = 0; j < TapTextureSize; ++j) {
        for (int i = 0; i < TapTextureSize; ++i) {
            const float e = FromCentre(i, j, TapTextureSize, TapTextureSize);
            const float s = Smooth01(e);
            uint8_t* p = image.Pixel(i, j);
            p[0] = 255;
            p[1] = Byte(0.98f - 0.2f * s);
            p[2] = Byte(0.9f - 0.6f * s);
            // The test also keeps pow from a negative base, which has no real result here. Halfway
            // out the alpha is about 0.33.
            p[3] = Byte(e < 1 ? std::pow(1 - e, 1.6f) : 0);
        }
    }
    return image;
}

void UpdateTapFlash3D(Camera* camera) {
    if (flashes.empty() || !camera) {
        if (SceneObject* root = tapQuads.tapGo.Get(); root && root->Active())
            root->SetActive(false);
        return;
    }
    if (!tapQuads.tapGo.Get()) TapBuild(*camera);
    AttachTo(*tapQuads.tapGo, *camera, {0, 0, 0});
    const float k = 2 * TapD * std::tan(0.5f * camera->fieldOfView * DegToRad);
    const float width = k * camera->Aspect();
    const float screenHeight = static_cast<float>(Screen::Height());
    // Size of one screen pixel at the distance TapD, which turns FlashLook's radii into scene
    // units. A screen height below 2 is taken as 1 to avoid dividing by zero.
    const float unit = k / (screenHeight < 2 ? 1 : screenHeight);
    for (int i = 0; i < TapPool; ++i) {
        MeshRenderer* disc = tapQuads.tapDiscT[size_t(i)];
        MeshRenderer* ring = tapQuads.tapRingT[size_t(i)];
        const bool on = i < Count(flashes);
        // Slots beyond the current flashes are switched off, or they would keep showing ended
        // ones.
        disc->Object().SetActive(on);
        ring->Object().SetActive(on);
        if (!on) continue;
        const Flash& flash = flashes[size_t(i)];
        const FlashLookOf look = FlashLook(flash, LoginScene3D::Dp());
        // A fraction of 0.5 falls on the view's centre, and uy grows upwards as the scene does.
        const Vec2 at{width * (flash.ux - 0.5f), k * (flash.uy - 0.5f)};
        disc->Object().SetLocalPosition({at, TapD + 0.001f});
        disc->Object().SetLocalScale({Vec2(2 * unit * look.discRadius), 1});
        disc->material->SetColor(Colors::White.WithAlpha(look.discAlpha));
        ring->Object().SetLocalPosition({at, TapD});
        // The line lies at TapRingAt of the texture's radius, so the quad is made larger by that
        // factor to put the line itself at ringRadius. The 2 turns a radius into the quad's side.
        ring->Object().SetLocalScale({Vec2(2 * unit * look.ringRadius / TapRingAt), 1});
        ring->material->SetColor(Colors::White.WithAlpha(look.ringAlpha));
    }
}

// Draws the same flashes flat on the screen, without a camera.
void DrawTapFlashesGUI() {
    if (flashes.empty() || !Gui::Repainting()) return;
    // The scene quads may never have been built, so the textures are made sure of here too.
    TapTextures();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    for (const Flash& flash : flashes) {
        const FlashLookOf look = FlashLook(flash, LoginScene3D::Dp());
        // uy counts from the bottom but the GUI from the top: 0.25 lands at three quarters of the
        // height.
        const Vec2 c{flash.ux * width, (1 - flash.uy) * height};
        const float disc = look.discRadius;
        const float ring = look.ringRadius / TapRingAt;
        Gui::Picture({c.x - disc, c.y - disc, 2 * disc, 2 * disc}, tapDiscTex,
                     Colors::White.WithAlpha(look.discAlpha));
        Gui::Picture({c.x - ring, c.y - ring, 2 * ring, 2 * ring}, tapRingTex,
                     Colors::White.WithAlpha(look.ringAlpha));
    }
}

}  // namespace Korvane::TrailerDirector
