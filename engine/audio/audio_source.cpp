/*
 * Plays one main voice and a list of one-shot voices through the current engine's mixer, which is
 * looked up again on each call and may be absent. The source keeps only voice ids, with 0 for no
 * main voice. Volume and mute combine into one loudness, pushed to the mixer when either changes.
 * Enabling may start the clip; disabling or destroying stops everything.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {
namespace {

float Clamp01(float v) {
    return v >= 0 ? std::min(v, 1.0f) : 0.0f;  // NaN reads as 0
}

}  // namespace

void AudioSource::setVolume(float volume) {
    volume_ = Clamp01(volume);
    ApplyVolume();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

// Each one-shot keeps its own scale, so its ratio survives a change: at volume 0.5, a shot of
// scale 0.5 gets 0.25.
void AudioSource::ApplyVolume() {
    Mixer* mixer = AudioSystem::currentMixer();
    if (!mixer) return;
    mixer->SetVolume(voice_, Loudness());
    for (auto& shot : oneShots_) mixer->SetVolume(shot.voice, Loudness(shot.scale));
}

void AudioSource::Play() {
    Mixer* mixer = AudioSystem::currentMixer();
    if (!mixer || !isActiveAndEnabled()) return;
    // Stopped before its id is overwritten, or the old voice would play on out of this source's
    // reach.
    mixer->Stop(voice_);
    voice_ = mixer->Play(clip_, Loudness(), loop_, music_);
}

void AudioSource::Stop() {
    Mixer* mixer = AudioSystem::currentMixer();
    if (!mixer) return;
    mixer->Stop(voice_);
    voice_ = 0;
    for (auto& shot : oneShots_) mixer->Stop(shot.voice);
    oneShots_.clear();
}

// Only the main voice pauses; one-shots play on.
void AudioSource::Pause() {
    if (Mixer* mixer = AudioSystem::currentMixer()) mixer->Pause(voice_);
}

void AudioSource::UnPause() {
    if (Mixer* mixer = AudioSystem::currentMixer()) mixer->Resume(voice_);
}

bool AudioSource::isPlaying() const {
    Mixer* mixer = AudioSystem::currentMixer();
    if (!mixer) return false;
    if (mixer->IsPlaying(voice_) && !mixer->IsPaused(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [mixer](const OneShot& s) { return mixer->IsPlaying(s.voice); });
}

// The caller must have checked that a mixer exists.
void AudioSource::ForgetFinishedOneShots() {
    Mixer* mixer = AudioSystem::currentMixer();
    std::erase_if(oneShots_, [mixer](const OneShot& s) { return !mixer->IsPlaying(s.voice); });
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    Mixer* mixer = AudioSystem::currentMixer();
    if (!mixer || !isActiveAndEnabled()) return;
    ForgetFinishedOneShots();
    float scale = Clamp01(volumeScale);
    // A zero id means nothing started, so there is nothing to track.
    if (VoiceId voice = mixer->Play(std::move(clip), Loudness(scale), false, false))
        oneShots_.push_back({voice, scale});
}

float AudioSource::time() const {
    Mixer* mixer = AudioSystem::currentMixer();
    return mixer ? mixer->Time(voice_) : 0;
}

void AudioSource::Awake() {
    volume_ = Clamp01(volume_);  // as read from content
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
