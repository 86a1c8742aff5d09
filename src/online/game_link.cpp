/*
 * Builds the game's link and ties it to the scene and to the player's choice of host. Install
 * gathers the options and puts a LinkRunner on a persistent object; its GameLink connects the
 * journal, chat, weather and the rest, and the runner then updates it every frame. ChooseHost
 * stores a new choice and moves the running link at once.
 */
#include "online/game_link.h"

#include "core/text.h"
#include "engine/loop/engine.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene_object.h"
#include "online/chat.h"
#include "online/court.h"
#include "online/decorations.h"
#include "online/default_host.h"
#include "online/diplomacy.h"
#include "online/journal.h"
#include "online/remote.h"
#include "online/trade_intel.h"
#include "online/wardrobe.h"
#include "online/weather_feed.h"

namespace Korvane {
namespace {

constexpr std::string_view HostKey = "net_host";
constexpr std::string_view NameKey = "net_name";

class LinkRunner final : public Component {
public:
    explicit LinkRunner(LinkOptions options) : link(std::move(options)) {
        // The 3D views take most of a frame, and an answer that comes meanwhile shows at once.
        Engine::BeforeScreens.Connect([this] { link.CatchUp(); });
    }
    // The hook holds this runner's address, so it has to go before the link is destroyed.
    ~LinkRunner() override { Engine::BeforeScreens.Disconnect(); }

private:
    // Before the world's tick, which then shows in the same frame what has just come.
    int UpdateOrder() const override { return -1000; }
    void Update() override { link.Update(); }

    GameLink link;
};

}  // namespace

GameLink::GameLink(LinkOptions options) : RemoteWorld(std::move(options)) {
    I = this;
    Remote::On = true;
    Remote::ConnectJournal(*this);
    Remote::ConnectTradeIntel(*this);
    Chat::Connect(*this);
    Remote::ConnectDiplomacy(*this);
    Remote::ConnectCourt(*this);
    Remote::ConnectDecorations(*this);
    Remote::ConnectWardrobe(*this);
    Remote::ConnectWeather(*this);
}

GameLink::~GameLink() {
    I = nullptr;
    Remote::On = false;
}

void Remote::Install(std::string_view chosenHost) {
    LinkOptions options;
    // A host given here is used for this run but not stored.
    options.host = chosenHost.empty() ? Preferences::GetString(HostKey, DefaultHost::Address)
                                      : std::string(chosenHost);
    options.capName = Preferences::GetString(NameKey, options.capName);
    options.accounts = std::make_shared<DeviceAccounts>();

    SceneObject& object = SceneObject::Create("RemoteWorld");
    object.persistent = true;
    object.Add<LinkRunner>(std::move(options));
}

std::vector<Remote::HostPreset> Remote::HostPresets() {
    return {{DefaultHost::Address, DefaultHost::Address + " (alpha)"}};
}

void Remote::ChooseHost(std::string_view host) {
    const std::string chosen(Trim(host).empty() ? DefaultHost::Address : Trim(host));
    if (chosen == DefaultHost::Address) {
        // With nothing stored, the next Install takes DefaultHost::Address as it is then, even if
        // it has changed since.
        Preferences::Delete(HostKey);
    } else {
        Preferences::SetString(HostKey, chosen);
    }
    Preferences::Save();
    if (RemoteWorld::I) RemoteWorld::I->ApplyHost(chosen);
}

}  // namespace Korvane
