/*
 * Turns the tracks of a piece of music into timed notes and mixes them into one seamless loop.
 * TrackNotes works purely in beats, resolving each pattern step against the chord of its bar, the
 * key and the scale; RenderMusic converts those beats to samples and hands each note to AddVoice.
 * Both rely on the checks made when the file was read: non-empty chords and scale, and patterns
 * that fill the loop a whole number of times.
 */
#include "sequencer.h"

#include <cmath>

#include "voice.h"

namespace sfx {
namespace {

// Indexes past the last tone start again an octave higher: index 4 of a C triad at octave 4 is 60
// + 4 + 12 = 76.
int ChordToneMidi(const Chord& chord, int index, int octave) {
    int size = static_cast<int>(chord.tones.size());
    return 12 * (octave + 1) + chord.root + chord.tones[index % size] + 12 * (index / size);
}

int ScaleMidi(const Music& music, int degree, int octave) {
    int size = static_cast<int>(music.scale.size());
    // Division rounds toward zero, so negative degrees are rounded down by hand. Degree -1 of a
    // seven-note scale gives up = -1 and picks entry 6, the top note of the octave below.
    int up = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
    return 12 * (octave + 1) + music.key + music.scale[degree - up * size] + 12 * up;
}

}  // namespace

std::vector<Note> TrackNotes(const Music& music, const Track& track) {
    const double loopBeats = music.bars * music.beatsPerBar;
    const double patternBeats = track.step * static_cast<double>(track.pattern.size());
    const int repeats = static_cast<int>(std::lround(loopBeats / patternBeats));
    std::vector<Note> notes;
    std::vector<std::size_t> sounding;  // the notes a hold would lengthen
    for (int r = 0; r < repeats; ++r) {
        for (std::size_t i = 0; i < track.pattern.size(); ++i) {
            const Step& step = track.pattern[i];
            const double beat = r * patternBeats + static_cast<double>(i) * track.step;
            if (step.kind == Step::Kind::Hold) {
                for (auto n : sounding) notes[n].beats += track.step;
                continue;
            }
            // A rest clears this too, so a hold after a rest lengthens nothing.
            sounding.clear();
            if (step.kind == Step::Kind::Rest) continue;
            // The small addition keeps a beat that rounding left just under a bar line, such as
            // 3.9999999999, in the bar it starts.
            const int bar = static_cast<int>(std::floor(beat / music.beatsPerBar + 1e-9));
            const Chord& chord = music.chords[bar % music.chords.size()];
            auto add = [&](int midi, bool hit) {
                // Kept as an index, because notes may move in memory as it grows.
                sounding.push_back(notes.size());
                notes.push_back({beat, track.step, midi, hit, step.velocity});
            };
            switch (step.kind) {
                case Step::Kind::ChordTone:
                    add(ChordToneMidi(chord, step.value, track.octave), false);
                    break;
                // G at octave 4 becomes 67, 71 and 62: its fifth folds down to D4.
                case Step::Kind::WholeChord:
                    // Each tone in the octave above C of the track: the chords move by small steps.
                    for (int tone : chord.tones)
                        add(12 * (track.octave + 1) + (chord.root + tone) % 12, false);
                    break;
                case Step::Kind::ScaleDegree:
                    add(ScaleMidi(music, step.value, track.octave), false);
                    break;
                case Step::Kind::Note:
                    add(step.value, false);
                    break;
                case Step::Kind::Hit:
                    add(0, true);
                    break;
                default:
                    break;
            }
        }
    }
    return notes;
}

std::vector<double> RenderMusic(const Music& music, std::uint32_t seed) {
    const double beatSeconds = music.BeatSeconds();
    std::vector<double> mix;
    for (std::size_t t = 0; t < music.tracks.size(); ++t) {
        const Track& track = music.tracks[t];
        auto notes = TrackNotes(music, track);
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const Note& note = notes[n];
            Voice voice = track.voice;
            if (!note.hit) {
                double hz = MidiToHz(note.midi);
                // The slide keeps its ratio to the start pitch: 440 to 220 Hz played at 880 ends
                // at 440. This must come before freq is overwritten.
                if (voice.freqEnd > 0.0) voice.freqEnd *= hz / voice.freq;
                voice.freq = hz;
            }
            // The gate shortens only the held part; the release is added after it. Two beats of
            // 0.6 s at gate 0.5 hold for 0.6 s.
            const double held = note.beats * beatSeconds * track.gate;
            const auto at =
                static_cast<std::size_t>(std::lround(note.beat * beatSeconds * kSampleRate));
            const std::uint32_t noteSeed =
                seed * 7919u + static_cast<std::uint32_t>(t * 100003u + n);
            AddVoice(voice, held + voice.envelope.release, 0.0, note.velocity, noteSeed, mix, at);
        }
    }
    const auto length = static_cast<std::size_t>(std::lround(music.LoopSeconds() * kSampleRate));
    std::vector<double> loop(length, 0.0);
    for (std::size_t i = 0; i < mix.size(); ++i) loop[i % length] += mix[i];
    double mean = 0.0;
    for (double s : loop) mean += s;
    mean /= static_cast<double>(length);
    // Taking off one constant removes the DC without disturbing the join between the loop's end
    // and start.
    for (double& s : loop) s -= mean;
    return loop;
}

}  // namespace sfx
