#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

enum class Sfx {
    Button = 0,
    HeroHit = 1,
    MonsterHit = 2,
    Dash = 3,
    Pickup = 4,
    Chest = 5,
    Swing = 6,
    Shot = 7,
    Blast = 8,
    Chime = 9,
    Refuse = 10,
    Open = 11,
    Close = 12,
    Door = 13,
};

/// Plays a scene's effects and its music, and keeps the two sound options.
class SoundManager : public Singleton<SoundManager> {
public:
    /// The resource paths of the effects, by `Sfx`.
    static const std::vector<std::string> SoundClipArray;

    explicit SoundManager(std::vector<std::string> tracks);

    void SounPlay(Sfx index);
    void BackSounPlay();
    /// Fades the music out: `Run("StopSound", StopSound())`.
    Sequence StopSound();

    /// A toggle that is on means muted.
    void OnChangeSoundToggle(bool val);
    void OnChangeBGMToggle(bool val);
    static bool SoundMuted();
    static bool MusicMuted();

    const std::vector<std::string>& Tracks() const { return BackSoundClipArray; }

    std::vector<EffectVoice> EffectPlayer;
    std::size_t PlayIndex = 0;
    MusicPlayer BackAudio;

private:
    void Created() override;
    void ChooseTrack();
    void StartMusic();

    std::vector<std::string> BackSoundClipArray;
};

inline void SounPlay(Sfx index) { SoundManager::current->SounPlay(index); }
