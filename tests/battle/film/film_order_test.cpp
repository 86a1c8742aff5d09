#include "engine/render/render_state.h"
#include "engine/render/shader.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

int QueueOf(const char* shader) {
    const Shader* found = Shader::Find(shader);
    EXPECT_NE(found, nullptr) << shader;
    return found ? found->State().queue : 0;
}

// The software renderer skips the pixels that the depth already hides, so the battle's sea, which
// covers most of the picture, is shaded after what stands on it, and the sky after the sea.
TEST(FilmOrder, TheSeaIsDrawnAfterWhatStandsOnItAndBeforeTheSky) {
    const int sea = QueueOf("Game/BattleSea");
    for (const char* solid : {"Game/Ship", "Game/BattleDecal", "Engine/Unlit"})
        EXPECT_LT(QueueOf(solid), sea) << solid;
    EXPECT_LE(sea, Queue::LastOpaque) << "sorted near to far, as a solid";
    for (const char* sky : {"Game/SkyBodies", "Game/SkyAtmo"})
        EXPECT_LT(sea, QueueOf(sky)) << sky;
}

}  // namespace
}  // namespace Korvane
