/*
 * Keeps a table of voices and works out their play positions from game time, while the backend's
 * virtual methods act on the sound itself. A position is the clock less the voice's start and its
 * total paused time; the clock reads as the moment of the pause while the voice is paused or held.
 * Play adds a voice to the table, and Stop removes it, also on behalf of Update for finished ones.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

float Clamp01(float v) {
    return v >= 0 ? std::min(v, 1.0f) : 0.0f;  // NaN reads as 0
}

}  // namespace

VoiceId Mixer::Play(std::shared_ptr<AudioClip> clip, float volume, bool loop, bool music) {
    if (!clip) return 0;
    if (music) {
        // One music at a time: a new one takes over.
        std::vector<VoiceId> others;
        for (auto& [id, v] : voices_)
            if (v.music) others.push_back(id);
        // Stop erases from voices_, so the ids are gathered before any is stopped.
        for (VoiceId id : others) Stop(id);
    }
    VoiceId id = next_++;
    // Under the system pause it starts at the pause's moment, so that it begins once it ends.
    Voice voice{std::move(clip), Clamp01(volume), loop, music,
                systemPaused() ? heldAt_ : time_.time};
    // A failed start leaves no entry in the table, but the earlier music has already been stopped.
    if (!Start(id, voice)) return 0;
    if (systemPaused()) PauseVoice(id, voice);
    voices_.emplace(id, std::move(voice));
    return id;
}

void Mixer::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Halt(it->first, it->second);
    voices_.erase(it);
}

void Mixer::Pause(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.pausedAt >= 0) return;
    if (systemPaused()) {
        it->second.pausedAt = heldAt_;  // it has stood still since the system pause
        return;
    }
    it->second.pausedAt = time_.time;
    PauseVoice(it->first, it->second);
}

void Mixer::Resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.pausedAt < 0) return;
    // Paused at 5, held by the system at 8 and resumed during the hold, a voice gains 3 here; if
    // the hold ends at 12, SetSystemPause adds the other 4.
    if (systemPaused()) {
        // Still held: it goes on with the others when the system pause ends.
        it->second.pausedFor += std::max(0.0, heldAt_ - it->second.pausedAt);
        it->second.pausedAt = -1;
        return;
    }
    it->second.pausedFor += time_.time - it->second.pausedAt;
    it->second.pausedAt = -1;
    ResumeVoice(it->first, it->second);
}

void Mixer::SetSystemPause(bool paused) {
    if (paused == systemPaused()) return;
    if (paused) {
        heldAt_ = time_.time;
        for (auto& [id, v] : voices_)
            if (v.pausedAt < 0) PauseVoice(id, v);
        return;
    }
    const double held = time_.time - heldAt_;
    heldAt_ = -1;
    for (auto& [id, v] : voices_) {
        // Its pausedAt still stands, so Resume will count the held time; adding it here too would
        // count it twice.
        if (v.pausedAt >= 0) continue;
        v.pausedFor += held;
        ResumeVoice(id, v);
    }
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = Clamp01(volume);
    ApplyVolume(it->first, it->second);
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

bool Mixer::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !Finished(voice, *v);
}

bool Mixer::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && (v->pausedAt >= 0 || systemPaused());
}

double Mixer::Elapsed(const Voice& voice) const {
    const double now = voice.pausedAt >= 0 ? voice.pausedAt : systemPaused() ? heldAt_ : time_.time;
    return std::max(0.0, now - voice.startedAt - voice.pausedFor);
}

float Mixer::Time(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0;
    double t = Elapsed(*v);
    double length = v->clip->length;
    // With a length of 2 and 5 seconds run, a loop reads 1 and a single play 2; an unknown length
    // (0) leaves the time unbounded.
    if (length > 0) t = v->loop ? std::fmod(t, length) : std::min(t, length);
    return static_cast<float>(t);
}

void Mixer::Update() {
    std::vector<VoiceId> done;
    for (auto& [id, v] : voices_)
        if (Finished(id, v)) done.push_back(id);
    for (VoiceId id : done) Stop(id);
}

bool SilentMixer::Start(VoiceId /*id*/, Voice& /*voice*/) {
    return true;
}

bool SilentMixer::Finished(VoiceId /*id*/, const Voice& voice) const {
    // A clip of length 0 that does not loop counts as finished at once.
    return !voice.loop && Elapsed(voice) >= voice.clip->length;
}

}  // namespace engine
