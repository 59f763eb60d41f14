#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace sfx {

/// A chord: its root as a pitch class (0 = C) and its tones in semitones above the root.
struct Chord {
    int root = 0;
    std::vector<int> tones;
};

/// "C5", "F#4", "Bb3" as a MIDI note number (C4 = 60); nothing when it is no note name.
std::optional<int> ParseNoteName(std::string_view name);

/// "C", "Am", "G7", "Fmaj7", "Dm7", "Csus4", "Eb6", "Cadd9", "Bdim"; nothing when unknown.
std::optional<Chord> ParseChord(std::string_view name);

/// A pitch class from a bare note letter with an optional sharp or flat ("A", "F#", "Bb").
std::optional<int> ParsePitchClass(std::string_view name);

double MidiToHz(double midi);

}  // namespace sfx
