#include "online/signin/sign_in.h"

#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "online/content/content_store.h"
#include "online/default_host.h"
#include "online/remote_world.h"
#include "online/signin/account_window.h"
#include "online/signin/restart_banner.h"
#include "online/signin/title_screen.h"
#include "stage/battle_screen.h"
#include "stage/directors.h"
#include "stage/start_views.h"
#include "ui/kit/sky_sea.h"

namespace Korvane::SignIn {
namespace {

using LoginScene3D::State;
using LoginScene3D::Step;

constexpr int Depth = -1000;

bool MayAutoSignIn() {
    const bool playerIsBusy =
        State == Step::Credits || State == Step::Quit || State == Step::Account;
    return !LoginScene3D::Wanted && !playerIsBusy && !ArenaMode::Active &&
           ContentStore::Settled() && !ContentStore::Blocking();
}

class SignInScreens final : public Component {
public:
    explicit SignInScreens(RemoteWorld& remote) : account(remote), link(remote) {}

    AccountWindow account;

private:
    // Before the link, which asks whether the scene is wanted.
    int UpdateOrder() const override { return -1001; }

    void OnCreate() override {
        curtain = Object().Add<Camera>();
        curtain->depth = Infinity;
        curtain->layerMask = 0;
    }

    void Update() override {
        // A clip played back, a trailer plan or a replay films the world, which the scene would
        // stand in front of; a plan may be started before any session.
        const bool filming =
            TrailerDirector::playOn || TrailerDirector::planOn || LetsPlayDirector::Playing;
        LoginScene3D::Wanted = !link.session.hadSession && !ArenaMode::Active && !filming;
        LoginScene3D::Pin();
        if (InGame() || (State == Step::Account && !account.IsOpen())) State = Step::None;
        if (!TitleShown()) title.Withdraw();
        curtain->SetEnabled(!Suppressed() && TitleShown() && !LoginScene3D::On());
        title.updater.Tick();
        NoticeOwnServer();
    }

    void OnDestroy() override {
        LoginScene3D::Wanted = false;
        State = Step::None;
    }

    static bool Suppressed() { return TrailerDirector::BlockUi || LetsPlayDirector::Playing; }
    // Not before the game screen has stopped hiding, or the bare world would show for a frame.
    bool InGame() const {
        return link.Connected() && link.session.welcomed && !LoginScene3D::Wanted;
    }
    // A battle whose link is lost stays on screen while the link signs in again by itself.
    bool TitleShown() const {
        return !InGame() && !account.IsOpen() && !ArenaMode::Active && !BattleScreen::Active();
    }

    // Asks again as soon as the player's own server is up, instead of at the next poll; unless it
    // has already answered, when asking again would hold the way in shut for nothing.
    void NoticeOwnServer() {
        if (serverWasStarting && !DefaultHost::Starting &&
            link.probe.srv != ServerProbe::Verdict::Answers) {
            link.probe.Restart();
        }
        serverWasStarting = DefaultHost::Starting;
    }

    void Draw() {
        if (Suppressed()) return;
        if (account.IsOpen()) {
            account.Draw();
            Gui::ConsumePointer();
        } else if (TitleShown()) {
            if (!LoginScene3D::On()) DrawSkySea();
            title.Draw();
            Gui::ConsumePointer();
        }
        DrawRebootBanner(link);
    }

    RemoteWorld& link;
    TitleScreen title{link, account};
    GuiLayer layer{Depth, [this] { Draw(); }};
    // Wipes the screen last, which spares drawing the world that the backdrop hides.
    Handle<Camera> curtain;
    bool serverWasStarting = DefaultHost::Starting;
};

Handle<SignInScreens> screens;

}  // namespace

void Install() {
    SceneObject& object = SceneObject::Create("SignIn");
    object.persistent = true;
    screens = object.Add<SignInScreens>(*RemoteWorld::I);
    RemoteWorld::I->events.mayAutoSignIn.Connect(MayAutoSignIn);
}

void OpenAccount() {
    if (screens) screens->account.Open();
}

void OAuthLogin(std::string provider, std::string idToken) {
    if (screens) screens->account.linking.OAuthLogin(std::move(provider), std::move(idToken));
}

}  // namespace Korvane::SignIn
