#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pitch.h"

namespace sfx {

constexpr int kSampleRate = 44100;
constexpr double kMinLoopSeconds = 20.0;
constexpr double kMaxEffectSeconds = 10.0;

/// A fault in a parameter file; the message says where and what.
struct SoundFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

/// Repeated copies of the sound after it, each `every` seconds later.
struct Echo {
    double delay = 0.0;
    double feedback = 0.0;
    int taps = 3;
};

/// How one layer or instrument sounds, without its place in time.
struct Voice {
    Wave wave = Wave::Sine;
    double duty = 0.5;
    double freq = 0.0;       // Hz; in music the note sets it
    double freqEnd = 0.0;    // slide target in Hz, 0 for none
    double slideTime = 0.0;  // seconds the slide takes, 0 for the whole sound
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  // semitones
    double vibratoDelay = 0.0;
    std::vector<double> arpeggio;  // semitone offsets stepped through
    double arpeggioTime = 0.0;     // seconds per step
    double fmRatio = 0.0;
    double fmDepth = 0.0;  // modulation index
    double fmDecay = 0.0;  // seconds for the index to fall by e, 0 to hold it
    double detune = 0.0;   // cents between two oscillators, 0 for one
    Envelope envelope;
    double lowpass = 0.0, lowpassEnd = 0.0;
    double highpass = 0.0, highpassEnd = 0.0;
    double resonance = 0.0;  // 0..0.9
    double volume = 1.0;
    Echo echo;
};

/// More copies of a layer, each later, shifted in pitch and scaled in volume.
struct Repeat {
    int count = 1;
    double every = 0.0;
    double pitchStep = 0.0;    // semitones per copy
    double volumeStep = 1.0;   // factor per copy
    double jitter = 0.0;       // up to this many seconds later, at random
    double pitchJitter = 0.0;  // up to this many semitones off, at random
};

struct Layer {
    Voice voice;
    double start = 0.0;
    double duration = 0.0;  // the whole sound, release included
    Repeat repeat;
};

/// One step of a pattern.
struct Step {
    enum class Kind { Rest, Hold, ChordTone, WholeChord, ScaleDegree, Note, Hit };
    Kind kind = Kind::Rest;
    int value = 0;  // chord tone index, scale degree or MIDI note
    double velocity = 1.0;
};

struct Track {
    std::string name;
    Voice voice;
    double step = 1.0;  // beats per pattern step
    double gate = 1.0;  // part of a note's steps it is held for
    int octave = 4;
    std::vector<Step> pattern;  // repeated over the loop
};

struct Music {
    double tempo = 100.0;
    int beatsPerBar = 4;
    int bars = 0;
    int key = 0;  // pitch class
    std::vector<int> scale;
    std::vector<Chord> chords;  // one a bar, repeated
    std::vector<Track> tracks;

    double BeatSeconds() const { return 60.0 / tempo; }
    double LoopSeconds() const { return bars * beatsPerBar * BeatSeconds(); }
};

struct SoundFile {
    std::uint32_t seed = 1;
    double peakDb = -3.0;
    std::vector<Layer> layers;   // an effect
    std::optional<Music> music;  // or a loop
};

/// Reads and checks one parameter file; throws SoundFileError naming the fault.
SoundFile ReadSoundFile(const std::filesystem::path& file);
SoundFile ParseSoundFile(const std::string& text);

}  // namespace sfx
