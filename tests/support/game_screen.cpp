/*
 * Builds the game's screens over an offscreen engine and a server link, and lets a test drive them
 * and check what was drawn. The constructor installs the screens and runs a frame. The helpers
 * then change state through the link, the session or the script driver and run frames, so that the
 * recorded texts are fresh when Shows and LayoutFaults read them. The draft, the chat and the
 * scene are global, so the destructor resets them for the next rig.
 */
#include "support/game_screen.h"

#include "core/format.h"
#include "engine/gui/drawn_texts.h"
#include "engine/loop/engine.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "map/fleets/fog.h"
#include "simulation/core/human_state.h"
#include "support/baked_chart.h"
#include "support/driver.h"
#include "ui/game/captain_draft.h"
#include "ui/game/chat_state.h"
#include "ui/game/client_world.h"
#include "ui/game/modal.h"
#include "ui/game/port/port_layer.h"
#include "ui/game/portrait_warning.h"
#include "ui/game/screen.h"
#include "ui/game/ships/caravan_ui.h"
#include "ui/game/ships/paint_tab.h"
#include "ui/game/ships/yard_install.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"

#include <iostream>
#include <sstream>

namespace Korvane {

GameScreenRig::GameScreenRig(int width, int height, std::string host)
    : engine(width, height),
      link({.host = std::move(host)}),
      screenShape_(GameUI::pwWasLandscape, false) {
    GameUI::InstallClientWorld(BakedChart());
    GameUI::Install();
    GameUI::InstallPort();
    GameUI::InstallYard();
    GameUI::InstallCaravans();
    GameUI::InstallPaintShop();
    GameUI::SkipPortraitWarning();
    engine.Frame();
}

GameScreenRig::~GameScreenRig() {
    // This body runs before the members are destroyed, so the link and the engine still work here.
    link.Logout();
    GameUI::Say("");
    GameUI::draft = {};
    GameUI::chat = {};
    Scene::Clear();
    // A test that installs the map's views has its fog ticked.
    Fog::Unload();
}

void GameScreenRig::EnterWorld() {
    GameUI::GiveConsent(true);
    // As the first snapshot of the chosen captain would, without the server's figures.
    link.session.slots.inWorld = true;
    HumanOf(GameUI::MySeat()).nationChosen = true;
    engine.Frame();
}

void GameScreenRig::Receive(std::string_view line) {
    link.Handle(line);
    engine.Frame();
}

void GameScreenRig::Wait(double seconds) {
    // The whole wait is one long frame. The ordinary frame after it goes through the rig's engine,
    // which also drops a picture cached earlier.
    Engine::Frame(seconds);
    engine.Frame();
}

bool GameScreenRig::Shows(std::string_view text) const {
    return Gui::FindText(text).has_value();
}

std::string GameScreenRig::LayoutFaults(std::string_view name, std::string_view firstText) {
    engine.Frame(2);
    engine.SavePicture(Format("{0}_{1}x{2}", name, Screen::Width(), Screen::Height()));

    const auto& texts = Gui::DrawnTexts();
    // Texts stand in drawing order, so starting at firstText passes over what was drawn beneath.
    // If it was not drawn, the search ends at the end and reports that nothing is shown.
    auto text =
        firstText.empty() ? texts.begin() : std::ranges::find(texts, firstText, &DrawnText::text);
    if (text == texts.end()) return "nothing is shown\n";
    std::string faults;
    for (; text != texts.end(); ++text) {
        if (!Screen::Bounds().Inset(1).Contains(text->area.Position() + text->area.Size())) {
            faults += text->text + " leaves the screen\n";
        }
        // Starting after the current text compares each pair once, with the later text as the one
        // on top.
        for (auto other = text + 1; other != texts.end(); ++other) {
            const bool floats = other->text.ends_with("drag to scroll");
            if (!floats && text->area.Inset(1).Overlaps(other->area)) {
                faults += text->text + " lies under " + other->text + "\n";
            }
        }
    }
    return faults;
}

bool GameScreenRig::Play(const std::string& steps) {
    // The link goes first, so that what it takes in shows in the same frame.
    const auto frame = [this] {
        link.Update();
        engine.Frame();
    };
    std::istringstream script(steps);
    Driver driver(frame, std::cout, std::cerr);
    driver.patienceSeconds = 30;
    return driver.Run(script);
}

}  // namespace Korvane
