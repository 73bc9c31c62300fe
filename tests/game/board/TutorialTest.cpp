// The first level's tutorial on the real colouring screen: it shows once the board is built,
// speaks its two lines one after the other, and never shows once a level is finished.
#include <cmath>

#include "BoardFixture.h"
#include "engine/render/Camera.h"
#include "engine/audio/AudioSource.h"
#include "game/flow/SpeakingZumi.h"
#include "game/progress/GameData.h"

namespace {

using engine::Color;

// Tall enough that the tutorial's panel in the upper middle lies over squares.
const LevelPicture TwoColours{{"RRRG", "RRRG", "RRRG", "RRRG", "RRRG", "RRRG", "RRRG", "RRRG", "RRRG", "RRRG"},
                              {{'R', {1, 0, 0, 1}}, {'G', {0, 1, 0, 1}}}};

std::string NarratorClip() {
    engine::GameObject* zumi = engine::GameObject::Find(SpeakingZumi::ObjectName);
    auto* source = zumi ? zumi->GetComponent<engine::AudioSource>() : nullptr;
    return source && source->clip && source->IsPlaying() ? source->clip->name : "";
}

bool Visible(const char* name) { return engine::GameObject::Find(name) != nullptr; }

TEST_F(BoardTest, TheFirstLevelsTutorialSpeaksItsLinesInTurnAndLetsThePlayerPaint) {
    AddSaveManager(4, 0);
    WriteLevel("first", TwoColours);
    OpenAndBuild("first", 0);
    EXPECT_FALSE(Visible("InLevelTutorial"));
    ASSERT_TRUE(host.RunUntil([] { return Visible("InLevelTutorial"); }, 3.5));
    host.Step(2);  // it starts, and its animation takes over the lines
    EXPECT_TRUE(Visible("TutorialMusic"));
    EXPECT_EQ(NarratorClip(), "zumi_tutorial1");
    EXPECT_TRUE(Visible("Line1"));
    EXPECT_FALSE(Visible("Line2"));

    // The board framed whole keeps clear of the caption; moved under it, a tap on the caption
    // paints nothing.
    Select(0);
    engine::Vec2 panel;
    ASSERT_TRUE(host.ScreenPointOf("InLevelTutorial", panel));
    engine::Camera& camera = *engine::Camera::Main();
    engine::Vec3 world = camera.ScreenToWorldPoint(engine::Vec3(panel));
    EXPECT_EQ(SquareAt(static_cast<int>(std::lround(world.x)), static_cast<int>(std::lround(world.y))), nullptr);
    camera.transform.localPosition = camera.transform.localPosition + engine::Vec3{0, -3, 0};
    world = camera.ScreenToWorldPoint(engine::Vec3(panel));
    Square* under = SquareAt(static_cast<int>(std::lround(world.x)), static_cast<int>(std::lround(world.y)));
    ASSERT_NE(under, nullptr);
    host.Click(panel);
    host.Step();
    EXPECT_FALSE(under->IsColored());

    // The second line waits until the first one has been spoken.
    host.Advance(9.4);
    EXPECT_EQ(NarratorClip(), "zumi_tutorial1");
    ASSERT_TRUE(host.RunUntil([] { return NarratorClip() == "zumi_tutorial2"; }, 1));
    EXPECT_TRUE(Visible("Line2"));
    EXPECT_FALSE(Visible("Line1"));
    ASSERT_TRUE(host.RunUntil([] { return !Visible("InLevelTutorial"); }, 12));
    EXPECT_TRUE(Visible("TutorialMusic"));
}

TEST_F(BoardTest, AfterAFinishedLevelOnlyTheMusicShowsUp) {
    AddSaveManager(4, 0);
    GameData::SetLevelFinishedToValue(0, true);
    WriteLevel("later", TwoColours);
    OpenAndBuild("later", 1);
    host.Advance(4);
    EXPECT_TRUE(Visible("TutorialMusic"));
    EXPECT_FALSE(Visible("InLevelTutorial"));
    EXPECT_EQ(NarratorClip(), "");
}

}  // namespace
