// Draws everything that the kit has, and saves pictures of it to be looked at.
#include "engine/gui/gui.h"
#include "engine/gui/paint.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "model/goods.h"
#include "model/items.h"
#include "protocol/sea_lines.h"
#include "support/offscreen_engine.h"
#include "ui/kit/glass.h"
#include "ui/kit/glass_icons.h"
#include "ui/kit/good_icons.h"
#include "ui/kit/hud_icons.h"
#include "ui/kit/hud_style.h"
#include "ui/kit/item_icons.h"
#include "ui/kit/item_models.h"
#include "ui/kit/port_theme.h"
#include "ui/kit/sky_sea.h"
#include "ui/kit/status_coins.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// The ground behind the pictures. The icon test counts each pixel that differs from it as painted.
constexpr Color Night{0.09f, 0.14f, 0.22f};

// The order matters to whoever reads a failure, since the test names an icon only by its index: 0
// to 11 are the named ones, 12 to 19 the port's places, and the HUD kinds start at 20.
std::vector<TexturePtr> AllIcons() {
    using namespace LoginScene3D;
    using namespace GlassUi;
    std::vector<TexturePtr> icons{Glass(),   IcoHelm(), IcoSwords(), IcoScroll(),
                                  IcoDoor(), IcoExit(), IcoKey(),    IcoYes(),
                                  IcoNo(),   IcoBack(), IcoMenu(),   IcoCannon()};
    for (auto place : {PortElem::Market, PortElem::Pier, PortElem::Tavern, PortElem::Shop,
                       PortElem::Yard, PortElem::Guild, PortElem::Palace, PortElem::Bank})
        icons.push_back(IcoFor(place));
    for (int kind = 0; kind < HudStyle::IconKindCount; ++kind)
        icons.push_back(HudStyle::IconTex(HudStyle::IconKind(kind)));
    for (const ItemDef& item : Eco::Items())
        icons.push_back(ItemIcons::Get(item.id));
    // Asked for by hand beside the item list. Even an id like "anything else" has to give a
    // picture that passes the same test.
    icons.insert(icons.end(), {ItemIcons::Get("dress"), ItemIcons::Get("anything else")});
    for (const GoodDef& good : Eco::Goods())
        icons.push_back(GoodIcons::Get(good.id));
    return icons;
}

// Everything is placed in portions of the area, so the same drawing can stand side by side in both
// skins.
void DrawSkin(const Rect& area) {
    using namespace HudStyle;
    const Color colors[] = {Colors::Grey, {1, 0, 0}, {1, 0.7f, 0}, {0, 1, 0}, {0, 0, 1}};
    Backdrop(area, Night);
    Header(area.Portion(0, 0, 1, 0.1f), true);
    // Runs one past the five colours on purpose: the sixth button wraps round to grey and is the
    // one drawn with its first flag false. It starts at 0.82 and ends at 0.97 of the width, still
    // inside the area.
    for (int index = 0; index <= Count(colors); ++index) {
        Button(area.Portion(0.02f + 0.16f * index, 0.15f, 0.15f, 0.12f), colors[index % 5],
               index < 5, index == 3);
    }
    Plate(area.Portion(0.02f, 0.35f, 0.3f, 0.25f), 0.9f);
    Card(area.Portion(0.35f, 0.35f, 0.3f, 0.25f), WarmBody, {0.4f, 0.45f, 0.6f});
    Dialog(area.Portion(0.68f, 0.35f, 0.3f, 0.25f));
    TextBack(area.Portion(0.02f, 0.7f, 0.3f, 0.1f), 0.6f);
    for (const int direction : {-1, 0, 1})
        Trend(area.Portion(0.5f + 0.08f * direction, 0.7f, 0.05f, 0.1f), direction, Colors::White);
}

// Placed in plain pixels from row 520 down, under the skins and the port themes, which end at row
// 500. Pills, medals and coin rows are drawn with their flags both ways.
void DrawGlassWidgets() {
    using namespace GlassUi;
    const std::string names[] = {"Buy", "Sell", "Provisions"};
    float used = 0;
    TabRow({10, 520, 400, 0}, names, 0, 44, 18, used);
    PillBtn({10, 580, 190, 50}, "Set sail", 20);
    PillBtn({220, 580, 190, 50}, "Closed", 20, false);
    Bar({10, 660, 400, 16}, 0.4f, OkGreen, 0.8f);
    MedalBtn({450, 560, 78, 78}, IcoMarket(), "Market", true);
    MedalBtn({560, 560, 78, 78}, IcoTavern(), "Tavern", false);
    MedalBtn({670, 560, 78, 78}, IcoPalace(), "Palace", false, false);
    StatusCoins::DrawRow(StatusCoins::DemoGauges(), {1020, 600}, 60, true);
    StatusCoins::DrawRow(StatusCoins::DemoGauges(), {1020, 680}, 30, false);
}

