/*
 * Plays effects and one music track through SDL_mixer, with the device state, loaded clips and
 * music shared by all players. Clips are loaded on first use and kept until the device closes.
 * Pausing and holding are separate flags, and output goes on only when both are off.
 */
#include "engine/audio/audio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/graphics/sdl_handles.h"
#include "engine/resources.h"
#include "platform/log.h"

namespace {

bool is_open = false, is_paused = false, is_held = false;
std::map<std::string, Handle<Mix_Chunk, Mix_FreeChunk>, std::less<>> clips;
Handle<Mix_Music, Mix_FreeMusic> music;

/// The file of a sound if it can be played now, else nothing.
std::string Playable(std::string_view path, std::string_view ending) {
    const std::string file = resources::File(path, ending);
    // A missing file is noted even when there is no device to play it.
    if (!std::filesystem::exists(file)) resources::NoteMissing(path);
    return is_open ? file : "";
}

}  // namespace

AudioDevice::AudioDevice() {
    is_open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (is_open) {
        Mix_AllocateChannels(kVoices);
    } else {
        platform::LogWarning("no sound device: playing without sound");
    }
    // Clips asked for before the device opened were stored as empty; forgetting them lets them
    // load now.
    clips.clear();
}

AudioDevice::~AudioDevice() {
    // Music and clips must be freed while the mixer is still open.
    music.reset();
    clips.clear();
    if (is_open) Mix_CloseAudio();
    is_open = false;
}

void AudioDevice::SetPaused(bool paused) {
    is_paused = paused;
    if (!is_open) return;
    // Clips are cut off for good, while music is only paused and can go on later.
    if (paused) Mix_HaltChannel(-1);
    Hold(is_held);
}

void AudioDevice::Hold(bool held) {
    is_held = held;
    if (!is_open) return;
    if (is_paused || is_held) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool AudioDevice::Paused() { return is_paused; }

void EffectVoice::Play(std::string_view path) {
    clip_ = path;
    // An entry stays even if loading fails, so the file is tried only once.
    const auto [clip, is_new] = clips.try_emplace(clip_);
    if (const std::string file = is_new ? Playable(path, ".wav") : ""; !file.empty()) {
        clip->second.reset(Mix_LoadWAV(file.c_str()));
        if (!clip->second) resources::NoteMissing(path);  // A file that cannot be read is as good as none.
    }
    if (clip->second && !is_paused && !is_held) Mix_PlayChannel(voice_ % AudioDevice::kVoices, clip->second.get(), 0);
}

void MusicPlayer::Play() {
    playing_ = true;
    const std::string file = Playable(track, ".ogg");
    if (file.empty()) return;
    music.reset(Mix_LoadMUS(file.c_str()));
    if (!music) return resources::NoteMissing(track);
    Mix_PlayMusic(music.get(), -1);
    // Volume and pause are applied again so that a track started while paused or held stays
    // silent.
    SetVolume(volume_);
    AudioDevice::SetPaused(is_paused);
}

void MusicPlayer::Stop() {
    // The music is shared, so a player that has not started any must not free another's.
    if (playing_) music.reset();
    playing_ = false;
}

void MusicPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (is_open) Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME));
}
