// The level buttons give nothing away: a level still to paint shows its shape in ink and a
// question mark, its name comes with its portrait once it is painted.
#include <array>

#include "ScenesFixture.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Image.h"

namespace {

const engine::GameObject* Child(const engine::GameObject& tile, const char* name) {
    const engine::GameObject* found = nullptr;
    GameScenes::Walk(const_cast<engine::GameObject&>(tile), [&](engine::GameObject& o) { found = o.name == name ? &o : found; });
    return found;
}

TEST_F(GameScenes, AnUnpaintedLevelShowsItsOwnSilhouetteAndNoName) {
    GameData::SetLevelFinishedToValue(0, true);
    Open("2 LevelSelect");
    const engine::GameObject* painted = engine::GameObject::Find("Level0");
    const engine::GameObject* cat = engine::GameObject::Find("Level1");
    const engine::GameObject* hedgehog = engine::GameObject::Find("Level2");
    ASSERT_TRUE(painted && cat && hedgehog);
    EXPECT_TRUE(Child(*painted, "Name")->ActiveInHierarchy());
    EXPECT_TRUE(Child(*painted, "Illustration")->ActiveInHierarchy());
    for (const engine::GameObject* tile : {cat, hedgehog}) {
        EXPECT_FALSE(Child(*tile, "Name")->ActiveInHierarchy()) << tile->name;
        EXPECT_TRUE(Child(*tile, "Question")->ActiveInHierarchy()) << tile->name;
    }
    auto shape = [&](const engine::GameObject* tile) {
        return Child(*tile, "Silhouette")->GetComponent<engine::Image>()->sprite->texture;
    };
    // Each its own shape, and only ink: no colour of the picture shows.
    EXPECT_NE(shape(cat)->Pixels(), shape(hedgehog)->Pixels());
    const auto& pixels = shape(cat)->Pixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        if (pixels[i + 3] == 0) continue;
        ASSERT_EQ((std::array<uint8_t, 3>{pixels[i], pixels[i + 1], pixels[i + 2]}), (std::array<uint8_t, 3>{0x4A, 0x3B, 0x52}));
    }
}

}  // namespace
