/*
 * Plays voices on SDL_mixer channels: channel 0 carries music, and effects share the others, whose
 * number grows when all are busy. The owners_ table records which voice last took each channel, so
 * a voice whose channel was reused no longer matches, and later calls for it do nothing. Loaded
 * chunks are cached by file path and kept until destruction.
 */
#include "engine/audio/detail/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kFirstChannels = 16;

// MIX_MAX_VOLUME is 128, so a volume of 0.5 gives 64.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open(const TimeState& time) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no device (") + SDL_GetError() + "); running silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("audio: no device (") + Mix_GetError() + "); running silent");
        // No mixer object exists yet to undo the subsystem init in its destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // the decoder for .ogg clips
    return std::unique_ptr<SdlMixer>(new SdlMixer(time));
}

SdlMixer::SdlMixer(const TimeState& time) : Mixer(time) {
    owners_.assign(Mix_AllocateChannels(kFirstChannels), 0);
    Mix_ReserveChannels(1);  // the music channel is never picked for an effect
}

SdlMixer::~SdlMixer() {
    // Channels halt first because they may still be reading the chunks freed next; the chunks go
    // before the device closes.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::ChunkFor(const AudioClip& clip) {
    std::string file = clip.file.string();
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Error("audio: cannot play " + file + " (" + Mix_GetError() + ")");
    chunks_[file] = chunk;  // a file that failed is not read again
    return chunk;
}

int SdlMixer::FreeChannel() {
    // A channel that has gone quiet is free even if its voice has not been forgotten yet.
    for (int ch = kMusicChannel + 1; ch < channelCount(); ++ch)
        if (owners_[ch] == 0 || !Mix_Playing(ch)) return ch;
    // All effect channels are busy, so the count doubles: 16 become 32 and channel 16 is returned,
    // or -1 if no channels were added.
    int first = channelCount();
    owners_.resize(Mix_AllocateChannels(first * 2), 0);
    return channelCount() > first ? first : -1;
}

bool SdlMixer::Start(VoiceId id, Voice& voice) {
    Mix_Chunk* chunk = ChunkFor(*voice.clip);
    if (!chunk) return false;
    int ch = voice.music ? kMusicChannel : FreeChannel();
    if (ch < 0) return false;
    // On the music channel this cuts off the previous track.
    Mix_HaltChannel(ch);
    // Set before playback so the sound does not begin at the channel's previous volume.
    Mix_Volume(ch, MixVolume(voice.volume));
    if (Mix_PlayChannel(ch, chunk, voice.loop ? -1 : 0) < 0) {
        Log::Error("audio: cannot play " + voice.clip->name + " (" + Mix_GetError() + ")");
        return false;
    }
    owners_[ch] = id;
    voice.channel = ch;
    return true;
}

// If voice 5 still remembers channel 3 but voice 9 has taken it, owners_[3] is 9 and voice 5 gets
// -1.
int SdlMixer::ChannelOf(VoiceId id, const Voice& voice) const {
    int ch = voice.channel;
    return ch >= 0 && ch < channelCount() && owners_[ch] == id ? ch : -1;
}

// Mix_Playing also counts paused channels, so a paused voice is not finished.
bool SdlMixer::Finished(VoiceId id, const Voice& voice) const {
    int ch = ChannelOf(id, voice);
    return ch < 0 || !Mix_Playing(ch);
}

void SdlMixer::Halt(VoiceId id, Voice& voice) {
    int ch = ChannelOf(id, voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    owners_[ch] = 0;
}

void SdlMixer::PauseVoice(VoiceId id, Voice& voice) {
    if (int ch = ChannelOf(id, voice); ch >= 0) Mix_Pause(ch);
}

void SdlMixer::ResumeVoice(VoiceId id, Voice& voice) {
    if (int ch = ChannelOf(id, voice); ch >= 0) Mix_Resume(ch);
}

void SdlMixer::ApplyVolume(VoiceId id, Voice& voice) {
    if (int ch = ChannelOf(id, voice); ch >= 0) Mix_Volume(ch, MixVolume(voice.volume));
}

}  // namespace engine
