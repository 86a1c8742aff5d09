#include "core/clock.h"
#include "core/format.h"
#include "model/weather_net.h"
#include "online/mirror.h"
#include "online/remote.h"
#include "simulation/core/world_sim.h"
#include "ui/game/dialogs.h"
#include "ui/game/port/port_rig.h"
#include "ui/game/view_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Korvane::GameUI {
namespace {

// A question is read for seconds, and the server's world runs fast meanwhile: at sea the crew eat
// the stores and the sea works the hull.
constexpr int FastWorld = 30;  // the server's time scale
constexpr double ReadingSeconds = 3;

// The answer given to a question once it has been read, and where it sends him.
struct Answer {
    std::string_view question;  // a text of it
    std::string_view answer;
    std::string_view sailsFor;  // the port's id; empty where he stays as he was
};

void ReadAndAnswer(SignedInRig& rig, const Answer& answer) {
    ASSERT_TRUE(rig.Play(Format("wait {0}\nsleep {1}", answer.question, ReadingSeconds)));
    ASSERT_TRUE(rig.Shows(answer.question));
    ASSERT_TRUE(rig.Play("tap " + std::string(answer.answer)));
}

// Under way for the port that the answer chose, or lying as he lay, and not asked again.
void ExpectObeyed(SignedInRig& rig, const Answer& answer, bool inPort) {
    const auto obeyed = [&] {
        const bool staysInPort = inPort && answer.sailsFor.empty();
        return Remote::State().fleet.voyage.destination == answer.sailsFor &&
               Docked() == staysInPort;
    };
    for (const Stopwatch waited; !answer.sailsFor.empty() && !obeyed() && waited.Seconds() < 30;)
        rig.Play("sleep 0.1");
    // Long enough for the server to ask again, were it to.
    rig.Play("sleep 2");
    EXPECT_TRUE(obeyed()) << "bound for \"" << Remote::State().fleet.voyage.destination << "\"";
    EXPECT_FALSE(rig.Shows(answer.question));
    ClearDialogs();
}

// Ceuta is chosen at the pier of Lisbon.
TEST(Questions, AtThePierAnAnswerReadForAWhileIsObeyed) {
    struct Case {
        std::string scene;
        bool storm;  // the harbour master warns of one
        Answer answer;
    };
    const std::string inLisbon = R"({"port": "lisboa", "knowsAllPorts": true})";
    const std::string shortOfStores =
        R"({"port": "lisboa", "knowsAllPorts": true, "captain": {"prov": 1}})";
    const std::string galley = R"({"port": "lisboa", "knowsAllPorts": true,
        "captain": {"ships": [{"cls": "galley", "name": "Sao Bento", "crew": 60}]}})";
    const Case cases[] = {
        {inLisbon, true, {"may reach these waters", "Sail anyway", "ceuta"}},
        {inLisbon, true, {"may reach these waters", "Stay", ""}},
        {shortOfStores, false, {"Short of stores", "Sail anyway", "ceuta"}},
        {shortOfStores, false, {"Short of stores", "Stay", ""}},
        // November's seas are too rough for her on the way.
        {galley, false, {"Dangerous waves", "Yes", "ceuta"}},
        {galley, false, {"Dangerous waves", "No", ""}},
    };
    for (const Case& asked : cases) {
        SCOPED_TRACE(Format("{0}: {1}", asked.answer.question, asked.answer.answer));
        PortRig port(asked.scene, {1280, 720}, FastWorld);
        ASSERT_TRUE(port.Play("tap Pier\ntap Choose destination\ntap Iberia"));
        std::optional<ServersStormWatch> watch;
        if (asked.storm) {
            watch.emplace();
            WarnOfAStorm("lisboa");
        }
        ASSERT_TRUE(port.Play("tap Ceuta"));
        ReadAndAnswer(port, asked.answer);
        ExpectObeyed(port, asked.answer, true);
    }
}

// A port is chosen on its card, off Lisbon.
TEST(Questions, AtSeaAnAnswerReadForAWhileIsObeyed) {
    struct Case {
        std::string scene;
        std::string_view port;
        Answer answer;
    };
    const std::string galley = R"({"atSea": [38.3, -9.7], "heading": 0, "knowsAllPorts": true,
        "captain": {"ships": [{"cls": "galley", "name": "Sao Bento", "crew": 60}]}})";
    // The Spanish ports are closed to him, and he may still sail for one.
    const std::string shunned = R"({"atSea": [38.3, -9.7], "heading": 0, "knowsAllPorts": true,
        "captain": {"rep": {"spanish": -60}}})";
    const Case cases[] = {
        {galley, "ceuta", {"Dangerous waves", "Yes", "ceuta"}},
        {galley, "ceuta", {"Dangerous waves", "No", ""}},
        {shunned, "coruna", {"Sail there anyway?", "Sail", "coruna"}},
        {shunned, "coruna", {"Sail there anyway?", "Cancel", ""}},
    };
    for (const Case& asked : cases) {
        SCOPED_TRACE(Format("{0}: {1}", asked.answer.question, asked.answer.answer));
        AtSeaRig sea(asked.scene, {1280, 720}, FastWorld);
        info = Port(Sim(), asked.port);
        ASSERT_TRUE(sea.Play("tap Autopilot: sail to port"));
        ReadAndAnswer(sea, asked.answer);
        ExpectObeyed(sea, asked.answer, false);
    }
}

// A storm too rough for the fleet asks how to ride it out, and the server holds the answer against
// the sea as it is when the answer comes.
TEST(Questions, TheStormAtSeaIsRiddenOutAsChosenAfterAWhile) {
    constexpr int HoveTo = 1, PushingThrough = 2;  // the server's storm orders
    const std::pair<std::string_view, int> answers[] = {{"Heave to", HoveTo},
                                                        {"Push through", PushingThrough}};
    for (const auto& [answer, mode] : answers) {
        SCOPED_TRACE(answer);
        AtSeaRig sea(R"({"atSea": [38.3, -9.7], "heading": 0, "stormWaves": 12})", {1280, 720},
                     FastWorld);
        ASSERT_TRUE(
            sea.Play(Format("wait Storm!\nsleep {0}\ntap {1}\nsleep 2", ReadingSeconds, answer)));
        EXPECT_EQ(WeatherNet::Mode, mode);
        EXPECT_FALSE(sea.Shows("The fleet is in no danger now."));
        WeatherNet::Reset();
    }
}

}  // namespace
}  // namespace Korvane::GameUI
