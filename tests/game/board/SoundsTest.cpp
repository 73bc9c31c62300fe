// The narrator and the button sounds by their keys.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/resources/Resources.h"
#include "game/flow/ButtonAudio.h"
#include "game/flow/SpeakingZumi.h"

namespace {

// No board is needed here: each test builds one object with an audio source on a bare host. The
// assets folder is set before the test body loads any clip.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(PD_ASSETS_DIR); }
    engine::TestHost host;
};

TEST_F(Sounds, EachKeyPlaysItsClipAndAnUnknownKeyReplaysTheLast) {
    auto& object = engine::GameObject::Create(SpeakingZumi::ObjectName);
    auto& source = object.AddComponent<engine::AudioSource>();
    auto& zumi = object.AddComponent<SpeakingZumi>();
    zumi.LoadClipsFromNarration();
    ASSERT_TRUE(zumi.sureToExitLevel);
    EXPECT_EQ(zumi.sureToExitLevel->name, "pause_02");
    zumi.PlayVO("intro1");
    EXPECT_EQ(source.clip->name, "zumi_intro1");
    // Time must pass here, or a clip that merely went on playing could not be told from one that
    // was restarted.
    host.Advance(0.5);
    zumi.PlayVO("Intro1");  // keys are case-sensitive: the last clip again, from its start
    EXPECT_EQ(source.clip->name, "zumi_intro1");
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.Time(), 0.01);
}

TEST_F(Sounds, ASecondButtonSoundCutsTheFirst) {
    auto& object = engine::GameObject::Create(ButtonAudio::ObjectName);
    auto& source = object.AddComponent<engine::AudioSource>();
    object.AddComponent<ButtonAudio>().LoadDefaultClips();
    ButtonAudio::Play("button1Audio");
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->name, "button1");
    // Both sounds share one source. A few frames move the first one past its start, so a time near
    // zero below shows that the second began afresh.
    host.Step(3);
    ButtonAudio::Play("button2Audio");
    EXPECT_EQ(source.clip->name, "button2");
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.Time(), 0.01);
}

}  // namespace
