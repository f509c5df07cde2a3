/*
 * Drives a sound manager in an otherwise empty scene and reads back its effect pool, its music
 * player, the stored options and the pause of the audio device. Time passes through Frames, at
 * sixty steps a second, so fades are tested without waiting. The device's pause and the clock's
 * scale are static and not part of the scene, so a test that changes them puts them back.
 */
#include "common/sound_manager.h"

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/scene/clock.h"
#include "platform/log.h"
#include "support/headless_services.h"

namespace {

constexpr float kFrame = 1.0f / 60;

/// A scene that holds nothing but a sound manager, on a new player's options unless a test stores others first.
class Sound : public testing::Test, protected HeadlessServices {
protected:
    // The step of zero seconds lets the loaded scene come up without advancing time. Options that
    // a test wants in force must be stored before this call.
    SoundManager& Enter() {
        engine.AddScene("sound", [](Scene& scene) { scene.world.Child().Add<SoundManager>(kTracks); });
        engine.LoadScene("sound");
        engine.Step(0);
        return *SoundManager::current;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }

    static inline const std::vector<std::string> kTracks{"Music/lobby", "Music/story"};
    // Swallows log lines, such as those about clips that can't be found. It is declared before the
    // engine, so it is destroyed after it and still catches what the engine logs while closing.
    const platform::LogCapture no_clips_here{[](auto, auto) {}};
    Engine engine;
};

TEST_F(Sound, EffectsTakeThePoolInTurnAndANumberWithoutAClipPlaysNothing) {
    auto& sound = Enter();
    const std::size_t pool = sound.EffectPlayer.size();
    // One effect for each player brings the index round to 0. The door then takes player 0 and
    // moves the index to 1, and the numbers 14 and -1 move nothing, so player 1 still holds the
    // button.
    for (std::size_t i = 0; i < pool; ++i) sound.SounPlay(Sfx::Button);
    EXPECT_EQ(sound.PlayIndex, 0);
    sound.SounPlay(Sfx::Door);
    sound.SounPlay(static_cast<Sfx>(14));
    sound.SounPlay(static_cast<Sfx>(-1));
    EXPECT_EQ(sound.PlayIndex, 1);
    EXPECT_EQ(sound.EffectPlayer[0].LastClip(), "Sfx/door");
    EXPECT_EQ(sound.EffectPlayer[1].LastClip(), "Sfx/button");
}

TEST_F(Sound, TheOptionsAreStoredPlainAndTurningMusicOnKeepsItsTrack) {
    auto& sound = Enter();
    EXPECT_FALSE(AudioDevice::Paused());
    EXPECT_TRUE(sound.BackAudio.Playing());
    EXPECT_EQ(sound.BackAudio.Volume(), 0.8f);
    EXPECT_THAT(kTracks, testing::Contains(sound.BackAudio.track));

    // The argument means "off": true stops the music and stores 0, false starts it and stores 1.
    sound.OnChangeBGMToggle(true);
    EXPECT_FALSE(sound.BackAudio.Playing());
    EXPECT_EQ(prefs.GetInt("BGMOnOff", -1), 0);
    sound.BackAudio.track = "Music/story";
    sound.BackAudio.SetVolume(0.2f);
    sound.OnChangeBGMToggle(false);
    EXPECT_TRUE(sound.BackAudio.Playing());
    EXPECT_EQ(sound.BackAudio.track, "Music/story");
    EXPECT_EQ(sound.BackAudio.Volume(), 0.8f);
    // Turning on music that already plays leaves its volume at 0.5; the return to 0.8 above came
    // from a restart.
    sound.BackAudio.SetVolume(0.5f);
    sound.OnChangeBGMToggle(false);
    EXPECT_EQ(sound.BackAudio.Volume(), 0.5f);

    sound.OnChangeSoundToggle(true);
    EXPECT_TRUE(AudioDevice::Paused());
    EXPECT_EQ(prefs.GetInt("SoundOnOff", -1), 0);
    sound.OnChangeSoundToggle(false);
    EXPECT_FALSE(AudioDevice::Paused());
    EXPECT_EQ(prefs.GetInt("SoundOnOff", -1), 1);
}

TEST_F(Sound, AStartWithAllSoundOffStillChoosesAndStartsTheMusic) {
    prefs.SetInt("SoundOnOff", 0);
    auto& sound = Enter();
    EXPECT_TRUE(AudioDevice::Paused());
    EXPECT_TRUE(sound.BackAudio.Playing());
    sound.OnChangeSoundToggle(false);  // The device's pause outlives the scene.
}

TEST_F(Sound, TheFadeRunsOnGameTimeAndTheNextRoomRestartsTheMusicEvenDuringAFade) {
    auto& sound = Enter();
    sound.Run("StopSound", sound.StopSound());
    // At scale 0 sixty frames add no game time, so the fade must not move at all.
    Clock::SetScale(0);
    Frames(60);
    EXPECT_EQ(sound.BackAudio.Volume(), 0.8f);
    Clock::SetScale(1);
    // The music still plays after 40 frames, 0.67 seconds, and has stopped after 45, 0.75 seconds.
    Frames(40);
    EXPECT_TRUE(sound.BackAudio.Playing());
    Frames(5);
    EXPECT_FALSE(sound.BackAudio.Playing());
    EXPECT_LE(sound.BackAudio.Volume(), 0.1f);

    sound.BackSounPlay();
    EXPECT_TRUE(sound.BackAudio.Playing());
    EXPECT_EQ(sound.BackAudio.Volume(), 0.8f);
    sound.Run("StopSound", sound.StopSound());
    Frames(10);
    // The restart has to end the running fade as well, or the fade would stop the music again
    // within the next 60 frames.
    sound.BackSounPlay();
    Frames(60);
    EXPECT_TRUE(sound.BackAudio.Playing());
    EXPECT_EQ(sound.BackAudio.Volume(), 0.8f);

    // Below the level at which a fade ends, the music stops inside Run itself, before any frame is
    // stepped.
    sound.BackAudio.SetVolume(0.05f);
    sound.Run("StopSound", sound.StopSound());
    EXPECT_FALSE(sound.BackAudio.Playing());
}

}  // namespace
