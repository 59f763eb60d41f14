/*
 * Turns note, key and chord names into numbers, and MIDI numbers into frequencies. The three
 * parsers share one reader for the letter and accidental and differ in what may follow it: an
 * octave, nothing, or a chord quality. A name that does not fit gives an empty optional, which
 * leaves the wording of the fault to the caller.
 */
#include "pitch.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace sfx {
namespace {

// Reads the letter and accidental at the front of `text`; returns how many characters it used.
std::size_t ReadPitchClass(std::string_view text, int& pitchClass) {
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return 0;
    pitchClass = kLetters[text[0] - 'A'];
    std::size_t used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pitchClass += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Cb gives -1 and B# gives 12 here. Adding 12 first keeps the result in 0..11, since % of a
    // negative number stays negative.
    pitchClass = (pitchClass + 12) % 12;
    return used;
}

}  // namespace

std::optional<int> ParsePitchClass(std::string_view name) {
    int pc = 0;
    if (ReadPitchClass(name, pc) != name.size() || name.empty()) return std::nullopt;
    return pc;
}

std::optional<int> ParseNoteName(std::string_view name) {
    int pc = 0;
    std::size_t used = ReadPitchClass(name, pc);
    if (used == 0 || used == name.size()) return std::nullopt;
    int octave = 0;
    auto [end, err] = std::from_chars(name.data() + used, name.data() + name.size(), octave);
    // The octave must use up the rest of the name, so "C5x" is refused.
    if (err != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 8)
        return std::nullopt;
    // Flats below C belong to the octave beneath (Cb4 is B3).
    int midi = 12 * (octave + 1) + pc;
    if (name[0] == 'C' && used == 2 && name[1] == 'b') midi -= 12;
    // B# was folded to 0, so B#4 comes out as 60 and needs another octave to reach 72, the same
    // key as C5.
    if (name[0] == 'B' && used == 2 && name[1] == '#') midi += 12;
    return midi;
}

std::optional<Chord> ParseChord(std::string_view name) {
    static const std::map<std::string, std::vector<int>, std::less<>> kQualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},      {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}}, {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},    {"sus2", {0, 2, 7}},   {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}}, {"dim", {0, 3, 6}},    {"aug", {0, 4, 8}},
    };
    Chord chord;
    std::size_t used = ReadPitchClass(name, chord.root);
    if (used == 0) return std::nullopt;
    auto quality = kQualities.find(name.substr(used));
    if (quality == kQualities.end()) return std::nullopt;
    chord.tones = quality->second;
    return chord;
}

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace sfx
