#include "ui/game/client_world.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "navigation/seat.h"
#include "online/remote_world.h"
#include "simulation/core/seats.h"
#include "simulation/core/startup.h"
#include "simulation/core/tick.h"
#include "simulation/core/world_sim.h"
#include "ui/game/dialogs.h"
#include "ui/game/toast.h"
#include "ui/game/view_state.h"

namespace Korvane::GameUI {
namespace {

void Ask(Question question) {
    AskChoice(std::move(question.title), std::move(question.body), std::move(question.accept),
              std::move(question.decline), std::move(question.onAccept));
}

class ClientWorld final : public Component {
public:
    explicit ClientWorld(std::shared_ptr<const Chart> chart) : sim(std::move(chart)) {
        SeatPlayer(sim).notices = {Say, Popup, Ask};
        if (RemoteWorld::I) RemoteWorld::I->Attach(sim);
        WorldSim::I = &sim;
        Init(sim);
    }

    ~ClientWorld() override {
        // The cards close while the world still exists: sim is destroyed after this body has
        // ended.
        CloseCards();
        WorldSim::I = nullptr;
    }

private:
    // After the link, and before everything that shows the world.
    int UpdateOrder() const override { return -900; }
    void Update() override { Korvane::Update(sim, Time::Delta()); }

    WorldSim sim;
};

}  // namespace

void InstallClientWorld(std::shared_ptr<const Chart> chart) {
    SceneObject::Create("World").Add<ClientWorld>(std::move(chart));
}

}  // namespace Korvane::GameUI
