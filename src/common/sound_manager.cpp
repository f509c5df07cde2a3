/*
 * Plays effects over a ring of voices and one music track at a time, with both mute options kept
 * in the preferences. Created applies the saved options and starts the music; the toggles write an
 * option first and then act on the value read back. StopSound is a sequence that spreads a fade
 * over frames, and StartMusic cancels it.
 */
#include "common/sound_manager.h"

#include "engine/random.h"
#include "engine/scene/clock.h"
#include "platform/services.h"

namespace {
constexpr std::string_view kSoundKey = "SoundOnOff", kMusicKey = "BGMOnOff";
constexpr float kMusicVolume = 0.8f, kFadedVolume = 0.1f;
}  // namespace

const std::vector<std::string> SoundManager::SoundClipArray = {
    "Sfx/button", "Sfx/hero-hit", "Sfx/monster-hit", "Sfx/dash",   "Sfx/pickup", "Sfx/chest", "Sfx/swing",
    "Sfx/shot",   "Sfx/blast",    "Sfx/chime",       "Sfx/refuse", "Sfx/open",   "Sfx/close", "Sfx/door"};

SoundManager::SoundManager(std::vector<std::string> tracks) : BackSoundClipArray(std::move(tracks)) {
    for (int voice = 0; voice < AudioDevice::kVoices; ++voice) EffectPlayer.emplace_back(voice);
}

// Stored as 1 for audible and 0 for muted, the reverse of the toggles; with nothing saved, sound
// is on.
bool SoundManager::SoundMuted() { return platform::Get().prefs.GetInt(kSoundKey, 1) == 0; }
bool SoundManager::MusicMuted() { return platform::Get().prefs.GetInt(kMusicKey, 1) == 0; }

void SoundManager::Created() {
    Register("SoundManager");
    AudioDevice::SetPaused(SoundMuted());
    // Needed even when music is muted: OnChangeBGMToggle later starts it without choosing a track.
    ChooseTrack();
    BackSounPlay();
}

void SoundManager::ChooseTrack() {
    BackAudio.track = BackSoundClipArray.at(Random::Int(0, static_cast<int>(BackSoundClipArray.size())));
}

void SoundManager::StartMusic() {
    // A fade still running would go on lowering the volume and then stop the new music.
    Cancel("StopSound");
    BackAudio.SetVolume(kMusicVolume);
    BackAudio.Play();
}

void SoundManager::BackSounPlay() {
    if (MusicMuted()) return BackAudio.Stop();
    ChooseTrack();
    StartMusic();
}

void SoundManager::SounPlay(Sfx index) {
    const auto clip = static_cast<std::size_t>(index);
    if (clip >= SoundClipArray.size()) return;
    EffectPlayer[PlayIndex].Play(SoundClipArray[clip]);
    // Voices take turns, so a new effect reuses the one that was started longest ago.
    PlayIndex = (PlayIndex + 1) % EffectPlayer.size();
}

Sequence SoundManager::StopSound() {
    // Falls by 1 per second of game time: from 0.8 to 0.1 takes about 0.7 seconds.
    while (BackAudio.Volume() > kFadedVolume) {
        BackAudio.SetVolume(BackAudio.Volume() - Clock::Delta());
        co_await NextFrame();
    }
    BackAudio.Stop();
}

void SoundManager::OnChangeSoundToggle(bool val) {
    platform::Get().prefs.SetInt(kSoundKey, val ? 0 : 1);
    AudioDevice::SetPaused(SoundMuted());
}

void SoundManager::OnChangeBGMToggle(bool val) {
    platform::Get().prefs.SetInt(kMusicKey, val ? 0 : 1);
    if (MusicMuted()) return BackAudio.Stop();
    if (!BackAudio.Playing()) StartMusic();
}