TEST(Gallery, EveryIconShowsSomething) {
    OffscreenEngine engine(1600, 800);
    constexpr int Side = 100;
    // Sixteen cells to a row fill the width of 1600, so index 17 lies at 100, 100. The height of
    // 800 has room for eight rows, or 128 icons.
    const auto cell = [](int index) {
        return Rect(index % 16 * Side, index / 16 * Side, Side, Side);
    };
    const std::vector<TexturePtr> icons = AllIcons();
    // The layer keeps references to the icons and the cell function, so both must live until the
    // frame is drawn.
    Gui::AddLayer(0, [&] {
        Gui::Fill({0, 0, 1600, 800}, Night);
        for (int index = 0; index < Count(icons); ++index)
            Gui::Picture(cell(index).Inset(4), icons[index]);
    });
    engine.Frame();
    engine.SavePicture("kit_icons");

    for (int index = 0; index < Count(icons); ++index) {
        int painted = 0;
        for (int pixel = 0; pixel < Side * Side; ++pixel) {
            const Vec2i at = Vec2i(cell(index).Position()) + Vec2i(pixel % Side, pixel / Side);
            // Adds one for each pixel that isn't exactly the ground colour, so faint edges count
            // too.
            painted += engine.Pixel(at.x, at.y) != ToColor32(Night);
        }
        // A cell has 10000 pixels, so an icon must change more than 500 and fewer than 7500. A
        // blank picture fails the first bound. A solid square fails the second, since the inset of
        // 4 leaves 92 by 92, or 8464 pixels.
        EXPECT_GT(painted, Side * Side / 20) << index;
        EXPECT_LT(painted, Side * Side * 3 / 4) << index;
    }
}

TEST(Gallery, TheTwoSkinsDiffer) {
    OffscreenEngine engine;
    Gui::AddLayer(0, [] {
        DrawSkySea();
        // The glass skin goes to the left half and the other to the right. Glass comes last, so
        // the themes and widgets after the loop are drawn with it on.
        for (const bool glass : {false, true}) {
            HudStyle::Glass = glass;
            DrawSkin({glass ? 0.0f : 640, 0, 640, 300});
        }
        float x = 0;
        for (const char* culture : {"spanish", "dutch", "arab", "chinese"}) {
            const HudStyle::PortTheme theme = HudStyle::ThemeFor(culture, "market");
            HudStyle::ThemedBackdrop({x, 300, 320, 200}, theme, 0.9f);
            HudStyle::ThemedHeader({x, 300, 320, 50}, theme);
            x += 320;
        }
        DrawGlassWidgets();
    });
    engine.Frame();
    engine.SavePicture("kit_skins");
    // Both points lie 60 right and 60 down in their half, inside the first grey button, so the
    // same widget is compared in each skin.
    EXPECT_NE(engine.Pixel(60, 60), engine.Pixel(700, 60));
}

TEST(Gallery, EveryItemHasAModelOfItsOwn) {
    OffscreenEngine engine;
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetPosition({3, -12, -4});
    eye.LookAt({0, 0, 0});
    Camera& camera = eye.Add<Camera>();
    camera.fieldOfView = 30;
    camera.background = Night;
    // Unlit colours let the models show without a light in the scene.
    const auto flat = [](const Color& color) {
        MaterialPtr material = Material::Create("Engine/Unlit");
        material->SetColor(color);
        return material;
    };

    int place = 0;
    for (const ItemDef& item : Eco::Items()) {
        SceneObject& model = ItemModels::Make(item.id, SceneObject::Create("Stand"), flat);
        // Four models to a row: the sixth item, place 5, stands at x -1.3 and z 1.8.
        model.SetPosition({place % 4 * 2.7f - 4, 0, place / 4 * 2.8f - 1});
        // The parts hang under the stand's first child, and a model of a single part isn't enough.
        EXPECT_GT(model.Children()[0]->Children().size(), 1u) << item.id;
        ++place;
    }
    engine.Frame();
    engine.SavePicture("kit_models");
}

}  // namespace
}  // namespace Korvane
