#pragma once

#include <string>
#include <string_view>

/// The sound device. Until it is opened, or when there is none, players keep their state and stay silent.
class AudioDevice {
public:
    static constexpr int kVoices = 16;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Silences all output.
    static void SetPaused(bool paused);
    static bool Paused();
    /// Holds the music and the clips that sound where they are, to go on from there when let go; the player's
    /// `SetPaused` stands either way.
    static void Hold(bool held);
};

/// Plays one short clip at a time on one of the device's voices, cutting off the last.
class EffectVoice {
public:
    explicit EffectVoice(int voice) : voice_(voice) {}
    /// `path` is a resource path, such as "Sfx/door".
    void Play(std::string_view path);
    const std::string& LastClip() const { return clip_; }

private:
    int voice_;
    std::string clip_;
};

/// Plays a track in a loop. The device has one.
class MusicPlayer {
public:
    MusicPlayer() = default;
    ~MusicPlayer() { Stop(); }
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    std::string track;  ///< A resource path, such as "Music/lobby".

    void Play();
    void Stop();
    bool Playing() const { return playing_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }

private:
    bool playing_ = false;
    float volume_ = 1;
};
