// The background music as the game wires it: the story's loop on the home screen, the board's in
// a level, quieter under the narrator, silent when switched off or while a scene plays its own loop.
#include "ScenesFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/flow/MusicPlayer.h"
#include "game/flow/Narrator.h"
#include "options/Options.h"
#include "options/Sound.h"

namespace {

engine::AudioSource& Music() { return *engine::GameObject::Find(MusicPlayer::ObjectName)->GetComponent<engine::AudioSource>(); }

TEST_F(GameScenes, TheMusicFollowsTheSceneDucksUnderTheNarratorAndYieldsToASceneLoop) {
    host->Advance(MusicPlayer::FadeSeconds + 0.1);
    ASSERT_TRUE(Music().clip);
    EXPECT_EQ(Music().clip->name, "music_home");
    EXPECT_TRUE(Music().IsPlaying() && Music().loop);
    EXPECT_FLOAT_EQ(Music().Volume(), MusicPlayer::Volume);

    Narrator::Say("logIn");
    host->Advance(MusicPlayer::FadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(Music().Volume(), MusicPlayer::Volume * MusicPlayer::DuckedShare);
    Narrator::Silence();
    host->Advance(MusicPlayer::FadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(Music().Volume(), MusicPlayer::Volume);

    Orvane::Options::Options::Instance()->sound->SwitchMusic(false);
    host->Advance(MusicPlayer::FadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(Music().Volume(), 0);
    Orvane::Options::Options::Instance()->sound->SwitchMusic(true);

    // The first level: the board's loop, until its tutorial plays a loop of its own.
    GameData::SetLastPlayedLevel(0);
    GameData::SetCurrentImageName("zajic");
    Open("3 Coloring");
    host->Advance(2 * MusicPlayer::FadeSeconds + 0.1);
    EXPECT_EQ(Music().clip->name, "music_board");
    ASSERT_TRUE(host->RunUntil([] { return engine::GameObject::Find("TutorialMusic") != nullptr; }, 10));
    host->Advance(MusicPlayer::FadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(Music().Volume(), 0);
}

}  // namespace
